#pragma once

#include "engine/actions/ActionManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/NodeRGBA.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace actions_test {

constexpr float kFrame = 1.f / 60.f;

// Collects labels from call-back actions, in the order they ran.
struct Recorder {
    std::vector<std::string> events;

    [[nodiscard]] engine::CallFunc* record(const std::string& label) {
        return engine::CallFunc::create([this, label]() { events.push_back(label); });
    }
};

// A node that reports its destruction.
class WatchedNode : public engine::Node {
public:
    [[nodiscard]] static WatchedNode* create(bool* isDestroyed) {
        auto* node = new WatchedNode(isDestroyed);
        node->init();
        node->autorelease();
        return node;
    }
    ~WatchedNode() override { *m_isDestroyed = true; }

private:
    explicit WatchedNode(bool* isDestroyed) : m_isDestroyed(isDestroyed) {}

    bool* m_isDestroyed;  // not owned
};

// Runs each test against the director's action manager (the one nodes use
// for their own actions and cleanup) on nodes that are on stage.
class ActionFixture : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::getInstance().resetForTests(); }

    void TearDown() override {
        engine::Director::getInstance().resetForTests();
        for (auto& node : m_nodes) {
            if (node->isRunning()) {
                node->onExit();
            }
        }
        m_nodes.clear();
        engine::AutoreleasePool::getInstance().drain();
    }

    [[nodiscard]] static engine::ActionManager& manager() {
        return *engine::Director::getInstance().getActionManager();
    }

    // A node that has entered the stage, kept alive by the fixture.
    template <typename T = engine::Node>
    T* makeRunningNode() {
        T* node = T::create();
        node->onEnter();
        m_nodes.emplace_back(node);
        return node;
    }

    // `count` action-manager updates of `dt` seconds each.
    static void advance(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) {
            manager().update(dt);
        }
    }

private:
    std::vector<engine::RefPtr<engine::Node>> m_nodes;
};

} // namespace actions_test
