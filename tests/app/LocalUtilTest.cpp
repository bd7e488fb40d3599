/*
 * Exercises the LocalUtil helpers for popups, toasts, scene replacement, JSON loading and
 * shuffling. Showing a popup switches off the touch input at and below its parent, puts the
 * content in a holder above a dimming layer and adds an entry to the shared list g_vecPopups;
 * hiding takes the last entry and restores what that entry had switched off. Time moves only when
 * a test calls tick or tickFor, so a check made before a tick sees the state straight after the
 * call, and a scene switch shows up after the next tick. Taps and keys are judged by what the
 * recording scene and layers write into their event lists.
 */
#include "AppSceneTest.h"

#include "engine/nodes/Scene.h"
#include "framework/GavoTransition_CrossFade.h"

#include <json/value.h>

#include <algorithm>
#include <map>
#include <numeric>

namespace app_test {
namespace {

using LocalUtilPopupTest = AppSceneTest;

// Without centring, the content's own position moves to the holder: the holder ends at (10, 20)
// and the content at (0, 0) inside it. Animations can then move and scale the holder without
// touching the content's own values.
TEST_F(LocalUtilPopupTest, APopupStandsOnAHalfDarkLayerAboveItsParent) {
    engine::Node* content = makeContent();
    LocalUtil::showPopup(m_scene, content, false);

    ASSERT_EQ(LocalUtil::g_vecPopups.size(), 1u);
    const LocalUtil::PopupItem& item = LocalUtil::g_vecPopups.back();
    EXPECT_EQ(item.parent, m_scene);
    engine::LayerColor* layer = item.dimLayer.get();
    EXPECT_EQ(layer->getParent(), m_scene);
    EXPECT_EQ(layer->getZOrder(), 500);
    EXPECT_TRUE(layer->hasTagStr("#touchable#"));
    EXPECT_EQ(layer->getColor(), engine::Color3B(0, 0, 0));
    // No frame has run yet, so the layer is still fully clear; it fades up to 128 of 255 over the
    // following ticks.
    EXPECT_EQ(layer->getOpacity(), 0);
    EXPECT_FLOAT_EQ(layer->getContentSize().width, kWindowWidth);
    EXPECT_FLOAT_EQ(layer->getContentSize().height, kWindowHeight);
    engine::Node* holder = topHolder();
    EXPECT_EQ(content->getParent(), holder);
    EXPECT_EQ(holder->getPosition(), engine::Vec2(10.f, 20.f));
    EXPECT_EQ(content->getPosition(), engine::Vec2(0.f, 0.f));
    EXPECT_TRUE(LocalUtil::isShowingPopup());
}

// This overload is given no parent and takes the running scene. Centring overrides the content's
// position: the holder goes to (512, 384), half of 1024 by 768, and the content to its origin.
TEST_F(LocalUtilPopupTest, ACentredPopupStandsAtTheMiddleOfTheScreen) {
    engine::Node* content = makeContent();
    LocalUtil::showPopup(content, true);

    EXPECT_EQ(LocalUtil::g_vecPopups.back().parent, m_scene);
    EXPECT_EQ(topHolder()->getPosition(), engine::Vec2(512.f, 384.f));
    EXPECT_EQ(content->getPosition(), engine::Vec2(0.f, 0.f));
}

// The entry has two stages, which the rows sample separately: while the layer is still dimming the
// holder or content must wait at its start values, and only afterwards does it move, grow or fade
// to its resting state.
TEST_F(LocalUtilPopupTest, TheLayerDimsFirstThenTheContentEntersByItsKind) {
    struct Row {
        const char* name;
        LocalUtil::PopupAnimation animation;
        bool hasOpacity;
        // Holder scale and y, and content opacity, while the layer dims and at the end.
        float scaleWhileDimming;
        // Only the slide starts away from the resting y of 20, one full window height lower.
        float yWhileDimming;
        // A value of -1 means the content has no opacity to check. In that case the fade row
        // expects the content to appear with scale and position already at rest.
        int opacityWhileDimming;
        // True for the kinds that pass beyond their resting state before settling back on it.
        bool overshoots;
    };
    const Row rows[] = {
        {"scale", LocalUtil::PopupAnimationScale, false, 0.f, 20.f, -1, true},
        {"fade", LocalUtil::PopupAnimationFade, true, 1.f, 20.f, 0, false},
        {"fade without opacity", LocalUtil::PopupAnimationFade, false, 1.f, 20.f, -1, false},
        {"slide up", LocalUtil::PopupAnimationSlideUp, false, 1.f, 20.f - kWindowHeight, -1, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::Node* content = row.hasOpacity
                                    ? engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 200, 100)
                                    : makeContent();
        content->setPosition(10.f, 20.f);
        LocalUtil::showPopup(m_scene, content, false, row.animation);
        engine::LayerColor* layer = topDimLayer();
        engine::Node* holder = topHolder();

        // Three frames land inside the dimming stage: the layer's opacity must be strictly between
        // 0 and 128, which proves that the start values below are read before the entry begins.
        tickFor(3 * kFrame);
        EXPECT_GT(layer->getOpacity(), 0);
        EXPECT_LT(layer->getOpacity(), 128);
        EXPECT_FLOAT_EQ(holder->getScale(), row.scaleWhileDimming);
        EXPECT_FLOAT_EQ(holder->getPosition().y, row.yWhileDimming);
        if (row.opacityWhileDimming >= 0) {
            EXPECT_EQ(content->asNodeRGBA()->getOpacity(), row.opacityWhileDimming);
        }

        // The overshoot is gone by the last frame, when scale is 1 and y is 20 again, so it has to
        // be caught frame by frame. The limits of 1.02 and 22 lie a little beyond rest, so
        // rounding does not count as overshoot.
        bool hasOvershot = false;
        for (int frame = 0; frame < 30; ++frame) {
            tick();
            hasOvershot = hasOvershot || holder->getScale() > 1.02f || holder->getPosition().y > 22.f;
        }
        EXPECT_EQ(layer->getOpacity(), 128);
        EXPECT_FLOAT_EQ(holder->getScale(), 1.f);
        EXPECT_FLOAT_EQ(holder->getPosition().y, 20.f);
        EXPECT_EQ(hasOvershot, row.overshoots);
        if (row.hasOpacity) {
            EXPECT_EQ(content->asNodeRGBA()->getOpacity(), 255);
        }
        // The popup is taken down before the next row, so popups do not pile up and each row
        // starts with its parent unfrozen.
        ASSERT_TRUE(LocalUtil::hidePopup());
    }
}

TEST_F(LocalUtilPopupTest, ATapOnTheDimmedAreaReachesNothingBeneath) {
    RecordingLayer* beneath = RecordingLayer::create("beneath", m_journal);
    beneath->setTouchEnabled(true);
    m_scene->addChild(beneath);
    // First the tap is shown to reach both the scene's button and the layer. Without this, the
    // empty lists later on could simply mean that the tap hit nothing.
    tap(1, 150.f, 150.f);
    EXPECT_TRUE(mentions(m_scene->events, "click under"));
    EXPECT_EQ(m_journal, Events{"touch beneath"});
    m_scene->events.clear();
    m_journal.clear();

    LocalUtil::showPopup(m_scene, makeContent(), false);
    tickFor(0.5f);
    // Both taps must vanish: one on the very spot that worked before, one well away from it.
    tap(2, 150.f, 150.f);
    tap(3, 600.f, 600.f);
    EXPECT_EQ(m_scene->events, Events{});
    EXPECT_EQ(m_journal, Events{});

    ASSERT_TRUE(LocalUtil::hidePopup());
    // The same tap works again after hiding. The journal must hold exactly one entry, so touches
    // swallowed earlier are not delivered late.
    tap(4, 150.f, 150.f);
    EXPECT_TRUE(mentions(m_scene->events, "click under"));
    EXPECT_EQ(m_journal, Events{"touch beneath"});
}

// The freeze covers the popup's parent and what lies below it in the tree, not its ancestors. With
// the panel as parent the scene stays touchable, so here the dimming layer itself has to take the
// touch.
TEST_F(LocalUtilPopupTest, OverAPartOfALiveSceneTheDimmedAreaStopsTouchesAtTheLayer) {
    LocalUtil::showPopup(m_panel, makeContent(), false);
    tickFor(0.5f);
    EXPECT_TRUE(m_scene->isTouchEnabled()); // the scene is not under the panel

    tap(1, 150.f, 150.f);

    EXPECT_FALSE(mentions(m_scene->events, "under"));
    EXPECT_TRUE(mentions(m_scene->events, "touch ? 0 #1")); // the dimming layer took it
}

// Each entry remembers only the nodes it switched off itself, so popups must come down in reverse
// order. Restoring more than that would wake the scene under a popup that is still showing.
TEST_F(LocalUtilPopupTest, TwoStackedPopupsRestoreExactlyWhatEachFroze) {
    RecordingLayer* beneath = RecordingLayer::create("beneath", m_journal);
    beneath->setTouchEnabled(true);
    m_scene->addChild(beneath);
    // This layer never has touch enabled; it must still be off at the end, because restoring may
    // only turn on what was on before.
    RecordingLayer* alreadyOff = RecordingLayer::create("off", m_journal);
    m_scene->addChild(alreadyOff);
    RecordingLayer* lowerContent = RecordingLayer::create("lower", m_journal);
    lowerContent->setTouchEnabled(true);

    LocalUtil::showPopup(m_scene, lowerContent, false);
    EXPECT_FALSE(m_scene->isTouchEnabled());
    EXPECT_FALSE(beneath->isTouchEnabled());
    EXPECT_TRUE(lowerContent->isTouchEnabled()); // added after the freeze
    tap(1, 150.f, 150.f);
    EXPECT_EQ(m_journal, Events{"touch lower"});

    LocalUtil::showPopup(m_scene, makeContent(), true);
    EXPECT_FALSE(lowerContent->isTouchEnabled());
    ASSERT_EQ(LocalUtil::g_vecPopups.size(), 2u);
    // The scene and the layer beneath were already off when the second popup came, so its list
    // holds just one node, the lower popup's content.
    EXPECT_EQ(LocalUtil::g_vecPopups.back().frozenTouchables.size(), 1u);
    m_journal.clear();
    tap(2, 150.f, 150.f);
    EXPECT_EQ(m_journal, Events{});

    // Hiding the upper popup gives touch back to the lower content alone; the scene and the layer
    // beneath belong to the first entry and stay frozen.
    ASSERT_TRUE(LocalUtil::hidePopup());
    EXPECT_TRUE(lowerContent->isTouchEnabled());
    EXPECT_FALSE(m_scene->isTouchEnabled());
    EXPECT_FALSE(beneath->isTouchEnabled());
    tap(3, 150.f, 150.f);
    EXPECT_EQ(m_journal, Events{"touch lower"});
    // The scene's list was never cleared, so this covers all three taps so far.
    EXPECT_EQ(m_scene->events, Events{});

    ASSERT_TRUE(LocalUtil::hidePopup());
    EXPECT_FALSE(lowerContent->isRunning());
    EXPECT_TRUE(m_scene->isTouchEnabled());
    EXPECT_TRUE(beneath->isTouchEnabled());
    EXPECT_FALSE(alreadyOff->isTouchEnabled());
    EXPECT_FALSE(LocalUtil::isShowingPopup());
    m_journal.clear();
    tap(4, 150.f, 150.f);
    EXPECT_TRUE(mentions(m_scene->events, "click under"));
    EXPECT_EQ(m_journal, Events{"touch beneath"});
}

TEST_F(LocalUtilPopupTest, HidingWithNothingShownAnswersFalseAndChangesNothing) {
    RecordingLayer* beneath = RecordingLayer::create("beneath", m_journal);
    m_scene->addChild(beneath);

    EXPECT_FALSE(LocalUtil::hidePopup());
    EXPECT_FALSE(LocalUtil::isShowingPopup());
    EXPECT_TRUE(m_scene->isTouchEnabled());
    EXPECT_FALSE(beneath->isTouchEnabled());
}

// The popup's scene is replaced without hiding it first, which leaves a stale entry. The next hide
// must answer false, since nothing on screen was hidden, and still empty the list.
TEST_F(LocalUtilPopupTest, PopupsOfAReplacedSceneAreDroppedByTheNextHide) {
    engine::Node* content = makeContent();
    LocalUtil::showPopup(m_scene, content, false);
    // With this reference the content outlives the switch, so the hide below is tried while the
    // node still exists.
    const engine::RefPtr<engine::Node> holdContent(content);
    RecordingScene* next = makeScene("next");
    engine::Director::getInstance().replaceScene(next);
    tick();
    ASSERT_EQ(engine::Director::getInstance().getRunningScene(), next);

    EXPECT_FALSE(LocalUtil::hidePopup());
    EXPECT_FALSE(LocalUtil::isShowingPopup());

    // A new popup on the new scene can be shown and hidden as usual, so the stale entry left
    // nothing behind.
    LocalUtil::showPopup(makeContent(), false);
    EXPECT_TRUE(LocalUtil::hidePopup());
}

// Both calls must give up before the freeze: no entry is added, the scene stays touchable, and
// each missing argument logs its own message.
TEST_F(LocalUtilPopupTest, AMissingParentOrContentShowsNothing) {
    LocalUtil::showPopup(nullptr, makeContent(), false);
    LocalUtil::showPopup(m_scene, nullptr, false);

    EXPECT_FALSE(LocalUtil::isShowingPopup());
    EXPECT_TRUE(m_scene->isTouchEnabled());
    EXPECT_TRUE(m_log.contains("no parent to show", "LocalUtil"));
    EXPECT_TRUE(m_log.contains("no content to show", "LocalUtil"));
}

// --- Toasts --------------------------------------------------------------------------

TEST_F(LocalUtilPopupTest, ToastsAreAHostMessageWithTheText) {
    // Both overloads send the same host message; neither the duration nor the parent is part of
    // it, and text outside ASCII must arrive byte for byte.
    LocalUtil::showToast("Press again to leave", 2.f);
    LocalUtil::showToast(m_scene, "\xed\x95\x9c \xea\xb8\x80", 3.5f);
    // The Director is used directly here to have a transition running, during which a toast must
    // still go out.
    engine::Director::getInstance().replaceScene(GavoTransition_CrossFade::create(1.f, makeScene("next")));
    tick();
    LocalUtil::showToast("during a transition", 2.f);

    EXPECT_EQ(callsOf("HostClientProxy."),
              (Events{"HostClientProxy.onMessageFromClient(\"toast\", \"Press again to leave\")",
                      "HostClientProxy.onMessageFromClient(\"toast\", \"\xed\x95\x9c \xea\xb8\x80\")",
                      "HostClientProxy.onMessageFromClient(\"toast\", \"during a transition\")"}));
}

// --- Scene replacement ---------------------------------------------------------------

using LocalUtilSceneTest = AppSceneTest;

// The freeze happens inside the call, before the switch at the next tick, and covers touch and
// keypad down to a layer nested in the panel. Otherwise input in that gap could still trigger
// actions in a scene that is about to go.
TEST_F(LocalUtilSceneTest, ReplacingAScriptedSceneFreezesEverythingInItFirst) {
    RecordingLayer* layer = RecordingLayer::create("layer", m_journal);
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    m_panel->addChild(layer);
    RecordingScene* next = makeScene("next");

    LocalUtil::replaceScene(next);
    EXPECT_FALSE(m_scene->isTouchEnabled());
    EXPECT_FALSE(m_scene->isKeypadEnabled());
    EXPECT_FALSE(layer->isTouchEnabled());
    EXPECT_FALSE(layer->isKeypadEnabled());
    // Input between the request and the switch reaches nothing of the old scene.
    tap(1, 150.f, 150.f);
    engine::Director::getInstance().getKeypadDispatcher()->dispatchBackClicked();
    EXPECT_EQ(m_scene->events, Events{});
    EXPECT_EQ(m_journal, Events{});

    tick();
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), next);
    tick();
    tap(2, 150.f, 150.f);
    EXPECT_TRUE(mentions(next->events, "click under"));
}

