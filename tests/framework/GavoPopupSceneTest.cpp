/*
 * Shows pop-ups over a running scene and checks who gets touches and the back key while they are
 * open and once they are gone. showPopup switches off the input beneath it, as far as the pop-up
 * blocks touches or keys, and closePopup gives back just what was switched off. The enabled flags
 * and the registration with the dispatchers are checked separately, because a scene that leaves
 * the stage loses its registration while its flags can stay on. Scene changes through the Director
 * take effect with the next tick.
 */
#include "GavoSceneTestSupport.h"

#include "engine/nodes/Layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using framework_testing::Events;
using framework_testing::RecordingPopup;
using framework_testing::RecordingScene;
using framework_testing::SceneTest;

class GavoPopupSceneTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        m_scene = RecordingScene::create("scene_buttons.ccbi");
        ASSERT_NE(m_scene, nullptr);
        // The name appears in the recorded events, for example as "back scene", and tells them
        // from those of a pop-up.
        m_scene->name = "scene";
        runScene(m_scene);
    }

    // A pop-up with a button of its own over (0, 0)-(1024, 768) at its top.
    static RecordingPopup* makePopup(const std::string& name, bool blockTouches = true,
                                     bool blockKeys = true) {
        // Tests that run ticks or key events hold the returned pop-up in a RefPtr, so that closing
        // it cannot free it while they still read its events.
        RecordingPopup* popup = RecordingPopup::create(blockTouches, blockKeys);
        popup->name = name;
        engine::Node* button = engine::Node::create();
        button->setContentSize(engine::Size(60.f, 60.f));
        // The button covers 900 to 960 by 700 to 760. A tap at (930, 730) hits its middle, and one
        // at (120, 120), on the scene's button, is far from it.
        button->setPosition(900.f, 700.f);
        button->addTagStr(name + "Button");
        popup->addChild(button);
        popup->registerClickEvent(button, name);
        return popup;
    }

    // An input layer beneath the pop-up with touch and keys as given.
    engine::Layer* addLayer(bool isTouchOn, bool isKeypadOn) {
        engine::Layer* layer = engine::Layer::create();
        layer->setTouchEnabled(isTouchOn);
        layer->setKeypadEnabled(isKeypadOn);
        m_scene->getMainRootCCBNode()->addChild(layer);
        return layer;
    }

    // True when both dispatchers know the scene. A false result can mean that just one is missing,
    // so tests that care which one ask the dispatchers directly.
    [[nodiscard]] static bool isListening(GavoScene* scene) {
        return touches().isDelegateRegistered(scene) && keys().isDelegateRegistered(scene);
    }

    RecordingScene* m_scene = nullptr;
};

TEST_F(GavoPopupSceneTest, ShowingFreezesWhatWasOnBeneathAndClosingRestoresExactlyThat) {
    engine::Layer* onLayer = addLayer(true, true);
    // Off before the pop-up comes, so it must still be off after closing. Switching everything on
    // at the end would be wrong for this layer, and for the keys of the next one.
    engine::Layer* offLayer = addLayer(false, false);
    engine::Layer* touchOnlyLayer = addLayer(true, false);
    RecordingPopup* popup = makePopup("popup");

    // Without a node the pop-up is placed on the running scene, as getShownOnNode confirms.
    popup->showPopup(nullptr, 500);
    EXPECT_EQ(popup->getParent(), m_scene);
    EXPECT_EQ(popup->getShownOnNode(), m_scene);
    EXPECT_EQ(popup->getZOrder(), 500);
    EXPECT_FALSE(m_scene->isTouchEnabled());
    EXPECT_FALSE(m_scene->isKeypadEnabled());
    EXPECT_FALSE(touches().isDelegateRegistered(m_scene));
    EXPECT_FALSE(keys().isDelegateRegistered(m_scene));
    EXPECT_FALSE(onLayer->isTouchEnabled());
    EXPECT_FALSE(onLayer->isKeypadEnabled());
    EXPECT_FALSE(touchOnlyLayer->isTouchEnabled());
    EXPECT_TRUE(isListening(popup));

    popup->closePopup();
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_TRUE(isListening(m_scene));
    EXPECT_FALSE(touches().isDelegateRegistered(popup));
    EXPECT_TRUE(onLayer->isTouchEnabled());
    EXPECT_TRUE(onLayer->isKeypadEnabled());
    EXPECT_TRUE(touchOnlyLayer->isTouchEnabled());
    EXPECT_FALSE(touchOnlyLayer->isKeypadEnabled());
    EXPECT_FALSE(offLayer->isTouchEnabled());
    EXPECT_FALSE(offLayer->isKeypadEnabled());
}

