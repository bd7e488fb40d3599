/*
 * Drives the director frame by frame and checks scene switches, timers, the clock, the autorelease
 * pool, window size and drawing. Requests to run, replace, push or pop a scene take effect inside
 * the next frame, after that frame's updates and timers. Recording scenes write their lifecycle
 * calls to the fixture's journal, and the tests compare the exact order. The director and the GL
 * view are shared objects, so the fixture resets them around the tests.
 */
#include "engine/core/Director.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/ManualClock.h"
#include "engine/base/RefPtr.h"
#include "engine/render/GLView.h"
#include "engine/core/Scheduler.h"
#include "engine/nodes/Scene.h"
#include "support/LogCapture.h"

#include "../nodes/LifecycleRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

using engine::Director;
using engine::RefPtr;
using engine::Scene;
using scenegraph_test::Journal;
using RecordingScene = scenegraph_test::Recording<Scene>;

// A scene that says it is a transition; it enters the scene it leads to
// itself, as transitions do.
class FakeTransition : public RecordingScene {
public:
    static FakeTransition* create(const std::string& name, Journal* journal, Scene* incoming) {
        // Follows the usual creation order: construct, init, then autorelease. The caller gets a
        // scene it must hand on or retain before the next drain.
        auto* scene = new FakeTransition(name, journal, incoming);
        scene->init();
        scene->autorelease();
        return scene;
    }
    [[nodiscard]] bool isTransition() const override { return true; }
    void onEnter() override {
        RecordingScene::onEnter();
        // The incoming scene enters right after the transition, so the journal shows the
        // transition's own entry first.
        m_incoming->onEnter();
    }
    void onExit() override {
        RecordingScene::onExit();
        // Leaving is the end of the transition, so this is where the incoming scene learns that it
        // is over.
        m_incoming->onEnterTransitionDidFinish();
    }

private:
    FakeTransition(const std::string& name, Journal* journal, Scene* incoming)
        : RecordingScene(name, journal), m_incoming(incoming) {}
    // Holds a reference, so the incoming scene lives at least as long as the transition.
    RefPtr<Scene> m_incoming;
};

// An object that notes its destruction.
class Witness : public engine::Ref {
public:
    // The flag is written by the destructor, so it must outlive the object.
    static Witness* create(bool* isDestroyed) {
        auto* witness = new Witness(isDestroyed);
        witness->autorelease();
        return witness;
    }
    ~Witness() override { *m_isDestroyed = true; }

private:
    explicit Witness(bool* isDestroyed) : m_isDestroyed(isDestroyed) {}
    bool* m_isDestroyed; // not owned
};

class DirectorTest : public ::testing::Test {
protected:
    // Each test starts from a director with no scene, whatever ran before.
    void SetUp() override { director().resetForTests(); }
    void TearDown() override {
        // Dropping the scenes, the view and the clock here keeps a frame size or a manual clock
        // from reaching the next test.
        director().resetForTests();
        engine::GLView::getInstance().resetForTests();
        director().setOpenGLView(nullptr);
        engine::Clock::install(nullptr);
    }

    static Director& director() { return Director::getInstance(); }
    // A fixed step of a sixtieth of a second keeps the frames independent of real time.
    static void tick() { director().tick(1.f / 60.f); }

    // Runs `scene` and lets its first frame pass; the journal starts empty.
    void runFirst(Scene* scene) {
        director().runWithScene(scene);
        tick();
        m_journal.clear();
    }

    Journal m_journal;
};

TEST_F(DirectorTest, TheFirstSceneEntersOnTheFirstFrame) {
    RecordingScene* scene = RecordingScene::create("first", &m_journal);
    director().runWithScene(scene);
    // The request alone changes nothing: the scene waits for the next frame.
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_TRUE(m_journal.empty());
    tick();
    EXPECT_EQ(director().getRunningScene(), scene);
    EXPECT_EQ(m_journal, (Journal{"first:enter", "first:etdf"}));
}

TEST_F(DirectorTest, AReplacedSceneGetsOneMoreUpdateThenLeavesAndIsCleanedUp) {
    RecordingScene* old = RecordingScene::create("old", &m_journal);
    runFirst(old);
    // Asks for a call each frame, which makes the last update before the switch visible in the
    // journal.
    old->scheduleUpdate();
    RecordingScene* next = RecordingScene::create("new", &m_journal);

    // As from a touch handler, between frames.
    director().replaceScene(next);
    EXPECT_EQ(director().getRunningScene(), old);
    // A replaced scene is gone for good, so it is to receive a cleanup; a pushed-over scene is
    // not.
    EXPECT_TRUE(director().isSendCleanupToScene());
    tick();

    // The old scene is updated, leaves and is cleaned up before the new one enters.
    EXPECT_EQ(m_journal, (Journal{"old:update", "old:etds(no parent)", "old:exit(no parent)", "old:cleanup",
                                  "new:enter", "new:etdf"}));
    EXPECT_EQ(director().getRunningScene(), next);
}