// The counterpart of the test above: a plain engine scene is still switched away from, but the
// touch state of its layers is not changed.
TEST_F(LocalUtilSceneTest, ReplacingAPlainSceneLeavesItsInputAlone) {
    engine::Scene* plain = engine::Scene::create();
    RecordingLayer* layer = RecordingLayer::create("layer", m_journal);
    layer->setTouchEnabled(true);
    plain->addChild(layer);
    engine::Director::getInstance().replaceScene(plain);
    tick();

    LocalUtil::replaceScene(makeScene("next"));

    EXPECT_TRUE(layer->isTouchEnabled());
}

TEST_F(LocalUtilSceneTest, AReplacementWhileATransitionRunsIsIgnored) {
    RecordingScene* next = makeScene("next");
    engine::Director::getInstance().replaceScene(GavoTransition_CrossFade::create(0.5f, next));
    tick();
    ASSERT_TRUE(engine::Director::getInstance().getRunningScene()->isTransition());

    // The request is dropped, not queued: one second is longer than the 0.5 second transition, and
    // the scene running afterwards is still the one it was leading to.
    LocalUtil::replaceScene(makeScene("late"));
    tickFor(1.f);

    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), next);
    EXPECT_TRUE(m_log.contains("request ignored", "LocalUtil"));
}