TEST_F(GavoPopupSceneTest, TouchesReachThePopupOnlyWhileItShows) {
    const engine::RefPtr<RecordingPopup> popup(makePopup("popup"));
    popup->showPopup(m_scene, 500);
    // This tap is on the scene's button, yet neither side records it: the pop-up swallows the
    // touch without having a button there. The pop-up's events therefore carry #2 alone.
    tap(1, 120.f, 120.f);
    tap(2, 930.f, 730.f);
    EXPECT_TRUE(m_scene->events.empty());
    const Events popupEvents = {"touch popupButton 0 #2", "touch popupButton 2 #2", "click popup"};
    EXPECT_EQ(popup->events, popupEvents);

    popup->closePopup();
    tap(3, 120.f, 120.f);
    const Events sceneEvents = {"touch a 0 #3", "down a", "touch a 2 #3", "click a", "fling a"};
    EXPECT_EQ(m_scene->events, sceneEvents);
}

TEST_F(GavoPopupSceneTest, BackClosesABlockingPopupWithoutReachingTheSceneBeneath) {
    const engine::RefPtr<RecordingPopup> popup(makePopup("popup"));
    popup->showPopup(nullptr, 500);
    // The result true says that the key was handled. Closing happens within this call, so the
    // scene is listening again without a tick.
    EXPECT_TRUE(keys().dispatchBackClicked());
    const Events popupEvents = {"back popup"};
    EXPECT_EQ(popup->events, popupEvents);
    EXPECT_TRUE(m_scene->events.empty());
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_TRUE(keys().isDelegateRegistered(m_scene));
    EXPECT_FALSE(keys().isDelegateRegistered(popup.get()));
}

TEST_F(GavoPopupSceneTest, APopupThatLetsKeysThroughLeavesTheSceneListeningForBack) {
    const engine::RefPtr<RecordingPopup> popup(makePopup("loading", true, false));
    popup->showPopup(nullptr, 500);
    // The two kinds of input are frozen independently: touches are taken from the scene, while its
    // keys stay as they were.
    EXPECT_FALSE(touches().isDelegateRegistered(m_scene));
    EXPECT_TRUE(keys().isDelegateRegistered(m_scene));
    EXPECT_TRUE(m_scene->isKeypadEnabled());
    keys().dispatchBackClicked();
    // The list is searched, not compared as a whole, so other events recorded on the way do not
    // matter.
    EXPECT_NE(std::find(m_scene->events.begin(), m_scene->events.end(), "back scene"), m_scene->events.end());
}

TEST_F(GavoPopupSceneTest, APopupThatLetsTouchesThroughLeavesTheSceneTouchable) {
    const engine::RefPtr<RecordingPopup> popup(makePopup("hint", false, true));
    popup->showPopup(nullptr, 500);
    EXPECT_TRUE(touches().isDelegateRegistered(m_scene));
    EXPECT_FALSE(keys().isDelegateRegistered(m_scene));
    tap(1, 120.f, 120.f);
    // The same five events that a tap on this button gives when no pop-up is shown.
    EXPECT_EQ(m_scene->events.size(), 5u);
}

TEST_F(GavoPopupSceneTest, StackedPopupsEachRestoreWhatTheyFroze) {
    const engine::RefPtr<RecordingPopup> first(makePopup("first"));
    const engine::RefPtr<RecordingPopup> second(makePopup("second"));
    first->showPopup(nullptr, 500);
    // The scene is already off when the second pop-up comes, so the second may take note of the
    // first alone. If it gave the scene back on closing, the scene would listen beneath a pop-up
    // that is still open.
    second->showPopup(nullptr, 501);
    EXPECT_FALSE(isListening(m_scene));
    EXPECT_FALSE(first->isTouchEnabled());
    EXPECT_FALSE(touches().isDelegateRegistered(first.get()));
    EXPECT_FALSE(keys().isDelegateRegistered(first.get()));
    EXPECT_TRUE(isListening(second.get()));

    // Back closes only the topmost.
    keys().dispatchBackClicked();
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_EQ(first->getParent(), m_scene);
    EXPECT_TRUE(isListening(first.get()));
    EXPECT_FALSE(isListening(m_scene));
    const Events firstEvents;
    // The first pop-up must not see the key that closed the second, or one press would close both.
    EXPECT_EQ(first->events, firstEvents);

    keys().dispatchBackClicked();
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_TRUE(isListening(m_scene));
    EXPECT_TRUE(m_scene->events.empty());
}

