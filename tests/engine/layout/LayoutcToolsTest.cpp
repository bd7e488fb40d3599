// The converters of tools/layoutc: JSON source and the designer's source.
#include "CcbCompiler.h"
#include "LayoutCheck.h"
#include "LayoutJson.h"

#include "engine/core/Director.h"
#include "engine/layout/LayoutDecoder.h"
#include "engine/layout/LayoutEncoder.h"
#include "engine/platform/FileUtils.h"

#include "LayoutFixtures.h"
#include "support/LogCapture.h"
#include "support/TempPath.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using engine::LayoutDecoder;
using engine::LayoutEncoder;
using layoutc::CcbCompiler;
using layoutc::LayoutJson;

// Takes each file from bytes to document to JSON text and back, and requires the very same bytes
// at the end. Content is compared before bytes, so a failure shows whether the JSON step lost
// something or the encoder laid out equal content differently. A failed ASSERT leaves this
// function, so the files after it in the list go unchecked.
void expectDumpThenCompileGivesTheSameFile(const std::string& folder, const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        // Folder and file are joined without a separator, so the folder has to end with one.
        const std::vector<unsigned char> original = layout_fixtures::readBytes(folder + file);
        ASSERT_FALSE(original.empty());
        const auto document = LayoutDecoder::decode(original, file);
        ASSERT_TRUE(document.has_value());
        const std::string text = LayoutJson::toText(LayoutJson::toJson(*document));
        const auto compiled = LayoutJson::fromText(text, file);
        ASSERT_TRUE(compiled.has_value());
        EXPECT_TRUE(compiled->hasSameContent(*document));
        const auto bytes = LayoutEncoder::encode(*compiled, file);
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(*bytes, original);
    }
}

// The published layouts may be absent, in which case the test is reported as skipped with a
// message instead of passing on an empty run.
TEST(LayoutJsonTest, DumpThenCompileGivesTheSameFileForEveryPublishedLayout) {
    if (!layout_fixtures::hasPublishedLayouts()) {
        GTEST_SKIP() << layout_fixtures::publishedLayoutsMissing();
    }
    expectDumpThenCompileGivesTheSameFile(layout_fixtures::folder(), layout_fixtures::publishedFiles());
}

// There is no skip here: the project's own fixtures have to be present, and an unreadable one
// fails the check for empty bytes.
TEST(LayoutJsonTest, DumpThenCompileGivesTheSameFileForEveryOwnFixture) {
    expectDumpThenCompileGivesTheSameFile(layout_fixtures::ownFolder(), layout_fixtures::ownFiles());
}

// The source leaves out the sequence id, chained id, callback target, position type and the second
// keyframe's easing, so the values checked for these come from LayoutJson. The size checks on the
// way guard the indexing that follows.
TEST(LayoutJsonTest, AMinimalSourceTakesTheDefaults) {
    const auto document = LayoutJson::fromText(R"({
        "sequences": [{"name": "Go", "duration": 2, "callbacks": [{"time": 1, "selector": "onDone"}]}],
        "autoPlaySequenceId": 0,
        "root": {"class": "CCNode", "properties": [{"name": "position", "type": "Position", "value": [10, 20]}],
                 "animations": [{"sequenceId": 0, "properties": [{"name": "position", "type": "Position",
                     "keyframes": [{"time": 0, "easing": "easeIn", "value": [0, 0]}, {"time": 2, "value": [5, 5]}]}]}]}
    })",
                                               "minimal");
    ASSERT_TRUE(document.has_value());
    ASSERT_EQ(document->sequences.size(), 1u);
    // The sequence names no id and gets 0, the number that autoPlaySequenceId and the root's
    // animation refer to.
    EXPECT_EQ(document->sequences[0].id, 0u);
    EXPECT_EQ(document->sequences[0].chainedId, -1);
    EXPECT_EQ(document->sequences[0].callbacks[0].target, 1u);
    const engine::LayoutProperty& position = document->root.properties[0];
    EXPECT_EQ(position.value.floats[0], 10.f);
    EXPECT_EQ(position.value.integers[0], 0); // position type omitted: plain points
    const auto& keyframes = document->root.sequences[0].properties[0].keyframes;
    // The name "easeIn" becomes 2. The option on the next line is also 2, but that is the rate,
    // filled in because the keyframe gives none.
    EXPECT_EQ(keyframes[0].easing, 2u);
    EXPECT_EQ(keyframes[0].easingOption, 2.f); // the designer's default rate
    EXPECT_EQ(keyframes[1].easing, 1u);        // linear by default
    EXPECT_TRUE(LayoutEncoder::encode(*document, "minimal").has_value());
}

