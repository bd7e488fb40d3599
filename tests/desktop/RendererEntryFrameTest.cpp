// The renderer entries the desktop host's scripted runs use: a frame with a
// given delta, drawn or not, and the running scene's name.

#include "engine/base/Clock.h"
#include "engine/core/Director.h"
#include "engine/render/GLView.h"
#include "engine/nodes/Scene.h"
#include "engine/core/RenderSetup.h"
#include "host/RendererEntry.h"

#include <gtest/gtest.h>

namespace desktop_test {

// Stands outside the unnamed namespace below because the name test expects exactly
// "desktop_test::HomeSceneProbe"; inside it, the type's name would carry an extra part.
class HomeSceneProbe : public engine::Scene {
public:
    // A scene whose init fails is deleted and null is returned. Otherwise the autorelease pool
    // owns it, so the caller must hand it to the director or retain it.
    static HomeSceneProbe* create() {
        auto* scene = new HomeSceneProbe();
        if (!scene->init()) {
            delete scene;
            return nullptr;
        }
        scene->autorelease();
        return scene;
    }
};

namespace {

class RendererEntryFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GLView& view = engine::GLView::getInstance();
        view.resetForTests();
        view.setFrameSize(320.f, 240.f);
        // A view that claims a context; the draw hook stands in for GL.
        view.setHasGLContext(true);
        engine::Director::getInstance().setOpenGLView(&view);
        // The hook captures this fixture, so it must not outlive it; TearDown replaces it with an
        // empty one.
        engine::Director::getInstance().setDrawHook([this](engine::Scene*) { ++m_drawnFrames; });
    }

    void TearDown() override {
        engine::Director& director = engine::Director::getInstance();
        director.resetForTests();
        director.setDrawHook({});
        director.setOpenGLView(nullptr);
        engine::GLView::getInstance().resetForTests();
        // Fixed frames install their own clock; later tests get the wall clock.
        engine::Clock::install(nullptr);
    }

    int m_drawnFrames = 0;
};

// The drawn count adds up over the rows (0, 1, 1), while the director counts all three frames,
// whether drawn or not.
TEST_F(RendererEntryFrameTest, AFixedFrameHasItsDeltaAndIsDrawnOnlyWhenAsked) {
    engine::Director& director = engine::Director::getInstance();
    director.runWithScene(HomeSceneProbe::create());
    const std::uint64_t before = director.getTotalFrames();

    struct Row {
        const char* name;
        float seconds;
        bool isDrawn;
        int drawnFrames;
    };
    const Row rows[] = {
        {"undrawn frame", 1.f / 60.f, false, 0},
        {"drawn frame", 0.25f, true, 1},
        {"undrawn again", 0.5f, false, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RendererEntry::renderFixedFrame(row.seconds, row.isDrawn);
        EXPECT_FLOAT_EQ(row.seconds, director.getDeltaTime());
        EXPECT_EQ(row.drawnFrames, m_drawnFrames);
        EXPECT_TRUE(engine::GLView::getInstance().hasGLContext()) << "the view keeps its context";
    }
    EXPECT_EQ(before + 3, director.getTotalFrames());
}

TEST_F(RendererEntryFrameTest, FixedFramesMoveTheEnginesClockByTheirDeltasAlone) {
    engine::Director::getInstance().runWithScene(HomeSceneProbe::create());
    // This frame comes before the readings because a fixed frame installs its own clock; a
    // reference taken earlier would belong to another clock.
    RendererEntry::renderFixedFrame(1.f / 60.f, false);
    const engine::Clock& clock = engine::Clock::get();
    const double steadyBefore = clock.steadySeconds();
    const std::int64_t wallBefore = clock.wallMilliseconds();
    RendererEntry::renderFixedFrame(0.25f, false);
    RendererEntry::renderFixedFrame(0.5f, true);
    // 0.25 + 0.5 is exact in binary, so the sum can be compared closely. One frame is drawn and
    // one is not, and both count in full, with no real time added.
    EXPECT_DOUBLE_EQ(0.75, clock.steadySeconds() - steadyBefore);
    EXPECT_EQ(750, clock.wallMilliseconds() - wallBefore);
}

// Without a scene the name is empty. A frame is rendered after each change before the name is
// read, so that the new scene is running by then.
TEST_F(RendererEntryFrameTest, TheRunningSceneIsNamedByItsClass) {
    EXPECT_EQ("", RendererEntry::getRunningSceneName());
    engine::Director::getInstance().runWithScene(HomeSceneProbe::create());
    RendererEntry::renderFixedFrame(1.f / 60.f, false);
    EXPECT_EQ("desktop_test::HomeSceneProbe", RendererEntry::getRunningSceneName());
    engine::Director::getInstance().replaceScene(engine::Scene::create());
    RendererEntry::renderFixedFrame(1.f / 60.f, false);
    EXPECT_EQ("engine::Scene", RendererEntry::getRunningSceneName());
}

TEST_F(RendererEntryFrameTest, TheClearOpacityChangesAndTheColourStays) {
    // The clear colour is shared by the whole process, so it is saved here and put back at the
    // end. The loop uses only EXPECT checks, which do not return early, so the restoring line is
    // reached even after a failed row.
    const engine::Color4F original = engine::RenderSetup::getClearColor();
    engine::RenderSetup::setClearColor(engine::Color4F(0.2f, 0.4f, 0.6f, 1.f));
    struct Row {
        const char* name;
        float alpha;
        float expected;
    };
    const Row rows[] = {
        {"transparent", 0.f, 0.f}, {"opaque", 1.f, 1.f}, {"above one", 2.f, 1.f}, {"below zero", -1.f, 0.f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Opacity is held between 0 and 1: 2 becomes 1 and -1 becomes 0. The three colour parts
        // differ from one another, so a mix-up between them would show.
        RendererEntry::setClearAlpha(row.alpha);
        const engine::Color4F colour = engine::RenderSetup::getClearColor();
        EXPECT_FLOAT_EQ(row.expected, colour.a);
        EXPECT_FLOAT_EQ(0.2f, colour.r);
        EXPECT_FLOAT_EQ(0.4f, colour.g);
        EXPECT_FLOAT_EQ(0.6f, colour.b);
    }
    engine::RenderSetup::setClearColor(original);
}

} // namespace
} // namespace desktop_test
