/*
 * Writes small XML string tables into a temporary resource root and checks what
 * GavoLocalizedString makes of them: which file wins, how values are unescaped, which elements
 * become entries and how broken input is refused. The fixture points the FileUtils singleton at
 * the test's own directory before a table is loaded, and table names are relative to that
 * directory. A file has to be written before the createFromXml or loadXml call that reads it.
 * TearDown resets the two pieces of global state the tests change, the resource root and the
 * current language code.
 */
#include "framework/GavoLocalizedString.h"

#include "engine/platform/FileUtils.h"
#include "framework/GavoLanguageCode.h"
#include "support/LogCapture.h"
#include "support/TempPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// The name of the language file is derived from this one: with "ja" it becomes
// "strings/strings-ja.xml", in the same directory.
constexpr const char* kCommonFile = "strings/strings.xml";

// A resource root of its own for each test, holding the tables it writes.
class GavoLocalizedStringTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string testName = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The slash at the end is needed because file names are appended to m_root as plain text.
        m_root = testing_support::uniqueTempPath("strings-" + testName + "/");
        std::filesystem::create_directories(m_root);
        // The singleton outlives a test, so it is reset before the new root is set; the other
        // order could drop the root again.
        engine::FileUtils::getInstance().resetForTests();
        engine::FileUtils::getInstance().setResourceRoot(m_root);
    }
    void TearDown() override {
        engine::FileUtils::getInstance().resetForTests();
        // The language code is static. Left at "ko", it would pick the language file for a later
        // load that names no language.
        GavoLanguageCode::setCurrentLanguageCode("");
    }

    // Creates the parent directory first, since a name may contain one, and replaces a file of the
    // same name. Binary mode keeps "\r\n" as given on every platform. The stream is a temporary,
    // so the file is closed and complete when the statement ends.
    void write(const std::string& name, const std::string& text) const {
        const std::filesystem::path path = m_root + name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // A table file of the given string elements.
    void writeTable(const std::string& name, const std::string& elements) const {
        // The elements are pasted in unescaped, so a caller can pass entity references, CDATA or
        // inner elements and has to keep the XML well-formed itself.
        write(name,
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<resources>\n" + elements + "</resources>\n");
    }

    // getString gives null for an unknown key, and a std::string must not be built from null. The
    // marker also keeps an absent key apart from an entry whose value is empty.
    static std::string textOf(const GavoLocalizedString& table, const std::string& key) {
        const char* text = table.getString(key);
        return text == nullptr ? "<absent>" : text;
    }

    std::string m_root;
    // Captures for the whole life of the test. A loop that checks messages row by row has to clear
    // it between rows.
    testing_support::LogCapture m_log;
};

TEST_F(GavoLocalizedStringTest, TheLanguageFileOverridesTheCommonOne) {
    writeTable(kCommonFile, R"(<string name="title">Dino Songs</string>
<string name="ok">OK</string>
<string name="cancel">Cancel</string>)");
    writeTable("strings/strings-ja.xml", R"(<string name="title">恐竜のうた</string>
<string name="cancel">キャンセル</string>)");

    const auto table = GavoLocalizedString::createFromXml(kCommonFile, "ja");

    // Two files with five elements give three entries, because "title" and "cancel" are replaced
    // under their keys, not added. "ok" has no Japanese text and falls back to the common one.
    EXPECT_EQ(table->getCount(), 3u);
    EXPECT_EQ(textOf(*table, "title"), "恐竜のうた");
    EXPECT_EQ(textOf(*table, "cancel"), "キャンセル");
    EXPECT_EQ(textOf(*table, "ok"), "OK");
    EXPECT_EQ(table->getString("missing"), nullptr);
}

TEST_F(GavoLocalizedStringTest, WithoutALanguageTheCurrentLanguageCodeIsRead) {
    writeTable(kCommonFile, R"(<string name="hello">Hello</string>)");
    writeTable("strings/strings-ko.xml", R"(<string name="hello">안녕</string>)");
    // A decoy: "Hallo" would show up if the language were chosen by anything but the current code.
    writeTable("strings/strings-de.xml", R"(<string name="hello">Hallo</string>)");
    GavoLanguageCode::setCurrentLanguageCode("ko");

    // With the language argument left out, the code set above decides, so it has to be set before
    // the load.
    const auto table = GavoLocalizedString::createFromXml(kCommonFile);

    EXPECT_EQ(textOf(*table, "hello"), "안녕");
}

TEST_F(GavoLocalizedStringTest, ASecondLanguageOverwritesOnlyTheKeysItHas) {
    writeTable(kCommonFile, R"(<string name="a">common a</string>)");
    writeTable("strings/strings-fr.xml", R"(<string name="a">fr a</string><string name="b">fr b</string>
<string name="c">fr c</string>)");
    writeTable("strings/strings-de.xml", R"(<string name="b">de b</string>)");
    writeTable("other.xml", R"(<string name="c">other c</string>)");
    const auto table = GavoLocalizedString::createFromXml(kCommonFile, "fr");

    // A second load reads its common file again, then the new language's file.
    EXPECT_TRUE(table->loadXml(kCommonFile, "de"));

    // "a" was "fr a" after the first load. The German file has no "a", but reading the common file
    // again put "common a" back. "c" is in neither file of the second load and keeps its French
    // text, so loading merges into the table and does not empty it first.
    EXPECT_EQ(textOf(*table, "a"), "common a");
    EXPECT_EQ(textOf(*table, "b"), "de b");
    EXPECT_EQ(textOf(*table, "c"), "fr c");

    // An empty language means no language file. "c" is overwritten in place, so the count stays at
    // 3.
    EXPECT_TRUE(table->loadXml("other.xml", ""));
    EXPECT_EQ(textOf(*table, "c"), "other c");
    EXPECT_EQ(table->getCount(), 3u);
}

// Escapes are resolved on the finished value, after the parser has replaced references and joined
// the pieces. The row with &#110; shows it: the reference yields the letter n, which forms a line
// break together with the backslash in front of it.
TEST_F(GavoLocalizedStringTest, ValuesAreUnescapedAndJoinedButNotTrimmed) {
    struct Row {
        const char* name;
        const char* element; // the content of <string name="k">
        const char* expected;
    };
    // The elements are raw strings, so a backslash there is one real character, while the expected
    // texts use C++ escapes. A doubled backslash is no escape of its own: in backslash, backslash,
    // n the first one stays and the second makes a line break with the n. The "\r\n" of another
    // row becomes "\n" because an XML parser normalises line ends.
    const Row rows[] = {
        {"line break", R"(Line1\nLine2)", "Line1\nLine2"},
        {"tab and apostrophe", R"(a\tb\'c)", "a\tb'c"},
        {"escaped backslash before n", R"(\\n)", "\\\n"},
        {"other escapes stay", R"(\x\"\\)", R"(\x\"\\)"},
        {"backslash at the end stays", R"(end\)", "end\\"},
        {"blanks and real line ends kept", "  two\r\nlines  ", "  two\nlines  "},
        {"predefined entities and character references", "Tom &amp; Jerry &lt;3 &#xE9;t&#233;",
         "Tom & Jerry <3 été"},
        {"the text of inner elements belongs to the value", "Hello <b>bold</b> world", "Hello bold world"},
        {"text split around references is one value", "Tap &quot;Play&quot; now", "Tap \"Play\" now"},
        {"an escape split by a reference", R"(x\&#110;y)", "x\ny"},
        {"empty element", "", ""},
        {"CDATA", "<![CDATA[<b>&]]>", "<b>&"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        writeTable(kCommonFile, std::string("<string name=\"k\">") + row.element + "</string>");
        // The file is overwritten and a new table made for each row, so no value of "k" can
        // survive from the row before.
        const auto table = GavoLocalizedString::createFromXml(kCommonFile, "");
        EXPECT_EQ(textOf(*table, "k"), row.expected);
    }
}

TEST_F(GavoLocalizedStringTest, OnlyNamedStringElementsMakeEntries) {
    writeTable(kCommonFile, R"(<string name="a" extra="x">first</string>
<text name="b">not a string element</text>
<string>no name</string>
<group><string name="nested">inside a group</string></group>
<string name="a">second</string>
<string name="">empty key</string>
<string name="outer">before<string name="inner">in</string>after</string>)");

    const auto table = GavoLocalizedString::createFromXml(kCommonFile, "");

    // A key that occurs twice keeps the later text and counts once.
    EXPECT_EQ(textOf(*table, "a"), "second");
    EXPECT_EQ(textOf(*table, "b"), "<absent>");
    EXPECT_EQ(textOf(*table, "nested"), "inside a group");
    // An empty name is a valid key. Only an element without the name attribute is skipped, and
    // that is logged.
    EXPECT_EQ(textOf(*table, ""), "empty key");
    // A string element inside another one ends the outer value: "outer" keeps "before", "inner"
    // gets "in", and "after" goes to neither. An element such as <b>, by contrast, adds its text
    // to the value around it.
    EXPECT_EQ(textOf(*table, "outer"), "before");
    EXPECT_EQ(textOf(*table, "inner"), "in");
    // The five are "a", "nested", the empty key, "outer" and "inner".
    EXPECT_EQ(table->getCount(), 5u);
    EXPECT_TRUE(m_log.contains("has no name"));
}

TEST_F(GavoLocalizedStringTest, ABrokenTableIsLoggedAndChangesNothing) {
    // Each entity repeats the one before it ten times: a has 10 characters, b 100, c 1,000 and d
    // 10,000. The expected message shows that the declarations are the reason for refusing the
    // table, not the size of the result.
    const std::string laughs = R"(<?xml version="1.0"?>
<!DOCTYPE r [
 <!ENTITY a "aaaaaaaaaa">
 <!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">
 <!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;">
 <!ENTITY d "&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;">
]>
<r><string name="title">&d;</string></r>)";
    // The 200 groups are left open, so the text is not well-formed either. The message about
    // nesting is expected, which means that depth is checked while elements open and not after the
    // whole file has been parsed.
    std::string deep = "<r><string name=\"title\">deep</string>";
    for (int level = 0; level < 200; ++level) {
        deep += "<g>";
    }
    struct Row {
        const char* name;
        bool exists;
        std::string text;
        const char* logged;
    };
    // Several rows hold a complete "title" before the fault. A loader that stored entries while
    // reading would replace "Dino Songs" with "Broken" or "deep", so new entries may reach the
    // table only once the whole file has been accepted.
    const Row rows[] = {
        {"missing", false, "", "no such string table"},
        {"zero bytes", true, "", "empty or unreadable"},
        {"only a blank", true, " ", "not a well-formed string table"},
        {"not XML", true, "title=Broken", "not a well-formed string table"},
        {"truncated", true, R"(<r><string name="title">Broken</string><string name="ok">O)",
         "not a well-formed string table"},
        {"an element left open", true, R"(<r><string name="title">Broken</string>)",
         "not a well-formed string table"},
        {"nested entities", true, laughs, "entities are not allowed"},
        {"an external entity", true, R"(<!DOCTYPE r [<!ENTITY e SYSTEM "file:///etc/hostname">]>
<r><string name="title">&e;</string></r>)",
         "entities are not allowed"},
        {"an undeclared entity", true, R"(<r><string name="title">&nbsp;</string></r>)",
         "not a well-formed string table"},
        {"an undeclared entity under an external subset", true, R"(<!DOCTYPE r SYSTEM "r.dtd">
<r><string name="title">&nbsp;</string></r>)",
         "undeclared entity"},
        {"huge nesting", true, deep, "nests elements deeper than"},
    };
    writeTable("good.xml", R"(<string name="title">Dino Songs</string><string name="ok">OK</string>)");
    // One table serves all rows, so a change made by any failed load would also show in the rows
    // after it.
    const auto table = GavoLocalizedString::createFromXml("good.xml", "");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Removing a file that does not exist is no error, so this also works for the first row.
        std::filesystem::remove(m_root + kCommonFile);
        if (row.exists) {
            write(kCommonFile, row.text);
        }
        // Several rows expect the same message; without this, one logged for an earlier row would
        // satisfy a later one.
        m_log.clear();

        EXPECT_FALSE(table->loadXml(kCommonFile, ""));

        EXPECT_TRUE(m_log.contains(row.logged, "GavoLocalizedString"));
        EXPECT_TRUE(m_log.contains(kCommonFile, "GavoLocalizedString"));
        EXPECT_EQ(table->getCount(), 2u);
        EXPECT_EQ(textOf(*table, "title"), "Dino Songs");
        EXPECT_EQ(textOf(*table, "ok"), "OK");
    }
}

