/*
 * Checks that LayoutEncoder writes the bytes LayoutDecoder reads. Fixture files are decoded,
 * encoded again and compared byte for byte, while small documents built in memory pin the codes of
 * single values. A document that carries a string cache is written with it; one with an empty
 * cache gets one built by use count. Documents that cannot be expressed in the format must be
 * refused with a log line.
 */
#include "engine/layout/LayoutEncoder.h"

#include "engine/layout/LayoutDecoder.h"

#include "LayoutFixtures.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using engine::LayoutDecoder;
using engine::LayoutDocument;
using engine::LayoutEncoder;
using engine::LayoutProperty;
using engine::LayoutPropertyType;

// The result can only match if the decoder keeps what does not affect the content, such as the
// order of the string cache, and the encoder uses it. An ASSERT here leaves only this helper, so
// the files after a failing one are not tried.
void expectRewrittenByteForByte(const std::string& folder, const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const std::vector<unsigned char> original = layout_fixtures::readBytes(folder + file);
        ASSERT_FALSE(original.empty());
        const auto document = LayoutDecoder::decode(original, file);
        ASSERT_TRUE(document.has_value());
        const auto written = LayoutEncoder::encode(*document, file);
        ASSERT_TRUE(written.has_value());
        EXPECT_EQ(*written, original);
    }
}

TEST(LayoutEncoderTest, RewritesEveryPublishedFileByteForByte) {
    if (!layout_fixtures::hasPublishedLayouts()) {
        GTEST_SKIP() << layout_fixtures::publishedLayoutsMissing();
    }
    expectRewrittenByteForByte(layout_fixtures::folder(), layout_fixtures::publishedFiles());
}

TEST(LayoutEncoderTest, RewritesEveryOwnFixtureByteForByte) {
    expectRewrittenByteForByte(layout_fixtures::ownFolder(), layout_fixtures::ownFiles());
}

// A document whose root "CCNode" has the one property "v"; the cache is fixed
// so the bytes of the value end the file just before the child count.
LayoutDocument documentWith(LayoutPropertyType type, float f, std::int64_t i) {
    LayoutDocument document;
    // The positions in this list are the indices written to the file: "CCNode" is 1 and "v" is 2.
    // Another order or an extra string would change the bytes before the value.
    document.strings = {"", "CCNode", "v"};
    document.root.className = "CCNode";
    LayoutProperty property;
    property.type = type;
    property.name = "v";
    // Both numbers are set whatever the type; the encoder writes the one that belongs to the type.
    property.value.floats[0] = f;
    property.value.integers[0] = i;
    document.root.properties.push_back(property);
    return document;
}

std::vector<unsigned char> valueBytesOf(const LayoutDocument& document) {
    const auto bytes = LayoutEncoder::encode(document, "value");
    // Thirty bytes before the value and one after make 31 the least size for which the range below
    // is valid. An empty result equals no expected row, so a failed encode shows up as a mismatch.
    // The offset of 30 also assumes a type id that takes one byte, as Float and Integer do.
    if (!bytes || bytes->size() < 31) {
        return {};
    }
    // Header, cache, timelines and node header take 30 bytes; the child count ends the file.
    return {bytes->begin() + 30, bytes->end() - 1};
}

