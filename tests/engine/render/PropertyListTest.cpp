/*
 * Feeds XML text to the PropertyList parser and checks the value tree or the refusal that comes
 * back. Documents go through parse, whose result is tested before it is dereferenced, and values
 * are then read by key with typed getters that take a fallback. A refused document gives an empty
 * result and a log line holding the name passed as second argument. Points and rectangles are
 * parsed from plain strings by separate functions that return an optional.
 */
#include "engine/render/PropertyList.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

using engine::PlistValue;
using engine::PropertyList;

namespace {

// Puts the body inside a complete document, so a row that should fail does so because of its body
// and not because of a missing header.
std::string wrap(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">" +
           body + "</plist>";
}

} // namespace

TEST(PropertyList, ReadsNestedDictionariesAndArraysInFileOrder) {
    const std::string text =
        wrap("<dict>"
             "<key>zeta</key><string>last &amp; first</string>"
             "<key>alpha</key><integer>-42</integer>"
             "<key>ratio</key><real>0.25</real>"
             "<key>on</key><true/>"
             "<key>off</key><false/>"
             "<key>list</key><array><integer>1</integer><dict><key>x</key><real>2.5</real></dict>"
             "<array/></array>"
             "</dict>");
    const auto root = PropertyList::parse(text, "test");
    ASSERT_TRUE(root);
    ASSERT_TRUE(root->isDictionary());
    // The keys are gathered by iteration because lookups by name would pass in any order. A
    // container that sorts its keys would put alpha before zeta and fail here.
    std::vector<std::string> keys;
    for (const auto& entry : root->getEntries()) {
        keys.push_back(entry.first);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "ratio", "on", "off", "list"}));
    EXPECT_EQ(root->stringFor("zeta"), "last & first");
    EXPECT_EQ(root->integerFor("alpha"), -42);
    EXPECT_DOUBLE_EQ(root->realFor("ratio"), 0.25);
    EXPECT_TRUE(root->booleanFor("on"));
    // The fallback is the opposite of the stored value, so false can only come from the document.
    EXPECT_FALSE(root->booleanFor("off", true));
    const PlistValue* list = root->find("list");
    ASSERT_NE(list, nullptr);
    // The count must be fatal on mismatch, since the next lines index items 0 to 2 directly.
    ASSERT_EQ(list->getItems().size(), 3u);
    EXPECT_EQ(list->getItems()[0].asInteger(), 1);
    EXPECT_DOUBLE_EQ(list->getItems()[1].realFor("x"), 2.5);
    EXPECT_TRUE(list->getItems()[2].isArray());
    EXPECT_TRUE(list->getItems()[2].getItems().empty());
}

TEST(PropertyList, ConversionsFallBackOnTheWrongType) {
    const auto root =
        PropertyList::parse(wrap("<dict><key>s</key><string>12.5</string><key>word</key><string>abc</string>"
                                 "<key>d</key><dict/></dict>"),
                            "test");
    ASSERT_TRUE(root);
    EXPECT_DOUBLE_EQ(root->realFor("s"), 12.5);
    // Numeric text is converted on reading: "12.5" gives 12.5 as a real and 12 as an integer.
    // "abc" holds no number, so the caller's 7 comes back.
    EXPECT_EQ(root->integerFor("s"), 12);
    EXPECT_EQ(root->integerFor("word", 7), 7);
    EXPECT_EQ(root->stringFor("d", "none"), "none");
    EXPECT_EQ(root->realFor("missing", -1.0), -1.0);
    // Looking up a key on a value that is a string, not a dictionary, gives null, so chained
    // lookups need a check at each step.
    EXPECT_EQ(root->find("s")->find("anything"), nullptr);
}

