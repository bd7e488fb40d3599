/*
 * Drives a ControlButton with simulated touches and checks the events it reports, its highlight
 * and enabled state, and the pixels it draws. The fixture puts one button into a running scene;
 * `touch` feeds the director's touch dispatcher, the button's callback turns what it receives into
 * words in `m_events`, and the tests compare that list with the expected one. The list keeps
 * growing until a test clears it. The button's state carries over between the gestures of one
 * test, so a gesture has to be finished before the next one begins.
 */
#include "engine/nodes/ControlButton.h"

#include "engine/core/Director.h"
#include "engine/render/GLView.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/Scene.h"

#include "KindsDrawing.h"

#include <functional>
#include <string>
#include <vector>

using engine::ControlButton;
using engine::Director;
using engine::Vec2;
using kinds_drawing::isNear;

namespace {

constexpr float kWindowHeight = 240.f;

// Words make a failed list comparison readable. An event without a name here becomes "other" and
// still enters the list, so an unexpected report fails the comparison instead of vanishing.
std::string eventName(unsigned int event) {
    switch (event) {
    case ControlButton::kEventTouchDown:
        return "down";
    case ControlButton::kEventTouchDragInside:
        return "drag inside";
    case ControlButton::kEventTouchDragOutside:
        return "drag outside";
    case ControlButton::kEventTouchDragEnter:
        return "drag enter";
    case ControlButton::kEventTouchDragExit:
        return "drag exit";
    case ControlButton::kEventTouchUpInside:
        return "up inside";
    case ControlButton::kEventTouchUpOutside:
        return "up outside";
    case ControlButton::kEventTouchCancel:
        return "cancel";
    default:
        return "other";
    }
}

// One button labelled "Go" in a running scene, built anew for each test, so a test may change its
// callback, state or looks.
class ControlButtonTest : public kinds_drawing::DrawingTest {
protected:
    void SetUp() override {
        // Touches are converted through the GL view; an earlier test may have changed it.
        engine::GLView::getInstance().resetForTests();
        DrawingTest::SetUp();
        // The director is one shared instance, so it is reset first and only then given this
        // test's view and scene.
        Director::getInstance().resetForTests();
        Director::getInstance().setOpenGLView(&engine::GLView::getInstance());
        m_scene = engine::Scene::create();
        m_button = ControlButton::create("Go", "Helvetica", 16);
        // Centred on (160, 120), 80 by 40 points cover x 120 to 200 and y 100 to 140. The touch
        // points and sampled pixels below are chosen against these edges.
        m_button->setPreferredSize(engine::Size(80, 40));
        m_button->setPosition(160, 120);
        // Without the zoom the button keeps its size while pressed; the test that looks at the
        // zoom turns it on itself.
        m_button->setZoomOnTouchDown(false);
        // The last argument selects the events that reach the callback. The gesture test needs the
        // down, drag, up and cancel events to get through it.
        m_button->setCallback(
            [this](engine::Ref* sender, unsigned int event) {
                EXPECT_EQ(sender, static_cast<engine::Ref*>(m_button.get()));
                m_events.push_back(eventName(event));
            },
            0x1ff);
        m_scene->addChild(m_button.get());
        Director::getInstance().runWithScene(m_scene.get());
        Director::getInstance().tick(0.f);
    }

    void TearDown() override {
        // The fixture drops its own references first, so that it no longer keeps the scene and
        // button alive when the director is reset.
        m_button = nullptr;
        m_scene = nullptr;
        Director::getInstance().resetForTests();
        Director::getInstance().setOpenGLView(nullptr);
        DrawingTest::TearDown();
    }

    // Sends one phase of a touch at `at`, whose y counts from the bottom. The dispatcher is given
    // y from the top, so (170, 125) goes out as x 170, y 115. A phase other than "began", "moved"
    // or "ended" is sent as a cancel, a misspelt one included.
    void touch(const std::string& phase, const Vec2& at) {
        // The same id in each call ties the phases together into one finger's gesture.
        const int id = 2;
        const float x = at.x;
        const float y = kWindowHeight - at.y;
        engine::TouchDispatcher* dispatcher = Director::getInstance().getTouchDispatcher();
        if (phase == "began") {
            dispatcher->touchesBegan(1, &id, &x, &y);
        } else if (phase == "moved") {
            dispatcher->touchesMoved(1, &id, &x, &y);
        } else if (phase == "ended") {
            dispatcher->touchesEnded(1, &id, &x, &y);
        } else {
            dispatcher->touchesCancelled(1, &id, &x, &y);
        }
    }

    engine::RefPtr<engine::Scene> m_scene;
    engine::RefPtr<ControlButton> m_button;
    std::vector<std::string> m_events;
};

} // namespace

