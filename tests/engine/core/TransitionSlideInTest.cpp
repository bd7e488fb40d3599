/*
 * Steps two slide transitions, one from each side, through fixed frames and measures where both
 * scenes stand after each one. The first test bounds the whole movement by its easing curve and
 * follows it through the hand-over, the second pins the direction with literal half-way positions,
 * and the third watches the touch switch. All of them put a scene on the stage, queue the
 * transition and tick until it has done its part, so the results depend on counted frames, not on
 * real time.
 */
#include "engine/core/TransitionSlideInL.h"
#include "engine/core/TransitionSlideInR.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/input/TouchDispatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "RecordingScene.h"

namespace {

using engine::Director;
using engine::Scene;
using engine::TransitionScene;
using engine::Vec2;
using testing_support::RecordingScene;

using Events = std::vector<std::string>;

constexpr float kFrame = 1.f / 60.f;
// At 60 frames per second the slide takes 36 frames, which the frame limits and the half-way point
// below rely on.
constexpr float kSlideSeconds = 0.6f;
constexpr float kPositionTolerance = 0.01f;

// The factory lets one loop body check both transition classes. The sign in direction carries all
// that differs between them.
struct SlideCase {
    const char* name;
    std::function<TransitionScene*(float, Scene*)> create;
    float direction; // +1: the scenes move right
};

class TransitionSlideInTest : public ::testing::Test {
protected:
    void SetUp() override { Director::getInstance().resetForTests(); }
    void TearDown() override {
        Director::getInstance().resetForTests();
        // A finish still waiting for its hand-over holds the transition; one
        // more frame lets it go while the recorded events still exist.
        Director::getInstance().tick(0.f);
        // Drained last, after the reset and the extra tick have dropped the director's hold on the
        // scenes.
        engine::AutoreleasePool::getInstance().drain();
    }

