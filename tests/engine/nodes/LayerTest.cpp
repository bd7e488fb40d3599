/*
 * Checks how a layer's touch and keypad flags turn into registrations with the Director's
 * dispatchers. The fixture keeps a scene that has already entered, so adding a layer to it makes
 * the layer run at once and removing it makes it leave. Tests flip flags, modes and priorities
 * before or after that step, then ask the dispatcher or send it an event and read the layer's
 * counters. The dispatchers are reached through the shared Director, which is reset around each
 * test.
 */
#include "engine/nodes/Layer.h"

#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using engine::Director;
using engine::Layer;
using engine::RefPtr;
using engine::TouchDelegate;

class LayerTest : public ::testing::Test {
protected:
    // The scene is entered by hand because no Director loop runs here. Without both calls, layers
    // added by the tests would not be on a running stage and would not register.
    void SetUp() override {
        Director::getInstance().resetForTests();
        m_scene = engine::Scene::create();
        m_scene->onEnter();
        m_scene->onEnterTransitionDidFinish();
    }
    // The scene leaves before its reference is dropped and before the Director is reset, so layers
    // still in it can exit first.
    void TearDown() override {
        m_scene->onExit();
        m_scene = nullptr;
        Director::getInstance().resetForTests();
    }

    static engine::TouchDispatcher& touches() { return *Director::getInstance().getTouchDispatcher(); }
    static engine::KeypadDispatcher& keys() { return *Director::getInstance().getKeypadDispatcher(); }
    // Yields the pointer by which the touch dispatcher is asked about a layer. A layer has several
    // bases, and their addresses within one object can differ, so the path through
    // TargetedTouchDelegate fixes which one is compared.
    static const TouchDelegate* key(const Layer* layer) { return static_cast<const engine::TargetedTouchDelegate*>(layer); }

    RefPtr<engine::Scene> m_scene;
};

// A layer that claims every touch and counts what reaches it.
class TouchCountingLayer : public Layer {
public:
    // The caller gets a pointer owned by the autorelease pool, so it must be added to a parent or
    // held before the pool drains.
    static TouchCountingLayer* create() {
        auto* layer = new TouchCountingLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }
    // Returning true claims the touch, which keeps it from delegates further down the order.
    bool onTouchBegan(engine::Touch*) override {
        ++began;
        return true;
    }
    // Adds the number of touches in the list, not the number of calls.
    void onTouchesBegan(const engine::TouchList& list) override { standardBegan += static_cast<int>(list.size()); }
    void keyBackClicked() override { ++backs; }

    int began = 0;
    int standardBegan = 0;
    int backs = 0;
};

