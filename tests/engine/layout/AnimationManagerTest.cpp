/*
 * Drives timelines of layout documents through a simulated clock and checks where nodes,
 * callbacks, sounds and completion messages stand after given frames. A test usually builds a
 * document in code, loads it through the fixture, puts the root on the scene and calls
 * `advance(total, step)`, so the expected numbers follow from the keyframes and the time advanced
 * so far. `managerOf` finds the manager of a loaded root for the tests that start or switch
 * timelines themselves. A recording delegate, a recording owner and the recording audio backend
 * turn events into lists that can be compared. Roots are taken off the scene at the end of a test,
 * and local delegates are unset before they go out of scope.
 */
#include "engine/layout/AnimationManager.h"

#include "engine/actions/ActionManager.h"
#include "engine/actions/ScaleTo.h"
#include "engine/layout/LayoutPlaceholder.h"
#include "engine/layout/LayoutReader.h"
#include "engine/nodes/NodeRGBA.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

#include "LayoutFixtures.h"
#include "LayoutTestSupport.h"
#include "support/LogCapture.h"

#include <cmath>

namespace {

using engine::AnimationManager;
using engine::LayoutPropertyType;
using engine::Node;
using engine::RefPtr;
using layout_support::animate;
using layout_support::keyframe;
using layout_support::node;
using layout_support::property;
using layout_support::RecordingOwner;
using layout_support::timeline;

// Adds one step to the shared layout fixture: loading and showing together. Tests that need a root
// off the stage, such as the auto-play and motion tests, call `load` directly instead.
class AnimationManagerTest : public layout_support::LayoutTest {
protected:
    // Loads `document` and puts its root on the stage.
    Node* show(const engine::LayoutDocument& document, engine::Ref* owner = nullptr) {
        // A failed load comes back as null without touching the scene, so callers assert on the
        // result before using it. The pointer is raw: tests that need the root after its removal
        // from the scene wrap it in a RefPtr.
        Node* root = load(document, owner);
        if (root != nullptr) {
            m_scene->addChild(root);
        }
        return root;
    }
};

// The designer's curves written out plainly, as the reference.
double referenceEase(int easing, double option, double t) {
    // `option` is the rate of the power curves 2 to 4 and the period of the elastic curves 5 to 7.
    // It is a divisor in 3 and 5 to 7, so those rows need a value other than zero; the remaining
    // curves ignore it.
    const double pi = 3.14159265358979323846;
    // Four parabolas that meet at height 1: the first gives 7.5625 * (1 / 2.75)^2 = 1, and the
    // second, lowest at 0.75 in the middle of its span, is back at 1 when x reaches 2 / 2.75.
    auto bounce = [](double x) {
        if (x < 1 / 2.75)
            return 7.5625 * x * x;
        if (x < 2 / 2.75) {
            x -= 1.5 / 2.75;
            return 7.5625 * x * x + 0.75;
        }
        if (x < 2.5 / 2.75) {
            x -= 2.25 / 2.75;
            return 7.5625 * x * x + 0.9375;
        }
        x -= 2.625 / 2.75;
        return 7.5625 * x * x + 0.984375;
    };
    // Sets how far the back curves overshoot. With it, case 11 at t = 0.1 gives 0.01 * (0.270158 -
    // 1.70158), about -0.014, so the node first moves slightly backwards.
    const double o = 1.70158;
    switch (easing) {
    // Instant holds the starting value for the whole interval; the jump to the next keyframe's
    // value is checked separately, after the interval has ended.
    case 0:
        return 0;
    case 1:
        return t;
    case 2:
        return std::pow(t, option);
    case 3:
        return std::pow(t, 1 / option);
    case 4:
        // Two mirrored halves that meet at 0.5. With rate 2, t = 0.25 gives 0.5 * 0.5^2 = 0.125
        // and t = 0.75 gives 1 - 0.125 = 0.875.
        return 2 * t < 1 ? 0.5 * std::pow(2 * t, option) : 1 - 0.5 * std::pow(2 - 2 * t, option);
    // The quarter-period shift makes the curve land on its end: at t = 1 the sine is taken at -pi
    // / 2, and the leading minus turns the result into 1.
    case 5:
        return -std::pow(2, 10 * (t - 1)) * std::sin((t - 1 - option / 4) * 2 * pi / option);
    case 6:
        return std::pow(2, -10 * t) * std::sin((t - option / 4) * 2 * pi / option) + 1;
    case 7: {
        const double u = 2 * t - 1;
        const double s = option / 4;
        return u < 0 ? -0.5 * std::pow(2, 10 * u) * std::sin((u - s) * 2 * pi / option)
                     : 0.5 * std::pow(2, -10 * u) * std::sin((u - s) * 2 * pi / option) + 1;
    }
    // Bounce in is bounce out run backwards and upside down, which is why the one helper serves
    // cases 8, 9 and 10.
    case 8:
        return 1 - bounce(1 - t);
    case 9:
        return bounce(t);
    // The first half is a bounce in squeezed into 0 to 0.5, the second a bounce out lifted by 0.5.
    // At t = 0.25, bounce(0.5) is 0.765625, so the result is 0.5 * 0.234375, about 0.117.
    case 10:
        return t < 0.5 ? 0.5 * (1 - bounce(1 - 2 * t)) : 0.5 * bounce(2 * t - 1) + 0.5;
    case 11:
        return t * t * ((o + 1) * t - o);
    case 12: {
        const double u = t - 1;
        return u * u * ((o + 1) * u + o) + 1;
    }
    // The in-out form widens the overshoot by 1.525 and works on doubled time, with `w` running
    // from -1 to 0 in the second half so that it ends at exactly 1.
    case 13: {
        const double p = o * 1.525;
        const double u = 2 * t;
        if (u < 1)
            return 0.5 * u * u * ((p + 1) * u - p);
        const double w = u - 2;
        return 0.5 * (w * w * ((p + 1) * w + p)) + 1;
    }
    }
    // An easing number outside the cases above is treated as linear.
    return t;
}

// Each row moves a node from (0, 0) to (100, 50) in one second with one easing, so the curve's
// value can be read from the position: x is 100 times it and y 50 times it.
TEST_F(AnimationManagerTest, EveryEasingMovesANodeAlongTheDesignersCurve) {
    struct Row {
        const char* name;
        std::uint32_t easing;
        float option;
    };
    const std::vector<Row> rows = {
        {"instant", 0, 0.f},
        {"linear", 1, 0.f},
        {"ease in rate 2", 2, 2.f},
        {"ease out rate 3", 3, 3.f},
        {"ease in-out rate 2", 4, 2.f},
        {"elastic in", 5, 0.3f},
        {"elastic out", 6, 0.3f},
        {"elastic in-out", 7, 0.3f},
        {"bounce in", 8, 0.f},
        {"bounce out", 9, 0.f},
        {"bounce in-out", 10, 0.f},
        {"back in", 11, 0.f},
        {"back out", 12, 0.f},
        {"back in-out", 13, 0.f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::LayoutDocument document;
        document.sequences = {timeline("Move", 0, 1.f)};
        document.autoPlaySequenceId = 0;
        document.root = node("CCNode", {property(LayoutPropertyType::Position, "position", {0.f, 0.f}, {0})});
        animate(document.root, 0, "position", LayoutPropertyType::Position,
                {keyframe(0.f, {0.f, 0.f}, row.easing, row.option), keyframe(1.f, {100.f, 50.f})});
        RefPtr<Node> root(show(document));
        ASSERT_NE(root, nullptr);
        float time = 0.f;
        for (int frame = 1; frame <= 8; ++frame) {
            // One frame per call, so the position is compared after every step. `time` is summed
            // in the same float steps, and the tolerance takes up rounding differences.
            advance(0.1f, 0.1f);
            time += 0.1f;
            const double f = referenceEase(static_cast<int>(row.easing), row.option, time);
            EXPECT_NEAR(root->getPositionX(), 100.0 * f, 1e-3) << "at " << time;
            EXPECT_NEAR(root->getPositionY(), 50.0 * f, 1e-3) << "at " << time;
        }
        // Eight frames reached 0.8 s; three more pass the end at 1 s. The end value must then be
        // exact, whatever the easing, and this is where the instant row jumps.
        advance(0.3f, 0.1f);
        EXPECT_EQ(root->getPosition(), engine::Vec2(100.f, 50.f));
        // The scene would otherwise keep this row's root and go on updating it while the next row
        // runs.
        root->removeFromParent();
    }
}

// Puts one track of each kind on a single node and samples them together at 1 s, halfway through
// the two-second keyframe pairs, so one frame position checks all the value conversions.
TEST_F(AnimationManagerTest, EveryAnimatablePropertyFollowsItsKeyframes) {
    engine::LayoutDocument document;
    document.sequences = {timeline("All", 0, 2.f)};
    document.autoPlaySequenceId = 0;
    document.root = node("CCNode", {property(LayoutPropertyType::Position, "position", {0.f, 0.f}, {4}),
                                    property(LayoutPropertyType::ScaleLock, "scale", {1.f, 1.f}, {0})});
    engine::LayoutNode& n = document.root;
    animate(n, 0, "position", LayoutPropertyType::Position,
            {keyframe(0.f, {0.f, 0.f}), keyframe(2.f, {50.f, 100.f})});
    animate(n, 0, "scale", LayoutPropertyType::ScaleLock,
            {keyframe(0.f, {1.f, 1.f}), keyframe(2.f, {3.f, 5.f})});
    animate(n, 0, "rotation", LayoutPropertyType::Degrees, {keyframe(0.f, {0.f}), keyframe(2.f, {90.f})});
    animate(n, 0, "skew", LayoutPropertyType::FloatXY,
            {keyframe(0.f, {0.f, 0.f}), keyframe(2.f, {10.f, 20.f})});
    animate(n, 0, "opacity", LayoutPropertyType::Byte,
            {keyframe(0.f, {}, 1, 0.f, {255}), keyframe(2.f, {}, 1, 0.f, {0})});
    animate(n, 0, "color", LayoutPropertyType::Color3,
            {keyframe(0.f, {}, 1, 0.f, {0, 100, 255}), keyframe(2.f, {}, 1, 0.f, {255, 101, 0})});
    // Visibility is stepped, not blended: hidden from 0 s, shown from 0.5 s, hidden again from 1.5
    // s. The checks fall before, inside and after the shown span.
    animate(
        n, 0, "visible", LayoutPropertyType::Check,
        {keyframe(0.f, {}, 0, 0.f, {0}), keyframe(0.5f, {}, 0, 0.f, {1}), keyframe(1.5f, {}, 0, 0.f, {0})});
    RefPtr<Node> root(show(document));
    ASSERT_NE(root, nullptr);
    auto* rgba = dynamic_cast<engine::NodeRGBA*>(root.get());
    ASSERT_NE(rgba, nullptr);
    // No frame has run yet, so the keyframe at time zero must already be applied when the root
    // enters the scene.
    EXPECT_FALSE(root->isVisible());

    advance(1.f, 0.25f);
    // Percent positions of the 1000 x 500 parent.
    EXPECT_NEAR(root->getPositionX(), 250.f, 1e-3);
    // At half time the track stands at 25 % and 50 %, which is 0.25 * 1000 and 0.5 * 500: both
    // 250.
    EXPECT_NEAR(root->getPositionY(), 250.f, 1e-3);
    EXPECT_NEAR(root->getScaleX(), 2.f, 1e-5);
    EXPECT_NEAR(root->getScaleY(), 3.f, 1e-5);
    EXPECT_NEAR(root->getRotation(), 45.f, 1e-4);
    EXPECT_NEAR(root->getSkewX(), 5.f, 1e-4);
    EXPECT_NEAR(root->getSkewY(), 10.f, 1e-4);
    // Bytes are rounded, not cut: halfway from 255 to 0 is 127.5 and gives 128. The green channel
    // goes from 100 to 101, so its 100.5 must become 101.
    EXPECT_EQ(rgba->getOpacity(), 128);
    EXPECT_EQ(rgba->getColor(), engine::Color3B(128, 101, 128));
    EXPECT_TRUE(root->isVisible());

    // The clock is now at 1.75 s, past the keyframe at 1.5 s that hides the node.
    advance(0.75f, 0.25f);
    EXPECT_FALSE(root->isVisible());
    root->removeFromParent();
}

// Writes each completion into a list owned by the test and can start another timeline from inside
// the callback. The list is held by reference, so it has to outlive the delegate. `manager` must
// be set whenever `restartWith` is; without it the delegate only records.
class RecordingDelegate : public engine::AnimationManagerDelegate {
public:
    explicit RecordingDelegate(std::vector<std::string>& events) : m_events(events) {}
    void onAnimationCompleted(const std::string& name) override {
        // The suffix appears only if the manager still reports a running timeline during the
        // callback. A plain "completed A" therefore shows that the running state is cleared before
        // the delegate is told.
        m_events.push_back("completed " + name +
                           (manager != nullptr && manager->isRunning() ? " (still running)" : ""));
        if (!restartWith.empty() && name == restartAfter) {
            manager->runTimelineByName(restartWith);
        }
    }
    AnimationManager* manager = nullptr; // not owned
    // The restart happens only after the timeline of this name, and only if `restartWith` is not
    // empty. Without that condition the new timeline's own completion would start it again.
    std::string restartAfter;
    std::string restartWith;

private:
    std::vector<std::string>& m_events;
};

engine::LayoutDocument chainedDocument() {
    engine::LayoutDocument document;
    // The fourth argument chains A to the timeline with id 1, which is B; B and C are not chained
    // to anything.
    document.sequences = {timeline("A", 0, 1.f, 1), timeline("B", 1, 1.f), timeline("C", 2, 1.f)};
    document.root = node("CCNode", {property(LayoutPropertyType::Position, "position", {0.f, 0.f}, {0})});
    animate(document.root, 0, "position", LayoutPropertyType::Position,
            {keyframe(0.f, {0.f, 0.f}), keyframe(1.f, {10.f, 0.f})});
    animate(document.root, 1, "rotation", LayoutPropertyType::Degrees,
            {keyframe(0.f, {0.f}), keyframe(1.f, {90.f})});
    // Both keyframes of C hold -90, a value B's 0 to 90 never takes, so the rotation alone tells
    // which of the two is running.
    animate(document.root, 2, "rotation", LayoutPropertyType::Degrees,
            {keyframe(0.f, {-90.f}), keyframe(1.f, {-90.f})});
    return document;
}

// Follows A through its end and into the chained B, one frame at a time around the change, so that
// the order of the completion steps shows up in the event list.
TEST_F(AnimationManagerTest, CompletionClearsRunsTheActionTellsTheDelegateThenChains) {
    RefPtr<Node> root(show(chainedDocument()));
    ASSERT_NE(root, nullptr);
    AnimationManager* manager = managerOf(root.get());
    std::vector<std::string> events;
    RecordingDelegate delegate(events);
    delegate.manager = manager;
    manager->setDelegate(&delegate);
    // The second argument is the tween time, zero here, so A starts at once. The last one is the
    // action to run when A completes.
    manager->runTimelineById(
        0, 0.f, false, engine::CallFunc::create([&events]() { events.push_back("completion action"); }));
    advance(0.9f, 0.1f);
    EXPECT_TRUE(events.empty());
    // In the frame that reaches 1 s the delegate has been told and B is already the running
    // timeline, but the completion action has not executed yet; its entry appears one frame later.
    advance(0.1f, 0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"completed A"}));
    EXPECT_EQ(manager->getRunningTimelineName(), "B");
    advance(0.1f, 0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"completed A", "completion action"}));
    // B animates the rotation; A's position keeps its end value only while A runs:
    // B does not animate it, so it is back at the file value.
    EXPECT_EQ(root->getPositionX(), 0.f);
    EXPECT_NEAR(root->getRotation(), 9.f, 1e-3);
    // B has now run its full second and chains to nothing, so its completion leaves the manager
    // idle.
    advance(0.9f, 0.1f);
    EXPECT_EQ(events.back(), "completed B");
    EXPECT_FALSE(manager->isRunning());
    // `delegate` is destroyed before `root`, being declared later, so the manager must let go of
    // the pointer first.
    manager->setDelegate(nullptr);
    root->removeFromParent();
}

