/*
 * Runs a cross-fade between two recording scenes through the real director, one frame at a time,
 * and checks the pictures shown and the order of lifecycle events. startCrossFade() brings up
 * scene A, replaces it with a transition to B and returns once the fade is on screen. Finishing
 * and handing over are separate steps: the fade ends in one tick, and B becomes the running scene
 * in the next.
 */
#include "engine/core/TransitionCrossFade.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RecordingScene.h"

namespace {

using engine::Director;
using engine::Scene;
using engine::Sprite;
using engine::TransitionCrossFade;
using testing_support::RecordingScene;

using Events = std::vector<std::string>;

constexpr float kFrame = 1.f / 60.f;
// At 60 frames per second this makes 0.3 * 60 = 18 frames, the lower bound checked below.
constexpr float kFadeSeconds = 0.3f;

class TransitionCrossFadeTest : public ::testing::Test {
protected:
    void SetUp() override { Director::getInstance().resetForTests(); }
    void TearDown() override {
        Director::getInstance().resetForTests();
        // A finish still waiting for its hand-over holds the transition; one
        // more frame lets it go while the recorded events still exist.
        Director::getInstance().tick(0.f);
        // Scenes record their destruction in m_events, so they have to die here, while the fixture
        // still exists.
        engine::AutoreleasePool::getInstance().drain();
    }

    TransitionCrossFade* startCrossFade() {
        Director& director = Director::getInstance();
        m_out = RecordingScene::create("A", m_events);
        director.runWithScene(m_out);
        // Lets A enter and become the running scene first; the replacement below likewise takes
        // effect in the tick after it.
        director.tick(kFrame);
        m_in = RecordingScene::create("B", m_events);
        TransitionCrossFade* transition = TransitionCrossFade::create(kFadeSeconds, m_in);
        director.replaceScene(transition);
        director.tick(kFrame);
        return transition;
    }

    Events m_events;
    // Dangles once the hand-over has destroyed scene A, so it may be used only before that.
    Scene* m_out = nullptr; // not owned
    Scene* m_in = nullptr;  // not owned
};

TEST_F(TransitionCrossFadeTest, ShowsWindowSizePicturesWithTheIncomingOneUnderTheOutgoingOne) {
    TransitionCrossFade* transition = startCrossFade();
    const engine::Node* layer = transition->getChildByTag(TransitionCrossFade::kFadeLayerTag);
    ASSERT_NE(layer, nullptr);
    Sprite* inPicture = transition->getIncomingSnapshot();
    Sprite* outPicture = transition->getOutgoingSnapshot();
    ASSERT_NE(inPicture, nullptr);
    ASSERT_NE(outPicture, nullptr);
    ASSERT_EQ(layer->getChildrenCount(), 2u);
    // Later children are drawn on top. The sprites are not direct children: each sits in a parent
    // node, and that node is in the layer and placed at the window's centre.
    EXPECT_EQ(layer->getChildren()[0], inPicture->getParent());
    EXPECT_EQ(layer->getChildren()[1], outPicture->getParent());
    const engine::Size winSize = Director::getInstance().getWinSize();
    EXPECT_EQ(inPicture->getParent()->getPosition(), engine::Vec2(winSize.width / 2.f, winSize.height / 2.f));
    EXPECT_EQ(outPicture->getOpacity(), 255);
}

TEST_F(TransitionCrossFadeTest, FadesTheOutgoingPictureOutThenHandsOverWithBothScenesAliveToTheEnd) {
    Director& director = Director::getInstance();
    // The director drops the transition at the hand-over, so the test holds a reference to query
    // it afterwards.
    engine::RefPtr<TransitionCrossFade> transition(startCrossFade());
    Sprite* outPicture = transition->getOutgoingSnapshot();
    ASSERT_NE(outPicture, nullptr);
    int previousOpacity = 255;
    int frames = 0;
    // The cap of 60 frames ends the loop if the fade never finishes; the bounds below then fail.
    while (!transition->isFinished() && frames < 60) {
        director.tick(kFrame);
        ++frames;
        EXPECT_LE(outPicture->getOpacity(), previousOpacity);
        previousOpacity = outPicture->getOpacity();
        if (!transition->isFinished()) {
            EXPECT_TRUE(m_out->isRunning());
            EXPECT_FALSE(director.getTouchDispatcher()->isDispatchEvents());
        }
    }
    // 0.3 s at 60 frames per second, plus up to two frames of starting.
    EXPECT_GE(frames, 18);
    EXPECT_LE(frames, 20);
    EXPECT_EQ(outPicture->getOpacity(), 0);
    // The scenes have swapped visibility, but A has not exited yet: that waits for the next tick.
    EXPECT_TRUE(m_in->isVisible());
    EXPECT_FALSE(m_out->isVisible());
    EXPECT_EQ(std::count(m_events.begin(), m_events.end(), "A exit"), 0);

    // Performs the hand-over, which also removes the layer and its pictures, so outPicture is not
    // used from here on.
    director.tick(kFrame);
    EXPECT_EQ(director.getRunningScene(), m_in);
    EXPECT_EQ(transition->getChildByTag(TransitionCrossFade::kFadeLayerTag), nullptr);
    EXPECT_EQ(transition->getOutgoingSnapshot(), nullptr);
    // Drops the last hold of the test before the comparison, because the list has to end with A's
    // destruction.
    transition.reset();
    // B enters before A exits, so both scenes run during the fade; B's didFinish comes only after
    // A's exit, and A's cleanup after that.
    EXPECT_EQ(m_events, (Events{"A enter", "A didFinish", "A exitStart", "B enter", "A exit", "B didFinish",
                                "A cleanup", "A destroyed"}));
}

} // namespace
