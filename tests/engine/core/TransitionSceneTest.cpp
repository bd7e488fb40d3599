/*
 * Drives a scene replacement through a transition frame by frame and checks the order of lifecycle
 * calls, the moment of the switch and the state of both scenes around it. A recording transition
 * and the recording scenes write into one shared event list, so the list shows how their calls
 * interleave. The fixture puts scene A on the stage and queues a transition towards B; each test
 * then ticks the director, because queued scene changes and the hand-over after finish() take
 * effect during a tick. The objects still write to the list as they are destroyed, so the list has
 * to outlive them.
 */
#include "engine/core/TransitionScene.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "support/LogCapture.h"

#include "RecordingScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Director;
using engine::Scene;
using engine::TargetedTouchDelegate;
using engine::Touch;
using engine::TransitionScene;
using engine::Vec2;
using testing_support::RecordingScene;

using Events = std::vector<std::string>;

constexpr float kFrame = 1.f / 60.f;

// How the recording transition treats the outgoing scene when it starts.
enum class OutgoingHandling { Keep, LeaveEarly, LeaveCleanAndRelease };

// Every override records its line before it calls the base class, so a "T" entry stands ahead of
// whatever the base then does to the scenes: "T enter" comes before "A exitStart" and "B enter".
class RecordingTransition : public TransitionScene {
public:
    // Returns an autoreleased transition, so the caller owns no reference and has to hand it to
    // the director to keep it. The result is null when the base class rejects the incoming scene.
    static RecordingTransition* create(float duration, Scene* scene, Events& events,
                                       OutgoingHandling handling = OutgoingHandling::Keep) {
        auto* transition = new RecordingTransition(events, handling);
        if (!transition->initWithDuration(duration, scene)) {
            // Nobody else holds the object yet, so it is deleted directly instead of going through
            // the pool. The destructor still records "T destroyed".
            delete transition;
            return nullptr;
        }
        transition->autorelease();
        return transition;
    }
    ~RecordingTransition() override { m_events.push_back("T destroyed"); }

    void onEnter() override {
        m_events.push_back("T enter");
        TransitionScene::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        m_events.push_back("T didFinish");
        TransitionScene::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        m_events.push_back("T exitStart");
        TransitionScene::onExitTransitionDidStart();
    }
    void onExit() override {
        m_events.push_back("T exit");
        TransitionScene::onExit();
    }
    void cleanup() override {
        m_events.push_back("T cleanup");
        TransitionScene::cleanup();
    }

protected:
    // Runs once the incoming scene has entered, as "B enter" precedes "T started" in the expected
    // lists. An early exit here moves "A exit" ahead of "T didFinish", and the transition must not
    // repeat it when it leaves.
    void onTransitionStarted() override {
        m_events.push_back("T started");
        Scene* out = getOutScene();
        if (m_handling == OutgoingHandling::Keep || out == nullptr) {
            return;
        }
        out->onExit();
        // Cleanup comes before the release, because the release may drop the last reference that
        // keeps the scene usable. The local pointer must not be used after it. Without the
        // director's consent to cleanup, the scene has only left the stage and stays held by the
        // transition.
        if (m_handling == OutgoingHandling::LeaveCleanAndRelease && Director::getInstance().isSendCleanupToScene()) {
            out->cleanup();
            releaseOutScene();
        }
    }

private:
    RecordingTransition(Events& events, OutgoingHandling handling) : m_events(events), m_handling(handling) {}

    // A reference to the fixture's list, which therefore has to exist until the transition's
    // destructor has run.
    Events& m_events;
    OutgoingHandling m_handling;
};

class CountingDelegate : public TargetedTouchDelegate {
public:
    bool onTouchBegan(Touch*) override {
        events.push_back("began");
        return true;
    }
    void onTouchEnded(Touch*) override { events.push_back("ended"); }
    void onTouchCancelled(Touch*) override { events.push_back("cancelled"); }

    Events events;
};

class TransitionSceneTest : public ::testing::Test {
protected:
    void SetUp() override { Director::getInstance().resetForTests(); }
    void TearDown() override {
        Director::getInstance().resetForTests();
        // A finish still waiting for its hand-over holds the transition; one
        // more frame lets it go while the recorded events still exist.
        Director::getInstance().tick(0.f);
        // Autoreleased scenes and transitions lose their pool reference here, while the fixture
        // and its event list still exist.
        engine::AutoreleasePool::getInstance().drain();
    }

    // Runs scene A, then replaces it by a recording transition towards B.
    RecordingTransition* startTransition(OutgoingHandling handling = OutgoingHandling::Keep) {
        Director& director = Director::getInstance();
        m_outScene = RecordingScene::create("A", m_events);
        director.runWithScene(m_outScene);
        // This tick makes A the running scene, so the transition finds it as its outgoing scene.
        director.tick(kFrame);
        m_inScene = RecordingScene::create("B", m_events);
        auto* transition = RecordingTransition::create(0.5f, m_inScene, m_events, handling);
        // The replacement is only queued when this returns. Callers need one more tick before the
        // transition is on the stage.
        director.replaceScene(transition);
        return transition;
    }

