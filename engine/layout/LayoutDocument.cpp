/*
 * Compares two decoded layouts for equal content and answers small lookups on one. hasSameContent
 * checks the document fields and the timelines, then walks both node trees together through
 * sameNode, which recurses into the children. Lists go through sameList with a comparison for one
 * element; a node's timelines are first sorted in copies. The lookups return pointers into the
 * document, which dangle once it is destroyed or the searched list is changed.
 */
#include "engine/layout/LayoutDocument.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace engine {

namespace {

// Two NaNs count as equal, which plain == would deny, so a NaN time or gain does not make a
// document differ from its own copy.
bool sameFloat(float a, float b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

bool sameCallback(const LayoutCallbackKeyframe& a, const LayoutCallbackKeyframe& b) {
    return sameFloat(a.time, b.time) && a.selector == b.selector && a.target == b.target;
}

bool sameSound(const LayoutSoundKeyframe& a, const LayoutSoundKeyframe& b) {
    return sameFloat(a.time, b.time) && a.file == b.file && sameFloat(a.pitch, b.pitch) &&
           sameFloat(a.pan, b.pan) && sameFloat(a.gain, b.gain);
}

template <typename T, typename Same>
bool sameList(const std::vector<T>& a, const std::vector<T>& b, Same same) {
    // The size test must come first: std::equal reads as many elements from b as a has and would
    // run past a shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), same);
}

bool sameSequence(const LayoutSequence& a, const LayoutSequence& b) {
    return sameFloat(a.duration, b.duration) && a.name == b.name && a.id == b.id &&
           a.chainedId == b.chainedId && sameList(a.callbacks, b.callbacks, sameCallback) &&
           sameList(a.sounds, b.sounds, sameSound);
}

bool sameKeyframe(const LayoutKeyframe& a, const LayoutKeyframe& b) {
    return sameFloat(a.time, b.time) && a.easing == b.easing && sameFloat(a.easingOption, b.easingOption) &&
           a.value == b.value;
}

bool sameAnimatedProperty(const LayoutAnimatedProperty& a, const LayoutAnimatedProperty& b) {
    return a.name == b.name && a.type == b.type && sameList(a.keyframes, b.keyframes, sameKeyframe);
}

// Timelines sorted by id and their properties by name and type, so that the
// order a designer's hash table produced does not matter.
std::vector<LayoutNodeSequence> canonicalSequences(const std::vector<LayoutNodeSequence>& sequences) {
    // Sorting a copy leaves the caller's order alone. The sorts are stable, so entries with equal
    // keys, such as two timelines with the same id, still have to come in the same order on both
    // sides.
    std::vector<LayoutNodeSequence> sorted = sequences;
    for (LayoutNodeSequence& sequence : sorted) {
        std::stable_sort(sequence.properties.begin(), sequence.properties.end(),
                         [](const LayoutAnimatedProperty& a, const LayoutAnimatedProperty& b) {
                             return std::tie(a.name, a.type) < std::tie(b.name, b.type);
                         });
    }
    std::stable_sort(
        sorted.begin(), sorted.end(),
        [](const LayoutNodeSequence& a, const LayoutNodeSequence& b) { return a.sequenceId < b.sequenceId; });
    return sorted;
}

bool sameNodeSequences(const std::vector<LayoutNodeSequence>& a, const std::vector<LayoutNodeSequence>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    const std::vector<LayoutNodeSequence> left = canonicalSequences(a);
    const std::vector<LayoutNodeSequence> right = canonicalSequences(b);
    return sameList(left, right, [](const LayoutNodeSequence& x, const LayoutNodeSequence& y) {
        return x.sequenceId == y.sequenceId && sameList(x.properties, y.properties, sameAnimatedProperty);
    });
}

bool sameProperty(const LayoutProperty& a, const LayoutProperty& b) {
    return a.type == b.type && a.name == b.name && a.platform == b.platform && a.value == b.value;
}

// Properties and children are compared in stored order, so swapping two siblings makes the nodes
// differ.
bool sameNode(const LayoutNode& a, const LayoutNode& b) {
    return a.className == b.className && a.jsController == b.jsController && a.memberType == b.memberType &&
           a.memberName == b.memberName && sameNodeSequences(a.sequences, b.sequences) &&
           sameList(a.properties, b.properties, sameProperty) &&
           sameList(a.extraProperties, b.extraProperties, sameProperty) &&
           sameList(a.children, b.children, sameNode);
}

std::size_t countSubtree(const LayoutNode& node) {
    // The node counts itself, so a leaf gives 1, and a root with two leaves gives 3.
    std::size_t count = 1;
    for (const LayoutNode& child : node.children) {
        count += countSubtree(child);
    }
    return count;
}

} // namespace

// Searches properties but not extraProperties. If a name occurs twice, the first one wins.
const LayoutProperty* LayoutNode::findProperty(const std::string& propertyName) const {
    for (const LayoutProperty& property : properties) {
        if (property.name == propertyName) {
            return &property;
        }
    }
    return nullptr;
}

const LayoutSequence* LayoutDocument::findSequenceById(std::int64_t id) const {
    for (const LayoutSequence& sequence : sequences) {
        // The id is widened rather than the argument narrowed, so -1, the "none" of chainedId,
        // matches no timeline. Narrowed to 32 bits it would match id 4294967295.
        if (static_cast<std::int64_t>(sequence.id) == id) {
            return &sequence;
        }
    }
    return nullptr;
}

const LayoutSequence* LayoutDocument::findSequenceByName(const std::string& name) const {
    for (const LayoutSequence& sequence : sequences) {
        if (sequence.name == name) {
            return &sequence;
        }
    }
    return nullptr;
}

std::size_t LayoutDocument::countNodes() const {
    return countSubtree(root);
}

bool LayoutDocument::hasSameContent(const LayoutDocument& other) const {
    return version == other.version && jsControlled == other.jsControlled &&
           autoPlaySequenceId == other.autoPlaySequenceId &&
           sameList(sequences, other.sequences, sameSequence) && sameNode(root, other.root);
}

} // namespace engine