TEST(PropertyList, HostileOrBrokenDocumentsAreRefusedWithALogLine) {
    struct Case {
        const char* name;
        std::string text;
    };
    // Builds 200 arrays, one inside the other, with matching end tags. The text is well formed, so
    // only its depth can be the reason for refusing it.
    std::string deep;
    for (int i = 0; i < 200; ++i) {
        deep += "<array>";
    }
    for (int i = 0; i < 200; ++i) {
        deep += "</array>";
    }
    // Some rows are broken XML, others are well-formed XML that breaks the property list rules,
    // such as a key with no value. In the truncated row the text before the plist element takes
    // 142 characters, so cutting at 150 ends inside that element's opening tag.
    const Case cases[] = {
        {"empty", ""},
        {"not xml", "this is not xml"},
        {"truncated", wrap("<dict><key>a</key><string>b</string>").substr(0, 150)},
        {"unclosed element", "<plist><dict><key>a</key><string>b</dict></plist>"},
        {"entity expansion",
         "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
         "<plist><string>&b;</string></plist>"},
        {"deep nesting", "<plist>" + deep + "</plist>"},
        {"key without value", wrap("<dict><key>a</key></dict>")},
        {"value without key", wrap("<dict><string>a</string></dict>")},
        {"two keys", wrap("<dict><key>a</key><key>b</key><string>c</string></dict>")},
        {"key outside dictionary", wrap("<array><key>a</key></array>")},
        {"unknown element", wrap("<dict><key>a</key><bogus/></dict>")},
        {"malformed integer", wrap("<integer>12abc</integer>")},
        {"overflowing real", wrap("<real>1e999</real>")},
        {"element inside text", wrap("<string>a<string>b</string></string>")},
        {"two roots", wrap("<string>a</string><string>b</string>")},
        {"no value", "<plist></plist>"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // A new capture for each row keeps a line logged for an earlier document from satisfying
        // this row's check.
        testing_support::LogCapture capture;
        EXPECT_FALSE(PropertyList::parse(row.text, "hostile.plist"));
        EXPECT_TRUE(capture.contains("hostile.plist"));
    }
}

TEST(PropertyList, GeometryStringsParseStrictly) {
    struct PointCase {
        const char* text;
        bool valid;
        float x, y;
    };
    // Spaces around a number and exponents are accepted, so "{ -3.5 , 4e1 }" gives -3.5 and 40. A
    // space inside a number, a wrong count, missing braces, trailing text and the words nan and
    // inf are refused.
    const PointCase points[] = {
        {"{1,2}", true, 1.f, 2.f}, {"{ -3.5 , 4e1 }", true, -3.5f, 40.f},
        {"{1,2,3}", false, 0, 0},  {"{1}", false, 0, 0},
        {"1,2", false, 0, 0},      {"{1,2", false, 0, 0},
        {"{{1,2}}", false, 0, 0},  {"{a,b}", false, 0, 0},
        {"{1 2,3}", false, 0, 0},  {"{nan,1}", false, 0, 0},
        {"{inf,1}", false, 0, 0},  {"", false, 0, 0},
        {"{1,2}x", false, 0, 0},
    };
    for (const PointCase& row : points) {
        SCOPED_TRACE(row.text);
        const auto point = PropertyList::parsePoint(row.text);
        // Fatal on mismatch, so a valid row that failed to parse stops here before the empty
        // optional is dereferenced.
        ASSERT_EQ(point.has_value(), row.valid);
        if (row.valid) {
            EXPECT_FLOAT_EQ(point->x, row.x);
            EXPECT_FLOAT_EQ(point->y, row.y);
        }
    }
    struct RectCase {
        const char* text;
        bool valid;
        engine::Rect rect;
    };
    // A rectangle is a pair of pairs, origin then size. Four numbers in one pair of braces are
    // refused, and so is "{{2,3,4},{5}}", although it also holds four numbers.
    const RectCase rects[] = {
        {"{{2,3},{40,50}}", true, {2, 3, 40, 50}},
        {"{{2, 3}, {40, 50}}", true, {2, 3, 40, 50}},
        {"{{2,3,4},{5}}", false, {}},
        {"{2,3,40,50}", false, {}},
        {"{{2,3},{40,50}", false, {}},
        {"{{2,3},40}", false, {}},
        {"{{2,3},{40,50},{1,1}}", false, {}},
    };
    for (const RectCase& row : rects) {
        SCOPED_TRACE(row.text);
        const auto rect = PropertyList::parseRect(row.text);
        ASSERT_EQ(rect.has_value(), row.valid);
        if (row.valid) {
            EXPECT_EQ(*rect, row.rect);
        }
    }
}