TEST_F(DirectorTest, AReplacementRequestedFromATimerTakesEffectInTheSameFrame) {
    RecordingScene* old = RecordingScene::create("old", &m_journal);
    runFirst(old);
    // Held by a RefPtr because the scene reaches the director two frames later, and the drain of
    // the first frame would otherwise destroy it.
    RefPtr<RecordingScene> next = RecordingScene::create("new", &m_journal);
    // An interval of 0 fires at the first frame after the one that starts the timer.
    old->scheduleOnce("switch", [next](float) { Director::getInstance().replaceScene(next.get()); }, 0.f);
    tick(); // starts the timer's clock
    EXPECT_EQ(director().getRunningScene(), old);
    tick();
    EXPECT_EQ(director().getRunningScene(), next.get());
    EXPECT_EQ(m_journal, (Journal{"old:etds(no parent)", "old:exit(no parent)", "old:cleanup", "new:enter",
                                  "new:etdf"}));
}

TEST_F(DirectorTest, OfTwoReplacementsBeforeASwitchTheLaterWinsAndTheEarlierIsReleased) {
    runFirst(RecordingScene::create("old", &m_journal));
    bool isEarlierDestroyed = false;
    RecordingScene* earlier = RecordingScene::create("earlier", &m_journal);
    // The earlier scene owns the witness once the pool is drained, so the flag tells when that
    // scene itself dies.
    earlier->setUserObject(Witness::create(&isEarlierDestroyed));
    RecordingScene* later = RecordingScene::create("later", &m_journal);

    director().replaceScene(earlier);
    director().replaceScene(later);
    tick();

    // The earlier scene shows up nowhere: it was displaced before the switch and never entered.
    EXPECT_EQ(m_journal, (Journal{"old:etds(no parent)", "old:exit(no parent)", "old:cleanup", "later:enter",
                                  "later:etdf"}));
    EXPECT_TRUE(isEarlierDestroyed);
    // The second request took the place of the first instead of adding to the stack.
    EXPECT_EQ(director().getSceneStackSize(), 1u);
}

TEST_F(DirectorTest, PushKeepsTheSceneBelowWithoutCleanupAndPopBringsItBack) {
    RecordingScene* below = RecordingScene::create("below", &m_journal);
    runFirst(below);
    director().pushScene(RecordingScene::create("above", &m_journal));
    EXPECT_FALSE(director().isSendCleanupToScene());
    tick();
    // There is no cleanup for the scene below, so its timers and actions can go on when it
    // returns.
    EXPECT_EQ(m_journal, (Journal{"below:etds(no parent)", "below:exit(no parent)", "above:enter", "above:etdf"}));
    m_journal.clear();

    director().popScene();
    tick();
    // The popped scene is cleaned up, while the one below enters again like a new scene.
    EXPECT_EQ(m_journal, (Journal{"above:etds(no parent)", "above:exit(no parent)", "above:cleanup", "below:enter",
                                  "below:etdf"}));
    EXPECT_EQ(director().getRunningScene(), below);
}

TEST_F(DirectorTest, ASceneBelowAPushedOneKeepsItsTimersPausedUntilItReturns) {
    RecordingScene* below = RecordingScene::create("below", &m_journal);
    runFirst(below);
    int fired = 0;
    below->schedule("tick", [&fired](float) { ++fired; });
    tick(); // starts the clock
    tick();
    EXPECT_EQ(fired, 1);

    // The switch comes after each frame's timers: the scene below fires once more.
    director().pushScene(RecordingScene::create("above", &m_journal));
    tick();
    tick();
    tick();
    // One of these three frames fired: the first, whose timers ran before the switch paused the
    // scene.
    EXPECT_EQ(fired, 2);

    director().popScene();
    tick();
    // The frame that brings the scene back had run its timers before the switch, so the count
    // moves one frame later.
    EXPECT_EQ(fired, 2);
    tick();
    EXPECT_EQ(fired, 3);
}