TEST_F(GavoLocalizedStringTest, AMissingFileOfEitherKindLeavesTheOtherInPlace) {
    writeTable(kCommonFile, R"(<string name="title">Dino Songs</string>)");
    // There is no "hu" file. The common entries are kept all the same.
    const auto table = GavoLocalizedString::createFromXml(kCommonFile, "hu");
    EXPECT_EQ(textOf(*table, "title"), "Dino Songs");

    std::filesystem::remove(m_root + kCommonFile);
    writeTable("strings/strings-it.xml", R"(<string name="title">Canzoni</string>)");
    // False reports the missing common file, yet the Italian file is still read and merged. A
    // false result therefore does not mean that the table is unchanged.
    EXPECT_FALSE(table->loadXml(kCommonFile, "it"));
    EXPECT_EQ(textOf(*table, "title"), "Canzoni");
}

TEST_F(GavoLocalizedStringTest, ALanguageThatIsNoCodeReadsNoFileOutsideTheTables) {
    writeTable(kCommonFile, R"(<string name="title">Dino Songs</string>)");
    // What "strings/strings-x/../../secret.xml" would reach.
    std::filesystem::create_directories(m_root + "strings/strings-x");
    writeTable("secret.xml", R"(<string name="title">secret</string>)");

    const auto table = GavoLocalizedString::createFromXml(kCommonFile, "x/../../secret");

    // The refused language costs only the language file; the common table is loaded as usual.
    EXPECT_EQ(textOf(*table, "title"), "Dino Songs");
    EXPECT_TRUE(m_log.contains("is no language code"));
}