// A is chained to B, but the delegate starts C while A's completion is being reported. The chain
// must then be dropped; otherwise B would replace C in the same frame.
TEST_F(AnimationManagerTest, ATimelineTheDelegateStartsWinsOverTheChainedOne) {
    RefPtr<Node> root(show(chainedDocument()));
    ASSERT_NE(root, nullptr);
    AnimationManager* manager = managerOf(root.get());
    std::vector<std::string> events;
    RecordingDelegate delegate(events);
    delegate.manager = manager;
    delegate.restartAfter = "A";
    delegate.restartWith = "C";
    manager->setDelegate(&delegate);
    manager->runTimelineByName("A");
    advance(1.f, 0.1f);
    EXPECT_EQ(manager->getRunningTimelineName(), "C");
    EXPECT_EQ(root->getRotation(), -90.f);
    manager->setDelegate(nullptr);
    root->removeFromParent();
}

// Switching timelines must stop only the actions the manager started. The scale action comes from
// the test, so it has to run on through the change from B to C.
TEST_F(AnimationManagerTest, StartingATimelineLeavesActionsThatCodeRunsAlone) {
    RefPtr<Node> root(show(chainedDocument()));
    ASSERT_NE(root, nullptr);
    AnimationManager* manager = managerOf(root.get());
    manager->runTimelineByName("B");
    // No timeline animates the scale; code grows the node meanwhile.
    root->runAction(engine::ScaleTo::create(1.f, 3.f));
    advance(0.5f, 0.1f);
    const float scaleAtSwitch = root->getScaleX();
    EXPECT_GT(scaleAtSwitch, 1.f);
    manager->runTimelineByName("C");
    advance(0.2f, 0.1f);
    EXPECT_GT(root->getScaleX(), scaleAtSwitch);
    // The action has had 0.5 + 0.2 + 0.5 = 1.2 s, more than its one second, so the scale is at its
    // target. C has had only 0.7 s and is still running.
    advance(0.5f, 0.1f);
    EXPECT_NEAR(root->getScaleX(), 3.f, 1e-4);
    EXPECT_EQ(manager->getRunningTimelineName(), "C");
    EXPECT_EQ(root->getRotation(), -90.f);
    root->removeFromParent();
}