// Each row has to give no document and also log the expected fragment. For faults inside the tree,
// several fragments include the path, such as "root.properties[0].value", so a change to how paths
// are built shows up here.
TEST(LayoutJsonTest, MalformedSourcesAreRefusedWithTheirPlace) {
    struct Row {
        const char* name;
        const char* source;
        const char* logged;
    };
    const std::vector<Row> rows = {
        {"not JSON", "{", "not valid JSON"},
        {"not an object", "[1]", "must be a JSON object"},
        {"no root", "{}", "missing root node"},
        {"node without class", R"({"root": {}})", "a node needs a class"},
        {"unknown type", R"({"root": {"class": "CCNode", "properties": [{"name": "x", "type": "Vector"}]}})",
         "root.properties[0].type: unknown property type"},
        {"text where a number goes",
         R"({"root": {"class": "CCNode", "properties": [{"name": "x", "type": "Float", "value": "big"}]}})",
         "root.properties[0].value: expected a number"},
        {"byte out of range",
         R"({"root": {"class": "CCNode", "properties": [{"name": "o", "type": "Byte", "value": 300}]}})",
         "expected a byte"},
        {"too many items",
         R"({"root": {"class": "CCNode", "properties": [{"name": "p", "type": "Point", "value": [1, 2, 3]}]}})",
         "too many items"},
        {"keyframes on a size",
         R"({"root": {"class": "CCNode", "animations": [{"sequenceId": 0, "properties": [{"name": "s", "type": "Size"}]}]}})",
         "cannot have keyframes"},
        {"unknown easing",
         R"({"root": {"class": "CCNode", "animations": [{"properties": [{"name": "rotation", "type": "Degrees",
             "keyframes": [{"easing": "wobble"}]}]}]}})",
         "unknown easing \"wobble\""},
        {"children not a list", R"({"root": {"class": "CCNode", "children": 3}})",
         "root.children: expected an array"},
        {"deep JSON", nullptr, "not valid JSON"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The row without a source gets 100000 opening brackets, made here instead of written out.
        // They are never closed, so the text is invalid whatever its depth; the length checks that
        // such deep nesting still ends in an ordinary refusal.
        const std::string source = row.source != nullptr ? row.source : std::string(100000, '[');
        // Made anew for each row, so a line logged by an earlier row cannot satisfy a later one.
        testing_support::LogCapture capture;
        EXPECT_FALSE(LayoutJson::fromText(source, row.name).has_value());
        // On a failure the first captured line is shown. The count is checked first because
        // indexing an empty capture would be out of range.
        EXPECT_TRUE(capture.contains(row.logged)) << (capture.count() ? capture.lines()[0].text : "no log");
    }
}

// Builds well-formed JSON that is one node too deep, so that the depth limit is the sole reason
// for refusal and not a missing bracket.
TEST(LayoutJsonTest, NodesNestedBeyondTheReadersLimitAreRefused) {
    std::string source = R"({"root": )";
    // Opens one node more than the limit. With a limit of 3 this opens 4 nodes; the single "]}"
    // after the loop closes the innermost and the second loop the other 3. The last brace closes
    // the outer object.
    for (int i = 0; i < engine::LayoutDecoder::kMaximumDepth + 1; ++i) {
        source += R"({"class": "CCNode", "children": [)";
    }
    source += "]}";
    for (int i = 0; i < engine::LayoutDecoder::kMaximumDepth; ++i) {
        source += "]}";
    }
    source += "}";
    testing_support::LogCapture capture;
    EXPECT_FALSE(LayoutJson::fromText(source, "deep").has_value());
    EXPECT_TRUE(capture.contains("nested too deeply"));
}

