#include "GLTestSupport.h"

#include "engine/core/TransitionCrossFade.h"
#include "engine/core/TransitionSlideInL.h"
#include "engine/core/TransitionSlideInR.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

using engine::Director;
using engine::Scene;
using render_test::isNear;
using render_test::pixelAt;
using render_test::Rgba;

const Rgba kRed{255, 0, 0, 255};
const Rgba kBlue{0, 0, 255, 255};

// A scene filled with one colour over the whole window.
Scene* filledScene(const engine::Color4B& color) {
    Scene* scene = Scene::create();
    scene->addChild(engine::LayerColor::create(color, render_test::kWindowWidth, render_test::kWindowHeight));
    return scene;
}

class TransitionPicturesTest : public render_test::GLTest {
protected:
    void SetUp() override {
        render_test::GLTest::SetUp();
        Director::getInstance().setWinSizeForTests(
            engine::Size(render_test::kWindowWidth, render_test::kWindowHeight));
        engine::GLView::getInstance().setFrameSize(render_test::kWindowWidth, render_test::kWindowHeight);
    }

    // Runs the red scene, replaces it through `transition` (towards the blue
    // scene) and advances `seconds` into the transition.
    engine::Image frameAfter(const std::function<Scene*(Scene* incoming)>& transition, float seconds) {
        Director& director = Director::getInstance();
        director.runWithScene(filledScene(engine::Color4B(255, 0, 0, 255)));
        director.tick(1.f / 60.f);
        director.replaceScene(transition(filledScene(engine::Color4B(0, 0, 255, 255))));
        director.tick(0.f); // the switch: the transition enters and starts its actions
        director.tick(0.f); // the actions' first step, at progress 0
        director.tick(seconds);
        engine::Image frame = m_context->readPixels();
        saveSnapshotIfAsked(frame);
        return frame;
    }
};

TEST_F(TransitionPicturesTest, TheCrossFadeShowsBothScenesHalfBlendedAtItsMidpoint) {
    const engine::Image frame =
        frameAfter([](Scene* in) { return engine::TransitionCrossFade::create(1.f, in); }, 0.5f);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{10, 10}, {64, 64}, {120, 100}}) {
        SCOPED_TRACE("at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
        EXPECT_TRUE(isNear(pixelAt(frame, x, y), {128, 0, 127, 255}, 6));
    }
}

TEST_F(TransitionPicturesTest, TheCrossFadeStartsWithTheOutgoingPictureAndEndsWithTheIncomingScene) {
    const engine::Image start =
        frameAfter([](Scene* in) { return engine::TransitionCrossFade::create(1.f, in); }, 0.f);
    EXPECT_TRUE(isNear(pixelAt(start, 64, 64), kRed));
    // Past the duration, then the finish's replacement one update later.
    Director::getInstance().tick(0.6f);
    Director::getInstance().tick(0.6f);
    Director::getInstance().tick(0.f);
    Director::getInstance().tick(0.f);
    EXPECT_EQ(dynamic_cast<engine::TransitionScene*>(Director::getInstance().getRunningScene()), nullptr);
    EXPECT_TRUE(isNear(pixelAt(m_context->readPixels(), 64, 64), kBlue));
}

TEST_F(TransitionPicturesTest, SlidesMoveBothScenesByTheEasedShareOfTheWindowAtTheMidpoint) {
    struct Row {
        const char* name;
        std::function<Scene*(Scene*)> transition;
        bool isFromLeft;
    };
    const std::vector<Row> rows = {
        {"slide in from the left", [](Scene* in) { return engine::TransitionSlideInL::create(1.f, in); },
         true},
        {"slide in from the right", [](Scene* in) { return engine::TransitionSlideInR::create(1.f, in); },
         false},
    };
    // Ease-out of rate 2 at half time has covered sqrt(0.5) of the way.
    const float covered = std::sqrt(0.5f) * render_test::kWindowWidth;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const engine::Image frame = frameAfter(row.transition, 0.5f);
        // From the left the incoming (blue) scene fills [0, covered); from the
        // right it fills [width - covered, width).
        const int edge = static_cast<int>(row.isFromLeft ? covered : render_test::kWindowWidth - covered);
        const Rgba leftOfEdge = row.isFromLeft ? kBlue : kRed;
        const Rgba rightOfEdge = row.isFromLeft ? kRed : kBlue;
        EXPECT_TRUE(isNear(pixelAt(frame, edge - 3, 64), leftOfEdge));
        EXPECT_TRUE(isNear(pixelAt(frame, edge + 3, 64), rightOfEdge));
        EXPECT_TRUE(isNear(pixelAt(frame, 1, 64), leftOfEdge));
        EXPECT_TRUE(isNear(pixelAt(frame, 126, 64), rightOfEdge));
        Director::getInstance().resetForTests();
    }
}

} // namespace