// Loads a layout from the fixture folder and lets the owner record callbacks together with the
// time. A doubled callback within a pass would show up as an extra entry in the exact lists and
// sizes compared here.
TEST_F(AnimationManagerTest, CallbacksFireOnceAtTheirTimeAndAgainOnEveryLoop) {
    engine::FileUtils::getInstance().setResourceRoot(layout_fixtures::ownFolder() + "callbacks");
    RefPtr<RecordingOwner> owner(RecordingOwner::create());
    RefPtr<Node> root(
        engine::LayoutReader::loadLayout("scenes/callbacks.ccbi", owner.get(), {1024.f, 768.f}));
    ASSERT_NE(root, nullptr);
    m_scene->addChild(root.get());
    // Drops whatever was recorded during loading, so that the list holds only what the frames
    // below cause.
    owner->events.clear();
    advance(4.5f, 0.05f, owner.get());
    EXPECT_EQ(owner->events, (std::vector<std::string>{"fired onFirst at 1.00", "fired onSecond at 3.00"}));
    advance(2.f, 0.05f, owner.get());
    // The timeline is chained to itself; the next pass fires again.
    ASSERT_EQ(owner->events.size(), 3u);
    // This is a test for the beginning of the string, so any time from 5.00 to 5.99 passes. The
    // second pass starts about 4 s in, and its `onSecond` lies beyond the 6.5 s run here.
    EXPECT_EQ(owner->events[2].rfind("fired onFirst at 5.", 0), 0u) << owner->events[2];
    root->removeFromParent();
}

