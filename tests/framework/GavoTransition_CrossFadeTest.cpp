/*
 * Runs a cross-fade between two scenes that write their life cycle into one shared journal, and
 * checks the order of events, the cached textures and the drawn pixels. SetUp() caches three
 * textures, sceneWith() builds scenes whose sprites use them, and startFade() runs the old scene,
 * requests the transition and empties the journal. Nothing of the switch happens until the test
 * ticks the director, so each test controls the fade through the time steps it passes. The
 * director and the texture cache are shared singletons, so their state has to be put back between
 * runs.
 */
#include "engine/render/GLTestSupport.h"
#include "support/LogCapture.h"

#include "engine/core/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "framework/GavoTransition_CrossFade.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using render_test::isNear;
using render_test::pixelAt;
using render_test::Rgba;

// The old scene uses the first two keys and the new scene the last two, so the shared texture must
// outlive the old scene while the first one must not.
constexpr const char* kOldOnly = "test://old-only";
constexpr const char* kShared = "test://shared";
constexpr const char* kNewOnly = "test://new-only";

// A scene that writes what happens to it into a shared journal, and notes on
// each drawing whether the old scene's own texture is still cached.
class JournalScene : public engine::Scene {
public:
    static JournalScene* create(const std::string& name, std::vector<std::string>* journal) {
        auto* scene = new JournalScene(name, journal);
        scene->init();
        scene->autorelease();
        return scene;
    }
    // The journal must outlive the scene, since even the destructor writes to it.
    ~JournalScene() override { note("destroyed"); }

    // Each override notes its event before calling the base class, so the line stands ahead of
    // anything the base call sets off.
    void onEnter() override {
        note("enter");
        engine::Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        note("entered");
        engine::Scene::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        note("exit starts");
        engine::Scene::onExitTransitionDidStart();
    }
    void onExit() override {
        note("exit");
        engine::Scene::onExit();
    }
    void cleanup() override {
        note("cleanup");
        engine::Scene::cleanup();
    }
    void visit() override {
        // Looked up before the children are drawn. In the new scene's line it tells whether the
        // old scene's texture had been dropped by the time its picture was taken.
        const bool isOldTextureCached =
            engine::TextureCache::getInstance().textureForKey(kOldOnly) != nullptr;
        note(isOldTextureCached ? "drawn with the old texture cached" : "drawn");
        engine::Scene::visit();
    }

private:
    JournalScene(std::string name, std::vector<std::string>* journal)
        : m_name(std::move(name)), m_journal(journal) {}
    void note(const std::string& what) { m_journal->push_back(m_name + " " + what); }

    std::string m_name;
    std::vector<std::string>* m_journal; // not owned
};

// Puts an 8 × 8 image of one colour into the cache under the key; no file is read.
engine::Texture2D* cachedTexture(const char* key, const Rgba& colour) {
    return engine::TextureCache::getInstance().addImage(render_test::solidImage(8, 8, colour), key);
}

// A scene filled with one colour and showing the sprites of the given textures.
JournalScene* sceneWith(const std::string& name, std::vector<std::string>* journal,
                        const engine::Color4B& fill, const std::vector<const char*>& textureKeys) {
    JournalScene* scene = JournalScene::create(name, journal);
    // As large as the test window, so every pixel of the scene has the fill colour.
    scene->addChild(engine::LayerColor::create(fill, 128.f, 128.f));
    for (const char* key : textureKeys) {
        engine::Sprite* sprite =
            engine::Sprite::createWithTexture(engine::TextureCache::getInstance().textureForKey(key));
        // The sprite is there to use its texture, not to be seen: hidden, it leaves the fill
        // colour that the pixel checks read untouched.
        sprite->setVisible(false);
        scene->addChild(sprite);
    }
    return scene;
}

class GavoTransition_CrossFadeTest : public render_test::GLTest {
protected:
    void SetUp() override {
        render_test::GLTest::SetUp();
        engine::Director::getInstance().setWinSizeForTests(engine::Size(128.f, 128.f));
        // The textures must be cached before startFade(), because sceneWith() looks them up by
        // key.
        cachedTexture(kOldOnly, {255, 0, 0, 255});
        cachedTexture(kShared, {0, 255, 0, 255});
        cachedTexture(kNewOnly, {0, 0, 255, 255});
    }
    void TearDown() override {
        render_test::GLTest::TearDown();
        engine::TextureCache::getInstance().removeAllTextures();
    }