// Registration needs both the flag and a running layer, in either order. The rows cover each
// order, plus the two ways of losing it: clearing the flag and leaving the stage.
TEST_F(LayerTest, TouchRegistrationFollowsTheFlagWhileRunning) {
    struct Row {
        const char* name;
        std::function<void(Layer* layer, engine::Node* scene)> act;
        bool isRegistered;
    };
    const std::vector<Row> rows = {
        {"a layer is not registered by default", [](Layer* l, engine::Node* s) { s->addChild(l); }, false},
        {"an enabled layer registers when it enters",
         [](Layer* l, engine::Node* s) {
             l->setTouchEnabled(true);
             s->addChild(l);
         },
         true},
        {"switching touch on while running registers",
         [](Layer* l, engine::Node* s) {
             s->addChild(l);
             l->setTouchEnabled(true);
         },
         true},
        {"switching touch off while running unregisters",
         [](Layer* l, engine::Node* s) {
             l->setTouchEnabled(true);
             s->addChild(l);
             l->setTouchEnabled(false);
         },
         false},
        {"leaving unregisters",
         [](Layer* l, engine::Node* s) {
             l->setTouchEnabled(true);
             s->addChild(l);
             l->removeFromParentAndCleanup(false);
         },
         false},
        {"an enabled layer that is not on the stage is not registered",
         [](Layer* l, engine::Node*) { l->setTouchEnabled(true); },
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The reference keeps the layer alive after removal, so its key can still be looked up
        // below.
        RefPtr<Layer> layer = Layer::create();
        row.act(layer.get(), m_scene.get());
        EXPECT_EQ(touches().isDelegateRegistered(key(layer.get())), row.isRegistered);
        // In the rows where the layer has no parent by now, this call must simply leave it
        // unregistered.
        layer->removeFromParentAndCleanup(true);
        EXPECT_FALSE(touches().isDelegateRegistered(key(layer.get())));
    }
}

// One touch goes to the same kind of layer in both modes, and just the counter that belongs to the
// mode may move.
TEST_F(LayerTest, TheTouchModeDecidesWhichKindOfDelegateGetsTheTouches) {
    struct Row {
        const char* name;
        Layer::TouchMode mode;
        int began;
        int standardBegan;
    };
    const std::vector<Row> rows = {
        {"one by one", Layer::TouchMode::OneByOne, 1, 0},
        {"all at once", Layer::TouchMode::AllAtOnce, 0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TouchCountingLayer* layer = TouchCountingLayer::create();
        layer->setTouchEnabled(true);
        m_scene->addChild(layer);
        // Changing the mode while registered registers again in the new kind.
        layer->setTouchMode(row.mode);
        const int id = 1;
        const float x = 10.f;
        const float y = 10.f;
        // The touch is ended in the same round, so the next row can begin id 1 afresh.
        touches().touchesBegan(1, &id, &x, &y);
        touches().touchesEnded(1, &id, &x, &y);
        EXPECT_EQ(layer->began, row.began);
        EXPECT_EQ(layer->standardBegan, row.standardBegan);
        layer->removeFromParent();
    }
}

// With equal priorities the delegate that registered last is asked first. The inner layer enters
// after the outer one, so it gets the touch and claims it.
TEST_F(LayerTest, ALayerInsideAnotherIsOfferedTouchesFirstAtEqualPriority) {
    TouchCountingLayer* outer = TouchCountingLayer::create();
    TouchCountingLayer* inner = TouchCountingLayer::create();
    for (TouchCountingLayer* layer : {outer, inner}) {
        layer->setTouchMode(Layer::TouchMode::OneByOne);
        layer->setTouchEnabled(true);
    }
    outer->addChild(inner);
    // Both register as the subtree enters: the outer layer before its child.
    m_scene->addChild(outer);
    const int id = 3;
    const float x = 5.f;
    const float y = 5.f;
    touches().touchesBegan(1, &id, &x, &y);
    touches().touchesEnded(1, &id, &x, &y);
    EXPECT_EQ(inner->began, 1);
    EXPECT_EQ(outer->began, 0); // the inner layer swallowed it
    // Removing the outer layer takes the inner one off the stage with it, so both registrations
    // must go.
    outer->removeFromParent();
    EXPECT_FALSE(touches().isDelegateRegistered(key(inner)));
    EXPECT_FALSE(touches().isDelegateRegistered(key(outer)));
}

TEST_F(LayerTest, ChangingThePriorityWhileRegisteredRegistersAgainWithIt) {
    Layer* layer = Layer::create();
    layer->setTouchMode(Layer::TouchMode::OneByOne);
    layer->setTouchEnabled(true);
    m_scene->addChild(layer);
    // The second argument, 99, matches neither expected priority, so it cannot be mistaken for a
    // right answer.
    EXPECT_EQ(touches().getPriority(key(layer), 99), 0);
    layer->setTouchPriority(-128);
    EXPECT_EQ(touches().getPriority(key(layer), 99), -128);
}

// The back key count shows that registration has an effect: it rises to 1 while registered and
// stays at 1 for the dispatch made after the flag is cleared.
TEST_F(LayerTest, KeypadRegistrationFollowsTheFlagWhileRunning) {
    TouchCountingLayer* layer = TouchCountingLayer::create();
    layer->setKeypadEnabled(true);
    EXPECT_FALSE(keys().isDelegateRegistered(layer));
    m_scene->addChild(layer);
    EXPECT_TRUE(keys().isDelegateRegistered(layer));
    keys().dispatchBackClicked();
    EXPECT_EQ(layer->backs, 1);

    layer->setKeypadEnabled(false);
    EXPECT_FALSE(keys().isDelegateRegistered(layer));
    keys().dispatchBackClicked();
    EXPECT_EQ(layer->backs, 1);

    layer->setKeypadEnabled(true);
    EXPECT_TRUE(keys().isDelegateRegistered(layer));
    layer->removeFromParent();
    EXPECT_FALSE(keys().isDelegateRegistered(layer));
}

TEST_F(LayerTest, LayersAreSwitchableThroughTheTouchableAndKeypadableInterfaces) {
    RefPtr<Layer> layer = Layer::create();
    m_scene->addChild(layer.get());
    engine::Node* asNode = layer.get();
    // These are casts across the object, from its Node part to a sibling interface. They depend on
    // the real type at run time and give null if the layer lacks that interface.
    auto* touchable = dynamic_cast<engine::Touchable*>(asNode);
    auto* keypadable = dynamic_cast<engine::Keypadable*>(asNode);
    ASSERT_NE(touchable, nullptr);
    ASSERT_NE(keypadable, nullptr);
    touchable->setTouchEnabled(true);
    keypadable->setKeypadEnabled(true);
    EXPECT_TRUE(touches().isDelegateRegistered(key(layer.get())));
    EXPECT_TRUE(keys().isDelegateRegistered(layer.get()));
    // The way back from the interface must reach the same object, so code that holds just a
    // Touchable can still get at its Ref.
    EXPECT_EQ(dynamic_cast<engine::Ref*>(touchable), layer.get());
    layer->removeFromParent();
}

TEST_F(LayerTest, ALayerCoversTheWindowWithItsAnchorIgnored) {
    Director::getInstance().setWinSizeForTests({640.f, 480.f});
    RefPtr<Layer> layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), engine::Size(640.f, 480.f));
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    layer->setPosition(10, 20);
    // With the anchor ignored, the layer's origin lands on its position. A centred anchor that
    // counted would put it at (10 - 320, 20 - 240), which is (-310, -220).
    EXPECT_TRUE(layer->convertToWorldSpace({0, 0}).fuzzyEquals({10, 20}, 1e-4f));
}

} // namespace
