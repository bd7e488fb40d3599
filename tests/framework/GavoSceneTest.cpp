/*
 * Drives a scene through its whole life: it loads a layout, enters, receives touches and the back
 * key, runs text commands and leaves. The scenes under test record what reaches them as strings,
 * touch and button events in events and messages in logs, and the tests compare those lists in
 * order. Touch and key tests need a scene that has finished entering, because it registers with
 * the dispatchers only then. Tables of rows cover the variants, and rows that share a scene clear
 * its events first, while others reset the director and build a new scene.
 */
#include "GavoSceneTestSupport.h"

#include "engine/base/String.h"
#include "engine/layout/AnimationManager.h"
#include "engine/nodes/Scene.h"
#include "framework/GavoClipLayer.h"
#include "framework/GavoCommandSet.h"
#include "framework/GavoUtil.h"
#include "support/LogCapture.h"
#include "support/TempPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

using framework_testing::Events;
using framework_testing::RecordingScene;
using framework_testing::SceneTest;

// Adds one shortcut to the shared scene fixture. The returned scene is already running, so a test
// can send touches straight away.
class GavoSceneTest : public SceneTest {
protected:
    // The buttons layout as the running scene.
    RecordingScene* runButtons() {
        RecordingScene* scene = RecordingScene::create("scene_buttons.ccbi");
        runScene(scene);
        return scene;
    }
};

// --- Layouts -----------------------------------------------------------------------

TEST_F(GavoSceneTest, MainLayoutSitsInAClipLayerOfTheScenesSizeAndIsTaggedAsRoot) {
    RecordingScene* scene = RecordingScene::create("scene_buttons.ccbi");
    ASSERT_NE(scene, nullptr);
    engine::Node* root = scene->getMainRootCCBNode();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->hasTagStr(GavoScene::kRootTag));
    auto* clip = dynamic_cast<GavoClipLayer*>(root->getParent());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->getParent(), scene);
    EXPECT_FLOAT_EQ(clip->getContentSize().width, 1024.f);
    EXPECT_FLOAT_EQ(clip->getContentSize().height, 768.f);
    // The clip layer is the only direct child; the layout root hangs below it, so code looking for
    // the root among the scene's own children will not find it.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(GavoSceneTest, LayoutModesPlaceAndScaleTheRootAgainstTheirDesignSize) {
    struct Row {
        const char* name;
        int mode;
        float windowWidth;
        float windowHeight;
        float rootWidth; // the size the root was read against
        float rootHeight;
        float x;
        float y;
        float scale;
    };
    // Positions follow from centring the design in the window. Mode 1 gives (1024 - 1366) / 2 =
    // -171 and mode 3 gives (768 - 1366) / 2 = -299. Mode 2 scales by 1366 / 1024 = 1.333984375,
    // which makes the layout 1024.5 high, so y is (768 - 1024.5) / 2 = -128.25. An unknown mode
    // behaves like mode 0.
    const Row rows[] = {
        {"none", 0, 1024, 768, 1024, 768, 0, 0, 1},
        {"centred wide design", 1, 1024, 768, 1366, 768, -171, 0, 1},
        {"landscape scaled to the width", 2, 1366, 768, 1024, 768, 0, -128.25f, 1.333984375f},
        {"centred tall design", 3, 1024, 768, 768, 1366, 0, -299, 1},
        {"portrait scaled to the height", 4, 1024, 768, 768, 1024, 96, 0, 0.75f},
        {"unknown mode", 7, 1024, 768, 1024, 768, 0, 0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The window size must be set before create, since the root is read, scaled and placed
        // there; the checks below run without the scene ever entering.
        engine::GLView::getInstance().setFrameSize(row.windowWidth, row.windowHeight);
        RecordingScene* scene = RecordingScene::create("scene_sized.ccbi", row.mode);
        ASSERT_NE(scene, nullptr);
        engine::Node* root = scene->getMainRootCCBNode();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(scene->getLayoutMode(), row.mode);
        EXPECT_FLOAT_EQ(root->getContentSize().width, row.rootWidth);
        // The content size stays the unscaled design size. Scaling is applied through the node's
        // scale alone, with the anchor at the bottom left so that the position is the corner of
        // the layout.
        EXPECT_FLOAT_EQ(root->getContentSize().height, row.rootHeight);
        EXPECT_FLOAT_EQ(root->getAnchorPoint().x, 0.f);
        EXPECT_FLOAT_EQ(root->getAnchorPoint().y, 0.f);
        EXPECT_FLOAT_EQ(root->getPositionX(), row.x);
        EXPECT_FLOAT_EQ(root->getPositionY(), row.y);
        EXPECT_FLOAT_EQ(root->getScaleX(), row.scale);
        EXPECT_FLOAT_EQ(root->getScaleY(), row.scale);
    }
}

