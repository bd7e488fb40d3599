/*
 * Gives scene and popup tests a running 1024 x 768 scene, driven by hand through frames and taps.
 * Touches go through the director's dispatcher to the recording scene and to layers added by a
 * test, which write what they receive as short texts to be compared in order. Engine singletons
 * and LocalUtil's popup list outlive a test, so the fixture clears them before and after it. Nodes
 * belong to the scene graph; the fixture's pointers to them are plain and do not keep them alive.
 */
#pragma once

#include "AppTest.h"

#include "core/LocalUtil.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/render/GLView.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/LayerColor.h"
#include "framework/GavoCommand.h"
#include "framework/GavoScene.h"

#include <algorithm>
#include <string>
#include <vector>

namespace app_test {

using Events = std::vector<std::string>;

// Used both as frame size and for turning y over in tap(), so the two have to agree.
constexpr float kWindowWidth = 1024.f;
constexpr float kWindowHeight = 768.f;
constexpr float kFrame = 1.f / 60.f;

// A scripted scene that records its touch events as "touch <node> <phase> #<id>"
// (the node by its first own tag, "?" without one) and clicks as "click <word>".
class RecordingScene : public GavoScene {
public:
    static RecordingScene* create(const std::string& name) {
        auto* scene = new RecordingScene();
        if (!scene->init()) {
            delete scene;
            return nullptr;
        }
        scene->autorelease();
        // Set after init(), so the name is still empty while the scene initialises.
        scene->name = name;
        return scene;
    }
    void onTouchEvent(engine::Node* node, engine::Touch* touch, int type) override {
        events.push_back("touch " + nameOf(node) + " " + std::to_string(type) + " #" +
                         std::to_string(touch->getId()));
    }
    void onClickEvent(engine::Node*, GavoCommand* command, engine::Touch*) override {
        // The first parameter of the command is the word the click was registered with; a missing
        // command is recorded as "null" rather than followed.
        events.push_back("click " + (command != nullptr ? command->getParam(0) : std::string("null")));
    }
    void keyBackClicked() override { events.push_back("back " + name); }

    std::string name;
    Events events;

private:
    RecordingScene() = default;
    static std::string nameOf(const engine::Node* node) {
        for (const std::string& tag : node->getTagStrs()) {
            if (tag != kTouchableTag) {
                return tag;
            }
        }
        return "?";
    }
};

// A full-window input layer that sees every touch and records it, and the Back key.
class RecordingLayer : public engine::Layer {
public:
    static RecordingLayer* create(const std::string& name, Events& journal) {
        auto* layer = new RecordingLayer(name, journal);
        if (!layer->init()) {
            delete layer;
            return nullptr;
        }
        layer->autorelease();
        layer->setTouchMode(TouchMode::OneByOne);
        // Touches go on to the scene's own hit test as well.
        layer->setSwallowsTouches(false);
        return layer;
    }
    bool onTouchBegan(engine::Touch*) override {
        m_journal.push_back("touch " + m_name);
        // Claims the touch; as swallowing is off, later receivers still get it.
        return true;
    }
    void keyBackClicked() override { m_journal.push_back("back " + m_name); }

private:
    RecordingLayer(std::string name, Events& journal) : m_name(std::move(name)), m_journal(journal) {}
    std::string m_name;
    // A reference, so the journal must outlive the layer. The fixture's m_journal does: TearDown
    // takes the scenes down before the members are destroyed.
    Events& m_journal;
};

// A running scripted scene of 1024 x 768 with a button "under" at (100, 100)-(200, 200)
// and, drawn above it, a plain panel node covering the window.
class AppSceneTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The popup entries hold layers, so they are let go before the director is reset.
        resetStack();
        engine::Director::getInstance().resetForTests();
        engine::GLView::getInstance().resetForTests();
        engine::GLView::getInstance().setFrameSize(kWindowWidth, kWindowHeight);
        engine::Director::getInstance().setOpenGLView(&engine::GLView::getInstance());

        m_scene = makeScene("scene");
        engine::Director::getInstance().runWithScene(m_scene);
        // Makes the scene the running one without letting time pass.
        tick(0.f);
    }
    void TearDown() override {
        resetStack();
        engine::Director::getInstance().resetForTests();
        engine::Director::getInstance().setOpenGLView(nullptr);
        engine::GLView::getInstance().resetForTests();
        // Nodes waiting in the autorelease pool are freed here, while the host set up by the base
        // class still exists.
        engine::AutoreleasePool::getInstance().drain();
        AppTest::TearDown();
    }

    static void resetStack() {
        LocalUtil::g_vecPopups.clear();
        LocalUtil::g_LoadingPopupItem = {};
    }

    // Each call points m_panel at the new scene's panel; m_scene changes only where the result is
    // assigned to it. The scene is autoreleased, so it has to reach the director or another owner
    // before the pool drains.
    RecordingScene* makeScene(const std::string& name) {
        RecordingScene* scene = RecordingScene::create(name);
        engine::Node* button = engine::Node::create();
        button->setContentSize(engine::Size(100.f, 100.f));
        button->setPosition(100.f, 100.f);
        button->addTagStr("under");
        scene->addChild(button);
        scene->registerClickEvent(button, "under");
        m_panel = engine::Node::create();
        m_panel->setContentSize(engine::Size(kWindowWidth, kWindowHeight));
        scene->addChild(m_panel, 1);
        return scene;
    }

    static void tick(float dt = kFrame) { engine::Director::getInstance().tick(dt); }
    static void tickFor(float seconds) {
        // The slack of 1e-4 absorbs the rounding of the summed frames. For 0.5 seconds the sum is
        // about 0.5 after 30 frames, no longer below 0.4999, so there is no 31st frame. Zero or
        // negative seconds run none.
        for (float done = 0.f; done < seconds - 1e-4f; done += kFrame) {
            tick();
        }
    }

    // A tap in GL points (origin bottom-left).
    static void tap(int id, float x, float y) {
        engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher();
        // The dispatcher takes y from the top edge: a tap at y = 150 is sent as 768 - 150 = 618.
        // Began and ended follow each other with no frame between them.
        const float viewY = kWindowHeight - y;
        touches->touchesBegan(1, &id, &x, &viewY);
        touches->touchesEnded(1, &id, &x, &viewY);
    }

    // A content node of 200 x 100 at (10, 20).
    static engine::Node* makeContent() {
        engine::Node* content = engine::Node::create();
        content->setContentSize(engine::Size(200.f, 100.f));
        content->setPosition(10.f, 20.f);
        return content;
    }

    // Needs at least one open popup, since back() on an empty list is undefined. The returned
    // pointer is not owned.
    static engine::LayerColor* topDimLayer() { return LocalUtil::g_vecPopups.back().dimLayer.get(); }
    static engine::Node* topHolder() { return topDimLayer()->getChildren().front(); }

    // Matches part of an entry, so "under" is found in "click under" and "touch under 0 #1" alike.
    [[nodiscard]] static bool mentions(const Events& events, const std::string& word) {
        return std::any_of(events.begin(), events.end(),
                           [&](const std::string& event) { return event.find(word) != std::string::npos; });
    }

    RecordingScene* m_scene = nullptr; // the scene graph owns it
    engine::Node* m_panel = nullptr;   // of the scene made last
    Events m_journal;
};

} // namespace app_test
