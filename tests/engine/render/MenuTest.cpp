#include "engine/nodes/Menu.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/render/GLView.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/Scene.h"
#include "engine/render/TextureCache.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Director;
using engine::Layer;
using engine::Menu;
using engine::MenuItem;
using engine::MenuItemImage;
using engine::RefPtr;
using engine::Vec2;

namespace {

const std::string kDataDir = std::string(DINO_SOURCE_DIR) + "/tests/engine/render/data/";
constexpr float kWindowHeight = 768.f;

// A layer beneath the menu that claims every touch and records what it got.
class RecordingLayer : public Layer {
public:
    static RecordingLayer* create(std::vector<std::string>* journal) {
        auto* layer = new RecordingLayer(journal);
        if (!layer->init()) {
            delete layer;
            return nullptr;
        }
        layer->setTouchMode(TouchMode::OneByOne);
        layer->setTouchPriority(0);
        layer->setTouchEnabled(true);
        layer->autorelease();
        return layer;
    }
    bool onTouchBegan(engine::Touch* /*touch*/) override {
        m_journal->push_back("layer began");
        return true;
    }
    void onTouchEnded(engine::Touch* /*touch*/) override { m_journal->push_back("layer ended"); }

private:
    explicit RecordingLayer(std::vector<std::string>* journal) : m_journal(journal) {}
    std::vector<std::string>* m_journal; // not owned
};

class MenuTest : public ::testing::Test {
public:
    void SetUp() override {
        Director::getInstance().resetForTests();
        engine::GLView::getInstance().resetForTests();
        engine::GLView::getInstance().setFrameSize(1024.f, kWindowHeight);
        Director::getInstance().setOpenGLView(&engine::GLView::getInstance());
        m_scene = engine::Scene::create();
        m_scene->addChild(RecordingLayer::create(&m_journal));
        m_menu = Menu::create();
        m_items = {makeItem("A", {100, 100}), makeItem("B", {200, 100}), makeItem("C", {300, 100})};
        m_items[1]->setEnabled(false);
        m_scene->addChild(m_menu.get());
        Director::getInstance().runWithScene(m_scene.get());
        Director::getInstance().tick(0.f);
    }

    void TearDown() override {
        m_items.clear();
        m_menu = nullptr;
        m_scene = nullptr;
        Director::getInstance().resetForTests();
        Director::getInstance().setOpenGLView(nullptr);
        engine::AutoreleasePool::getInstance().drain();
        engine::TextureCache::getInstance().removeAllTextures();
    }

    MenuItemImage* makeItem(const std::string& name, const Vec2& position) {
        MenuItemImage* item =
            MenuItemImage::create(kDataDir + "item-normal.png", kDataDir + "item-selected.png",
                                  kDataDir + "item-disabled.png", [this, name](engine::Ref* sender) {
                                      m_journal.push_back("activated " + name);
                                      m_senders.push_back(sender);
                                  });
        item->setPosition(position);
        m_menu->addChild(item);
        return item;
    }

    // Touch phases in GL points, sent as the host sends them (view pixels).
    void touch(const char* phase, const Vec2& at) {
        const int id = 1;
        const float x = at.x;
        const float y = kWindowHeight - at.y;
        engine::TouchDispatcher* dispatcher = Director::getInstance().getTouchDispatcher();
        const std::string which = phase;
        if (which == "began") {
            dispatcher->touchesBegan(1, &id, &x, &y);
        } else if (which == "moved") {
            dispatcher->touchesMoved(1, &id, &x, &y);
        } else if (which == "ended") {
            dispatcher->touchesEnded(1, &id, &x, &y);
        } else {
            dispatcher->touchesCancelled(1, &id, &x, &y);
        }
    }

    RefPtr<engine::Scene> m_scene;
    RefPtr<Menu> m_menu;
    std::vector<RefPtr<MenuItemImage>> m_items;
    std::vector<std::string> m_journal;
    std::vector<engine::Ref*> m_senders;
};

struct Step {
    const char* phase;
    Vec2 at;
};

} // namespace