    // The old scene runs; the fade to the new one is asked for.
    void startFade(float duration) {
        engine::Director& director = engine::Director::getInstance();
        director.runWithScene(sceneWith("old", &m_journal, {255, 0, 0, 255}, {kOldOnly, kShared}));
        // A tick of no length makes the old scene the running one, so the fade has something to
        // replace.
        director.tick(0.f);
        JournalScene* incoming = sceneWith("new", &m_journal, {0, 0, 255, 255}, {kShared, kNewOnly});
        m_transition = GavoTransition_CrossFade::create(duration, incoming);
        // A failed ASSERT in a helper returns from the helper only; the calling test goes on.
        ASSERT_NE(m_transition, nullptr);
        director.replaceScene(m_transition.get());
        // Drops the lines from starting the old scene. The replacement is only requested at this
        // point, so its events all land in the empty journal at the following ticks.
        m_journal.clear();
    }

    // Declared before m_transition and so destroyed after it: scenes that die with the transition
    // can still write their last line.
    std::vector<std::string> m_journal;
    engine::RefPtr<GavoTransition_CrossFade> m_transition;
};

TEST_F(GavoTransition_CrossFadeTest, TheOldSceneAndItsOwnTexturesAreGoneBeforeTheNewPictureIsTaken) {
    // Drawn: the new picture is taken as the first frame of the fade is drawn;
    // not drawn (no window yet): at the first update of its timer's clock.
    for (const bool isDrawn : {true, false}) {
        SCOPED_TRACE(isDrawn ? "drawn" : "not drawn");
        engine::Director& director = engine::Director::getInstance();
        director.resetForTests();
        // Without a view the director draws no frame, yet the journal must come out the same in
        // both runs.
        director.setOpenGLView(isDrawn ? &engine::GLView::getInstance() : nullptr);
        startFade(0.6f);
        for (int frame = 0; frame < 3; ++frame) {
            director.tick(0.f);
        }
        // The old scene is drawn once for its picture while its texture is still cached, then
        // exits and is destroyed. The plain "new drawn" shows that the texture was gone by then.
        // Each scene is drawn once in three frames, as the fade itself shows pictures.
        const std::vector<std::string> expected = {
            "old exit starts", "new enter",   "old drawn with the old texture cached",
            "old exit",        "old cleanup", "old destroyed",
            "new drawn",
        };
        EXPECT_EQ(m_journal, expected);
        engine::TextureCache& cache = engine::TextureCache::getInstance();
        EXPECT_EQ(cache.textureForKey(kOldOnly), nullptr);
        EXPECT_NE(cache.textureForKey(kShared), nullptr);
        EXPECT_NE(cache.textureForKey(kNewOnly), nullptr);
        EXPECT_EQ(m_transition->getOutScene(), nullptr);
        EXPECT_NE(m_transition->getIncomingSnapshot(), nullptr);
        EXPECT_NE(m_transition->getChildByTag(GavoTransition_CrossFade::kFadeLayerTag), nullptr);
        director.resetForTests();
        // This run evicted the texture, and the next one needs it again for its old scene.
        cachedTexture(kOldOnly, {255, 0, 0, 255});
    }
}

