#pragma once

#include "engine/layout/LayoutValue.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Who a member assignment, a menu block or a timeline callback is aimed at.
enum class LayoutTarget : std::uint32_t { None = 0, DocumentRoot = 1, Owner = 2 };

struct LayoutCallbackKeyframe {
    float time = 0.f;
    std::string selector;
    std::uint32_t target = 0; // a LayoutTarget value, kept raw as stored
};

struct LayoutSoundKeyframe {
    float time = 0.f;
    std::string file;
    float pitch = 1.f;
    float pan = 0.f;
    float gain = 1.f;
};

// A named timeline.
struct LayoutSequence {
    float duration = 0.f;
    std::string name;
    std::uint32_t id = 0;
    std::int64_t chainedId = -1; // -1: none
    std::vector<LayoutCallbackKeyframe> callbacks;
    std::vector<LayoutSoundKeyframe> sounds;
};

struct LayoutKeyframe {
    float time = 0.f;
    std::uint32_t easing = 1; // a LayoutEasing id
    float easingOption = 0.f; // stored only for easings with an option
    LayoutValue value;
};

// One animated property of a node in one timeline.
struct LayoutAnimatedProperty {
    std::string name;
    LayoutPropertyType type = LayoutPropertyType::Position;
    std::vector<LayoutKeyframe> keyframes;
};

struct LayoutNodeSequence {
    std::uint32_t sequenceId = 0;
    std::vector<LayoutAnimatedProperty> properties;
};

struct LayoutProperty {
    LayoutPropertyType type = LayoutPropertyType::Position;
    std::string name;
    std::uint8_t platform = 0; // 0 all, 1 touch devices only, 2 desktop only
    LayoutValue value;
};

// One node of the decoded graph, with its whole subtree.
struct LayoutNode {
    std::string className;
    std::string jsController;
    std::uint32_t memberType = 0; // a LayoutTarget value
    std::string memberName;
    std::vector<LayoutNodeSequence> sequences;
    std::vector<LayoutProperty> properties;
    std::vector<LayoutProperty> extraProperties;
    std::vector<LayoutNode> children;

    [[nodiscard]] const LayoutProperty* findProperty(const std::string& propertyName) const;
};

// The decoded content of one binary layout file: what the file says, before
// any node exists. A plain value type; the decoder builds it, the encoder
// writes it, the compiler builds it from a source document.
struct LayoutDocument {
    std::uint32_t version = 5;
    bool jsControlled = false;
    // The string cache in file order. It matters only for writing: the encoder
    // keeps this order so a decoded file is rewritten byte for byte.
    std::vector<std::string> strings;
    std::vector<LayoutSequence> sequences;
    std::int64_t autoPlaySequenceId = -1;
    LayoutNode root;

    [[nodiscard]] const LayoutSequence* findSequenceById(std::int64_t id) const;
    // The first timeline with that name, or null.
    [[nodiscard]] const LayoutSequence* findSequenceByName(const std::string& name) const;
    [[nodiscard]] std::size_t countNodes() const;

    // Whether both describe the same layout. The string cache and the order of
    // each node's timelines and of the properties inside one are ignored: the
    // designer writes those in an arbitrary order.
    [[nodiscard]] bool hasSameContent(const LayoutDocument& other) const;
};

} // namespace engine