TEST_F(DirectorTest, PoppingTheLastSceneEndsTheProgramOnTheNextFrame) {
    runFirst(RecordingScene::create("only", &m_journal));
    int endCalls = 0;
    director().setEndHandler([&endCalls] { ++endCalls; });

    director().popScene();
    // Popping the last scene only marks the end; the scene still has to leave in the next frame.
    EXPECT_FALSE(director().hasEnded());
    EXPECT_EQ(endCalls, 0);
    tick();

    EXPECT_EQ(m_journal, (Journal{"only:etds(no parent)", "only:exit(no parent)", "only:cleanup"}));
    EXPECT_TRUE(director().hasEnded());
    EXPECT_EQ(endCalls, 1);
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_EQ(director().getSceneStackSize(), 0u);
    // A further frame after the end must not call the handler again.
    tick();
    EXPECT_EQ(endCalls, 1);
}

TEST_F(DirectorTest, ATransitionMakesTheOutgoingSceneLeaveItselfAndTheIncomingIsNotEnteredAgain) {
    RecordingScene* outgoing = RecordingScene::create("out", &m_journal);
    runFirst(outgoing);
    RecordingScene* incoming = RecordingScene::create("in", &m_journal);
    // The transition takes its own reference to the incoming scene, which is still held by the
    // pool alone at this point.
    FakeTransition* transition = FakeTransition::create("fade", &m_journal, incoming);

    director().replaceScene(transition);
    tick();
    // The director sends the outgoing scene nothing; the transition enters the incoming one.
    EXPECT_EQ(m_journal, (Journal{"fade:enter", "in:enter", "fade:etdf"}));
    EXPECT_EQ(director().getRunningScene(), transition);
    m_journal.clear();

    director().replaceScene(incoming);
    tick();
    // The incoming scene gets its finish call from the transition's exit. It has no second enter,
    // because it is already running.
    EXPECT_EQ(m_journal, (Journal{"fade:etds(no parent)", "fade:exit(no parent)", "in:etdf", "fade:cleanup"}));
    EXPECT_EQ(director().getRunningScene(), incoming);
}

TEST_F(DirectorTest, ASceneThatCutsATransitionShortStillEnters) {
    RecordingScene* outgoing = RecordingScene::create("out", &m_journal);
    runFirst(outgoing);
    RecordingScene* incoming = RecordingScene::create("in", &m_journal);
    director().replaceScene(FakeTransition::create("fade", &m_journal, incoming));
    tick();
    m_journal.clear();

    RecordingScene* other = RecordingScene::create("other", &m_journal);
    // This scene is not the one the transition led to, so nobody has entered it yet and the
    // director has to do so.
    director().replaceScene(other);
    tick();
    EXPECT_EQ(director().getRunningScene(), other);
    EXPECT_TRUE(other->isRunning());
    // Counts just the two calls of interest, since the order of the abandoned scenes' calls is not
    // the point here.
    EXPECT_EQ(std::count(m_journal.begin(), m_journal.end(), "other:enter"), 1);
    EXPECT_EQ(std::count(m_journal.begin(), m_journal.end(), "other:etdf"), 1);
}

TEST_F(DirectorTest, StoppedAnimationRunsNoFramesAndTheRestartFrameHasDeltaZero) {
    RecordingScene* scene = RecordingScene::create("scene", &m_journal);
    runFirst(scene);
    std::vector<float> deltas;
    scene->scheduleUpdate();
    director().stopAnimation();
    // Taken before the tick, so that a frame run in spite of the stop would show as a higher
    // count.
    const std::uint64_t frames = director().getTotalFrames();
    tick();
    EXPECT_EQ(director().getTotalFrames(), frames);
    EXPECT_TRUE(m_journal.empty());

    director().startAnimation();
    tick();
    // The first frame after a restart has no earlier frame to measure from, so the passed step is
    // ignored.
    EXPECT_EQ(director().getDeltaTime(), 0.f);
    tick();
    EXPECT_FLOAT_EQ(director().getDeltaTime(), 1.f / 60.f);
    // The zero-delta frame still updates the scene, which makes two updates for two frames.
    EXPECT_EQ(m_journal, (Journal{"scene:update", "scene:update"}));
}

TEST_F(DirectorTest, TheMainLoopTakesItsDeltaFromTheInstalledClock) {
    engine::ManualClock clock;
    engine::Clock::install(&clock);
    director().mainLoop();
    // The first loop has no earlier clock reading to subtract.
    EXPECT_EQ(director().getDeltaTime(), 0.f);
    clock.advance(0.05);
    director().mainLoop();
    EXPECT_NEAR(director().getDeltaTime(), 0.05f, 1e-6f);
    director().stopAnimation();
    // These 3 s pass while stopped and must not come back as one huge delta.
    clock.advance(3.0);
    director().mainLoop();
    director().startAnimation();
    clock.advance(0.02);
    director().mainLoop();
    // The 0.02 s after the restart is dropped as well: this loop just sets the new starting point.
    EXPECT_EQ(director().getDeltaTime(), 0.f);
}

