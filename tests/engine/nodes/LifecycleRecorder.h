#pragma once

#include "engine/nodes/Node.h"

#include <string>
#include <vector>

namespace scenegraph_test {

// A journal shared by recording nodes: one line per moment, "name:moment".
using Journal = std::vector<std::string>;

// A node of kind `Base` that writes its lifecycle moments, updates and draws
// into a journal. "enter" is written after the base entering (so it follows the
// children's), the other moments before the base handling (so they come first).
template <typename Base>
class Recording : public Base {
public:
    static Recording* create(const std::string& name, Journal* journal) {
        auto* node = new Recording(name, journal);
        if (!node->init()) {
            delete node;
            return nullptr;
        }
        node->autorelease();
        return node;
    }

    void onEnter() override {
        Base::onEnter();
        write("enter");
    }
    void onEnterTransitionDidFinish() override {
        write("etdf");
        Base::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        write(this->getParent() != nullptr ? "etds" : "etds(no parent)");
        Base::onExitTransitionDidStart();
    }
    void onExit() override {
        write(this->getParent() != nullptr ? "exit" : "exit(no parent)");
        Base::onExit();
    }
    void cleanup() override {
        write("cleanup");
        Base::cleanup();
    }
    void draw() override { write("draw"); }
    void update(float dt) override {
        (void)dt;
        write("update");
    }

    [[nodiscard]] const std::string& name() const { return m_name; }

protected:
    Recording(std::string name, Journal* journal) : m_name(std::move(name)), m_journal(journal) {}

    void write(const std::string& moment) {
        if (m_journal != nullptr) {
            m_journal->push_back(m_name + ":" + moment);
        }
    }

private:
    std::string m_name;
    Journal* m_journal; // not owned
};

using RecordingNode = Recording<engine::Node>;

} // namespace scenegraph_test