TEST_F(AnimationManagerTest, SoundKeyframesPlayThroughTheSoundEngine) {
    // The length 16 is given because the header contains zero bytes; a plain C string would end at
    // the first of them.
    writeFile("tap.wav", std::string("RIFF\x24\x00\x00\x00WAVEfmt ", 16) + std::string(64, '\0'));
    engine::LayoutDocument document;
    document.sequences = {timeline("Go", 0, 1.f)};
    document.sequences[0].sounds = {{0.5f, "tap.wav", 1.f, 0.f, 1.f}, {0.7f, "missing.wav", 1.f, 0.f, 1.f}};
    document.autoPlaySequenceId = 0;
    document.root = node("CCNode");
    // Capturing has to begin before the document is shown, because the missing sound is reported
    // without a single frame having run.
    testing_support::LogCapture capture;
    RefPtr<Node> root(show(document));
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(capture.contains("sound \"missing.wav\" not found"));
    advance(0.4f, 0.1f);
    EXPECT_TRUE(m_audio->getCalls().empty() || m_audio->getOperations().back() != "playEffect");
    // The clock goes from 0.4 s to 1 s and passes both sound times. The missing file must cause no
    // play request, so only "tap.wav" is listed.
    advance(0.6f, 0.1f);
    std::vector<std::string> played;
    for (const auto& call : m_audio->getCalls()) {
        if (call.operation == "playEffect") {
            played.push_back(std::filesystem::path(call.path).filename().string());
        }
    }
    EXPECT_EQ(played, (std::vector<std::string>{"tap.wav"}));
    root->removeFromParent();
}