TEST_F(DirectorTest, TheAutoreleasePoolIsDrainedAtTheEndOfEachFrame) {
    RecordingScene* scene = RecordingScene::create("scene", &m_journal);
    runFirst(scene);
    bool isDestroyed = false;
    bool wasAliveAtSecondTimer = false;
    // Interval, repeat count and delay are all 0, so the timer fires once. The witness it makes
    // belongs to the pool alone.
    scene->schedule("make", [&isDestroyed](float) { Witness::create(&isDestroyed); }, 0.f, 0, 0.f);
    // Scheduled second so that it looks after the witness is made but still inside the same frame.
    scene->schedule("look", [&](float) { wasAliveAtSecondTimer = !isDestroyed; }, 0.f, 0, 0.f);
    tick(); // starts both clocks
    tick();
    EXPECT_TRUE(wasAliveAtSecondTimer);
    EXPECT_TRUE(isDestroyed);
    EXPECT_EQ(engine::AutoreleasePool::getInstance().size(), 0u);
}

TEST_F(DirectorTest, WindowSizeComesFromTheGLViewOrTheFallback) {
    // With no view and no size set, the fallback is 1024 by 768.
    EXPECT_EQ(director().getWinSize(), engine::Size(1024.f, 768.f));
    director().setWinSizeForTests({800.f, 600.f});
    EXPECT_EQ(director().getWinSize(), engine::Size(800.f, 600.f));
    // A new scene takes the window size of the moment as its content size.
    EXPECT_EQ(Scene::create()->getContentSize(), engine::Size(800.f, 600.f));

    engine::GLView& view = engine::GLView::getInstance();
    view.setFrameSize(1280.f, 720.f);
    director().setOpenGLView(&view);
    // Without a design resolution the frame size serves as the window size, ahead of the fallback
    // set above.
    EXPECT_EQ(director().getWinSize(), engine::Size(1280.f, 720.f));
    view.setDesignResolutionSize(1024.f, 768.f, engine::ResolutionPolicy::ExactFit);
    // The design size becomes the window size, while the pixel size stays that of the frame.
    // ExactFit stretches the design over the frame, so all of it is visible.
    EXPECT_EQ(director().getWinSize(), engine::Size(1024.f, 768.f));
    EXPECT_EQ(director().getWinSizeInPixels(), engine::Size(1280.f, 720.f));
    EXPECT_EQ(director().getVisibleSize(), engine::Size(1024.f, 768.f));
}

TEST_F(DirectorTest, DrawingHappensOnlyWithAGLContext) {
    int draws = 0;
    // Counts drawn frames in a local variable, so the hook must be removed before the test
    // returns.
    director().setDrawHook([&draws](Scene*) { ++draws; });
    runFirst(RecordingScene::create("scene", &m_journal));
    tick();
    EXPECT_EQ(draws, 0);

    engine::GLView& view = engine::GLView::getInstance();
    director().setOpenGLView(&view);
    tick();
    // A view alone is not enough; its GL context has to be there as well.
    EXPECT_EQ(draws, 0);
    view.setHasGLContext(true);
    tick();
    EXPECT_EQ(draws, 1);
    director().setDrawHook(nullptr);
}

TEST_F(DirectorTest, BadSceneCallsLogAndChangeNothing) {
    RecordingScene* scene = RecordingScene::create("scene", &m_journal);
    runFirst(scene);
    struct Row {
        const char* name;
        std::function<void()> act;
    };
    const std::vector<Row> rows = {
        {"running a second first scene", [] { Director::getInstance().runWithScene(Scene::create()); }},
        {"running null", [] { Director::getInstance().runWithScene(nullptr); }},
        {"replacing by null", [] { Director::getInstance().replaceScene(nullptr); }},
        {"pushing null", [] { Director::getInstance().pushScene(nullptr); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        testing_support::LogCapture capture;
        row.act();
        // Switches happen during a frame, so a request taken by mistake would show its effect only
        // after this tick.
        tick();
        // At least one line is enough, since the wording and number of messages are left open.
        EXPECT_GE(capture.count(), 1u);
        EXPECT_EQ(director().getRunningScene(), scene);
        EXPECT_EQ(director().getSceneStackSize(), 1u);
        // The running scene must not leave or enter again, which an equal scene pointer alone
        // would not prove.
        EXPECT_TRUE(m_journal.empty());
    }
}

} // namespace