TEST_F(MenuTest, ReleasesOnTheSelectedItemActivateItAndEverythingElseGoesBeneathOrNowhere) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> expected;
    };
    const Vec2 onA{105, 95}, onB{200, 100}, onC{310, 108}, empty{600, 600}, nearA{150, 100};
    const std::vector<Case> cases = {
        {"tap on an item", {{"began", onA}, {"ended", onA}}, {"activated A"}},
        {"tap on a disabled item reaches the layer beneath",
         {{"began", onB}, {"ended", onB}},
         {"layer began", "layer ended"}},
        {"tap beside the items reaches the layer beneath",
         {{"began", empty}, {"ended", empty}},
         {"layer began", "layer ended"}},
        {"moving off the item cancels it", {{"began", onA}, {"moved", nearA}, {"ended", nearA}}, {}},
        {"moving off and back still activates",
         {{"began", onA}, {"moved", nearA}, {"moved", onA}, {"ended", onA}},
         {"activated A"}},
        {"the selection follows the finger",
         {{"began", onA}, {"moved", onC}, {"ended", onC}},
         {"activated C"}},
        {"moving over a disabled item selects nothing", {{"began", onA}, {"moved", onB}, {"ended", onB}}, {}},
        {"a release elsewhere without a move", {{"began", onA}, {"ended", empty}}, {}},
        {"a cancellation", {{"began", onA}, {"cancelled", onA}}, {}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        m_journal.clear();
        m_senders.clear();
        for (const Step& step : row.steps) {
            touch(step.phase, step.at);
        }
        EXPECT_EQ(m_journal, row.expected);
        for (const auto& item : m_items) {
            EXPECT_FALSE(item->isSelected());
        }
        EXPECT_EQ(m_menu->getSelectedItem(), nullptr);
    }
}

TEST_F(MenuTest, TheCallbackGetsThePressedItemAsSender) {
    touch("began", {300, 100});
    touch("ended", {300, 100});
    ASSERT_EQ(m_senders.size(), 1u);
    EXPECT_EQ(m_senders[0], static_cast<engine::Ref*>(m_items[2].get()));
    EXPECT_EQ(dynamic_cast<MenuItem*>(m_senders[0]), m_items[2].get());
}

TEST_F(MenuTest, ThePressedItemShowsItsSelectedImageAndADisabledOneItsDisabledImage) {
    MenuItemImage* a = m_items[0].get();
    MenuItemImage* b = m_items[1].get();
    EXPECT_EQ(a->getVisibleImage(), a->getNormalImage());
    EXPECT_EQ(b->getVisibleImage(), b->getDisabledImage());
    EXPECT_FALSE(a->getSelectedImage()->isVisible());

    touch("began", {100, 100});
    EXPECT_TRUE(a->isSelected());
    EXPECT_EQ(a->getVisibleImage(), a->getSelectedImage());
    EXPECT_TRUE(a->getSelectedImage()->isVisible());
    EXPECT_FALSE(a->getNormalImage()->isVisible());
    touch("moved", {150, 150});
    EXPECT_EQ(a->getVisibleImage(), a->getNormalImage());
    touch("ended", {150, 150});

    b->setEnabled(true);
    EXPECT_EQ(b->getVisibleImage(), b->getNormalImage());
    EXPECT_EQ(b->getContentSize(), engine::Size(40, 20));
}

TEST_F(MenuTest, AHiddenOrDisabledMenuLetsTouchesThrough) {
    struct Case {
        const char* name;
        std::function<void(MenuTest&)> change;
    };
    RefPtr<engine::Node> holder = engine::Node::create();
    const std::vector<Case> cases = {
        {"menu disabled", [](MenuTest& t) { t.m_menu->setEnabled(false); }},
        {"menu hidden", [](MenuTest& t) { t.m_menu->setVisible(false); }},
        {"an ancestor hidden",
         [&holder](MenuTest& t) {
             t.m_menu->removeFromParentAndCleanup(false);
             holder->addChild(t.m_menu.get());
             t.m_scene->addChild(holder.get());
             holder->setVisible(false);
         }},
        {"item hidden", [](MenuTest& t) { t.m_items[0]->setVisible(false); }},
        {"touch switched off", [](MenuTest& t) { t.m_menu->setTouchEnabled(false); }},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        holder = engine::Node::create();
        row.change(*this);
        m_journal.clear();
        touch("began", {100, 100});
        touch("ended", {100, 100});
        EXPECT_EQ(m_journal, (std::vector<std::string>{"layer began", "layer ended"}));
    }
}

