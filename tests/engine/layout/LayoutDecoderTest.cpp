/*
 * Checks LayoutDecoder on valid bytes, which must give exact values, and on damaged ones, which
 * must be refused with a log line. Small inputs are built in memory by helpers with a fixed byte
 * layout, and tests then patch those bytes by offset, so changing a helper's prefix moves the
 * offsets the tests rely on. Larger inputs come from fixture files: tests on the published set
 * skip when it is absent, while tests on the project's own fixtures need theirs to be there. Where
 * logging matters, a capture is created before decoding and searched afterwards.
 */
#include "engine/layout/LayoutDecoder.h"

#include "LayoutFixtures.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using engine::LayoutDecoder;
using engine::LayoutDocument;
using engine::LayoutNode;
using engine::LayoutPropertyType;

// A file whose root "CCNode" has one regular property "v" of `typeId` with the
// given value bytes: strings "", "CCNode", "v"; no timelines.
std::vector<unsigned char> fileWithProperty(unsigned char typeId,
                                            const std::vector<unsigned char>& valueBytes) {
    // Thirty bytes come before the value. Byte 4 is the version, byte 6 the string count, byte 27
    // the type id and byte 28 the index of the property name; tests overwrite these by number.
    // Each string is a two-byte length, high byte first, then its characters, so 0x00 0x06
    // precedes "CCNode". Counts are bit codes: 0x04 means 3 strings.
    const unsigned char start[] = {'i',  'b',  'c',  'c',  0x0c, 0x00, 0x04, 0x00,   0x00, 0x00,
                                   0x06, 'C',  'C',  'N',  'o',  'd',  'e',  0x00,   0x01, 'v',
                                   0x01, 0x02, 0x02, 0x01, 0x01, 0x02, 0x01, typeId, 0x06, 0x00};
    std::vector<unsigned char> bytes;
    bytes.reserve(sizeof start + valueBytes.size() + 1);
    bytes.insert(bytes.end(), std::begin(start), std::end(start));
    bytes.insert(bytes.end(), valueBytes.begin(), valueBytes.end());
    // The root's child count closes the file: 0x01 is the code for zero. Nothing may follow it,
    // since the decoder refuses bytes after the root node.
    bytes.push_back(0x01);
    return bytes;
}

// The type id is placed in the file as a single byte, so a row can only use a type whose code fits
// in one. The bytes must be the complete value, because the child count follows directly.
struct IntegerRow {
    const char* name;
    unsigned char typeId; // 0x1c Integer (signed), 0x2c Byte... see rows
    std::vector<unsigned char> bytes;
    std::int64_t expected;
};

// A code is read from the lowest bit of each byte upward: a run of zeros, then a number, highest
// bit first, with one more bit than there were zeros. The rest of the last byte is padding. For
// signed values an even number n means -n/2 and an odd one (n-1)/2. 0x1c gives 0 0 1 1 1, two
// zeros and then 111 = 7, which is 3; 0x04 gives 100 = 4, which is -2. The longer rows check that
// codes carry on across byte borders.
TEST(LayoutDecoderTest, ReadsTheSignedIntegerCodesOfTheFormat) {
    // Integer properties (type 6, UINT 6 = 0x1c) hold signed codes.
    const std::vector<IntegerRow> rows = {
        {"zero", 0x1c, {0x01}, 0},
        {"minus one", 0x1c, {0x02}, -1},
        {"one", 0x1c, {0x06}, 1},
        {"minus two", 0x1c, {0x04}, -2},
        {"three", 0x1c, {0x1c}, 3},
        {"fifty", 0x1c, {0xc0, 0x14}, 50},
        {"minus fifty", 0x1c, {0xc0, 0x04}, -50},
        {"hundred", 0x1c, {0x80, 0x49}, 100},
        {"1024", 0x1c, {0x00, 0x08, 0x40}, 1024},
        {"minus 1000", 0x1c, {0x00, 0x7c, 0x01}, -1000},
    };
    for (const IntegerRow& row : rows) {
        SCOPED_TRACE(row.name);
        const auto document = LayoutDecoder::decode(fileWithProperty(row.typeId, row.bytes), row.name);
        ASSERT_TRUE(document.has_value());
        // The size is asserted before the first element is used. A failing ASSERT leaves the whole
        // test, so the remaining rows do not run after it.
        ASSERT_EQ(document->root.properties.size(), 1u);
        EXPECT_EQ(document->root.properties[0].type, LayoutPropertyType::Integer);
        EXPECT_EQ(document->root.properties[0].value.integers[0], row.expected);
    }
}