TEST_F(AnimationManagerTest, AutoPlayWaitsUntilTheRootIsOnTheStage) {
    engine::LayoutDocument document = chainedDocument();
    document.autoPlaySequenceId = 0;
    RefPtr<Node> root(load(document));
    ASSERT_NE(root, nullptr);
    advance(0.5f, 0.1f);
    EXPECT_EQ(root->getPositionX(), 0.f);
    m_scene->addChild(root.get());
    advance(0.5f, 0.1f);
    EXPECT_NEAR(root->getPositionX(), 5.f, 1e-3);
    root->removeFromParent();
}

// Builds a motion file: an unanimated root whose children each carry the same one-second "hop".
// The number of children decides whether such a file can be applied to a target, which takes
// exactly one animated node.
engine::LayoutDocument motionDocument(int animatedNodes) {
    engine::LayoutDocument document;
    document.sequences = {timeline("hop", 0, 1.f)};
    document.autoPlaySequenceId = 0;
    document.root = node("CCNode");
    for (int i = 0; i < animatedNodes; ++i) {
        engine::LayoutNode child =
            node("CCSprite", {property(LayoutPropertyType::Position, "position", {0.f, 0.f}, {0}),
                              property(LayoutPropertyType::ScaleLock, "scale", {1.f, 1.f}, {0})});
        animate(child, 0, "position", LayoutPropertyType::Position,
                {keyframe(0.f, {0.f, 0.f}), keyframe(1.f, {100.f, 0.f})});
        animate(child, 0, "rotation", LayoutPropertyType::Degrees,
                {keyframe(0.f, {0.f}), keyframe(1.f, {90.f})});
        animate(child, 0, "scale", LayoutPropertyType::ScaleLock,
                {keyframe(0.f, {1.f, 1.f}), keyframe(1.f, {2.f, 2.f})});
        // Opacity stays at 255 throughout, so applied to a target it must leave the target's own
        // opacity alone.
        animate(child, 0, "opacity", LayoutPropertyType::Byte,
                {keyframe(0.f, {}, 1, 0.f, {255}), keyframe(1.f, {}, 1, 0.f, {255})});
        document.root.children.push_back(child);
    }
    return document;
}

// The target begins away from the keyframes' start values, so playing them as they stand would
// give other results than playing them relative to the target.
TEST_F(AnimationManagerTest, SetSpecialTargetPlaysTheOneNodesTimelinesRelativeToTheTarget) {
    RefPtr<engine::NodeRGBA> target(engine::NodeRGBA::create());
    target->setPosition(50.f, 60.f);
    target->setRotation(10.f);
    target->setScale(2.f);
    target->setOpacity(200);
    m_scene->addChild(target.get());
    {
        // The motion root is never shown: its own nodes go, only its timelines stay.
        Node* motion = load(motionDocument(1));
        ASSERT_NE(motion, nullptr);
        // Stops and removes the motion file's own nodes before the call, so the return value 0
        // shows that the manager needs only its timelines to find the animated node.
        motion->stopAllActions();
        motion->removeAllChildren();
        EXPECT_EQ(managerOf(motion)->setSpecialTarget(target.get(), "hop"), 0);
    }
    // Releases the motion root, which was never retained here. The frames that follow must work
    // without it, and `motion` is not valid past this point.
    engine::AutoreleasePool::getInstance().drain();
    advance(0.5f, 0.1f);
    // Halfway, position and rotation are added to the target's own: 50 + 50 = 100 and 10 + 45 =
    // 55. Scale is multiplied: 2 * 1.5 = 3.
    EXPECT_NEAR(target->getPositionX(), 100.f, 1e-3);
    EXPECT_NEAR(target->getPositionY(), 60.f, 1e-3);
    EXPECT_NEAR(target->getRotation(), 55.f, 1e-3);
    EXPECT_NEAR(target->getScaleX(), 3.f, 1e-4);
    EXPECT_EQ(target->getOpacity(), 200);
    advance(0.6f, 0.1f);
    EXPECT_NEAR(target->getPositionX(), 150.f, 1e-3);
    EXPECT_NEAR(target->getRotation(), 100.f, 1e-3);
}

// Checks the return values: 0 for success, -1 for an unknown timeline, -2 for more than one
// animated node. An empty name picks the auto-play timeline.
TEST_F(AnimationManagerTest, SetSpecialTargetRefusesOtherTimelinesAndMotionFilesOfTwoNodes) {
    RefPtr<engine::NodeRGBA> target(engine::NodeRGBA::create());
    target->setPosition(5.f, 5.f);
    m_scene->addChild(target.get());
    struct Row {
        const char* name;
        int nodes; // -1: two, one of them keyed only for a timeline that is gone
        const char* timeline;
        int expected;
        bool logsOnlyOneChild;
    };
    const std::vector<Row> rows = {
        {"auto-play timeline by empty name", 1, "", 0, false},
        {"unknown timeline", 1, "jump", -1, false},
        {"two animated nodes", 2, "hop", -2, true},
        {"a second node keyed only for a deleted timeline", -1, "hop", 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        testing_support::LogCapture capture;
        engine::LayoutDocument document = motionDocument(row.nodes < 0 ? 2 : row.nodes);
        if (row.nodes < 0) {
            // The second child now has keyframes only for an id the document does not define, so
            // it no longer counts as animated and the call succeeds.
            document.root.children[1].sequences[0].sequenceId = 7; // no timeline has this id
        }
        RefPtr<Node> motion(load(document));
        ASSERT_NE(motion, nullptr);
        EXPECT_EQ(managerOf(motion.get())->setSpecialTarget(target.get(), row.timeline), row.expected);
        EXPECT_EQ(capture.contains("a motion layout must have only one child"), row.logsOnlyOneChild);
        // A refused call must not have started anything either, so the target has to stay where it
        // was for half a second of frames.
        if (row.expected < 0) {
            advance(0.5f, 0.1f);
            EXPECT_EQ(target->getPosition(), engine::Vec2(5.f, 5.f));
        }
        // The rows share one target. Without stopping the timeline and restoring the position, a
        // row that succeeds would still be moving it when the next row checks it.
        managerOf(motion.get())->stopRunningTimeline();
        target->setPosition(5.f, 5.f);
    }
}

} // namespace