TEST_F(LocalUtilSceneTest, TheDefaultTransitionCrossFadesIntoTheScene) {
    RecordingScene* next = makeScene("next");
    // The cross-fade lets the outgoing scene go as it starts.
    const engine::RefPtr<RecordingScene> outgoing(m_scene);

    // After one tick the running scene is the transition itself, with the old scene already
    // frozen. The 0.7 seconds below outlast the 0.6 second fade, so the target scene must then be
    // running.
    LocalUtil::replaceSceneByDefaultTransition(0.6f, next);
    tick();
    engine::Scene* running = engine::Director::getInstance().getRunningScene();
    ASSERT_NE(running, nullptr);
    EXPECT_TRUE(running->isTransition());
    EXPECT_FALSE(m_scene->isTouchEnabled());

    tickFor(0.7f);
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), next);
}

TEST_F(LocalUtilSceneTest, ScreenScaleRatioIsWidthOverHeight) {
    struct Row {
        const char* name;
        float width;
        float height;
        float ratio;
    };
    const Row rows[] = {
        {"4:3 tablet", 2048.f, 1536.f, 4.f / 3.f},
        {"16:9 phone", 1920.f, 1080.f, 16.f / 9.f},
        {"tall phone", 2436.f, 1125.f, 2436.f / 1125.f},
    };
    // The frame size changes between calls, so the ratio must be worked out afresh each time: 2048
    // by 1536 gives 1.333, and 2436 by 1125 about 2.165.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::GLView::getInstance().setFrameSize(row.width, row.height);
        EXPECT_FLOAT_EQ(LocalUtil::getScreenScaleRatio(), row.ratio);
    }
}