// Unsigned codes use the same bit pattern, but the value is the number less one: 0x0c gives 110 =
// 6, so 5. The bytes 0xc0 0x14 hold 1100101 = 101, which is 100 here and 50 in the signed table.
// 15 needs a second byte because 16 takes four zeros and five bits, nine in all.
TEST(LayoutDecoderTest, ReadsTheUnsignedIntegerCodesOfTheFormat) {
    // Blendmode (type 16, UINT 16 = 0x10 0x01) holds two unsigned codes; the
    // second is always 0 here.
    struct Row {
        const char* name;
        std::vector<unsigned char> bytes;
        std::int64_t expected;
    };
    const std::vector<Row> rows = {
        {"0", {0x01}, 0},
        {"1", {0x02}, 1},
        {"2", {0x06}, 2},
        {"5", {0x0c}, 5},
        {"7", {0x08}, 7},
        {"14", {0x78}, 14},
        {"15", {0x10, 0x00}, 15},
        {"30", {0xf0, 0x01}, 30},
        {"100", {0xc0, 0x14}, 100},
        {"255", {0x00, 0x01, 0x00}, 255},
        {"1000", {0x00, 0xbe, 0x04}, 1000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<unsigned char> value = row.bytes;
        // 0x01 is the code for zero. It can simply be appended as a byte because each code is
        // padded to a byte border and the next one starts on a fresh byte.
        value.push_back(0x01);
        std::vector<unsigned char> bytes = fileWithProperty(0x10, value);
        // UINT 16 takes two bytes: 0x10 0x01 replaces the one-byte type id.
        bytes.insert(bytes.begin() + 28, 0x01);
        const auto document = LayoutDecoder::decode(bytes, row.name);
        ASSERT_TRUE(document.has_value());
        EXPECT_EQ(document->root.properties[0].type, LayoutPropertyType::Blendmode);
        EXPECT_EQ(document->root.properties[0].value.integers[0], row.expected);
        EXPECT_EQ(document->root.properties[0].value.integers[1], 0);
    }
}

// A float starts with a tag byte. Tags 0 to 3 stand for 0, 1, -1 and 0.5 and carry nothing more;
// tag 4 is followed by a signed integer code; tag 5 by the four bytes of an IEEE float, lowest
// first. For -150 the code 0x00 0x69 0x00 is eight zeros, then 100101100 = 300, which is even and
// so -150. The raw bytes 00 00 80 3e form 0x3e800000, which is 0.25.
TEST(LayoutDecoderTest, ReadsEveryFloatTag) {
    struct Row {
        const char* name;
        std::vector<unsigned char> bytes;
        float expected;
    };
    const std::vector<Row> rows = {
        {"zero", {0x00}, 0.f},
        {"one", {0x01}, 1.f},
        {"minus one", {0x02}, -1.f},
        {"half", {0x03}, 0.5f},
        {"whole two", {0x04, 0x14}, 2.f},
        {"whole fifty", {0x04, 0xc0, 0x14}, 50.f},
        {"whole minus 150", {0x04, 0x00, 0x69, 0x00}, -150.f},
        {"full quarter", {0x05, 0x00, 0x00, 0x80, 0x3e}, 0.25f},
        {"full 12.5", {0x05, 0x00, 0x00, 0x48, 0x41}, 12.5f},
        {"full minus half", {0x05, 0x00, 0x00, 0x00, 0xbf}, -0.5f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto document = LayoutDecoder::decode(fileWithProperty(0x08, row.bytes), row.name);
        ASSERT_TRUE(document.has_value());
        EXPECT_EQ(document->root.properties[0].type, LayoutPropertyType::Float);
        // Exact comparison works because each expected value in the table has an exact binary
        // form. A row such as 0.1 would depend on how both sides round.
        EXPECT_EQ(document->root.properties[0].value.floats[0], row.expected);
    }
}

TEST(LayoutDecoderTest, DecodesTheWorkedExampleCompletely) {
    // GTEST_SKIP returns from the test, so the fixture is not read when the published files are
    // absent.
    if (!layout_fixtures::hasPublishedLayouts()) {
        GTEST_SKIP() << layout_fixtures::publishedLayoutsMissing();
    }
    const auto document =
        LayoutDecoder::decode(layout_fixtures::readFixture("worked-example.ccbi"), "worked");
    ASSERT_TRUE(document.has_value());
    EXPECT_FALSE(document->jsControlled);
    ASSERT_EQ(document->sequences.size(), 1u);
    const engine::LayoutSequence& go = document->sequences[0];
    EXPECT_EQ(go.name, "Go");
    EXPECT_EQ(go.id, 0u);
    EXPECT_EQ(go.duration, 2.f);
    // Timeline ids start at 0, as this one's id shows, so "no next timeline" needs a value outside
    // the ids: -1.
    EXPECT_EQ(go.chainedId, -1);
    ASSERT_EQ(go.callbacks.size(), 1u);
    EXPECT_EQ(go.callbacks[0].time, 1.f);
    EXPECT_EQ(go.callbacks[0].selector, "onDone");
    EXPECT_EQ(go.callbacks[0].target, 1u);
    ASSERT_EQ(go.sounds.size(), 1u);
    EXPECT_EQ(go.sounds[0].time, 0.5f);
    EXPECT_EQ(go.sounds[0].file, "tap.wav");
    EXPECT_EQ(go.sounds[0].pitch, 1.f);
    EXPECT_EQ(go.sounds[0].pan, 0.f);
    EXPECT_EQ(go.sounds[0].gain, 1.f);
    EXPECT_EQ(document->autoPlaySequenceId, 0);

    const LayoutNode& root = document->root;
    EXPECT_EQ(root.className, "MyNode");
    EXPECT_EQ(root.memberType, 2u);
    EXPECT_EQ(root.memberName, "btnGo");
    ASSERT_EQ(root.sequences.size(), 1u);
    ASSERT_EQ(root.sequences[0].properties.size(), 1u);
    const engine::LayoutAnimatedProperty& track = root.sequences[0].properties[0];
    EXPECT_EQ(track.name, "position");
    EXPECT_EQ(track.type, LayoutPropertyType::Position);
    ASSERT_EQ(track.keyframes.size(), 2u);
    EXPECT_EQ(track.keyframes[0].easing, 2u);
    EXPECT_EQ(track.keyframes[0].easingOption, 2.f);
    EXPECT_EQ(track.keyframes[1].time, 2.f);
    EXPECT_EQ(track.keyframes[1].easing, 1u);
    EXPECT_EQ(track.keyframes[1].value.floats[0], 100.f);
    EXPECT_EQ(track.keyframes[1].value.floats[1], 50.f);
    ASSERT_EQ(root.properties.size(), 1u);
    // "position" appears both as a track and as a regular property. The two live in separate
    // lists, and neither replaces the other.
    EXPECT_EQ(root.properties[0].name, "position");
    ASSERT_EQ(root.extraProperties.size(), 1u);
    EXPECT_EQ(root.extraProperties[0].name, "speed");
    EXPECT_EQ(root.extraProperties[0].type, LayoutPropertyType::Integer);
    EXPECT_EQ(root.extraProperties[0].value.integers[0], 3);
    EXPECT_TRUE(root.children.empty());
}

// Walks the node and all its descendants. The set drops repeated names, so it tells which classes
// occur but not how often. The recursion goes as deep as the tree, which the decoder limits for
// documents it returns.
void collectClasses(const LayoutNode& node, std::set<std::string>& classes) {
    classes.insert(node.className);
    for (const LayoutNode& child : node.children) {
        collectClasses(child, classes);
    }
}

TEST(LayoutDecoderTest, EveryPublishedFileDecodesWithTheContentItsReadmeLists) {
    if (!layout_fixtures::hasPublishedLayouts()) {
        GTEST_SKIP() << layout_fixtures::publishedLayoutsMissing();
    }
    // someClasses is a subset: the file may hold other classes too. timelines, when given, is the
    // full list in file order.
    struct Row {
        const char* file;
        std::set<std::string> someClasses;
        std::vector<std::string> timelines;
        std::int64_t autoPlay;
        bool jsControlled;
    };
    const std::vector<Row> rows = {
        {"TestScrollViewsContentA.ccbi", {"CCNode", "CCSprite"}, {"Default Timeline"}, 0, false},
        {"TestAnimationsSub.ccbi", {"CCLayer", "CCSprite"}, {"Intro", "Loop"}, 0, false},
        {"TestHeader.ccbi",
         {"TestHeader", "CCLayerColor", "CCLabelTTF", "CCMenu", "CCMenuItemImage"},
         {},
         -1,
         false},
        {"TestAnimations.ccbi",
         {"TestAnimations", "CCBFile", "CCControlButton", "CCSprite"},
         {"Intro", "Idle", "Wave", "Jump", "Funky"},
         0,
         false},
        {"TestScrollViews.ccbi", {"CCLayerColor", "CCScrollView", "CCBFile"}, {}, -1, false},
        {"TestParticleSystems.ccbi",
         {"CCLayer", "CCLayerGradient", "CCParticleSystemQuad", "CCLabelTTF", "CCBFile"},
         {},
         -1,
         false},
        {"TestButtons.ccbi", {"CCControlButton", "CCLabelBMFont", "CCLabelTTF", "CCBFile"}, {}, -1, false},
        {"TestMenus.ccbi", {"CCMenu", "CCMenuItemImage", "CCLabelBMFont", "CCBFile"}, {}, -1, false},
        {"jstests/ccb/ccb/TestTimelineCallback.ccbi", {"CCBFile"}, {"Default Timeline"}, 0, false},
        {"jstests/ccb/ccb/TestHeader.ccbi", {"TestHeaderLayer"}, {}, -1, false},
        {"js-controlled/About.ccbi", {"CCLayer", "CCLayerGradient", "CCLabelBMFont"}, {}, -1, true},
        {"worked-example.ccbi", {"MyNode"}, {"Go"}, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        const auto document = LayoutDecoder::decode(layout_fixtures::readFixture(row.file), row.file);
        ASSERT_TRUE(document.has_value());
        std::set<std::string> classes;
        collectClasses(document->root, classes);
        for (const std::string& name : row.someClasses) {
            EXPECT_EQ(classes.count(name), 1u) << name;
        }
        // An empty timelines list means the row says nothing about timelines or auto-play, so the
        // -1 in such a row is not compared.
        if (!row.timelines.empty()) {
            ASSERT_EQ(document->sequences.size(), row.timelines.size());
            for (std::size_t i = 0; i < row.timelines.size(); ++i) {
                EXPECT_EQ(document->sequences[i].name, row.timelines[i]);
            }
            EXPECT_EQ(document->autoPlaySequenceId, row.autoPlay);
        }
        EXPECT_EQ(document->jsControlled, row.jsControlled);
    }
}

TEST(LayoutDecoderTest, TheCallbackFileHasItsCallbacksSoundsAndEmptyMemberName) {
    if (!layout_fixtures::hasPublishedLayouts()) {
        GTEST_SKIP() << layout_fixtures::publishedLayoutsMissing();
    }
    const auto document = LayoutDecoder::decode(
        layout_fixtures::readFixture("jstests/ccb/ccb/TestTimelineCallback.ccbi"), "callbacks");
    ASSERT_TRUE(document.has_value());
    ASSERT_EQ(document->sequences.size(), 1u);
    const engine::LayoutSequence& timeline = document->sequences[0];
    EXPECT_EQ(timeline.duration, 4.f);
    // The timeline is chained to itself, unlike the worked example, which is chained to nothing.
    // The cast brings the id to the signed type of chainedId, which must also hold -1.
    EXPECT_EQ(timeline.chainedId, static_cast<std::int64_t>(timeline.id));
    ASSERT_EQ(timeline.callbacks.size(), 2u);
    EXPECT_EQ(timeline.callbacks[0].selector, "onCallback1");
    EXPECT_EQ(timeline.callbacks[0].time, 1.f);
    EXPECT_EQ(timeline.callbacks[1].selector, "onCallback2");
    EXPECT_EQ(timeline.callbacks[1].time, 3.f);
    ASSERT_EQ(timeline.sounds.size(), 2u);
    EXPECT_EQ(timeline.sounds[0].file, "ccb/gem-0.wav");
    EXPECT_EQ(timeline.sounds[1].file, "ccb/gem-1.wav");
    bool foundEmptyMember = false;
    // A stack of pointers replaces recursion here. The pointers lead into the decoded document,
    // which is not changed during the walk, so they stay valid. The order of visits does not
    // matter, as one match anywhere is enough.
    std::vector<const LayoutNode*> pending = {&document->root};
    while (!pending.empty()) {
        const LayoutNode* node = pending.back();
        pending.pop_back();
        // A node with a member type but an empty name must keep both facts. Checking the name
        // alone would not do, since nodes without a member can have an empty name too.
        foundEmptyMember = foundEmptyMember || (node->memberType == 1 && node->memberName.empty());
        for (const LayoutNode& child : node->children) {
            pending.push_back(&child);
        }
    }
    EXPECT_TRUE(foundEmptyMember);
}

// Cuts the file at each length from 0 to one byte short of the whole. Every prefix has to fail,
// because the format ends exactly with the last node's child count and a shorter file always lacks
// something.
TEST(LayoutDecoderTest, EveryTruncationOfAFileIsRefusedWithALogLine) {
    const std::vector<unsigned char> whole = layout_fixtures::readOwnFixture("title-bar.ccbi");
    // With an empty fixture the loop below would run zero times and the test would pass without
    // checking anything.
    ASSERT_FALSE(whole.empty());
    for (std::size_t length = 0; length < whole.size(); ++length) {
        // A new capture for each length keeps the log line of an earlier cut from satisfying the
        // check for this one. The expected text starts with "cut", the name handed to decode.
        testing_support::LogCapture capture;
        const auto document = LayoutDecoder::decode(whole.data(), length, "cut");
        ASSERT_FALSE(document.has_value()) << "length " << length;
        ASSERT_TRUE(capture.contains("cut: corrupt layout file")) << "length " << length;
    }
}

// A chain of `depth` plain nodes, each the only child of the one before.
std::vector<unsigned char> nestedFile(int depth) {
    // strings "", "CCNode"; each node: class 1, member 0, 0 timelines, 0 + 0 properties, then children.
    std::vector<unsigned char> bytes = {'i',  'b', 'c', 'c', 0x0c, 0x00, 0x06, 0x00, 0x00, 0x00,
                                        0x06, 'C', 'C', 'N', 'o',  'd',  'e',  0x01, 0x02};
    // Each round adds six bytes: the five of the node, then its child count. With a depth of 2 the
    // counts are 0x02 (one child) and 0x01 (none). The depth must be at least 1, or the file would
    // have no root.
    for (int i = 0; i < depth; ++i) {
        const unsigned char node[] = {0x02, 0x01, 0x01, 0x01, 0x01};
        bytes.insert(bytes.end(), std::begin(node), std::end(node));
        bytes.push_back(i + 1 < depth ? 0x02 : 0x01); // one child, the last has none
    }
    return bytes;
}

// Each input breaks one rule, and the row names a piece of the message for that rule. Checking the
// text, not just the refusal, shows that the decoder stopped for the intended reason. Most inputs
// start from the same valid file.
TEST(LayoutDecoderTest, HostileFilesAreRefusedWithALogLine) {
    std::vector<unsigned char> badIndex = fileWithProperty(0x1c, {0x01});
    badIndex[28] = 0x08; // the property name points at string 7 of 3
    std::vector<unsigned char> hugeStringCount = fileWithProperty(0x1c, {0x01});
    // The old count byte becomes eight zeros, and the inserted bytes add 23 more before the first
    // set bit. The 32 ones that follow read as 4294967295, so the count is 4294967294. It has to
    // be refused against the file size, not used to reserve memory.
    hugeStringCount[6] = 0x00; // UINT with 31 zero bits and no end: a count near 2^32
    hugeStringCount.insert(hugeStringCount.begin() + 7, {0x00, 0x00, 0x80, 0xff, 0xff, 0xff, 0x7f});
    // After the version and one more header byte, the string count is a run of 512 zero bits. The
    // reader must give up on the length of the run, not scan on to the end of the file.
    std::vector<unsigned char> endlessZeros = {'i', 'b', 'c', 'c', 0x0c, 0x00};
    endlessZeros.insert(endlessZeros.end(), 64, 0x00);
    std::vector<unsigned char> trailing = fileWithProperty(0x1c, {0x01});
    trailing.push_back(0x00);
    // The version is a bit code as well: 0x14 gives 101 = 5, so 4, while the normal 0x0c gives 5.
    std::vector<unsigned char> versionFour = fileWithProperty(0x1c, {0x01});
    versionFour[4] = 0x14;
    std::vector<unsigned char> badMagic = fileWithProperty(0x1c, {0x01});
    badMagic[0] = 'x';
    std::vector<unsigned char> unknownType = fileWithProperty(0x1c, {0x01});
    unknownType[27] = 0x00;
    unknownType.insert(unknownType.begin() + 27, {0xe0, 0x03}); // UINT 28 is no type
    // The tag is a plain byte, not a bit code, so 0x06 is tag 6, one past the last known tag.
    const std::vector<unsigned char> unknownFloatTag = fileWithProperty(0x08, {0x06});

    struct Row {
        const char* name;
        std::vector<unsigned char> bytes;
        const char* logged;
    };
    const std::vector<Row> rows = {
        {"empty", {}, "unexpected end of file"},
        {"bad magic", badMagic, "bad magic"},
        {"version 4", versionFour, "unsupported layout version 4"},
        {"string index past the cache", badIndex, "string index 7 outside the cache"},
        {"huge string count", hugeStringCount, "exceeds the file"},
        {"endless zero bits", endlessZeros, "integer code too long"},
        {"unknown property type", unknownType, "unknown property type"},
        {"unknown float tag", unknownFloatTag, "unknown float tag 6"},
        {"bytes after the root", trailing, "bytes after the root node"},
        {"nesting too deep", nestedFile(LayoutDecoder::kMaximumDepth + 1), "nested deeper"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        testing_support::LogCapture capture;
        EXPECT_FALSE(LayoutDecoder::decode(row.bytes, row.name).has_value());
        // On failure this prints the first captured line, so the real reason for the refusal is
        // visible. The count is tested first because the list can be empty.
        EXPECT_TRUE(capture.contains(row.logged)) << (capture.count() ? capture.lines()[0].text : "no log");
    }
}

// Together with the "nesting too deep" row, which uses one node more, this pins the limit from
// both sides. The chain has one node per level, so the node count equals the depth.
TEST(LayoutDecoderTest, NestingUpToTheLimitIsRead) {
    const auto document = LayoutDecoder::decode(nestedFile(LayoutDecoder::kMaximumDepth), "deep");
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(document->countNodes(), static_cast<std::size_t>(LayoutDecoder::kMaximumDepth));
}

// Damaged bytes may still form a valid file, for example when a letter in a string changes, so a
// successful decode is accepted. A refusal must come with its log line.
TEST(LayoutDecoderTest, RandomByteFlipsNeverCrashAndEitherDecodeOrLog) {
    const std::vector<unsigned char> original = layout_fixtures::readOwnFixture("animations.ccbi");
    ASSERT_FALSE(original.empty());
    // The fixed seed makes each run try the same 2000 damaged files, so a round number in a
    // failure message is enough to reproduce it.
    std::uint32_t seed = 12345;
    for (int round = 0; round < 2000; ++round) {
        std::vector<unsigned char> bytes = original;
        for (int flips = 0; flips < 3; ++flips) {
            // A linear congruential step; unsigned arithmetic wraps modulo 2^32 by definition. The
            // whole state picks the byte, and bits 16 to 18 pick the bit. Two flips can hit the
            // same bit and cancel, but with three flips at least one bit always differs from the
            // original.
            seed = seed * 1664525u + 1013904223u;
            bytes[seed % bytes.size()] ^= static_cast<unsigned char>(1u << ((seed >> 16) % 8));
        }
        testing_support::LogCapture capture;
        const auto document = LayoutDecoder::decode(bytes, "flipped");
        if (!document) {
            ASSERT_TRUE(capture.contains("flipped: corrupt layout file")) << "round " << round;
        }
    }
}

} // namespace