// Compares by content and not by bytes, so the compiler may lay out its file differently from the
// published one as long as it says the same.
TEST(CcbCompilerTest, EverySourceCompilesToTheContentOfItsPublishedFile) {
    if (!layout_fixtures::hasPublishedLayouts()) {
        GTEST_SKIP() << layout_fixtures::publishedLayoutsMissing();
    }
    struct Row {
        const char* source;
        bool flattenPaths; // the example project publishes with flattened paths
    };
    const std::vector<Row> rows = {
        {"TestScrollViewsContentA.ccb", true},
        {"TestAnimationsSub.ccb", true},
        {"TestHeader.ccb", true},
        {"TestAnimations.ccb", true},
        {"TestScrollViews.ccb", true},
        {"TestParticleSystems.ccb", true},
        {"TestButtons.ccb", true},
        {"TestMenus.ccb", true},
        {"jstests/ccb/ccb/TestTimelineCallback.ccb", false},
        {"jstests/ccb/ccb/TestHeader.ccb", false},
        {"js-controlled/About.ccb", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.source);
        const auto compiled =
            CcbCompiler::compile(layout_fixtures::readFixture(row.source), row.source, {row.flattenPaths});
        ASSERT_TRUE(compiled.has_value());
        // The published file has the source's name with an "i" added: "TestMenus.ccb" is compared
        // with "TestMenus.ccbi".
        const std::string published = std::string(row.source) + "i";
        const auto expected = LayoutDecoder::decode(layout_fixtures::readFixture(published), published);
        ASSERT_TRUE(expected.has_value());
        EXPECT_TRUE(compiled->hasSameContent(*expected));
        const auto bytes = LayoutEncoder::encode(*compiled, row.source);
        ASSERT_TRUE(bytes.has_value());
        // The compiled document is also encoded and decoded again, which catches content that
        // matches in memory but is lost or changed on its way through the file format.
        const auto reread = LayoutDecoder::decode(*bytes, row.source);
        ASSERT_TRUE(reread.has_value());
        EXPECT_TRUE(reread->hasSameContent(*expected));
    }
}

std::vector<unsigned char> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

// The body lands directly in the top dictionary, so it must consist of whole key and value pairs.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + body + "</dict></plist>";
}

// Compiles one node that has a custom class, two custom properties and a visibility animation.
// Both source keyframes hold true, yet the result alternates: a hidden keyframe is put in at time
// 0, the one at 1 shows the node and the one at 2 hides it again. The values thus come from the
// keyframes' order and not from what the source stores in them.
TEST(CcbCompilerTest, AppliesTheVisibleRuleAndCustomPropertiesOfCustomClasses) {
    const std::string node = "<key>nodeGraph</key><dict><key>baseClass</key><string>CCLayer</string>"
                             "<key>customClass</key><string>MyLayer</string>"
                             "<key>customProperties</key><array>"
                             "<dict><key>name</key><string>count</string><key>type</key><integer>0</"
                             "integer><key>value</key><string>7</string></dict>"
                             "<dict><key>name</key><string>on</string><key>type</key><integer>2</"
                             "integer><key>value</key><string>YES</string></dict>"
                             "</array>"
                             "<key>animatedProperties</key><dict><key>0</key><dict><key>visible</key><dict>"
                             "<key>name</key><string>visible</string><key>type</key><integer>1</"
                             "integer><key>keyframes</key><array>"
                             "<dict><key>time</key><real>1</real><key>value</key><true/><key>easing</"
                             "key><dict><key>type</key><integer>1</integer></dict></dict>"
                             "<dict><key>time</key><real>2</real><key>value</key><true/></dict>"
                             "</array></dict></dict></dict></dict>";
    const auto document = CcbCompiler::compile(
        bytesOf(plist("<key>fileVersion</key><integer>4</integer>" + node)), "visible", {});
    ASSERT_TRUE(document.has_value());
    // The custom class takes the place of the base class "CCLayer" in the compiled node.
    EXPECT_EQ(document->root.className, "MyLayer");
    ASSERT_EQ(document->root.extraProperties.size(), 2u);
    // The source stores both values as text: "7" becomes the integer 7, while "YES" under type 2
    // becomes a Check holding 1.
    EXPECT_EQ(document->root.extraProperties[0].value.integers[0], 7);
    EXPECT_EQ(document->root.extraProperties[1].type, engine::LayoutPropertyType::Check);
    EXPECT_EQ(document->root.extraProperties[1].value.integers[0], 1);
    const auto& keyframes = document->root.sequences.at(0).properties.at(0).keyframes;
    // Has to stop the test on a mismatch, because the loop below indexes the three expected pairs
    // by the number of keyframes found.
    ASSERT_EQ(keyframes.size(), 3u);
    const std::vector<std::pair<float, std::int64_t>> expected = {{0.f, 0}, {1.f, 1}, {2.f, 0}};
    for (std::size_t i = 0; i < keyframes.size(); ++i) {
        EXPECT_EQ(keyframes[i].time, expected[i].first);
        EXPECT_EQ(keyframes[i].value.integers[0], expected[i].second);
        // The first source keyframe carries easing type 1, but visibility keyframes come out with
        // 0 whether they had an easing, had none or were put in.
        EXPECT_EQ(keyframes[i].easing, 0u);
    }
}