TEST_F(GavoPopupSceneTest, ShowingAgainFreezesAnewAndTheSceneStaysFreeAfterwards) {
    engine::Layer* layer = addLayer(true, false);
    const engine::RefPtr<RecordingPopup> popup(makePopup("popup"));
    // The second round shows that the record of what was frozen is taken afresh and does not come
    // from the first showing.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        popup->showPopup(nullptr, 500);
        EXPECT_FALSE(layer->isTouchEnabled());
        EXPECT_FALSE(isListening(m_scene));
        popup->closePopup();
        EXPECT_TRUE(layer->isTouchEnabled());
        EXPECT_TRUE(isListening(m_scene));
    }
    // Switching the scene off by hand afterwards is not undone by the old pop-up.
    m_scene->setTouchEnabled(false);
    // Gives a late restore by the closed pop-up the chance to show itself before the check.
    tick();
    EXPECT_FALSE(touches().isDelegateRegistered(m_scene));
}

TEST_F(GavoPopupSceneTest, ShowingOnANodeFreezesOnlyThatSubtree) {
    engine::Node* holder = engine::Node::create();
    m_scene->getMainRootCCBNode()->addChild(holder);
    engine::Layer* inside = engine::Layer::create();
    inside->setTouchEnabled(true);
    holder->addChild(inside);
    engine::Layer* outside = addLayer(true, false);
    const engine::RefPtr<RecordingPopup> popup(makePopup("popup"));
    // The scene is above the holder and not part of its subtree, so it keeps listening, as does
    // the layer beside the holder. Only the layer inside is frozen.
    popup->showPopup(holder, 3);
    EXPECT_EQ(popup->getParent(), holder);
    EXPECT_FALSE(inside->isTouchEnabled());
    EXPECT_TRUE(outside->isTouchEnabled());
    EXPECT_TRUE(isListening(m_scene));
    popup->closePopup();
    EXPECT_TRUE(inside->isTouchEnabled());
}

TEST_F(GavoPopupSceneTest, LeavingWithTheSceneGivesBackEverythingItFroze) {
    engine::Layer* layer = addLayer(true, true);
    // These references keep the layer, the scene and the pop-up alive after the scene is replaced,
    // so their state can still be read.
    const engine::RefPtr<engine::Layer> keepLayer(layer);
    const engine::RefPtr<RecordingScene> scene(m_scene);
    const engine::RefPtr<RecordingPopup> popup(makePopup("popup"));
    popup->showPopup(nullptr, 500);
    engine::Director::getInstance().replaceScene(engine::Scene::create());
    tick();
    // The scene left with its pop-up: everything is switched on again, and
    // nothing of the old scene is left registered.
    EXPECT_TRUE(layer->isTouchEnabled());
    EXPECT_TRUE(scene->isTouchEnabled());
    EXPECT_TRUE(scene->isKeypadEnabled());
    EXPECT_FALSE(touches().isDelegateRegistered(scene.get()));
    EXPECT_FALSE(keys().isDelegateRegistered(scene.get()));
    EXPECT_FALSE(touches().isDelegateRegistered(popup.get()));
    EXPECT_FALSE(touches().isDelegateRegistered(layer));
}

TEST_F(GavoPopupSceneTest, APopupStaysInChargeWhenItsSceneComesBackFromBeneathAPushedScene) {
    const engine::RefPtr<RecordingPopup> popup(makePopup("popup"));
    popup->showPopup(nullptr, 500);
    RecordingScene* above = RecordingScene::create("");
    engine::Director::getInstance().pushScene(above);
    tick();
    // Beneath the pushed scene nothing of the old one listens, whatever the
    // pop-up switched back on as it left the stage.
    EXPECT_FALSE(touches().isDelegateRegistered(m_scene));
    EXPECT_FALSE(touches().isDelegateRegistered(popup.get()));
    EXPECT_TRUE(isListening(above));

    engine::Director::getInstance().popScene();
    tick();
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), m_scene);
    // The scene's flags may have come back on while it was away, so returning to the stage could
    // register it again beside the pop-up. The pop-up has to freeze it anew on return, and closing
    // must still give it back afterwards.
    EXPECT_FALSE(isListening(m_scene));
    EXPECT_TRUE(isListening(popup.get()));
    popup->closePopup();
    EXPECT_TRUE(isListening(m_scene));
}

} // namespace