namespace {

TEST_F(AnimationManagerTest, ARemovedRootEndsItsTimelineAndTheManagerWithIt) {
    engine::LayoutDocument document = chainedDocument();
    // Chaining A to its own id means it never ends by itself; only the removal of the root can
    // stop it.
    document.sequences[0].chainedId = 0; // loops for ever
    document.autoPlaySequenceId = 0;
    engine::Node* root = show(document);
    ASSERT_NE(root, nullptr);
    // This reference keeps the manager alive past its root, so its count can still be read at the
    // end.
    RefPtr<AnimationManager> manager(managerOf(root));
    advance(0.3f, 0.1f);
    EXPECT_TRUE(manager->isRunning());
    root->removeFromParentAndCleanup(true);
    engine::AutoreleasePool::getInstance().drain();
    // The root is gone; frames go on without touching it.
    advance(2.f, 0.1f);
    // Only the test's own reference is left, so no pending action or frame callback still holds
    // the manager.
    EXPECT_EQ(manager->getReferenceCount(), 1u);
}

} // namespace

namespace {

TEST_F(AnimationManagerTest, ATweenLeadsFromTheCurrentValuesToTheTimelinesStart) {
    engine::LayoutDocument document = chainedDocument();
    // Gives C a constant position track, so the tween has a place to lead to for position as well
    // as for rotation.
    animate(document.root, 2, "position", LayoutPropertyType::Position,
            {keyframe(0.f, {40.f, 0.f}), keyframe(1.f, {40.f, 0.f})});
    engine::Node* root = show(document);
    ASSERT_NE(root, nullptr);
    root->setPosition(0.f, 0.f);
    root->setRotation(0.f);
    // Tweens for 0.5 s before C starts. At 0.25 s the node is halfway from its current values: x =
    // 20 on the way to 40, rotation -45 on the way to -90.
    managerOf(root)->runTimelineById(2, 0.5f);
    advance(0.25f, 0.05f);
    EXPECT_NEAR(root->getPositionX(), 20.f, 1e-3);
    EXPECT_NEAR(root->getRotation(), -45.f, 1e-3);
    advance(0.25f, 0.05f);
    EXPECT_NEAR(root->getPositionX(), 40.f, 1e-3);
    EXPECT_NEAR(root->getRotation(), -90.f, 1e-3);
    // The tween does not shorten the timeline: C's full second starts after it, so the manager is
    // idle only 1.5 s after the call.
    advance(1.f, 0.05f);
    EXPECT_FALSE(managerOf(root)->isRunning());
    root->removeFromParent();
}

} // namespace

