#pragma once

// Shared pieces of the scroll and table view tests: a device of a chosen
// density, a manual clock, a running scene to put views in, and synthetic
// touches sent through the engine's dispatcher in GL points.

#include "engine/base/Clock.h"
#include "engine/base/ManualClock.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/core/Director.h"
#include "engine/render/GLView.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Device.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace scroll_test {

constexpr float kFrameSeconds = 1.f / 60.f;
constexpr float kWindowWidth = 1024.f;
constexpr float kWindowHeight = 768.f;

class FixedDevice : public engine::DeviceInfoProvider {
public:
    explicit FixedDevice(int dpi) : m_dpi(dpi) {}
    [[nodiscard]] int getDPI() const override { return m_dpi; }
    [[nodiscard]] std::vector<std::string> getPreferredLanguages() const override { return {"en-US"}; }
    [[nodiscard]] std::string getLanguageCode() const override { return "en"; }

private:
    int m_dpi;
};

class ScrollTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance().resetForTests();
        engine::GLView::getInstance().resetForTests();
        engine::GLView::getInstance().setFrameSize(kWindowWidth, kWindowHeight);
        engine::Clock::install(&m_clock);
        setDpi(160);
        m_scene = engine::Scene::create();
        m_scene->onEnter();
        m_scene->onEnterTransitionDidFinish();
    }

    void TearDown() override {
        liftEveryFinger();
        if (m_scene != nullptr) {
            m_scene->onExit();
            m_scene = nullptr;
        }
        engine::Director::getInstance().resetForTests();
        engine::Clock::install(nullptr);
        engine::Device::setProvider(nullptr);
        engine::GLView::getInstance().resetForTests();
    }

    // A fresh engine for the next row of a table.
    void restart() {
        TearDown();
        SetUp();
    }

    static void setDpi(int dpi) { engine::Device::setProvider(std::make_shared<FixedDevice>(dpi)); }

    [[nodiscard]] engine::Scene* scene() const { return m_scene.get(); }

    // Touches in GL points (origin bottom-left), as the window sees them.
    void began(const engine::Vec2& point, int id = 0) {
        send(&engine::TouchDispatcher::touchesBegan, point, id);
    }
    void moved(const engine::Vec2& point, int id = 0) {
        send(&engine::TouchDispatcher::touchesMoved, point, id);
    }
    void ended(const engine::Vec2& point, int id = 0) {
        send(&engine::TouchDispatcher::touchesEnded, point, id);
    }
    void cancelled(const engine::Vec2& point, int id = 0) {
        send(&engine::TouchDispatcher::touchesCancelled, point, id);
    }

    // Moves the clock only (time between touch events).
    void wait(double seconds) { m_clock.advance(seconds); }

    // One frame of 1/60 s.
    void tick() {
        m_clock.advance(kFrameSeconds);
        engine::Director::getInstance().tick(kFrameSeconds);
        ++m_frame;
    }

    [[nodiscard]] int frame() const { return m_frame; }

private:
    // A test that leaves a finger down would leave its pointer to the next one.
    static void liftEveryFinger() {
        engine::TouchDispatcher* dispatcher = engine::Director::getInstance().getTouchDispatcher();
        for (int id = 0; id < static_cast<int>(engine::TouchDispatcher::kMaxTouches); ++id) {
            if (engine::Touch* touch = dispatcher->findTouch(id)) {
                const engine::Vec2 view = touch->getLocationInView();
                dispatcher->touchesCancelled(1, &id, &view.x, &view.y);
            }
        }
    }

    using Entry = void (engine::TouchDispatcher::*)(std::size_t, const int*, const float*, const float*);

    static void send(Entry entry, const engine::Vec2& point, int id) {
        const float x = point.x;
        const float y = kWindowHeight - point.y;
        (engine::Director::getInstance().getTouchDispatcher()->*entry)(1, &id, &x, &y);
    }

    engine::ManualClock m_clock;
    engine::RefPtr<engine::Scene> m_scene;
    int m_frame = 0;
};

} // namespace scroll_test