// --- JSON files and shuffling -----------------------------------------------------------

using LocalUtilHelperTest = AppTest;

TEST_F(LocalUtilHelperTest, ParseJsonReadsAFileFoundByTheLookUp) {
    const std::string root = makeResourceTree("json", {});
    writeFile(root + "res-ko/data/cards.json", "// cards\n{\"cards\": [3, 1, 2], \"name\": \"dino\"}");
    // The file lies under res-ko but is asked for without that folder; this search order is what
    // lets the look-up add it.
    engine::FileUtils::getInstance().setSearchResolutionsOrder({{"res-ko", 1.f}});

    Json::Value value;
    ASSERT_TRUE(LocalUtil::parseJson("data/cards.json", value));
    EXPECT_EQ(value["name"].asString(), "dino");
    EXPECT_EQ(value["cards"].size(), 3u);
    EXPECT_EQ(value["cards"][0].asInt(), 3);
    // The leading comment line must be accepted by the parser but not kept in the parsed value.
    EXPECT_FALSE(value.hasComment(Json::commentBefore));
}

// An empty file counts as unreadable, with the same message as a missing one. The 100000 open
// brackets must end in an ordinary false, without exhausting the stack or letting an exception
// out.
TEST_F(LocalUtilHelperTest, ParseJsonAnswersFalseForWhatCannotBeRead) {
    struct Row {
        const char* name;
        const char* file;
        std::string content;
        const char* logged;
    };
    const Row rows[] = {
        {"missing file", "missing.json", "", "cannot be read"},
        {"empty file", "empty.json", "", "cannot be read"},
        {"not JSON", "text.json", "cards: 3", "is not JSON"},
        {"truncated", "cut.json", "{\"cards\": [3, 1", "is not JSON"},
        {"deeply nested", "deep.json", std::string(100000, '['), "is not JSON"},
    };
    const std::string root = makeResourceTree("bad-json", {});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The missing file must really be absent; writing its empty content would turn this row
        // into the empty-file case.
        if (std::string(row.file) != "missing.json") {
            writeFile(root + row.file, row.content);
        }
        // Rows share their expected messages, so a message left by an earlier row could otherwise
        // satisfy this one.
        m_log.clear();
        Json::Value value;
        EXPECT_FALSE(LocalUtil::parseJson(row.file, value));
        EXPECT_TRUE(m_log.contains(row.logged, "LocalUtil"));
    }
}

