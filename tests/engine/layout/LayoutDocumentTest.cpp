/*
 * Checks which differences hasSameContent overlooks and which it reports. One decoded fixture
 * serves as the original; each table row changes a fresh copy of it, and the two are compared in
 * both directions. The changes reach into the tree without checks of their own, so the asserts on
 * the fixture's shape have to run before the table is used.
 */
#include "engine/layout/LayoutDocument.h"

#include "engine/layout/LayoutDecoder.h"

#include "LayoutFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using engine::LayoutDocument;
using engine::LayoutNode;

// A failed decode gives a default document instead of stopping here, because ASSERT cannot be used
// in a function that returns a value. The caller's size asserts then fail the test.
LayoutDocument animations() {
    auto document = engine::LayoutDecoder::decode(layout_fixtures::readOwnFixture("animations.ccbi"), "anim");
    return document ? *document : LayoutDocument{};
}

// The first node of the tree, in pre-order, that satisfies `accept`.
LayoutNode* findNode(LayoutNode& node, const std::function<bool(const LayoutNode&)>& accept) {
    // The node itself is tested before its children. The pointer leads into the caller's tree, so
    // changes through it alter that document; it is null when nothing matches.
    if (accept(node)) {
        return &node;
    }
    for (LayoutNode& child : node.children) {
        if (LayoutNode* found = findNode(child, accept)) {
            return found;
        }
    }
    return nullptr;
}

TEST(LayoutDocumentTest, ContentComparisonIgnoresOnlyTheOrdersTheDesignerLeavesToChance) {
    const LayoutDocument original = animations();
    ASSERT_GT(original.countNodes(), 1u);
    ASSERT_GT(original.sequences.size(), 1u);
    auto withMultipleTimelines = [](const LayoutNode& node) { return node.sequences.size() > 1; };
    auto withMultipleTracks = [](const LayoutNode& node) {
        return !node.sequences.empty() && node.sequences[0].properties.size() > 1;
    };
    {
        // Proves that both searches succeed, so the rows below can use the result without a null
        // check. The copy is needed because findNode takes a mutable node and the original is
        // const.
        LayoutDocument probe = original;
        ASSERT_NE(findNode(probe.root, withMultipleTimelines), nullptr);
        ASSERT_NE(findNode(probe.root, withMultipleTracks), nullptr);
        ASSERT_FALSE(probe.root.properties.empty());
    }

    struct Row {
        const char* name;
        std::function<void(LayoutDocument&)> change;
        bool same;
    };
    // Nodes hold names as text, not as cache indices, so reversing the cache changes no node.
    // Order is ignored for a node's timelines and tracks but counts for children and the
    // document's own timelines. The rows expecting a difference need a suitable fixture: first and
    // last child must differ, and auto-play must not be 3 already.
    const std::vector<Row> rows = {
        {"string cache reversed", [](LayoutDocument& d) { std::reverse(d.strings.begin(), d.strings.end()); },
         true},
        {"node timelines reversed",
         [&](LayoutDocument& d) {
             LayoutNode* node = findNode(d.root, withMultipleTimelines);
             std::reverse(node->sequences.begin(), node->sequences.end());
         },
         true},
        {"tracks of a timeline reversed",
         [&](LayoutDocument& d) {
             LayoutNode* node = findNode(d.root, withMultipleTracks);
             std::reverse(node->sequences[0].properties.begin(), node->sequences[0].properties.end());
         },
         true},
        {"a keyframe value changed",
         [&](LayoutDocument& d) {
             findNode(d.root, withMultipleTracks)->sequences[0].properties[0].keyframes[0].value.floats[0] +=
                 1.f;
         },
         false},
        {"children swapped",
         [](LayoutDocument& d) { std::swap(d.root.children.front(), d.root.children.back()); }, false},
        {"a property renamed", [](LayoutDocument& d) { d.root.properties[0].name += "x"; }, false},
        {"timelines swapped", [](LayoutDocument& d) { std::swap(d.sequences[0], d.sequences[1]); }, false},
        {"auto-play changed", [](LayoutDocument& d) { d.autoPlaySequenceId = 3; }, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LayoutDocument changed = original;
        row.change(changed);
        EXPECT_EQ(changed.hasSameContent(original), row.same);
        // The reverse comparison catches a check that only looks for one side's entries in the
        // other and misses extra ones.
        EXPECT_EQ(original.hasSameContent(changed), row.same);
    }
}

} // namespace