namespace {

// Nests three files: outer embeds middle, middle embeds leaf. Outer animates the entry that embeds
// middle, while leaf plays its own timeline, so both must advance side by side.
TEST_F(AnimationManagerTest, AnEntrysKeyframesInTheOuterFileDriveTheEmbeddedRoot) {
    engine::LayoutDocument leaf;
    leaf.sequences = {timeline("Spin", 0, 1.f)};
    leaf.autoPlaySequenceId = 0;
    leaf.root = node("CCNode");
    leaf.root.children.push_back(node("CCNode"));
    animate(leaf.root.children[0], 0, "rotation", LayoutPropertyType::Degrees,
            {keyframe(0.f, {0.f}), keyframe(1.f, {100.f})});
    // Leaf and middle have to be on disk before outer is shown, since loading outer pulls them in.
    // Properties name them with the extension ".ccb", while the files are written as ".ccbi".
    writeLayout("leaf.ccbi", leaf);
    engine::LayoutDocument middle;
    middle.root =
        node("CCNode", {},
             {node("CCBFile", {property(LayoutPropertyType::CCBFile, "ccbFile", {}, {}, {"leaf.ccb"})})});
    writeLayout("middle.ccbi", middle);

    engine::LayoutDocument outer;
    outer.sequences = {timeline("Slide", 0, 1.f)};
    outer.autoPlaySequenceId = 0;
    outer.root = node("CCNode", {property(LayoutPropertyType::Size, "contentSize", {100.f, 100.f}, {1})});
    engine::LayoutNode entry =
        node("CCBFile", {property(LayoutPropertyType::Position, "position", {0.f, 0.f}, {4}),
                         property(LayoutPropertyType::CCBFile, "ccbFile", {}, {}, {"middle.ccb"})});
    animate(entry, 0, "position", LayoutPropertyType::Position,
            {keyframe(0.f, {0.f, 0.f}), keyframe(1.f, {50.f, 10.f})});
    outer.root.children.push_back(entry);
    RefPtr<Node> root(show(outer));
    ASSERT_NE(root, nullptr);
    auto* placeholder = dynamic_cast<engine::LayoutPlaceholder*>(root->getChildren().at(0));
    ASSERT_NE(placeholder, nullptr);
    Node* middleRoot = placeholder->getEmbeddedRoot();
    ASSERT_NE(middleRoot, nullptr);
    auto* innerPlaceholder = dynamic_cast<engine::LayoutPlaceholder*>(middleRoot->getChildren().at(0));
    ASSERT_NE(innerPlaceholder, nullptr);
    Node* leafRoot = innerPlaceholder->getEmbeddedRoot();
    ASSERT_NE(leafRoot, nullptr);
    ASSERT_NE(managerOf(leafRoot), nullptr);

    advance(0.5f, 0.1f);
    // Percent of the outer root, which fills the 1000 x 500 parent.
    EXPECT_NEAR(middleRoot->getPositionX(), 250.f, 1e-3);
    EXPECT_NEAR(middleRoot->getPositionY(), 25.f, 1e-3);
    // The placeholder itself stays at the origin: the entry's position keyframes go to the root
    // embedded in it. If they moved both, the offset would count twice.
    EXPECT_EQ(placeholder->getPosition(), engine::Vec2(0.f, 0.f));
    // Leaf's auto-play runs although it sits two files deep: half of its 100 degrees after half a
    // second.
    EXPECT_NEAR(leafRoot->getChildren().at(0)->getRotation(), 50.f, 1e-3);
    root->removeFromParent();
}

TEST_F(AnimationManagerTest, SpriteFrameKeyframesSwitchFramesWithoutBlending) {
    for (const char* name : {"a.png", "b.png"}) {
        engine::Image image;
        // A 4 x 4 picture of four bytes per pixel, filled with one value per file so that the two
        // differ.
        const std::vector<unsigned char> pixels(4 * 4 * 4, name[0] == 'a' ? 40 : 200);
        ASSERT_TRUE(image.initWithRawData(pixels.data(), 4, 4, false));
        ASSERT_TRUE(image.saveToPNG((m_folder / name).string()));
    }
    // The pictures were written just now, so earlier file lookups must not be reused for them.
    engine::FileUtils::getInstance().purgeCachedEntries();
    engine::LayoutDocument document;
    document.sequences = {timeline("Blink", 0, 1.f)};
    document.autoPlaySequenceId = 0;
    document.root =
        node("CCSprite", {property(LayoutPropertyType::SpriteFrame, "displayFrame", {}, {}, {"", "a.png"})});
    engine::LayoutKeyframe first = keyframe(0.f, {}, 0);
    first.value.strings = {"", "a.png"};
    engine::LayoutKeyframe second = keyframe(0.5f, {}, 0);
    second.value.strings = {"", "b.png"};
    animate(document.root, 0, "displayFrame", LayoutPropertyType::SpriteFrame, {first, second});
    RefPtr<Node> root(show(document));
    ASSERT_NE(root, nullptr);
    auto* sprite = dynamic_cast<engine::Sprite*>(root.get());
    ASSERT_NE(sprite, nullptr);
    // The cache hands out the same texture for the same file, so comparing pointers tells which
    // picture the sprite shows.
    engine::Texture2D* a = engine::TextureCache::getInstance().addImage("a.png");
    engine::Texture2D* b = engine::TextureCache::getInstance().addImage("b.png");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(sprite->getTexture(), a);
    advance(0.4f, 0.1f);
    EXPECT_EQ(sprite->getTexture(), a);
    // This frame reaches the keyframe at 0.5 s, and the texture changes at once; one frame earlier
    // it was still the first.
    advance(0.1f, 0.1f);
    EXPECT_EQ(sprite->getTexture(), b);
    root->removeFromParent();
}

} // namespace