// The shortest form wins: the four tagged constants first, then whole numbers as an integer code,
// then the raw float. So 1 is the single byte 0x01, not tag 4 with a code. Negative zero compares
// equal to zero and loses its sign. 3e9 is whole but beyond 2147483647, so it is written raw as
// 0x4f32d05e, lowest byte first.
TEST(LayoutEncoderTest, WritesFloatsWithTheDesignersTagOrder) {
    struct Row {
        const char* name;
        float value;
        std::vector<unsigned char> bytes;
    };
    const std::vector<Row> rows = {
        {"zero", 0.f, {0x00}},
        {"negative zero", -0.f, {0x00}},
        {"one", 1.f, {0x01}},
        {"minus one", -1.f, {0x02}},
        {"half", 0.5f, {0x03}},
        {"two", 2.f, {0x04, 0x14}},
        {"fifty", 50.f, {0x04, 0xc0, 0x14}},
        {"minus 150", -150.f, {0x04, 0x00, 0x69, 0x00}},
        {"quarter", 0.25f, {0x05, 0x00, 0x00, 0x80, 0x3e}},
        {"12.5", 12.5f, {0x05, 0x00, 0x00, 0x48, 0x41}},
        {"minus half", -0.5f, {0x05, 0x00, 0x00, 0x00, 0xbf}},
        {"too large for an integer code", 3e9f, {0x05, 0x5e, 0xd0, 0x32, 0x4f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(valueBytesOf(documentWith(LayoutPropertyType::Float, row.value, 0)), row.bytes);
    }
}

// The number behind the code is 2v+1 for zero and above and -2v below zero: 2 becomes 5 = 101,
// giving 0x14, and -3 becomes 6 = 110, giving 0x0c. The expected bytes catch an encoder and
// decoder that share the same mistake, which reading back alone would not.
TEST(LayoutEncoderTest, WritesSignedIntegerCodesThatReadBack) {
    struct Row {
        const char* name;
        std::int64_t value;
        std::vector<unsigned char> bytes;
    };
    const std::vector<Row> rows = {
        {"zero", 0, {0x01}},
        {"minus one", -1, {0x02}},
        {"one", 1, {0x06}},
        {"minus two", -2, {0x04}},
        {"two", 2, {0x14}},
        {"minus three", -3, {0x0c}},
        {"three", 3, {0x1c}},
        {"fifty", 50, {0xc0, 0x14}},
        {"minus fifty", -50, {0xc0, 0x04}},
        {"hundred", 100, {0x80, 0x49}},
        {"1024", 1024, {0x00, 0x08, 0x40}},
        {"minus 1000", -1000, {0x00, 0x7c, 0x01}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const LayoutDocument document = documentWith(LayoutPropertyType::Integer, 0.f, row.value);
        EXPECT_EQ(valueBytesOf(document), row.bytes);
        const auto bytes = LayoutEncoder::encode(document, row.name);
        ASSERT_TRUE(bytes.has_value());
        const auto decoded = LayoutDecoder::decode(*bytes, row.name);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->root.properties[0].value.integers[0], row.value);
    }
}

// 2147483647 becomes 2*2147483647+1 = 4294967295, the largest 32-bit number, so the code has 31
// leading zeros. Anything larger would need a longer run.
TEST(LayoutEncoderTest, ExtremeIntegersStayWithinWhatReadersAccept) {
    for (const std::int64_t value :
         {std::int64_t{2147483647}, std::int64_t{-2147483647}, std::int64_t{1} << 40}) {
        SCOPED_TRACE(value);
        const auto bytes =
            LayoutEncoder::encode(documentWith(LayoutPropertyType::Integer, 0.f, value), "big");
        ASSERT_TRUE(bytes.has_value());
        const auto decoded = LayoutDecoder::decode(*bytes, "big");
        ASSERT_TRUE(decoded.has_value());
        // Values above the limit are clamped, not refused: 2^40 reads back as 2147483647. The
        // minimum leaves the negative row unchanged.
        EXPECT_EQ(decoded->root.properties[0].value.integers[0], std::min<std::int64_t>(value, 2147483647));
    }
}

TEST(LayoutEncoderTest, BuildsAMissingCacheMostUsedFirst) {
    LayoutDocument document = documentWith(LayoutPropertyType::String, 0.f, 0);
    // An empty cache is the signal for the encoder to build one itself.
    document.strings.clear();
    document.root.properties[0].value.strings[0] = "CCNode";
    const auto bytes = LayoutEncoder::encode(document, "cache");
    ASSERT_TRUE(bytes.has_value());
    const auto decoded = LayoutDecoder::decode(*bytes, "cache");
    ASSERT_TRUE(decoded.has_value());
    // "" is counted for the node and its member name, "CCNode" as class and as the value.
    EXPECT_EQ(decoded->strings, (std::vector<std::string>{"", "CCNode", "v"}));
    // The source document still has an empty cache, so this holds only because the comparison
    // leaves the cache out.
    EXPECT_TRUE(decoded->hasSameContent(document));
}

TEST(LayoutEncoderTest, RefusesDocumentsItCannotWrite) {
    LayoutDocument tooLong = documentWith(LayoutPropertyType::String, 0.f, 0);
    // A string's length is stored in two bytes, so 65535 is the longest that fits; 70000 would
    // lose its high bits.
    tooLong.root.properties[0].value.strings[0] = std::string(70000, 'x');
    LayoutDocument badKeyframes = documentWith(LayoutPropertyType::Integer, 0.f, 0);
    // Adds a node timeline with id 0 and one Integer track named "v" holding a single default
    // keyframe. The keyframe is what matters: Integer is a valid type for a plain property but not
    // for a track.
    badKeyframes.root.sequences.push_back({0, {{"v", LayoutPropertyType::Integer, {{}}}}});
    struct Row {
        const char* name;
        LayoutDocument document;
        const char* logged;
    };
    const std::vector<Row> rows = {
        {"string too long", tooLong, "longer than 65535"},
        {"keyframes on an integer", badKeyframes, "cannot have keyframes"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        testing_support::LogCapture capture;
        EXPECT_FALSE(LayoutEncoder::encode(row.document, row.name).has_value());
        EXPECT_TRUE(capture.contains(row.logged));
    }
}

} // namespace

namespace {

// 33 strings tie at one use: the root's class and the 32 kinds. The sort by use count has to keep
// their order, or the same tree could give different files. "CCNode" leads them because the root
// is visited before its children.
TEST(LayoutEncoderTest, StringsOfEqualUseKeepTheirFirstUseOrderInABuiltCache) {
    // Enough strings used once each that an unstable sort would mix them up.
    const std::vector<std::string> kinds = {
        "Raptor",  "Stego",   "Bronto",    "Ptera",       "Ankylo",   "Tricera", "Pachy",     "Spino",
        "Iguano",  "Diplo",   "Allo",      "Compy",       "Parasaur", "Maia",    "Oviraptor", "Gallimi",
        "Carno",   "Dilopho", "Coelo",     "Plateo",      "Kentro",   "Edmonto", "Corytho",   "Lambeo",
        "Troodon", "Deinony", "Therizino", "Microraptor", "Baryonyx", "Suchomi", "Utahrap",   "Zuul",
    };
    LayoutDocument document;
    document.root.className = "CCNode";
    for (const std::string& kind : kinds) {
        engine::LayoutNode child;
        child.className = kind;
        LayoutProperty tag;
        tag.type = LayoutPropertyType::Integer;
        tag.name = "tag";
        child.properties.push_back(tag);
        document.root.children.push_back(child);
    }
    const auto bytes = LayoutEncoder::encode(document, "kinds");
    ASSERT_TRUE(bytes.has_value());
    const auto decoded = LayoutDecoder::decode(*bytes, "kinds");
    ASSERT_TRUE(decoded.has_value());
    // "" names every node's member (66 uses), "tag" every child's property
    // (32); the rest are used once, in the order the tree first uses them.
    std::vector<std::string> expected = {"", "tag", "CCNode"};
    expected.insert(expected.end(), kinds.begin(), kinds.end());
    EXPECT_EQ(decoded->strings, expected);
    // The document's own cache is still empty, so this second call builds the cache anew. Equal
    // bytes show that nothing carries over between calls. Both sides are optionals, and the
    // contents are compared.
    EXPECT_EQ(LayoutEncoder::encode(document, "kinds again"), bytes)
        << "the same document gives the same bytes";
}

} // namespace
