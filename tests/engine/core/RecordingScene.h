/*
 * Supplies scenes that append their lifecycle calls to a list owned by the test, so that the order
 * across several scenes can be compared in one place.
 */
#pragma once

#include "engine/nodes/Scene.h"

#include <string>
#include <vector>

namespace testing_support {

// A scene that records its lifecycle as "<name> <moment>": enter, didFinish,
// exitStart, exit, cleanup, destroyed.
class RecordingScene : public engine::Scene {
public:
    using Events = std::vector<std::string>;

    static RecordingScene* create(const std::string& name, Events& events) {
        auto* scene = new RecordingScene(name, events);
        // The caller gets either an initialised scene or null. On success the scene is
        // autoreleased, so whoever needs it longer has to retain it.
        if (!scene->init()) {
            delete scene;
            return nullptr;
        }
        scene->autorelease();
        return scene;
    }
    ~RecordingScene() override { m_events.push_back(m_name + " destroyed"); }

    void onEnter() override {
        // Recorded before the base call, as in the other overrides, so events caused by the base
        // class come later in the list.
        m_events.push_back(m_name + " enter");
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        m_events.push_back(m_name + " didFinish");
        Scene::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        m_events.push_back(m_name + " exitStart");
        Scene::onExitTransitionDidStart();
    }
    void onExit() override {
        m_events.push_back(m_name + " exit");
        Scene::onExit();
    }
    void cleanup() override {
        m_events.push_back(m_name + " cleanup");
        Scene::cleanup();
    }

private:
    RecordingScene(std::string name, Events& events) : m_name(std::move(name)), m_events(events) {}

    std::string m_name;
    // The destructor writes here as well, so the list must outlive the scene.
    Events& m_events;
};

} // namespace testing_support