namespace {

// The number of effects the sound engine was asked to play so far.
std::size_t playedEffects(const engine::RecordingAudioBackend& audio) {
    std::size_t count = 0;
    for (const auto& call : audio.getCalls()) {
        count += call.operation == "playEffect" ? 1 : 0;
    }
    return count;
}

// Starts a timeline with a 0.5 s tween and checks each frame for four things at once: position,
// callback, sound and completion. Times inside the timeline count from the end of the tween, not
// from the call.
TEST_F(AnimationManagerTest, ATweenedTimelineRunsItsKeyframesCallbacksAndSoundsOnItsOwnClockAfterTheTween) {
    writeFile("chirp.wav", std::string("RIFF\x24\x00\x00\x00WAVEfmt ", 16) + std::string(64, '\0'));
    engine::LayoutDocument document;
    document.sequences = {timeline("Walk", 0, 1.f)};
    document.sequences[0].callbacks = {{0.3f, "onStep", 1}};
    document.sequences[0].sounds = {{0.7f, "chirp.wav", 1.f, 0.f, 1.f}};
    document.root = node("CCNode", {property(LayoutPropertyType::Position, "position", {0.f, 0.f}, {0})});
    animate(document.root, 0, "position", LayoutPropertyType::Position,
            {keyframe(0.f, {0.f, 0.f}), keyframe(1.f, {10.f, 0.f})});
    RefPtr<RecordingOwner> owner(RecordingOwner::create());
    RefPtr<Node> root(show(document, owner.get()));
    ASSERT_NE(root, nullptr);
    AnimationManager* manager = managerOf(root.get());
    std::vector<std::string> completions;
    // No manager is set on this delegate, so its entries never get the "still running" suffix.
    RecordingDelegate delegate(completions);
    manager->setDelegate(&delegate);
    root->setPosition(-20.f, 0.f);
    owner->events.clear();
    manager->runTimelineById(0, 0.5f);

    // Frame by frame at 0.1 s: the tween leads from -20 to the first keyframe
    // over 0.5 s, then the timeline's second runs from 0.5 s to 1.5 s.
    struct Frame {
        float x;
        std::size_t callbacks;
        std::size_t sounds;
        std::size_t completions;
    };
    // The tween covers 20 units in five frames, 4 per frame; then the track adds 1 per frame. The
    // callback at 0.3 s is due at 0.5 + 0.3 = 0.8 s, frame 8; the sound at 1.2 s, frame 12;
    // completion at 1.5 s, frame 15. The two extra frames show that nothing repeats.
    const std::vector<Frame> frames = {
        {-16.f, 0, 0, 0}, {-12.f, 0, 0, 0}, {-8.f, 0, 0, 0}, {-4.f, 0, 0, 0}, {0.f, 0, 0, 0},  {1.f, 0, 0, 0},
        {2.f, 0, 0, 0},   {3.f, 1, 0, 0},   {4.f, 1, 0, 0},  {5.f, 1, 0, 0},  {6.f, 1, 0, 0},  {7.f, 1, 1, 0},
        {8.f, 1, 1, 0},   {9.f, 1, 1, 0},   {10.f, 1, 1, 1}, {10.f, 1, 1, 1}, {10.f, 1, 1, 1},
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        advance(0.1f, 0.1f, owner.get());
        EXPECT_NEAR(root->getPositionX(), frames[i].x, 1e-3);
        EXPECT_EQ(owner->events.size(), frames[i].callbacks);
        EXPECT_EQ(playedEffects(*m_audio), frames[i].sounds);
        EXPECT_EQ(completions.size(), frames[i].completions);
    }
    EXPECT_EQ(owner->events, (std::vector<std::string>{"fired onStep at 0.80"}));
    EXPECT_EQ(completions, (std::vector<std::string>{"completed Walk"}));
    manager->setDelegate(nullptr);
    root->removeFromParent();
}

} // namespace

namespace {

// Two tracks with different keyframe times run side by side, so each interval needs its own start,
// length and easing. Before its first keyframe a track holds that keyframe's value, and after its
// last one the final value.
TEST_F(AnimationManagerTest, TracksOfSeveralKeyframesStartingAfterZeroInterpolateBetweenEveryPair) {
    engine::LayoutDocument document;
    document.sequences = {timeline("Sway", 0, 2.5f)};
    document.autoPlaySequenceId = 0;
    document.root = node("CCNode", {property(LayoutPropertyType::Position, "position", {0.f, 0.f}, {0}),
                                    property(LayoutPropertyType::Degrees, "rotation", {0.f})});
    // x: held at 10 until 0.5 s, up to 30 at 1 s, down to 0 at 2 s (linear).
    animate(document.root, 0, "position", LayoutPropertyType::Position,
            {keyframe(0.5f, {10.f, 0.f}), keyframe(1.f, {30.f, 0.f}), keyframe(2.f, {0.f, 0.f})});
    // rotation: 0 until 0.3 s, ease in (rate 2) to 60 at 0.9 s, linear to 90
    // at 1.2 s, held there (instant) until it jumps to 0 at 1.7 s.
    animate(document.root, 0, "rotation", LayoutPropertyType::Degrees,
            {keyframe(0.3f, {0.f}, 2, 2.f), keyframe(0.9f, {60.f}), keyframe(1.2f, {90.f}, 0),
             keyframe(1.7f, {0.f})});
    RefPtr<Node> root(show(document));
    ASSERT_NE(root, nullptr);

    // Frames of 0.15 s never land on a keyframe after the first ones.
    struct Frame {
        float x;
        float rotation;
    };
    // At 0.45 s rotation is a quarter through its 0.6 s interval: 60 * 0.25^2 = 3.75. At 0.60 s x
    // is a fifth of the way from 10 to 30, which is 14. At 1.05 s rotation is halfway from 60 to
    // 90, so 75. The last frame, 2.40 s, is still inside the 2.5 s timeline.
    const std::vector<Frame> frames = {
        {10.f, 0.f},    // 0.15
        {10.f, 0.f},    // 0.30
        {10.f, 3.75f},  // 0.45
        {14.f, 15.f},   // 0.60
        {20.f, 33.75f}, // 0.75
        {26.f, 60.f},   // 0.90
        {28.5f, 75.f},  // 1.05
        {24.f, 90.f},   // 1.20
        {19.5f, 90.f},  // 1.35
        {15.f, 90.f},   // 1.50
        {10.5f, 90.f},  // 1.65
        {6.f, 0.f},     // 1.80
        {1.5f, 0.f},    // 1.95
        {0.f, 0.f},     // 2.10
        {0.f, 0.f},     // 2.25
        {0.f, 0.f},     // 2.40
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        advance(0.15f, 0.15f);
        EXPECT_NEAR(root->getPositionX(), frames[i].x, 1e-3);
        EXPECT_NEAR(root->getRotation(), frames[i].rotation, 1e-3);
    }
    root->removeFromParent();
}

} // namespace