TEST_F(GavoLocalizedStringTest, TheSharedTableIsOneAndSeparateFromMadeTables) {
    writeTable(kCommonFile, R"(<string name="shared-only">yes</string>)");
    GavoLocalizedString* shared = GavoLocalizedString::sharedInstance();
    EXPECT_EQ(shared, GavoLocalizedString::sharedInstance());

    // TearDown does not empty the shared table, so this entry outlives the test. Its key is one
    // that no other test here uses.
    EXPECT_TRUE(shared->loadXml(kCommonFile, ""));
    // A load that finds no file still gives a table, an empty one, and not null.
    const auto made = GavoLocalizedString::createFromXml("none.xml", "");

    EXPECT_EQ(textOf(*shared, "shared-only"), "yes");
    EXPECT_EQ(made->getCount(), 0u);
}

TEST_F(GavoLocalizedStringTest, TheLanguageFileNameTakesTheCodeBeforeTheLastDot) {
    struct Row {
        const char* file;
        const char* language;
        const char* expected;
    };
    // The code goes before the last dot, so the dots in "a.b/" and ".v2" are left alone, and a
    // name that starts with its dot gets the code in front. Without a dot or without a language
    // the result is empty, which stands for no language file.
    const Row rows[] = {
        {"strings/strings.xml", "ko", "strings/strings-ko.xml"},
        {"a.b/strings.v2.xml", "pt", "a.b/strings.v2-pt.xml"},
        {"strings/.xml", "ja", "strings/-ja.xml"},
        {"strings/strings", "ko", ""},
        {"", "ko", ""},
        {"strings/strings.xml", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.file) + " + " + row.language);
        EXPECT_EQ(GavoLocalizedString::languageFileName(row.file, row.language), row.expected);
    }
}

} // namespace