TEST_F(GavoSceneTest, ALayoutThatFailsToLoadLeavesTheSceneEmptyWithALogLine) {
    const std::string broken = testing_support::uniqueTempPath("scene_broken.ccbi");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the scene tries to read it.
    std::ofstream(broken, std::ios::binary) << "this is no layout";
    for (const std::string& file : {std::string("scene_missing.ccbi"), broken}) {
        SCOPED_TRACE(file);
        // The previous row left its scene running, so the director starts afresh for each file.
        engine::Director::getInstance().resetForTests();
        testing_support::LogCapture log;
        RecordingScene* scene = RecordingScene::create(file);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->getMainRootCCBNode(), nullptr);
        EXPECT_EQ(scene->getRootCCBAnimationManager(), nullptr);
        EXPECT_EQ(scene->getChildrenCount(), 0u);
        EXPECT_TRUE(log.contains("could not be loaded", "GavoScene"));
        // A failed load still gives a usable scene: it can enter and become the running scene,
        // only without a root, an animation manager or children.
        runScene(scene);
        EXPECT_EQ(engine::Director::getInstance().getRunningScene(), scene);
    }
}

TEST_F(GavoSceneTest, ReplacingTheMainLayoutDropsTheOldOneAndFailureLeavesNothing) {
    RecordingScene* scene = runButtons();
    // Holding a reference keeps the old root alive after the scene lets go of it, so its parent
    // can be read and its address cannot be reused by the new root.
    const engine::RefPtr<engine::Node> oldRoot(scene->getMainRootCCBNode());
    // This extra child is unrelated to the layout. The count of 1 after the replacement shows that
    // setting a main layout clears every child of the scene, not only the old clip layer.
    scene->addChild(engine::Node::create());
    ASSERT_TRUE(scene->setMainCCBFile("scene_sized.ccbi", 0));
    EXPECT_EQ(oldRoot->getParent(), nullptr);
    EXPECT_NE(scene->getMainRootCCBNode(), oldRoot.get());
    EXPECT_EQ(scene->getChildrenCount(), 1u);

    // The old layout is gone even though the new one fails to load, so a caller that gets false
    // has an empty scene and not the previous picture.
    EXPECT_FALSE(scene->setMainCCBFile("scene_missing.ccbi", 0));
    EXPECT_EQ(scene->getMainRootCCBNode(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(GavoSceneTest, TheMainRootStaysSafeToUseAfterACommandRemovedIt) {
    RecordingScene* scene = runButtons();
    engine::Node* root = scene->getMainRootCCBNode();
    // A timeline callback aimed at the document root may remove it.
    root->removeFromParentAndCleanup(true);
    tick();
    // Removal took away the parent's reference, and a tick has passed since. Reading root here
    // relies on the scene keeping a reference of its own until the layout is replaced.
    EXPECT_EQ(scene->getMainRootCCBNode(), root);
    EXPECT_EQ(root->getParent(), nullptr);
    EXPECT_TRUE(scene->setMainCCBFile("scene_sized.ccbi", 0));
    EXPECT_NE(scene->getMainRootCCBNode(), nullptr);
}

// --- Hit test ----------------------------------------------------------------------------

TEST_F(GavoSceneTest, HitTestFindsTheTopmostVisibleTouchable) {
    RecordingScene* scene = runButtons();
    struct Row {
        const char* name;
        float x;
        float y;
        const char* expected;
    };
    // Button a covers 100..200 and b covers 150..250 on both axes, so 175,175 lies in both and
    // goes to b, the later sibling. The point 100,100 shows that the edge of a rectangle counts as
    // inside. A point in a child can also find the touchable above it, even outside that
    // ancestor's own rectangle.
    const Row rows[] = {
        {"inside a", 120, 120, "a"},
        {"a's corner", 100, 100, "a"},
        {"overlap goes to the later sibling", 175, 175, "b"},
        {"b alone", 240, 240, "b"},
        {"outside everything", 50, 50, "null"},
        {"outer", 410, 110, "outer"},
        {"nested touchable wins in its own area", 460, 160, "inner"},
        {"outer through a child outside its rectangle", 660, 110, "outer"},
        {"invisible node", 750, 150, "null"},
        {"child of an invisible node", 750, 350, "null"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::RefPtr<engine::Touch> touch(engine::Touch::create());
        // The same point is given twice: in view coordinates with y pointing down, hence 768 - y,
        // and in scene coordinates with y pointing up.
        touch->begin(0, engine::Vec2(row.x, 768.f - row.y), engine::Vec2(row.x, row.y));
        EXPECT_EQ(framework_testing::nodeName(scene->findTouchableTopObject(touch.get())), row.expected);
    }
}

TEST_F(GavoSceneTest, HitTestHonoursClippingAncestors) {
    RecordingScene* scene = RecordingScene::create("");
    GavoClipLayer* clip = GavoClipLayer::create();
    clip->ignoreAnchorPointForPosition(false);
    clip->setAnchorPoint(engine::Vec2(0.f, 0.f));
    clip->setContentSize(engine::Size(100.f, 100.f));
    // The clip layer covers 600..700 by 500..600, while its 200 x 200 button reaches to 800 by
    // 700.
    clip->setPosition(600.f, 500.f);
    engine::Node* button = engine::Node::create();
    button->setContentSize(engine::Size(200.f, 200.f));
    button->addTagStr("clipped");
    scene->addChild(clip);
    clip->addChild(button);
    scene->registerClickEvent(button, "clipped");
    runScene(scene);

    tap(1, 650.f, 550.f);
    tap(2, 750.f, 650.f);
    // All three events come from the first tap. The second, at 750,650, is on the button but
    // outside the clip rectangle and must give nothing. With only a click registered there is no
    // down or fling event either.
    const Events expected = {"touch clipped 0 #1", "touch clipped 2 #1", "click clipped"};
    EXPECT_EQ(scene->events, expected);
}

// The hit test against a direct check of each node's own rectangle, over a
// grid, with rotation, scale and skew on the way.
TEST_F(GavoSceneTest, HitTestUnderTransformsMatchesTheWorldToNodeConversion) {
    RecordingScene* scene = RecordingScene::create("");
    engine::Node* parent = engine::Node::create();
    parent->setContentSize(engine::Size(1024.f, 768.f));
    parent->setPosition(512.f, 384.f);
    parent->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    parent->setRotation(30.f);
    // Unequal scales combined with rotation shear the buttons, so a hit test that used bounding
    // boxes or added up angles and scales would disagree with the node conversion.
    parent->setScale(0.8f, 1.2f);
    scene->addChild(parent);
    std::vector<engine::Node*> buttons;
    for (int i = 0; i < 6; ++i) {
        engine::Node* button = engine::Node::create();
        button->setContentSize(engine::Size(120.f + 20.f * i, 90.f));
        button->setPosition(380.f + 40.f * i, 300.f + 25.f * i);
        button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        button->setRotation(-20.f * i);
        button->setSkewX(5.f * i);
        button->addTagStr("b" + std::to_string(i));
        scene->registerTouchableNode(button);
        parent->addChild(button);
        buttons.push_back(button);
    }
    runScene(scene);

    // Measured in the button's own units, as the distance is taken after conversion to its space.
    constexpr float kEdgeTolerance = 0.01f;
    int hits = 0;
    for (float x = 250.f; x <= 800.f; x += 13.f) {
        for (float y = 150.f; y <= 650.f; y += 11.f) {
            const engine::Node* expected = nullptr;
            bool isNearAnEdge = false;
            // The search goes backwards because the last child added lies on top. The first button
            // found containing the point is the expected hit, but the loop goes on so that the
            // edge check covers the remaining buttons too.
            for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
                const engine::Vec2 local = (*it)->convertToNodeSpace(engine::Vec2(x, y));
                const engine::Size& size = (*it)->getContentSize();
                // The distance to the nearest edge, positive inside and negative outside. In a 120
                // x 90 button, the point 30,80 gives min(30, 90, 80, 10) = 10.
                const float inside = std::min(std::min(local.x, size.width - local.x),
                                              std::min(local.y, size.height - local.y));
                // Points within a hair of an edge could go either way in floats.
                isNearAnEdge = isNearAnEdge || std::abs(inside) < kEdgeTolerance;
                if (expected == nullptr && inside > 0.f) {
                    expected = *it;
                }
            }
            if (isNearAnEdge) {
                continue;
            }
            engine::RefPtr<engine::Touch> touch(engine::Touch::create());
            touch->begin(0, engine::Vec2(x, 768.f - y), engine::Vec2(x, y));
            const engine::Node* hit = scene->findTouchableTopObject(touch.get());
            if (expected != nullptr) {
                ++hits;
            }
            EXPECT_EQ(hit, expected) << "at " << x << ", " << y;
        }
    }
    // Guards against a test that passes by missing everything: if the buttons lay off the grid,
    // null would match null at each point. The grid has 43 x 46 = 1978 points.
    EXPECT_GT(hits, 100);
}

TEST_F(GavoSceneTest, AScaledLayoutIsHitWhereItIsDrawn) {
    // 1366 wide: the landscape mode scales by 1366 / 1024 and moves the layout
    // down by 128.25, so button a (100..200 in the layout) is drawn over
    // 133.4..266.8 across and 5.15..138.55 up.
    engine::GLView::getInstance().setFrameSize(1366.f, 768.f);
    RecordingScene* scene =
        RecordingScene::create("scene_buttons.ccbi", GavoScene::kLayoutModeScaleLandscape);
    runScene(scene);
    struct Row {
        const char* name;
        float x;
        float y;
        bool isHit;
    };
    // Button b is drawn over about 200.1..333.5 across and 71.9..205.3 up, so 265,137 lies in both
    // buttons and belongs to b. The point 120,20 would hit a only if the scale were ignored, as a
    // now starts at 133.4.
    const Row rows[] = {
        {"inside the drawn button", 150, 20, true},
        {"left of it, inside its layout rectangle", 120, 20, false},
        {"below it", 150, 3, false},
        {"near its top left corner", 135, 137, true},
        {"where b lies over it", 265, 137, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        scene->events.clear();
        tap(1, row.x, row.y);
        // Only the first event is compared, since a tap on a gives several. The emptiness check
        // must come first, because front() on an empty list is undefined.
        EXPECT_EQ(!scene->events.empty() && scene->events.front() == "touch a 0 #1", row.isHit);
    }
}

// --- Touch phases ----------------------------------------------------------------------

TEST_F(GavoSceneTest, TouchScriptsGiveTheirEventsInOrder) {
    // The number after the node's name in a touch event is the phase, 0 began, 1 moved, 2 ended
    // and 3 cancelled, and the number after # is the finger's id. So "touch a 2 #4" means finger 4
    // lifted after starting on a.
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct Step {
        Phase phase;
        int id;
        float x;
        float y;
    };
    struct Row {
        const char* name;
        bool isMultiTouch;
        std::vector<Step> steps;
        Events expected;
    };
    using P = Phase;
    // Button a has click, down and fling events, b only a click. In the first row the finger
    // travels from 120,120 to 130,125, about 11.2 pixels, which still counts as a click. On
    // release the order is touch, click, fling. A declined finger stays unheard for its whole
    // life, so its later move and end give nothing, and a cancelled touch gives neither click nor
    // fling.
    const std::vector<Row> rows = {
        {"a tap with a small slide: began, down, moved, ended, click, fling",
         false,
         {{P::Began, 4, 120, 120}, {P::Moved, 4, 125, 118}, {P::Ended, 4, 130, 125}},
         {"touch a 0 #4", "down a", "touch a 1 #4", "touch a 2 #4", "click a", "fling a"}},
        {"without multi-touch a second finger is declined until the first lifts",
         false,
         {{P::Began, 1, 120, 120},
          {P::Began, 2, 240, 240},
          {P::Moved, 2, 241, 241},
          {P::Ended, 2, 241, 241},
          {P::Ended, 1, 120, 120},
          {P::Began, 3, 240, 240},
          {P::Ended, 3, 240, 240}},
         {"touch a 0 #1", "down a", "touch a 2 #1", "click a", "fling a", "touch b 0 #3", "touch b 2 #3",
          "click b"}},
        {"with multi-touch every finger is followed",
         true,
         {{P::Began, 1, 120, 120},
          {P::Began, 2, 240, 240},
          {P::Moved, 1, 121, 121},
          {P::Ended, 2, 240, 240},
          {P::Ended, 1, 121, 121}},
         {"touch a 0 #1", "down a", "touch b 0 #2", "touch a 1 #1", "touch b 2 #2", "click b", "touch a 2 #1",
          "click a", "fling a"}},
        {"a cancelled touch gives the cancel event and frees the tracked touch",
         false,
         {{P::Began, 1, 120, 120},
          {P::Cancelled, 1, 120, 120},
          {P::Began, 2, 240, 240},
          {P::Ended, 2, 240, 240}},
         {"touch a 0 #1", "down a", "touch a 3 #1", "touch b 0 #2", "touch b 2 #2", "click b"}},
        {"a touch off every touchable is declined and takes no tracked touch",
         false,
         {{P::Began, 1, 50, 50}, {P::Began, 2, 240, 240}, {P::Ended, 1, 50, 50}, {P::Ended, 2, 240, 240}},
         {"touch b 0 #2", "touch b 2 #2", "click b"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row needs a new scene and no finger left over from the row before.
        engine::Director::getInstance().resetForTests();
        RecordingScene* scene = runButtons();
        scene->setMultiTouchEnabled(row.isMultiTouch);
        for (const Step& step : row.steps) {
            switch (step.phase) {
            case P::Began:
                touchBegan(step.id, step.x, step.y);
                break;
            case P::Moved:
                touchMoved(step.id, step.x, step.y);
                break;
            case P::Ended:
                touchEnded(step.id, step.x, step.y);
                break;
            case P::Cancelled:
                touchCancelled(step.id, step.x, step.y);
                break;
            }
        }
        EXPECT_EQ(scene->events, row.expected);
    }
}

TEST_F(GavoSceneTest, AReleaseOffTheButtonOrOnANestedTouchableIsOnlyAFling) {
    RecordingScene* scene = runButtons();
    struct Row {
        const char* name;
        float beginX, beginY, endX, endY;
        Events expected;
    };
    // A fling needs no particular release point: a still gives one when released at 60,60, outside
    // its rectangle, but loses its click. The swipe button gives one across the whole window. A
    // node with only a down event reports its touch phases and the press, and nothing more on
    // release.
    const std::vector<Row> rows = {
        {"slid off a", 120, 120, 60, 60, {"touch a 0 #1", "down a", "touch a 2 #1", "fling a"}},
        {"fling-only button released far away",
         150,
         450,
         900,
         700,
         {"touch swipe 0 #1", "touch swipe 2 #1", "fling swipe"}},
        {"outer released on inner",
         410,
         110,
         420,
         120,
         {"touch outer 0 #1", "touch outer 2 #1", "click outer"}},
        {"outer released over inner", 440, 140, 460, 160, {"touch outer 0 #1", "touch outer 2 #1"}},
        {"touch-down only", 350, 450, 350, 450, {"touch press 0 #1", "down press", "touch press 2 #1"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        scene->events.clear();
        touchBegan(1, row.beginX, row.beginY);
        touchEnded(1, row.endX, row.endY);
        EXPECT_EQ(scene->events, row.expected);
    }
}

TEST_F(GavoSceneTest, ClickDistanceIsASixthOfAnInchAtTheDeviceDensity) {
    // One scene serves every row while the device density changes underneath it, so the click
    // limit cannot be worked out once at creation and kept.
    RecordingScene* scene = runButtons();
    struct Row {
        const char* name;
        int dpi;
        float moveX;
        float moveY;
        bool isClick;
    };
    // The limit is dpi / 72 * 12 pixels: 26.67 at 160 dpi, 53.33 at 320 dpi.
    const Row rows[] = {
        {"160 dpi, 26 px", 160, 26, 0, true},
        {"160 dpi, 27 px", 160, 27, 0, false},
        {"160 dpi, diagonal 18,18 (25.5 px)", 160, 18, 18, true},
        {"160 dpi, diagonal 19,19 (26.9 px)", 160, 19, 19, false},
        {"320 dpi, 53 px", 320, 0, 53, true},
        {"320 dpi, 54 px", 320, 0, 54, false},
        {"72 dpi, 11.9 px", 72, 11.9f, 0, true},
        {"72 dpi, 12 px", 72, 12, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::Device::setProvider(std::make_shared<framework_testing::FixedDpiDevice>(row.dpi));
        scene->events.clear();
        // b spans 150..250: start at 160,160 and stay on it.
        touchBegan(1, 160.f, 160.f);
        touchEnded(1, 160.f + row.moveX, 160.f + row.moveY);
        // The touch events appear in every row, so only the presence of the click is looked for.
        const bool clicked =
            std::find(scene->events.begin(), scene->events.end(), "click b") != scene->events.end();
        EXPECT_EQ(clicked, row.isClick);
    }
}

TEST_F(GavoSceneTest, ClickDistanceIsMeasuredInViewPixels) {
    // Two pixels per point: 20 points are 40 pixels, beyond the 26.67 of 160 dpi.
    engine::GLView::getInstance().setFrameSize(2048.f, 1536.f);
    engine::GLView::getInstance().setDesignResolutionSize(1024.f, 768.f, engine::ResolutionPolicy::ExactFit);
    RecordingScene* scene = runButtons();
    const auto send =
        [](void (engine::TouchDispatcher::*entry)(std::size_t, const int*, const float*, const float*),
           float x, float y) {
            // The dispatcher takes view pixels with y pointing down. Scene point 160,160 becomes
            // 320 across and (768 - 160) * 2 = 1216 down.
            const int id = 1;
            const float viewX = x * 2.f;
            const float viewY = (768.f - y) * 2.f;
            (touches().*entry)(1, &id, &viewX, &viewY);
        };
    send(&engine::TouchDispatcher::touchesBegan, 160.f, 160.f);
    send(&engine::TouchDispatcher::touchesEnded, 180.f, 160.f);
    send(&engine::TouchDispatcher::touchesBegan, 160.f, 160.f);
    send(&engine::TouchDispatcher::touchesEnded, 172.f, 160.f);
    // The first release is 20 points away, 40 pixels, and gives no click. The second is 12 points
    // away, 24 pixels, and does. Measured in points, both would have been clicks.
    const Events expected = {"touch b 0 #1", "touch b 2 #1", "touch b 0 #1", "touch b 2 #1", "click b"};
    EXPECT_EQ(scene->events, expected);
}

TEST_F(GavoSceneTest, SwitchingTouchOffWhileAFingerIsDownCancelsItWithoutAClick) {
    RecordingScene* scene = runButtons();
    touchBegan(1, 120.f, 120.f);
    scene->setTouchEnabled(false);
    // The scene has already left the dispatcher, so this release does not reach it. The cancel
    // event in the list below was sent by the switch itself, not by the finger.
    touchEnded(1, 120.f, 120.f);
    EXPECT_FALSE(touches().isDelegateRegistered(scene));
    const Events expected = {"touch a 0 #1", "down a", "touch a 3 #1"};
    EXPECT_EQ(scene->events, expected);

    scene->events.clear();
    // Switching on again must start without a tracked touch. If finger 1 were still remembered,
    // finger 2 would be declined, as multi-touch is off.
    scene->setTouchEnabled(true);
    tap(2, 240.f, 240.f);
    const Events afterwards = {"touch b 0 #2", "touch b 2 #2", "click b"};
    EXPECT_EQ(scene->events, afterwards);
}

TEST_F(GavoSceneTest, NoTouchesOrKeysReachTheSceneBeforeItsEnteringTransitionEnds) {
    RecordingScene* scene = RecordingScene::create("scene_buttons.ccbi");
    EXPECT_FALSE(touches().isDelegateRegistered(scene));
    // Starting a scene is not enough to register it. Registration waits for the tick, in which the
    // scene enters and its transition ends.
    engine::Director::getInstance().runWithScene(scene);
    EXPECT_FALSE(touches().isDelegateRegistered(scene));
    EXPECT_FALSE(keys().isDelegateRegistered(scene));
    tick();
    EXPECT_TRUE(touches().isDelegateRegistered(scene));
    EXPECT_EQ(touches().getPriority(scene, -100), 1);
    EXPECT_TRUE(keys().isDelegateRegistered(scene));
}

TEST_F(GavoSceneTest, TheSceneSwallowsTheTouchesItClaims) {
    RecordingScene* scene = runButtons();
    struct Below : engine::TargetedTouchDelegate {
        bool onTouchBegan(engine::Touch*) override {
            ++began;
            return true;
        }
        int began = 0;
    } below;
    // Priority 5 comes after the scene's 1, so this delegate sees a touch only if the scene
    // declines it. The first tap lands on a and is swallowed; the second, at 50,50, is off every
    // touchable and passes through.
    touches().addTargetedDelegate(&below, 5, true);
    tap(1, 120.f, 120.f);
    EXPECT_EQ(below.began, 0);
    tap(2, 50.f, 50.f);
    EXPECT_EQ(below.began, 1);
    // The delegate is a local variable and must leave the dispatcher before it is destroyed.
    touches().removeDelegate(&below);
    // The five events all belong to the tap on a: touch began, down, touch ended, click and fling.
    // The declined tap adds none.
    EXPECT_EQ(scene->events.size(), 5u);
}

// --- Back key ------------------------------------------------------------------------------

TEST_F(GavoSceneTest, BackLeavesTheSceneUnlessKeysAreOff) {
    engine::Scene* first = engine::Scene::create();
    runScene(first);
    RecordingScene* second = RecordingScene::create("");
    // A pushed scene leaves the first one beneath it, which gives the back key somewhere to return
    // to.
    engine::Director::getInstance().pushScene(second);
    tick();
    ASSERT_EQ(engine::Director::getInstance().getRunningScene(), second);

    second->setKeypadEnabled(false);
    EXPECT_FALSE(keys().dispatchBackClicked());
    // Calling the handler directly goes round the dispatcher, so the scene has to check the switch
    // itself as well as unregister.
    second->keyBackClicked();
    tick();
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), second);

    second->setKeypadEnabled(true);
    EXPECT_TRUE(keys().dispatchBackClicked());
    tick();
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), first);
    EXPECT_FALSE(keys().isDelegateRegistered(second));
}

TEST_F(GavoSceneTest, ALeavingSceneIsNotRegisteredAgainWhenASwitchTurnsOnDuringItsExit) {
    // A child that switches the scene back on as it leaves, as a closing pop-up does.
    struct SwitchOnAtExit : engine::Node {
        static SwitchOnAtExit* create(GavoScene* scene) {
            auto* node = new SwitchOnAtExit();
            node->m_scene = scene;
            node->init();
            node->autorelease();
            return node;
        }
        // The switches are turned on before the base class's onExit, while the scene is in the
        // middle of leaving. The scene must only remember the setting then; registering would
        // leave the dispatchers with a scene that is no longer running.
        void onExit() override {
            m_scene->setTouchEnabled(true);
            m_scene->setKeypadEnabled(true);
            engine::Node::onExit();
        }
        // A plain pointer, because the scene owns this node as a child; a counted reference back
        // would keep both alive for good.
        GavoScene* m_scene = nullptr;
    };
    // The scene has to outlive its replacement, since its pointer is passed to both dispatchers
    // after the tick.
    const engine::RefPtr<RecordingScene> scene(runButtons());
    // Both switches start off so that turning them on during the exit is a real change.
    scene->setTouchEnabled(false);
    scene->setKeypadEnabled(false);
    scene->addChild(SwitchOnAtExit::create(scene.get()));
    engine::Director::getInstance().replaceScene(engine::Scene::create());
    tick();
    EXPECT_FALSE(touches().isDelegateRegistered(scene.get()));
    EXPECT_FALSE(keys().isDelegateRegistered(scene.get()));
}

// --- Layout-reader hooks and diagnostics -------------------------------------------------

TEST_F(GavoSceneTest, MemberNamesAreRunAsCommandsAndBadOnesAreReported) {
    RecordingScene* scene = RecordingScene::create("scene_commands.ccbi");
    engine::Node* root = scene->getMainRootCCBNode();
    ASSERT_NE(root, nullptr);
    struct Row {
        const char* node;
        std::vector<std::string> tags;
    };
    // Each node is looked up by its first tag, and the tags after it are those its commands added.
    // A node whose text fails to parse keeps its first tag alone, and the failure does not stop
    // the commands of other nodes.
    const Row rows[] = {
        {"first", {"first", "a", "b", "x"}}, {"second", {"second", "y", "z"}},
        {"third", {"third", "w", "v"}},      {"plain", {"plain"}},
        {"unbalanced", {"unbalanced"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.node);
        engine::Node* node = GavoUtil::findFirstChildByTag(root, row.node, true);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getTagStrs(), row.tags);
    }
    // The messages are compared in order, and all of them are there without the scene having run,
    // so these commands are parsed and run while the layout is read.
    const Events expected = {"Failed to parse command : \"broken\"", "Failed to parse command : \" \"",
                             "Unknown command : bogus", "Failed to parse command : \"tag(open\""};
    EXPECT_EQ(scene->logs, expected);
}

TEST_F(GavoSceneTest, TimelineCallbacksRunTheirCommandsWhenReached) {
    RecordingScene* scene = RecordingScene::create("scene_timeline.ccbi");
    ASSERT_NE(scene->getRootCCBAnimationManager(), nullptr);
    // A callback's text is parsed when the layout is read, so a bad one is reported before the
    // timeline starts.
    const Events atRead = {"Failed to parse command : \"removeself(\""};
    EXPECT_EQ(scene->logs, atRead);
    runScene(scene);
    engine::Node* root = scene->getMainRootCCBNode();
    // The callback that adds the tag lies after this tick and within the next, so the tag must be
    // missing here and present after another 0.3 s.
    tick(0.25f);
    EXPECT_FALSE(root->hasTagStr("arrived"));
    tick(0.3f);
    EXPECT_TRUE(root->hasTagStr("arrived"));
    EXPECT_EQ(root->getParent()->getParent(), scene);
    tick(0.5f);
    // Reaching the callback whose text failed to parse runs a null command set, which adds a
    // second message and changes nothing else.
    const Events all = {"Failed to parse command : \"removeself(\"",
                        "!!! runGavoCommandSet : pCmdSet is null!!"};
    EXPECT_EQ(scene->logs, all);
}

TEST_F(GavoSceneTest, SelectorCommandTextsRunThroughAnActionOnTheScene) {
    RecordingScene* scene = runButtons();
    engine::Node* sender = engine::Node::create();
    scene->addChild(sender);
    // Two commands separated by a semicolon. The bad second one is reported without stopping the
    // first from tagging the sender.
    sender->setUserObject(GavoScene::kSelectorCommandKey, engine::String::create("@tag(pressed);oops"));
    scene->onMenuItemSector2GavoCommandAction(sender);
    // The commands run through an action, not inside the call, so the tag appears only after the
    // next tick.
    EXPECT_FALSE(sender->hasTagStr("pressed"));
    tick(0.016f);
    EXPECT_TRUE(sender->hasTagStr("pressed"));
    const Events expected = {"Failed to parse command : \"oops\""};
    EXPECT_EQ(scene->logs, expected);

    // No text, or something other than text, runs nothing.
    engine::Node* silent = engine::Node::create();
    // A node under the key where text is expected must be ignored, just like a missing entry or a
    // null sender.
    silent->setUserObject(GavoScene::kSelectorCommandKey, engine::Node::create());
    scene->onMenuItemSector2GavoCommandAction(silent);
    scene->onMenuItemSector2GavoCommandAction(engine::Node::create());
    scene->onMenuItemSector2GavoCommandAction(nullptr);
    tick(0.016f);
    EXPECT_EQ(scene->logs, expected);
    // The scene claims neither selector, even for a name that looks like a handler.
    EXPECT_FALSE(scene->onResolveMenuItemSelector(scene, "onClickHome"));
    EXPECT_FALSE(scene->onResolveControlSelector(scene, "onClickHome"));
}

TEST_F(GavoSceneTest, RegisteredEventsMakeButtonsFromCode) {
    RecordingScene* scene = RecordingScene::create("");
    engine::Node* node = engine::Node::create();
    node->setContentSize(engine::Size(100.f, 100.f));
    node->addTagStr("coded");
    scene->addChild(node);
    scene->registerClickEvent(node, "play, 3");
    scene->registerTouchDownEvent(node, "press");
    scene->registerFlingEvent(node, "swipe");
    // A second registration of the same kind replaces the first: the tap gives "click again" and
    // never "play, 3". The down and fling events registered in between stay.
    scene->registerClickEvent(node, "again");
    // A null node is accepted and ignored, with no message in logs.
    scene->registerTouchableNode(nullptr);
    runScene(scene);
    tap(1, 50.f, 50.f);
    const Events expected = {"touch coded 0 #1", "down press", "touch coded 2 #1", "click again",
                             "fling swipe"};
    EXPECT_EQ(scene->events, expected);
    // The registration is kept on the node as a command object under the event's key, and the
    // command points back at the node it was registered for.
    auto* click = dynamic_cast<GavoCommand*>(node->getUserObject(GavoScene::kOnClickKey));
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->getName(), "onClick");
    EXPECT_EQ(click->getNode(), node);
    EXPECT_TRUE(scene->logs.empty());

    // Words that would break the command text register nothing.
    scene->registerClickEvent(node, "a(b");
    const Events logs = {"Failed to register @onClick(a(b)"};
    EXPECT_EQ(scene->logs, logs);
    EXPECT_EQ(node->getUserObject(GavoScene::kOnClickKey), click);
}

TEST_F(GavoSceneTest, TheBaseSceneWritesItsMessagesToTheLog) {
    testing_support::LogCapture log;
    // The base class is used directly because the recording scene collects its messages in logs. A
    // missing layout is enough here, as running commands needs no root.
    engine::RefPtr<GavoScene> scene(GavoScene::create("scene_missing.ccbi", 0));
    ASSERT_NE(scene, nullptr);
    scene->runGavoCommandSet(nullptr);
    EXPECT_TRUE(log.contains("!!! runGavoCommandSet : pCmdSet is null!!", "GavoScene"));
    scene->runGavoCommand(GavoCommand::create("jump", scene.get()));
    EXPECT_TRUE(log.contains("Unknown command : jump", "GavoScene"));
}

} // namespace