    const std::vector<SlideCase> m_cases = {
        {"from the left",
         [](float d, Scene* s) -> TransitionScene* { return engine::TransitionSlideInL::create(d, s); }, 1.f},
        {"from the right",
         [](float d, Scene* s) -> TransitionScene* { return engine::TransitionSlideInR::create(d, s); },
         -1.f},
    };
};

TEST_F(TransitionSlideInTest, BothScenesMoveOneWindowWidthTogetherWithAnEaseOutThenTheIncomingSceneRuns) {
    for (const SlideCase& row : m_cases) {
        SCOPED_TRACE(row.name);
        Director& director = Director::getInstance();
        director.resetForTests();
        const float width = director.getWinSize().width;
        // Both scenes of this row record into this local list, so they are taken off the stage at
        // the end of the row, before it goes out of scope.
        Events events;
        Scene* out = RecordingScene::create("A", events);
        director.runWithScene(out);
        director.tick(kFrame);
        Scene* in = RecordingScene::create("B", events);
        TransitionScene* transition = row.create(kSlideSeconds, in);
        ASSERT_NE(transition, nullptr);
        director.replaceScene(transition);
        director.tick(kFrame);
        // The first frame of the transition only places the scenes: B waits one width outside, at
        // -width when it comes from the left and at +width from the right, and A has not moved.
        EXPECT_EQ(in->getPosition(), Vec2(-row.direction * width, 0.f));
        EXPECT_EQ(out->getPosition(), Vec2::zero());

        int frames = 0;
        float previousProgress = 0.f;
        // The limit of 120 frames, two seconds, ends the loop if the transition never hands over;
        // the frame checks below then fail.
        while (director.getRunningScene() == transition && frames < 120) {
            director.tick(kFrame);
            ++frames;
            // The tick may have handed over and destroyed the transition, so the pointer may be
            // compared here but not dereferenced.
            if (director.getRunningScene() != transition) {
                break;
            }
            if (transition->isFinished()) {
                // Finished: both scenes are back in place until the hand-over.
                EXPECT_EQ(in->getPosition(), Vec2::zero());
                EXPECT_EQ(out->getPosition(), Vec2::zero());
                EXPECT_FALSE(out->isVisible());
                continue;
            }
            // The scenes stay exactly one window apart and never overlap.
            EXPECT_NEAR(out->getPositionX() - in->getPositionX(), row.direction * width, kPositionTolerance);
            EXPECT_FLOAT_EQ(in->getPositionY(), 0.f);
            // The absolute value makes the progress run from 0 to 1 for both directions.
            const float progress = std::fabs(out->getPositionX()) / width;
            EXPECT_GE(progress, previousProgress);
            // An ease-out of rate 2 covers sqrt(t) of the way; the action may
            // start counting up to two frames after the switch.
            const float latest = std::min(1.f, frames * kFrame / kSlideSeconds);
            // Clamped because the first frame would give -1/36, which has no real square root.
            const float earliest = std::max(0.f, (frames - 2) * kFrame / kSlideSeconds);
            EXPECT_LE(progress, std::sqrt(latest) + 1e-4f);
            EXPECT_GE(progress, std::sqrt(earliest) - 1e-4f);
            previousProgress = progress;
        }
        // 0.6 s at 60 frames per second, plus the frames of starting and handing over.
        EXPECT_GE(frames, 36);
        EXPECT_LE(frames, 40);
        EXPECT_EQ(director.getRunningScene(), in);
        EXPECT_EQ(in->getPosition(), Vec2::zero());
        EXPECT_TRUE(in->isVisible());
        EXPECT_TRUE(director.getTouchDispatcher()->isDispatchEvents());
        // An exact count catches a step that is called twice as well as one that is left out.
        EXPECT_EQ(std::count(events.begin(), events.end(), "B didFinish"), 1);
        EXPECT_EQ(std::count(events.begin(), events.end(), "A exit"), 1);
        director.resetForTests();
    }
}

// The limits are written out per row instead of being computed from a sign, so a slide running the
// wrong way cannot satisfy them.
TEST_F(TransitionSlideInTest, TheScenesMoveTheWayTheSlideIsNamed) {
    // Half-way through (0.3 s) an ease-out of rate 2 has covered about 0.71 of
    // the width: from the left, both scenes move right; from the right, left.
    struct Row {
        const char* name;
        std::function<TransitionScene*(float, Scene*)> create;
        float outgoingLow; // the outgoing scene's x half-way, in window widths
        float outgoingHigh;
        float incomingStart; // the incoming scene's x at the start, in window widths
    };
    const std::vector<Row> rows = {
        {"from the left",
         [](float d, Scene* s) -> TransitionScene* { return engine::TransitionSlideInL::create(d, s); }, 0.6f,
         0.8f, -1.f},
        {"from the right",
         [](float d, Scene* s) -> TransitionScene* { return engine::TransitionSlideInR::create(d, s); },
         -0.8f, -0.6f, 1.f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Director& director = Director::getInstance();
        director.resetForTests();
        const float width = director.getWinSize().width;
        // The checks below divide by the width.
        ASSERT_GT(width, 0.f);
        Scene* out = Scene::create();
        director.runWithScene(out);
        director.tick(kFrame);
        Scene* in = Scene::create();
        director.replaceScene(row.create(kSlideSeconds, in));
        director.tick(kFrame);
        EXPECT_FLOAT_EQ(in->getPositionX() / width, row.incomingStart);
        // 18 of the 36 frames. Even if the action starts two frames late, the progress is between
        // about 0.667 and 0.707, inside the limits of 0.6 and 0.8, while a linear slide would
        // reach only 0.5 and fail.
        for (int frame = 0; frame < 18; ++frame) {
            director.tick(kFrame);
        }
        EXPECT_GE(out->getPositionX() / width, row.outgoingLow);
        EXPECT_LE(out->getPositionX() / width, row.outgoingHigh);
        // The distance between the scenes keeps its starting value: from the left, B at about
        // -0.29 minus A at about 0.71 gives -1.
        EXPECT_NEAR((in->getPositionX() - out->getPositionX()) / width, row.incomingStart, 1e-4f);
        director.resetForTests();
    }
}

TEST_F(TransitionSlideInTest, TouchesStayOffUntilTheIncomingSceneRuns) {
    for (const SlideCase& row : m_cases) {
        SCOPED_TRACE(row.name);
        Director& director = Director::getInstance();
        director.resetForTests();
        director.runWithScene(Scene::create());
        director.tick(kFrame);
        Scene* in = Scene::create();
        // The transition is only queued here. The first pass of the loop puts it on the stage, and
        // touches have to be off from that frame on.
        director.replaceScene(row.create(kSlideSeconds, in));
        for (int frame = 0; frame < 120 && director.getRunningScene() != in; ++frame) {
            director.tick(kFrame);
            // The tick that hands over also switches touches on, so that frame is left out of the
            // check.
            if (director.getRunningScene() != in) {
                EXPECT_FALSE(director.getTouchDispatcher()->isDispatchEvents());
            }
        }
        // Tells a real hand-over from a loop that merely ran out of frames.
        EXPECT_EQ(director.getRunningScene(), in);
        EXPECT_TRUE(director.getTouchDispatcher()->isDispatchEvents());
    }
}

} // namespace