    Events m_events;
    RecordingScene* m_outScene = nullptr; // not owned
    RecordingScene* m_inScene = nullptr;  // not owned
};

// Compares the complete event list from A's entry to the last destruction, so a missing, doubled
// or misplaced call fails. The rows differ in where "A exit", "A cleanup" and "A destroyed" fall;
// B never exits in any of them, because it passes from the transition to the director while
// running.
TEST_F(TransitionSceneTest, ReplacementThroughATransitionCallsEveryLifecycleStepOnceInOrder) {
    struct Case {
        const char* name;
        OutgoingHandling handling;
        Events expected;
    };
    const std::vector<Case> cases = {
        {"outgoing scene held to the end",
         OutgoingHandling::Keep,
         {"A enter", "A didFinish",
          "T enter", "A exitStart", "B enter", "T started", "T didFinish",
          "T exitStart", "T exit", "A exit", "B didFinish", "T cleanup", "A cleanup",
          "T destroyed", "A destroyed"}},
        {"outgoing scene left early but still held",
         OutgoingHandling::LeaveEarly,
         {"A enter", "A didFinish",
          "T enter", "A exitStart", "B enter", "T started", "A exit", "T didFinish",
          "T exitStart", "T exit", "B didFinish", "T cleanup", "A cleanup",
          "T destroyed", "A destroyed"}},
        {"outgoing scene cleaned up and released at the start",
         OutgoingHandling::LeaveCleanAndRelease,
         {"A enter", "A didFinish",
          "T enter", "A exitStart", "B enter", "T started", "A exit", "A cleanup", "T didFinish", "A destroyed",
          "T exitStart", "T exit", "B didFinish", "T cleanup",
          "T destroyed"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        Director& director = Director::getInstance();
        // The reset comes before the clear, so that events caused by taking the previous row's
        // scenes off the stage do not leak into this row.
        director.resetForTests();
        m_events.clear();
        RecordingTransition* transition = startTransition(row.handling);
        director.tick(kFrame);
        director.tick(kFrame);
        EXPECT_EQ(director.getRunningScene(), transition);
        transition->finish();
        // A second finish() must change nothing: each step still appears once in the expected
        // list.
        transition->finish();
        director.tick(kFrame);
        // The switch needs only one tick. The extra one would reveal lifecycle calls repeated
        // after it.
        director.tick(kFrame);
        EXPECT_EQ(m_events, row.expected);
        EXPECT_EQ(director.getRunningScene(), m_inScene);
        EXPECT_TRUE(m_inScene->isRunning());
    }
}

// finish() alone neither changes the running scene nor calls any lifecycle method; the next tick
// does both. The list is cleared just before it, so that anything finish() records would show.
TEST_F(TransitionSceneTest, TheSwitchHappensAtTheSchedulerUpdateAfterFinish) {
    Director& director = Director::getInstance();
    RecordingTransition* transition = startTransition();
    director.tick(kFrame);
    m_events.clear();
    transition->finish();
    EXPECT_EQ(director.getRunningScene(), transition);
    EXPECT_TRUE(m_events.empty());
    director.tick(kFrame);
    EXPECT_EQ(director.getRunningScene(), m_inScene);
}

// The stage is emptied between finish() and the tick that would hand over. The pending hand-over
// must not bring B back, so the running scene stays null.
TEST_F(TransitionSceneTest, FinishedTransitionNoLongerShownHandsOverNothing) {
    Director& director = Director::getInstance();
    RecordingTransition* transition = startTransition();
    director.tick(kFrame);
    transition->finish();
    m_events.clear();
    testing_support::LogCapture logs;
    director.resetForTests();
    director.tick(kFrame);
    EXPECT_EQ(director.getRunningScene(), nullptr);
    // B was never handed over, so it is still the transition's responsibility: it exits and is
    // cleaned up after A, and all three objects are destroyed.
    EXPECT_EQ(m_events, (Events{"T exitStart", "T exit", "A exit", "B exitStart", "B exit", "T cleanup", "A cleanup",
                                "B cleanup", "T destroyed", "A destroyed", "B destroyed"}));
    // The message is expected although finish() was called, because the transition left the stage
    // before its hand-over.
    EXPECT_TRUE(logs.contains("left before it finished", "TransitionScene"));
}

// C replaces a transition that was never finished. The transition, A and B all exit and are
// cleaned up before C enters, and the destructions come last.
TEST_F(TransitionSceneTest, TransitionReplacedBeforeItFinishesTakesBothScenesOffTheStage) {
    Director& director = Director::getInstance();
    startTransition();
    director.tick(kFrame);
    testing_support::LogCapture logs;
    director.replaceScene(RecordingScene::create("C", m_events));
    m_events.clear();
    director.tick(kFrame);
    // The scene that cut the transition short enters like any replacement.
    EXPECT_EQ(m_events, (Events{"T exitStart", "T exit", "A exit", "B exitStart", "B exit", "T cleanup", "A cleanup",
                                "B cleanup", "C enter", "C didFinish", "T destroyed", "A destroyed", "B destroyed"}));
}

// The assertions follow finish() without a tick in between, so finish() itself has to restore the
// scenes, not the later hand-over.
TEST_F(TransitionSceneTest, FinishResetsBothScenesAndShowsOnlyTheIncomingOne) {
    Director& director = Director::getInstance();
    RecordingTransition* transition = startTransition();
    director.tick(kFrame);
    // Position, scale, rotation and visibility of B all leave their defaults, so a property that
    // finish() forgot would fail below.
    m_inScene->setPosition(Vec2(-300.f, 20.f));
    m_inScene->setScale(0.5f);
    m_inScene->setRotation(30.f);
    m_inScene->setVisible(false);
    m_outScene->setPosition(Vec2(700.f, 0.f));
    m_outScene->setScale(2.f);
    transition->finish();
    for (Scene* scene : {static_cast<Scene*>(m_inScene), static_cast<Scene*>(m_outScene)}) {
        EXPECT_EQ(scene->getPosition(), Vec2::zero());
        EXPECT_FLOAT_EQ(scene->getScaleX(), 1.f);
        EXPECT_FLOAT_EQ(scene->getScaleY(), 1.f);
        EXPECT_FLOAT_EQ(scene->getRotation(), 0.f);
    }
    EXPECT_TRUE(m_inScene->isVisible());
    EXPECT_FALSE(m_outScene->isVisible());
}

TEST_F(TransitionSceneTest, HideOutShowInSwapsVisibility) {
    Director& director = Director::getInstance();
    RecordingTransition* transition = startTransition();
    director.tick(kFrame);
    // Hidden first, so that the check below can only pass if the call shows B again.
    m_inScene->setVisible(false);
    transition->hideOutShowIn();
    EXPECT_TRUE(m_inScene->isVisible());
    EXPECT_FALSE(m_outScene->isVisible());
}

TEST_F(TransitionSceneTest, TouchesAreNotDispatchedForTheWholeTransition) {
    Director& director = Director::getInstance();
    engine::TouchDispatcher* dispatcher = director.getTouchDispatcher();
    CountingDelegate delegate;
    dispatcher->addTargetedDelegate(&delegate, 0, true);
    // Sends one pointer through the given dispatcher phase. The single value x serves as both
    // coordinates, since the position plays no part here.
    const auto touch = [&](void (engine::TouchDispatcher::*phase)(std::size_t, const int*, const float*,
                                                                  const float*),
                           int id) {
        const float x = 5.f;
        (dispatcher->*phase)(1, &id, &x, &x);
    };

    RecordingTransition* transition = startTransition();
    // The transition is still only queued, so this touch is delivered and gives the first "began".
    // Its end arrives with dispatching off and is not recorded.
    touch(&engine::TouchDispatcher::touchesBegan, 1);
    director.tick(kFrame);
    EXPECT_FALSE(dispatcher->isDispatchEvents());
    touch(&engine::TouchDispatcher::touchesEnded, 1);
    // Touch 2 begins and ends while dispatching is off, so it leaves no event at all.
    touch(&engine::TouchDispatcher::touchesBegan, 2);
    transition->finish();
    // finish() does not switch touches back on; that waits for the tick that makes B the running
    // scene.
    EXPECT_FALSE(dispatcher->isDispatchEvents());
    touch(&engine::TouchDispatcher::touchesEnded, 2);
    director.tick(kFrame);
    EXPECT_TRUE(dispatcher->isDispatchEvents());
    touch(&engine::TouchDispatcher::touchesBegan, 3);
    EXPECT_EQ(delegate.events, (Events{"began", "began"}));
    // The dispatcher belongs to the director and outlives this local delegate, so the delegate has
    // to be taken out before it goes out of scope.
    dispatcher->removeDelegate(&delegate);
}

// A null scene and the running scene are both refused with a null result and a log message.
TEST_F(TransitionSceneTest, CreationNeedsAnIncomingSceneThatIsNotRunning) {
    Director& director = Director::getInstance();
    Scene* running = Scene::create();
    director.runWithScene(running);
    director.tick(kFrame);
    testing_support::LogCapture logs;
    EXPECT_EQ(TransitionScene::create(0.3f, nullptr), nullptr);
    EXPECT_EQ(TransitionScene::create(0.3f, running), nullptr);
    EXPECT_TRUE(logs.contains("expected an incoming scene", "TransitionScene"));
    EXPECT_TRUE(logs.contains("already running", "TransitionScene"));
    TransitionScene* transition = TransitionScene::create(0.3f, Scene::create());
    ASSERT_NE(transition, nullptr);
    // The outgoing scene is picked at creation from what the director is running, before the
    // transition is handed to it.
    EXPECT_EQ(transition->getOutScene(), running);
    EXPECT_TRUE(transition->isTransition());
}

} // namespace