// For three of five, 10, 20 and 30 may come back in any order while 40 and 50 must stay in place.
// Counts of 0 and -3 must change nothing.
TEST_F(LocalUtilHelperTest, ShuffleKeepsTheElementsAndTouchesOnlyTheFirstCount) {
    struct Row {
        const char* name;
        std::vector<int> values;
        int count;
    };
    const Row rows[] = {
        {"twelve tiles", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 12},
        {"with repeats", {4, 4, 7, 7, 7, 1}, 6},
        {"first three of five", {10, 20, 30, 40, 50}, 3},
        {"one", {5, 6}, 1},
        {"none", {5, 6}, 0},
        {"negative count", {5, 6}, -3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<int> shuffled = row.values;
        LocalUtil::shuffle(shuffled.data(), row.count);

        // A negative count is raised to 0, which keeps the iterators below inside the vector and
        // makes the whole vector the part that must be unchanged.
        const auto split = static_cast<std::ptrdiff_t>(std::max(row.count, 0));
        EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.begin() + split, row.values.begin()));
        EXPECT_TRUE(std::equal(shuffled.begin() + split, shuffled.end(), row.values.begin() + split));
    }
    // Null data with a positive count must simply return; reaching the end of the test is the
    // check.
    LocalUtil::shuffle(nullptr, 4);
}

TEST_F(LocalUtilHelperTest, ShuffleGivesEveryOrderAlike) {
    // 6000 shuffles of three: each of the six orders about 1000 times (a standard
    // deviation is about 29, so 200 either way cannot fail by chance).
    std::map<std::vector<int>, int> seen;
    for (int run = 0; run < 6000; ++run) {
        // Each run starts again from 1, 2, 3, so the counts describe single shuffles and not a
        // chain of them.
        std::vector<int> values = {1, 2, 3};
        LocalUtil::shuffle(values.data(), 3);
        ++seen[values];
    }
    // An order that never came up has no key in the map and the loop below would not notice it, so
    // the number of keys is checked first.
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, count] : seen) {
        EXPECT_NEAR(count, 1000, 200);
    }
}

} // namespace
} // namespace app_test