// Works like the table of malformed JSON sources: no document, and a log line that names the
// cause. The sources are strings and not plain pointers because plist() builds them at run time.
TEST(CcbCompilerTest, BrokenOrUnsupportedSourcesAreRefusedWithALogLine) {
    struct Row {
        const char* name;
        std::string source;
        const char* logged;
    };
    // A complete, valid graph, so the legacy row can fail for its version number alone.
    const std::string node = "<key>nodeGraph</key><dict><key>baseClass</key><string>CCNode</string></dict>";
    const std::vector<Row> rows = {
        {"not XML", "<plist", "not a readable source document"},
        {"legacy version", plist("<key>fileVersion</key><integer>2</integer>" + node),
         "unsupported source version 2"},
        {"no node graph", plist("<key>fileVersion</key><integer>4</integer>"), "no node graph"},
        {"unknown property type",
         plist("<key>fileVersion</key><integer>4</integer><key>nodeGraph</key><dict><key>baseClass</key>"
               "<string>CCNode</string><key>properties</key><array><dict><key>name</key><string>x</string>"
               "<key>type</key><string>Vector</string></dict></array></dict>"),
         "unknown property type \"Vector\""},
        {"node without class",
         plist("<key>fileVersion</key><integer>4</integer><key>nodeGraph</key><dict></dict>"),
         "a node has no class"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        testing_support::LogCapture capture;
        EXPECT_FALSE(CcbCompiler::compile(bytesOf(row.source), row.name, {}).has_value());
        EXPECT_TRUE(capture.contains(row.logged)) << (capture.count() ? capture.lines()[0].text : "no log");
    }
}

} // namespace

