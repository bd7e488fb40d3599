/*
 * Gives layout tests a clean engine, an owner that records its calls, and short builders for
 * documents. A test puts a document together from the builders, then has it encoded and read back
 * in memory, or written as a file below the test folder for the engine to look up. The reader
 * calls the recording owner's hooks, which append text to one event list, so a test can compare
 * both what was called and in what order. Time moves when the test advances it; the owner's clock
 * keeps step with the engine only if the owner is passed along.
 */
#pragma once

#include "engine/actions/CallFunc.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/layout/AnimationManager.h"
#include "engine/layout/LayoutEncoder.h"
#include "engine/layout/LayoutReader.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/RecordingAudioBackend.h"
#include "support/TempPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace layout_support {

// An owner that implements every reader hook and writes down each call, in
// order, as "member <name> <node's class>" and the like.
class RecordingOwner : public engine::Ref,
                       public engine::LayoutMemberAssigner,
                       public engine::LayoutSelectorResolver {
public:
    // The new object goes to the autorelease pool at once, so the caller holds no reference of its
    // own and must retain the owner to keep it beyond the pool's hold.
    static RecordingOwner* create() {
        auto* owner = new RecordingOwner();
        owner->autorelease();
        return owner;
    }

    // The suffix tells which target the reader passed: " owner" if it is this object, " root" for
    // anything else. The two vectors filled here grow together, so index i in both describes the
    // same call, while events also holds entries from the other hooks. The node pointers are plain
    // and keep nothing alive.
    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override {
        events.push_back("member " + memberName + (target == this ? " owner" : " root"));
        assignedNodes.push_back(node);
        // What a command would need at this point: the finished tree.
        treeWasBuilt.push_back(node->getParent() != nullptr || node->getUserObject() != nullptr);
        return true;
    }
    // The target is ignored, so unlike the other hooks' entries this one has no owner or root
    // suffix. A property "count" with value "7" gives "custom count=7".
    bool onAssignCustomProperty(engine::Ref*, engine::Node*, const std::string& name,
                                const std::string& value) override {
        events.push_back("custom " + name + "=" + value);
        return true;
    }
    // Resolving and pressing leave separate entries, "menu play owner" and later "pressed play",
    // so a test can tell a bound item from one that was used. The callback captures this object as
    // a plain pointer, so the owner must outlive the item.
    engine::LayoutMenuCallback onResolveMenuItemSelector(engine::Ref* target,
                                                         const std::string& name) override {
        events.push_back("menu " + name + (target == this ? " owner" : " root"));
        return [this, name](engine::Ref*) { events.push_back("pressed " + name); };
    }
    // Works as the menu hook does, but the callback also writes the event number it receives in
    // decimal, as in "control event play 32".
    engine::LayoutControlCallback onResolveControlSelector(engine::Ref* target,
                                                           const std::string& name) override {
        events.push_back("control " + name + (target == this ? " owner" : " root"));
        return [this, name](engine::Ref*, unsigned int event) {
            events.push_back("control event " + name + " " + std::to_string(event));
        };
    }
    // The time is read when the action runs, not when the name is resolved, so the "fired" entry
    // shows where in the timeline the callback took place.
    engine::Action* onResolveTimelineCallback(engine::Ref* target, const std::string& name) override {
        events.push_back("callback " + name + (target == this ? " owner" : " root"));
        return engine::CallFunc::create(
            [this, name]() { events.push_back("fired " + name + " at " + now()); });
    }

    // Two decimals hide the rounding error of summed float steps: ten steps of 0.05 read "0.50".
    std::string now() const {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", static_cast<double>(clock));
        return text;
    }

    std::vector<std::string> events;
    std::vector<engine::Node*> assignedNodes;
    std::vector<bool> treeWasBuilt;
    // Moved by LayoutTest::advance when it is given this owner; without that, entries keep reading
    // "at 0.00".
    float clock = 0.f;

protected:
    RecordingOwner() = default;
};

