#pragma once

#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/render/GLView.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "framework/GavoCommand.h"
#include "framework/GavoPopupScene.h"
#include "framework/GavoScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace framework_testing {

using Events = std::vector<std::string>;

// A device whose density a test chooses.
class FixedDpiDevice : public engine::DeviceInfoProvider {
public:
    explicit FixedDpiDevice(int dpi) : m_dpi(dpi) {}
    [[nodiscard]] int getDPI() const override { return m_dpi; }
    [[nodiscard]] std::vector<std::string> getPreferredLanguages() const override { return {"en-US"}; }
    [[nodiscard]] std::string getLanguageCode() const override { return "en"; }

private:
    int m_dpi;
};

// What a recording scene writes for a node: its first string tag that is not
// one of the framework's own, or "?".
inline std::string nodeName(const engine::Node* node) {
    if (node == nullptr) {
        return "null";
    }
    for (const std::string& tag : node->getTagStrs()) {
        if (tag != GavoScene::kTouchableTag && tag != GavoScene::kRootTag) {
            return tag;
        }
    }
    return "?";
}

inline std::string firstParam(const GavoCommand* command) {
    return command == nullptr ? "null" : command->getParam(0);
}

// Records every event callback as "<kind> <what>" and every framework message.
// Touch events name the node, the other callbacks the command's first parameter.
template <typename Base> class Recording : public Base {
public:
    void onTouchEvent(engine::Node* node, engine::Touch* touch, int type) override {
        events.push_back("touch " + nodeName(node) + " " + std::to_string(type) + " #" +
                         std::to_string(touch->getId()));
    }
    void onTouchDownEvent(engine::Node*, GavoCommand* command, engine::Touch*) override {
        events.push_back("down " + firstParam(command));
    }
    void onClickEvent(engine::Node*, GavoCommand* command, engine::Touch*) override {
        events.push_back("click " + firstParam(command));
    }
    void onFlingEvent(engine::Node*, GavoCommand* command, engine::Touch*) override {
        events.push_back("fling " + firstParam(command));
    }
    void showLog(const std::string& text) override {
        logs.push_back(text);
        Base::showLog(text);
    }
    void keyBackClicked() override {
        events.push_back("back " + name);
        Base::keyBackClicked();
    }

    std::string name;
    Events events;
    Events logs;
};

// A scene that records; `create` loads a layout from the test layouts (an
// empty name gives an empty scene).
class RecordingScene : public Recording<GavoScene> {
public:
    static RecordingScene* create(const std::string& file, int mode = kLayoutModeNone) {
        auto* scene = new RecordingScene();
        const bool isMade = file.empty() ? scene->init() : scene->initWithCCBFile(file, mode);
        if (!isMade) {
            delete scene;
            return nullptr;
        }
        scene->autorelease();
        return scene;
    }

protected:
    RecordingScene() = default;
};

// A pop-up that records; it may load a layout like the scene.
class RecordingPopup : public Recording<GavoPopupScene> {
public:
    static RecordingPopup* create(bool blockTouches = true, bool blockKeys = true) {
        auto* popup = new RecordingPopup();
        if (!popup->initWithConfig(blockTouches, blockKeys)) {
            delete popup;
            return nullptr;
        }
        popup->autorelease();
        return popup;
    }

protected:
    RecordingPopup() = default;
};

// A window of 1024 x 768 pixels and points, the test layouts on the search
// path, a fixed density, and a clean director around each test. Touches are
// given in GL points (origin bottom-left).
class SceneTest : public ::testing::Test {
protected:
    static constexpr float kWindowWidth = 1024.f;
    static constexpr float kWindowHeight = 768.f;

    void SetUp() override {
        engine::Director::getInstance().resetForTests();
        engine::GLView::getInstance().resetForTests();
        engine::GLView::getInstance().setFrameSize(kWindowWidth, kWindowHeight);
        engine::Director::getInstance().setOpenGLView(&engine::GLView::getInstance());
        engine::FileUtils::getInstance().resetForTests();
        engine::FileUtils::getInstance().setSearchPaths({DINO_FRAMEWORK_LAYOUT_DIR});
        engine::Device::setProvider(std::make_shared<FixedDpiDevice>(160));
    }

    void TearDown() override {
        engine::Director::getInstance().resetForTests();
        engine::Director::getInstance().setOpenGLView(nullptr);
        engine::GLView::getInstance().resetForTests();
        engine::FileUtils::getInstance().resetForTests();
        engine::Device::setProvider(nullptr);
        engine::AutoreleasePool::getInstance().drain();
    }

    // Runs `scene` and lets it finish entering.
    static void runScene(engine::Scene* scene) {
        ASSERT_NE(scene, nullptr);
        engine::Director::getInstance().runWithScene(scene);
        tick();
    }
    static void tick(float dt = 0.f) { engine::Director::getInstance().tick(dt); }

    static engine::TouchDispatcher& touches() {
        return *engine::Director::getInstance().getTouchDispatcher();
    }
    static engine::KeypadDispatcher& keys() { return *engine::Director::getInstance().getKeypadDispatcher(); }

    static void touchBegan(int id, float x, float y) {
        send(&engine::TouchDispatcher::touchesBegan, id, x, y);
    }
    static void touchMoved(int id, float x, float y) {
        send(&engine::TouchDispatcher::touchesMoved, id, x, y);
    }
    static void touchEnded(int id, float x, float y) {
        send(&engine::TouchDispatcher::touchesEnded, id, x, y);
    }
    static void touchCancelled(int id, float x, float y) {
        send(&engine::TouchDispatcher::touchesCancelled, id, x, y);
    }
    // A press and release at one place.
    static void tap(int id, float x, float y) {
        touchBegan(id, x, y);
        touchEnded(id, x, y);
    }

private:
    using Entry = void (engine::TouchDispatcher::*)(std::size_t, const int*, const float*, const float*);
    static void send(Entry entry, int id, float x, float y) {
        // The dispatcher takes view pixels, y downwards.
        const float viewY = kWindowHeight - y;
        (touches().*entry)(1, &id, &x, &viewY);
    }
};

} // namespace framework_testing