TEST_F(GavoTransition_CrossFadeTest, ShowsTheOldPictureFadingLinearlyIntoTheNewOne) {
    startFade(0.6f);
    engine::Director& director = engine::Director::getInstance();
    struct Step {
        const char* name;
        float dt;
        Rgba expected;
    };
    // Two ticks without time pass before the fade moves. After 0.2 of 0.6 s red is 255 × 2/3 = 170
    // and blue 255 / 3 = 85; after 0.4 s the two are swapped. The tolerance of 4 leaves room for
    // rounding.
    const Step steps[] = {
        {"entered", 0.f, {255, 0, 0, 255}},
        {"the fade's first step", 0.f, {255, 0, 0, 255}},
        {"a third", 0.2f, {170, 0, 85, 255}},
        {"two thirds", 0.2f, {85, 0, 170, 255}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        director.tick(step.dt);
        // Only 0.4 s have passed by the last step, so the transition must still be running;
        // otherwise the pixels would be those of the new scene.
        ASSERT_EQ(director.getRunningScene(), m_transition.get());
        const engine::Image frame = drawFrame(director.getRunningScene());
        EXPECT_TRUE(isNear(pixelAt(frame, 64, 64), step.expected, 4));
        // A point near a corner fails if a picture is too small or shifted, which the centre alone
        // would not show.
        EXPECT_TRUE(isNear(pixelAt(frame, 2, 125), step.expected, 4)) << "the pictures cover the window";
    }
}

TEST_F(GavoTransition_CrossFadeTest, HandsOverToTheNewSceneOnceAndRemovesItsPictures) {
    startFade(0.6f);
    engine::Director& director = engine::Director::getInstance();
    director.tick(0.f);
    // The first tick has already sent the old scene away; from here on the journal may hold lines
    // of the new scene only.
    m_journal.clear();
    director.tick(0.3f);
    EXPECT_FALSE(director.getTouchDispatcher()->isDispatchEvents()) << "no touches during the fade";
    // The fade of 0.6 s is over well within a second of frames.
    for (int frame = 0; frame < 10 && director.getRunningScene() == m_transition.get(); ++frame) {
        director.tick(0.1f);
    }
    ASSERT_NE(director.getRunningScene(), m_transition.get());
    // The director has let go of the transition, but m_transition still holds a reference, so it
    // can be examined after the handover.
    EXPECT_EQ(m_transition->getChildByTag(GavoTransition_CrossFade::kFadeLayerTag), nullptr);
    EXPECT_EQ(m_transition->getOutgoingSnapshot(), nullptr);
    EXPECT_TRUE(director.getTouchDispatcher()->isDispatchEvents());
    int entered = 0;
    for (const std::string& line : m_journal) {
        entered += line == "new entered" ? 1 : 0;
        // Searching backwards from position 0 can match only at the start of the line, so this
        // tests for the prefix "old".
        EXPECT_EQ(line.rfind("old", 0), std::string::npos)
            << "the old scene left as the fade began: " << line;
    }
    EXPECT_EQ(entered, 1);
    const engine::Image frame = drawFrame(director.getRunningScene());
    EXPECT_TRUE(isNear(pixelAt(frame, 64, 64), {0, 0, 255, 255}));
}

TEST_F(GavoTransition_CrossFadeTest, WithoutPicturesItStillLetsTheOldSceneGoAndHandsOverAfterTheDuration) {
    testing_support::LogCapture log;
    engine::Director& director = engine::Director::getInstance();
    // No window yet and a window size of nothing: no render target can be made.
    director.setOpenGLView(nullptr);
    // Replaces the 128 × 128 window of SetUp() and has to come before startFade(), so that the
    // transition meets the empty size when it takes its pictures.
    director.setWinSizeForTests(engine::Size(0.f, 0.f));
    startFade(0.6f);
    for (int frame = 0; frame < 3; ++frame) {
        director.tick(0.f);
    }
    EXPECT_TRUE(log.contains("cannot make a 0 x 0 picture of a scene", "GavoTransition_CrossFade"));
    EXPECT_EQ(m_transition->getOutgoingSnapshot(), nullptr);
    EXPECT_EQ(m_transition->getIncomingSnapshot(), nullptr);
    // Letting the old scene and its texture go does not depend on having a picture of it.
    EXPECT_EQ(engine::TextureCache::getInstance().textureForKey(kOldOnly), nullptr);
    for (int frame = 0; frame < 10 && director.getRunningScene() == m_transition.get(); ++frame) {
        director.tick(0.1f);
    }
    EXPECT_NE(director.getRunningScene(), m_transition.get());
    // The scene now running must be the incoming one itself, so the handover works without any
    // fade being shown.
    EXPECT_EQ(director.getRunningScene(), m_transition->getInScene());
}

TEST_F(GavoTransition_CrossFadeTest, RefusesAMissingIncomingScene) {
    testing_support::LogCapture log;
    // The missing scene is reported through a null result and a log line, so a caller has to check
    // the result before passing it to the director.
    EXPECT_EQ(GavoTransition_CrossFade::create(0.6f, nullptr), nullptr);
    EXPECT_TRUE(log.contains("expected an incoming scene"));
}

} // namespace