namespace {

// Checks whole reports, line by line. Warnings alone do not stop a layout from loading, whereas an
// error ends the report with "failed to load" in place of the node count. A picture used in
// several places is listed once and counted once in the summary.
TEST(LayoutCheckTest, ReportsEachProblemOnceUnderTheFilesNameThenTheNodeCountAndTimelines) {
    engine::Director::getInstance().resetForTests();
    const std::string broken = testing_support::uniqueTempPath("broken-layout.ccbi");
    // Five bytes are written, at offsets 0 to 4, so the next read falls at offset 5, the position
    // the expected error names. The temporary stream closes with the statement, so the file is
    // complete before the check opens it.
    std::ofstream(broken, std::ios::binary) << "ibcc\x0c";
    struct Row {
        const char* name;
        std::string file;
        std::string root;
        bool isLoaded;
        std::vector<std::string> lines; // each after "<file>: "
    };
    const std::string folder = layout_fixtures::ownFolder();
    // Two rows use the same callbacks file and differ in the root alone. With the callbacks folder
    // as root the embedded layout is found and the file loads; with an empty root it is not, and
    // the load fails. The summary also changes its wording with the number: "1 picture missing"
    // but "2 pictures missing".
    const std::vector<Row> rows = {
        {"title bar",
         folder + "title-bar.ccbi",
         "",
         true,
         {"warning: unknown node class \"TitleBar\" loads as a plain layer",
          "warning: missing picture \"back-up.png\"", "warning: missing picture \"back-down.png\"",
          "warning: 2 pictures missing", "5 nodes, timelines: \"Default Timeline\""}},
        {"the same picture in several places is one missing picture",
         folder + "stage.ccbi",
         "",
         true,
         {"warning: unknown node class \"TitleBar\" loads as a plain layer",
          "warning: bitmap font \"digits.fnt\" not loaded; the label stays empty",
          "warning: missing picture \"back-up.png\"", "warning: missing picture \"back-down.png\"",
          "warning: missing picture \"dino.png\"", "warning: missing picture \"ground.png\"",
          "warning: missing picture \"spark.png\"", "warning: 5 pictures missing",
          "16 nodes, timelines: none"}},
        {"embedding file with a resource root",
         folder + "callbacks/scenes/callbacks.ccbi",
         folder + "callbacks",
         true,
         {"warning: unknown node class \"CallbackLayer\" loads as a plain layer",
          "warning: sound \"sounds/chirp-0.wav\" not found; its keyframe stays silent",
          "warning: sound \"sounds/chirp-1.wav\" not found; its keyframe stays silent",
          "warning: missing picture \"pictures/star.png\"", "warning: 1 picture missing",
          "5 nodes, timelines: \"Default Timeline\""}},
        {"embedded layout outside the default root",
         folder + "callbacks/scenes/callbacks.ccbi",
         "",
         false,
         {"warning: unknown node class \"CallbackLayer\" loads as a plain layer",
          "error: embedded layout \"scenes/badge.ccb\" missing or empty",
          "warning: missing picture \"pictures/star.png\"", "warning: 1 picture missing", "failed to load"}},
        {"broken file",
         broken,
         "",
         false,
         {"error: corrupt layout file: unexpected end of file at byte 5", "failed to load"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const layoutc::LayoutCheck::Result result = layoutc::LayoutCheck::run(row.file, row.root);
        EXPECT_EQ(result.isLoaded, row.isLoaded);
        // The report is rebuilt in full with the file name before each line, so an extra, repeated
        // or reordered line fails the comparison as surely as a missing one.
        std::string expected;
        for (const std::string& line : row.lines) {
            expected += row.file + ": " + line + "\n";
        }
        EXPECT_EQ(result.report, expected);
    }
    // The director and the file look-up are shared by the whole process, so both are reset here to
    // keep the last row's state from reaching later tests.
    engine::FileUtils::getInstance().resetForTests();
    engine::Director::getInstance().resetForTests();
}

// Keeps the documentation honest: the first JSON block of the README is cut out and compiled as it
// stands, so editing that example can break this test.
TEST(LayoutJsonTest, TheReadmeExampleCompilesAndLoads) {
    const std::vector<unsigned char> readme =
        layout_fixtures::readBytes(std::string(DINO_SOURCE_DIR) + "/tools/layoutc/README.md");
    const std::string text(readme.begin(), readme.end());
    const std::size_t start = text.find("```json\n");
    ASSERT_NE(start, std::string::npos);
    // The opening fence "```json" and its line break are 8 characters. Searching from there skips
    // the opening fence itself, which would otherwise match at once, and the same 8 is taken off
    // the length below.
    const std::size_t end = text.find("```", start + 8);
    ASSERT_NE(end, std::string::npos);
    const auto document = LayoutJson::fromText(text.substr(start + 8, end - start - 8), "README");
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(document->countNodes(), 2u);
    // The member name passes through as plain text, with its "@", brackets and argument unchanged.
    EXPECT_EQ(document->root.children[0].memberName, "@onClick(play)");
    const auto& keyframes = document->root.children[0].sequences.at(0).properties.at(0).keyframes;
    EXPECT_EQ(keyframes[0].easing, 3u);
    EXPECT_TRUE(LayoutEncoder::encode(*document, "README").has_value());
}

} // namespace

namespace {

// The two rows with just one axis set are the ones that matter: if the axes were swapped,
// "neither" and "both" would still pass. The values are checked in the compiled document and again
// after encoding and decoding.
TEST(CcbCompilerTest, EachFlipAxisCompilesToItsOwnValue) {
    struct Row {
        const char* name;
        const char* flip;
        std::int64_t flipX;
        std::int64_t flipY;
    };
    const std::vector<Row> rows = {
        {"neither", "<false/><false/>", 0, 0},
        {"across only", "<true/><false/>", 1, 0},
        {"upside down only", "<false/><true/>", 0, 1},
        {"both", "<true/><true/>", 1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The two booleans are spliced into the value array in order, the first for x and the
        // second for y, so "<true/><false/>" must give 1 and 0.
        const std::string source = plist(
            "<key>fileVersion</key><integer>4</integer><key>nodeGraph</key><dict><key>baseClass</key>"
            "<string>CCSprite</string><key>properties</key><array><dict><key>name</key><string>flip</string>"
            "<key>type</key><string>Flip</string><key>value</key><array>" +
            std::string(row.flip) + "</array></dict></array></dict>");
        const auto document = CcbCompiler::compile(bytesOf(source), row.name, {});
        ASSERT_TRUE(document.has_value());
        ASSERT_EQ(document->root.properties.size(), 1u);
        const engine::LayoutProperty& flip = document->root.properties[0];
        EXPECT_EQ(flip.type, engine::LayoutPropertyType::Flip);
        EXPECT_EQ(flip.value.integers[0], row.flipX);
        EXPECT_EQ(flip.value.integers[1], row.flipY);
        const auto bytes = LayoutEncoder::encode(*document, row.name);
        ASSERT_TRUE(bytes.has_value());
        const auto reread = LayoutDecoder::decode(*bytes, row.name);
        ASSERT_TRUE(reread.has_value());
        EXPECT_EQ(reread->root.properties[0].value.integers[0], row.flipX);
        EXPECT_EQ(reread->root.properties[0].value.integers[1], row.flipY);
    }
}

} // namespace

namespace {

// Pins the exact text of a dump, then shows that the dump can serve as a source again. The input
// is deliberately compact and gives memberType before memberName, so the layout and key order of
// the output come from the writer and not from the input.
TEST(LayoutJsonTest, TheDumpGivesEachNodesHeadThenItsPropertiesThenItsChildrenWithShortArraysOnOneLine) {
    const auto source = LayoutJson::fromText(
        R"({"sequences":[{"name":"Go","duration":1,"callbacks":[{"time":0.5,"selector":"onGo"}]}], "autoPlaySequenceId": 0, "root": {"class":"CCNode","memberType":2,"memberName":"hero","properties":[{"name":"position","type":"Position","value":[10,20.5]}],"animations":[{"sequenceId":0,"properties":[{"name":"rotation","type":"Degrees","keyframes":[{"time":0,"value":0},{"time":1,"easing":"easeIn","value":90}]}]}],"children":[{"class":"CCSprite","properties":[{"name":"color","type":"Color3","value":[1,2,3]}]}]}})",
        "hero");
    ASSERT_TRUE(source.has_value());
    // The document is encoded and decoded before it is dumped, so the expected text describes what
    // a file holds and not just what the source said.
    const auto bytes = LayoutEncoder::encode(*source, "hero");
    ASSERT_TRUE(bytes.has_value());
    const auto document = LayoutDecoder::decode(*bytes, "hero");
    ASSERT_TRUE(document.has_value());
    // Values the source left out appear filled in: the version, the callback's target 1, the third
    // position number 0 and the easeIn option 2. The linear keyframe shows no option, and the
    // child without a member name or animations has no such keys. In the string list "Go" and
    // "onGo" come last, after the names from the node tree, although the sequences stand first in
    // the dump.
    const std::string expected = R"({
  "version": 5,
  "jsControlled": false,
  "autoPlaySequenceId": 0,
  "sequences": [
    {
      "name": "Go",
      "id": 0,
      "duration": 1,
      "chainedId": -1,
      "callbacks": [
        {"time": 0.5, "selector": "onGo", "target": 1}
      ],
      "sounds": []
    }
  ],
  "root": {
    "class": "CCNode",
    "memberName": "hero",
    "memberType": 2,
    "properties": [
      {"name": "position", "type": "Position", "value": [10, 20.5, 0]}
    ],
    "animations": [
      {
        "sequenceId": 0,
        "properties": [
          {
            "name": "rotation",
            "type": "Degrees",
            "keyframes": [
              {"time": 0, "easing": "linear", "value": 0},
              {"time": 1, "easing": "easeIn", "option": 2, "value": 90}
            ]
          }
        ]
      }
    ],
    "children": [
      {
        "class": "CCSprite",
        "properties": [
          {"name": "color", "type": "Color3", "value": [1, 2, 3]}
        ]
      }
    ]
  },
  "strings": ["", "CCNode", "hero", "position", "rotation", "CCSprite", "color", "Go", "onGo"]
}
)";
    // The comparison covers the whole text, including indentation and the line break after the
    // last brace.
    EXPECT_EQ(LayoutJson::toText(LayoutJson::toJson(*document)), expected);
    const auto reread = LayoutJson::fromText(expected, "hero dump");
    ASSERT_TRUE(reread.has_value());
    // Both sides are optionals, and the one on the right was checked to hold bytes, so a failed
    // encode on the left counts as a difference too.
    EXPECT_EQ(LayoutEncoder::encode(*reread, "hero dump"), bytes);
}

} // namespace