TEST_F(ControlButtonTest, ReportsTheControlEventsOfEachGesture) {
    struct Step {
        const char* phase;
        Vec2 at;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> expected;
    };
    // `outside` lies 50 points past the button's right edge at 200; the other two points are
    // within its bounds.
    const Vec2 inside{170, 125}, alsoInside{130, 105}, outside{250, 125};
    // Crossing the edge has its own event: the first move outside gives "drag exit", the second
    // "drag outside", and a move back in gives "drag enter", not "drag inside". A touch that
    // begins beside the button is not followed, even if it ends on it.
    const std::vector<Case> cases = {
        {"tap", {{"began", inside}, {"ended", inside}}, {"down", "up inside"}},
        {"drag within",
         {{"began", inside}, {"moved", alsoInside}, {"ended", alsoInside}},
         {"down", "drag inside", "up inside"}},
        {"drag out and release",
         {{"began", inside}, {"moved", outside}, {"moved", outside}, {"ended", outside}},
         {"down", "drag exit", "drag outside", "up outside"}},
        {"drag out and back",
         {{"began", inside}, {"moved", outside}, {"moved", inside}, {"ended", inside}},
         {"down", "drag exit", "drag enter", "up inside"}},
        {"cancelled", {{"began", inside}, {"cancelled", inside}}, {"down", "cancel"}},
        {"begins beside the button", {{"began", outside}, {"ended", inside}}, {}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        m_events.clear();
        for (const Step& step : row.steps) {
            touch(step.phase, step.at);
        }
        EXPECT_EQ(m_events, row.expected);
        // Ended or cancelled, a gesture must not leave the button highlighted for the next row.
        EXPECT_FALSE(m_button->isHighlighted());
    }
}

TEST_F(ControlButtonTest, OnlyTheChosenEventsReachTheCallbackAndADisabledButtonIgnoresTouches) {
    // This replaces the callback from SetUp. Had the old one stayed, "down" would be in the list
    // too.
    m_button->setCallback([this](engine::Ref*, unsigned int event) { m_events.push_back(eventName(event)); },
                          ControlButton::kEventTouchUpInside);
    touch("began", {160, 120});
    // The highlight follows the touch although the press itself is not among the chosen events.
    EXPECT_TRUE(m_button->isHighlighted());
    touch("ended", {160, 120});
    EXPECT_EQ(m_events, std::vector<std::string>{"up inside"});

    m_events.clear();
    m_button->setEnabled(false);
    EXPECT_EQ(m_button->getState(), ControlButton::State::Disabled);
    touch("began", {160, 120});
    touch("ended", {160, 120});
    EXPECT_TRUE(m_events.empty());
}

TEST_F(ControlButtonTest, EachStateShowsItsBackgroundAndTitle) {
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kinds_drawing::kDataDir +
                                                                                "figure-sheet.plist"));
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    m_button->setBackgroundSpriteFrameForState(frames.spriteFrameByName("figure-eyes-0.png"),
                                               ControlButton::State::Normal);
    m_button->setBackgroundSpriteFrameForState(frames.spriteFrameByName("figure-head.png"),
                                               ControlButton::State::Highlighted);
    m_button->setTitleForState("Pressed", ControlButton::State::Highlighted);
    m_button->setTitleColorForState(engine::Color3B(0, 0, 0), ControlButton::State::Highlighted);
    EXPECT_EQ(m_button->getContentSize(), engine::Size(80, 40));

    engine::Image frame = drawFrame(m_scene.get());
    // (125, 105) is 5 points in from the button's lower left corner, so it shows the background.
    EXPECT_TRUE(isNear(at(frame, 125, 105), {0, 0, 255}, 3)) << "normal background";
    EXPECT_EQ(m_button->getTitleLabel()->getString(), "Go");

    m_button->setZoomOnTouchDown(true);
    // The touch stays down while the next frame is drawn and checked.
    touch("began", {160, 120});
    frame = drawFrame(m_scene.get());
    keep(frame, "control-button-pressed");
    EXPECT_TRUE(isNear(at(frame, 125, 105), {255, 0, 0}, 3)) << "highlighted background";
    EXPECT_EQ(m_button->getTitleLabel()->getString(), "Pressed");
    // Growing by a tenth about the centre moves the left edge from 120 to 116, so x 118 is covered
    // only while zoomed.
    EXPECT_FLOAT_EQ(m_button->getScale(), ControlButton::kZoomFactor);
    // The zoomed button reaches a tenth further out.
    EXPECT_TRUE(isNear(at(frame, 118, 120), {255, 0, 0}, 3));
    touch("ended", {160, 120});
    EXPECT_FLOAT_EQ(m_button->getScale(), 1.f);
    EXPECT_EQ(m_button->getTitleLabel()->getString(), "Go");

    // A long title makes the button wider than its preferred size.
    m_button->setTitleForState("A much longer title", ControlButton::State::Normal);
    EXPECT_GT(m_button->getContentSize().width, 80.f);
}

TEST_F(ControlButtonTest, StatesWithoutABackgroundOfTheirOwnShowTheNormalOne) {
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kinds_drawing::kDataDir +
                                                                                "figure-sheet.plist"));
    m_button->setBackgroundSpriteFrameForState(
        engine::SpriteFrameCache::getInstance().spriteFrameByName("figure-eyes-0.png"),
        ControlButton::State::Normal);
    // `enter` brings the button into a state and `leave` takes it back to normal, so the rows can
    // share one button.
    struct Row {
        const char* name;
        std::function<void()> enter;
        std::function<void()> leave;
    };
    const std::vector<Row> rows = {
        {"pressed",
         [this] {
             touch("began", {160, 120});
         },
         [this] {
             touch("ended", {160, 120});
         }},
        {"disabled", [this] { m_button->setEnabled(false); }, [this] { m_button->setEnabled(true); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.enter();
        EXPECT_NE(m_button->getState(), ControlButton::State::Normal);
        // The lookup by state gives null, not the normal background. The fallback shows in
        // getVisibleBackground and in the pixels.
        EXPECT_EQ(m_button->getBackgroundForState(m_button->getState()), nullptr);
        const engine::Image frame = drawFrame(m_scene.get());
        EXPECT_TRUE(isNear(at(frame, 125, 105), {0, 0, 255}, 3)) << "the normal background shows";
        engine::Scale9Sprite* normal = m_button->getBackgroundForState(ControlButton::State::Normal);
        EXPECT_EQ(m_button->getVisibleBackground(), normal);
        EXPECT_TRUE(normal->isVisible());
        row.leave();
    }
}