TEST_F(MenuTest, MenusRegisterAheadOfOtherHandlersAndSwallow) {
    engine::TouchDispatcher* dispatcher = Director::getInstance().getTouchDispatcher();
    EXPECT_TRUE(dispatcher->isDelegateRegistered(m_menu.get()));
    EXPECT_EQ(dispatcher->getPriority(m_menu.get()), Menu::kHandlerPriority);
    EXPECT_TRUE(m_menu->isSwallowsTouches());

    // Leaving the stage while an item is pressed unselects it and unregisters.
    touch("began", {100, 100});
    EXPECT_TRUE(m_items[0]->isSelected());
    m_menu->removeFromParentAndCleanup(true);
    EXPECT_FALSE(m_items[0]->isSelected());
    EXPECT_FALSE(dispatcher->isDelegateRegistered(m_menu.get()));
    touch("ended", {100, 100});
    EXPECT_EQ(m_journal, std::vector<std::string>{});
}

TEST_F(MenuTest, AnItemMayRemoveItselfFromItsCallback) {
    m_items[0]->setCallback([this](engine::Ref* sender) {
        static_cast<MenuItem*>(sender)->removeFromParentAndCleanup(true);
        m_journal.push_back("removed");
    });
    touch("began", {100, 100});
    touch("ended", {100, 100});
    EXPECT_EQ(m_journal, std::vector<std::string>{"removed"});
    EXPECT_EQ(m_items[0]->getParent(), nullptr);
}

TEST_F(MenuTest, ItemsWithMissingPicturesAreRefusedOrLeftWithout) {
    testing_support::LogCapture capture;
    EXPECT_EQ(MenuItemImage::create(kDataDir + "no-such.png", kDataDir + "item-selected.png"), nullptr);
    EXPECT_TRUE(capture.contains("no normal image"));
    MenuItemImage* item = MenuItemImage::create(kDataDir + "item-normal.png", kDataDir + "no-such.png");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getSelectedImage(), nullptr);
    item->selected();
    EXPECT_EQ(item->getVisibleImage(), item->getNormalImage());
}

TEST_F(MenuTest, HitAreasFollowTheTransformsOfTheMenuAndItsItems) {
    struct Case {
        const char* name;
        std::function<void(MenuTest&)> change;
        Vec2 hit;
        Vec2 miss;
    };
    const std::vector<Case> cases = {
        // A menu covers the window and scales around its centre; without a size it scales around its origin.
        {"menu scaled twice",
         [](MenuTest& t) {
             t.m_menu->setContentSize(engine::Size());
             t.m_menu->setScale(2.f);
         },
         {235, 200},
         {245, 200}},
        {"window-sized menu scaled around its centre",
         [](MenuTest& t) { t.m_menu->setScale(0.5f); },
         {512 + (117 - 512) * 0.5f, 384 + (100 - 384) * 0.5f},
         {512 + (123 - 512) * 0.5f, 384 + (100 - 384) * 0.5f}},
        {"menu moved", [](MenuTest& t) { t.m_menu->setPosition(50, -20); }, {150, 80}, {100, 100}},
        {"item turned a quarter",
         [](MenuTest& t) { t.m_items[0]->setRotation(90.f); },
         {100, 118},
         {118, 100}},
        {"item scaled down", [](MenuTest& t) { t.m_items[0]->setScale(0.5f); }, {109, 104}, {111, 100}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        row.change(*this);
        for (const Vec2& at : {row.hit, row.miss}) {
            m_journal.clear();
            touch("began", at);
            touch("ended", at);
            const std::vector<std::string> expected =
                at == row.hit ? std::vector<std::string>{"activated A"}
                              : std::vector<std::string>{"layer began", "layer ended"};
            EXPECT_EQ(m_journal, expected) << at.x << ", " << at.y;
        }
    }
}