// Resets the director, the file look-up (rooted at a fresh folder) and the
// sound engine (recording) around each test, and runs a scene to put layouts on.
class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance().resetForTests();
        // The counter goes up before use, so the first test of the process gets "layout-test-1"
        // and no two tests in it share a name.
        m_folder = testing_support::uniqueTempPath("layout-test-" + std::to_string(++g_folderCount));
        std::filesystem::create_directories(m_folder);
        engine::FileUtils::getInstance().resetForTests();
        engine::FileUtils::getInstance().setResourceRoot(m_folder.string());
        engine::AudioEngine::end();
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        // The plain pointer has to be taken before the move below, which leaves the local
        // unique_ptr null. The engine then owns the backend, so m_audio must not be used after the
        // audio engine ends.
        m_audio = backend.get();
        engine::AudioEngine::getInstance().setBackend(std::move(backend));
        m_scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(m_scene);
        engine::Director::getInstance().tick(0.f);
    }

    void TearDown() override {
        engine::Director::getInstance().resetForTests();
        engine::AudioEngine::end();
        engine::FileUtils::getInstance().resetForTests();
        // With an error_code, remove_all reports a failure through it instead of throwing, so a
        // folder that cannot be removed does not fail the test.
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }

    // Writes `document` as a published layout below the test folder.
    void writeLayout(const std::string& name, const engine::LayoutDocument& document) {
        // The name serves both as the label for the encoder and as the path below the folder. A
        // failed ASSERT leaves this helper but not the calling test, which carries on without the
        // file.
        const auto bytes = engine::LayoutEncoder::encode(document, name);
        ASSERT_TRUE(bytes.has_value());
        writeFile(name, std::string(bytes->begin(), bytes->end()));
    }

    void writeFile(const std::string& name, const std::string& content) {
        const std::filesystem::path path = m_folder / name;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream is closed at the end of this statement, so the content is on disk
        // before the cache is purged. Binary mode keeps encoded bytes from being changed as line
        // endings.
        std::ofstream(path, std::ios::binary) << content;
        engine::FileUtils::getInstance().purgeCachedEntries();
    }

    // Reads a document through the reader, as a file would be.
    engine::Node* load(const engine::LayoutDocument& document, engine::Ref* owner = nullptr,
                       engine::Size parentSize = {1000.f, 500.f}) {
        // A document that does not encode gives null without recording a failure, so the test must
        // check the pointer itself.
        const auto bytes = engine::LayoutEncoder::encode(document, "test");
        if (!bytes) {
            return nullptr;
        }
        engine::RefPtr<engine::LayoutReader> reader(engine::LayoutReader::create());
        return reader->readNodeGraphFromData(*bytes, "test", owner, parentSize);
    }

    // Advances the engine by `seconds` in frames of `step`.
    void advance(float seconds, float step = 0.05f, RecordingOwner* owner = nullptr) {
        // Rounds to the nearest whole frame, so 0.3 / 0.05 gives 6 even if the division lands just
        // below it. The engine may therefore get slightly more or less than asked: 0.12 seconds at
        // 0.05 makes 2 frames, or 0.10. The step must not be zero.
        const int frames = static_cast<int>(seconds / step + 0.5f);
        for (int i = 0; i < frames; ++i) {
            if (owner != nullptr) {
                // Moved before the tick, so a callback fired in the first frame reads "0.05", the
                // time at the end of that frame.
                owner->clock += step;
            }
            engine::Director::getInstance().tick(step);
        }
    }

    // Gives null for a null node, for one without a user object and for one whose user object is
    // of another type.
    static engine::AnimationManager* managerOf(const engine::Node* node) {
        return node != nullptr ? dynamic_cast<engine::AnimationManager*>(node->getUserObject()) : nullptr;
    }

    std::filesystem::path m_folder;
    engine::Scene* m_scene = nullptr;                 // not owned
    engine::RecordingAudioBackend* m_audio = nullptr; // not owned

private:
    static inline int g_folderCount = 0;
};

// Small builders for documents in tests.
inline engine::LayoutProperty property(engine::LayoutPropertyType type, const std::string& name,
                                       std::vector<float> floats = {},
                                       std::vector<std::int64_t> integers = {},
                                       std::vector<std::string> strings = {}) {
    engine::LayoutProperty out;
    out.type = type;
    out.name = name;
    // Values beyond the fixed slots are dropped without notice and slots not given keep their
    // defaults; the integer and string loops below do the same.
    for (std::size_t i = 0; i < floats.size() && i < out.value.floats.size(); ++i) {
        out.value.floats[i] = floats[i];
    }
    for (std::size_t i = 0; i < integers.size() && i < out.value.integers.size(); ++i) {
        out.value.integers[i] = integers[i];
    }
    for (std::size_t i = 0; i < strings.size() && i < out.value.strings.size(); ++i) {
        out.value.strings[i] = strings[i];
    }
    return out;
}

// Children are whole nodes taken by value, so nested calls build a tree from the inside out.
// Animations are added afterwards with animate().
inline engine::LayoutNode node(const std::string& className,
                               std::vector<engine::LayoutProperty> properties = {},
                               std::vector<engine::LayoutNode> children = {}) {
    engine::LayoutNode out;
    out.className = className;
    out.properties = std::move(properties);
    out.children = std::move(children);
    return out;
}

// Easing 1 is linear, the same default a JSON keyframe without an easing gets. Surplus values are
// dropped as in property().
inline engine::LayoutKeyframe keyframe(float time, std::vector<float> floats, std::uint32_t easing = 1,
                                       float option = 0.f, std::vector<std::int64_t> integers = {}) {
    engine::LayoutKeyframe out;
    out.time = time;
    out.easing = easing;
    out.easingOption = option;
    for (std::size_t i = 0; i < floats.size() && i < out.value.floats.size(); ++i) {
        out.value.floats[i] = floats[i];
    }
    for (std::size_t i = 0; i < integers.size() && i < out.value.integers.size(); ++i) {
        out.value.integers[i] = integers[i];
    }
    return out;
}

inline engine::LayoutSequence timeline(const std::string& name, std::uint32_t id, float duration,
                                       std::int64_t chainedId = -1) {
    engine::LayoutSequence out;
    out.name = name;
    out.id = id;
    out.duration = duration;
    out.chainedId = chainedId;
    return out;
}

// Keeps one entry per sequence id on a node: two calls with id 0 give one sequence with two
// properties. A repeated property name is not merged but added again.
inline void animate(engine::LayoutNode& target, std::uint32_t sequenceId, const std::string& name,
                    engine::LayoutPropertyType type, std::vector<engine::LayoutKeyframe> keyframes) {
    for (engine::LayoutNodeSequence& sequence : target.sequences) {
        if (sequence.sequenceId == sequenceId) {
            // The keyframes are moved out here, so the return is needed: falling through would add
            // a second entry with an emptied list.
            sequence.properties.push_back({name, type, std::move(keyframes)});
            return;
        }
    }
    target.sequences.push_back({sequenceId, {{name, type, std::move(keyframes)}}});
}

} // namespace layout_support
