/*
 * Checks the string helpers for trimming, case, comparison, replacing, splitting, repeating,
 * parsing and formatting. The helpers are free functions that share no state here, so the tests
 * can run in any order. Most of them walk a table of inputs and expected results, with the row's
 * name traced on failure.
 */
#include "framework/strutil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(strutilTest, TrimRemovesEveryKindOfWhiteSpaceAtTheChosenEnds) {
    struct Row {
        const char* name;
        std::string input;
        std::string left;
        std::string right;
        std::string both;
    };
    // The bytes C2 A0 are a no-break space in UTF-8. They must survive, since trimming single
    // bytes of a longer character would corrupt the text.
    const Row rows[] = {
        {"blanks only", "    ", "", "", ""},
        {"empty", "", "", "", ""},
        {"all six kinds", " \t\n\v\f\rab c\r\f\v\n\t ", "ab c\r\f\v\n\t ", " \t\n\v\f\rab c", "ab c"},
        {"inner blanks kept", "a  b", "a  b", "a  b", "a  b"},
        {"non-ASCII bytes are no space", "\xc2\xa0x\xc2\xa0", "\xc2\xa0x\xc2\xa0", "\xc2\xa0x\xc2\xa0",
         "\xc2\xa0x\xc2\xa0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(strutil::trimLeft(row.input), row.left);
        EXPECT_EQ(strutil::trimRight(row.input), row.right);
        EXPECT_EQ(strutil::trim(row.input), row.both);
    }
}

TEST(strutilTest, CaseConversionTouchesOnlyAsciiLetters) {
    // The characters @ [ ` { are the direct neighbours of A to Z and a to z in ASCII, so a range
    // that is one too wide shows up here. The bytes from C3 on form one accented letter in UTF-8
    // and must pass unchanged.
    EXPECT_EQ(strutil::toLower("OnClick-\xc3\x84Z@[`{"), "onclick-\xc3\x84z@[`{");
    EXPECT_EQ(strutil::toUpper("onClick-\xc3\xa4z@[`{"), "ONCLICK-\xc3\xa4Z@[`{");
}

TEST(strutilTest, PrefixSuffixAndCaselessComparison) {
    struct Row {
        const char* name;
        std::string s;
        std::string affix;
        bool starts;
        bool ends;
    };
    // An empty affix fits any text, even an empty one, and an affix longer than the text never
    // fits.
    const Row rows[] = {
        {"empty affix", "abc", "", true, true},
        {"both empty", "", "", true, true},
        {"affix longer than text", "ab", "abc", false, false},
        {"prefix only", "abcd", "ab", true, false},
        {"suffix only", "abcd", "cd", false, true},
        {"whole text", "abc", "abc", true, true},
        {"case differs", "Abc", "abc", false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(strutil::startsWith(row.s, row.affix), row.starts);
        EXPECT_EQ(strutil::endsWith(row.s, row.affix), row.ends);
    }
    EXPECT_TRUE(strutil::equalsIgnoreCase("onClick", "ONCLICK"));
    EXPECT_TRUE(strutil::equalsIgnoreCase("", ""));
    EXPECT_FALSE(strutil::equalsIgnoreCase("onClick", "onClic"));
    // These two characters differ by the same single bit, 0x20, as a capital and its small letter,
    // so folding case by that bit alone would call them equal.
    EXPECT_FALSE(strutil::equalsIgnoreCase("on@", "on`"));
}

TEST(strutilTest, ReplaceAllNeverRescansInsertedText) {
    struct Row {
        const char* name;
        std::string s;
        std::string from;
        std::string to;
        std::string expected;
    };
    // The search resumes behind the inserted text. With "a" to "aa", rescanning would find new
    // matches without end; instead "aaa" gives six letters. Matches do not overlap: "aaaa" holds
    // "aa" at 0 and 2, giving "bb".
    const Row rows[] = {
        {"growing replacement", "aaa", "a", "aa", "aaaaaa"},
        {"empty from", "abc", "", "x", "abc"},
        {"removal", "a-b-c", "-", "", "abc"},
        {"overlapping pattern", "aaaa", "aa", "b", "bb"},
        {"replacement contains pattern", "%s and %s", "%s", "%s%s", "%s%s and %s%s"},
        {"no occurrence", "abc", "x", "y", "abc"},
        {"at both ends", "xax", "x", "yy", "yyayy"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(strutil::replaceAll(row.s, row.from, row.to), row.expected);
    }
}

TEST(strutilTest, SplitDropsEmptyPieces) {
    struct Row {
        const char* name;
        std::string s;
        std::string delimiters;
        std::vector<std::string> expected;
    };
    // Each character of the delimiters separates on its own, so " \t" cuts at a blank or at a tab.
    const Row rows[] = {
        {"runs of commas", ",a,,b,", ",", {"a", "b"}},
        {"blank and tab", "a b\tc", " \t", {"a", "b", "c"}},
        {"no delimiter", "abc", ",", {"abc"}},
        {"empty text", "", ",", {}},
        {"only delimiters", ",,,", ",", {}},
        {"blanks are kept inside pieces", " a , b ", ",", {" a ", " b "}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(strutil::split(row.s, row.delimiters), row.expected);
    }
}

TEST(strutilTest, RepeatGivesNothingForCountsBelowOne) {
    // The explicit std::string picks the text overload; the lines with 'x' use the one for a
    // single character.
    EXPECT_EQ(strutil::repeat(std::string("ab"), 3), "ababab");
    EXPECT_EQ(strutil::repeat(std::string("ab"), 0), "");
    EXPECT_EQ(strutil::repeat(std::string("ab"), -2), "");
    EXPECT_EQ(strutil::repeat('x', 4), "xxxx");
    EXPECT_EQ(strutil::repeat('x', -1), "");
    EXPECT_EQ(strutil::toString(true), "true");
    EXPECT_EQ(strutil::toString(false), "false");
}

TEST(strutilTest, ParseStringReadsTheLeadingNumber) {
    // Leading white space is skipped and reading stops at the first character that does not fit.
    // Text without a number gives 0, which a caller cannot tell from a real "0".
    EXPECT_EQ(strutil::parseString<int>(" 42px"), 42);
    EXPECT_EQ(strutil::parseString<int>("px"), 0);
    EXPECT_EQ(strutil::parseString<int>(""), 0);
    EXPECT_EQ(strutil::parseString<int>("-7,3"), -7);
    // The value is beyond 32 bits, so this line relies on a 64-bit long.
    EXPECT_EQ(strutil::parseString<long>("\t9000000000"), 9000000000L);
    EXPECT_FLOAT_EQ(strutil::parseString<float>("2.5s"), 2.5f);
    EXPECT_FLOAT_EQ(strutil::parseString<float>("-0.25"), -0.25f);
    EXPECT_FLOAT_EQ(strutil::parseString<float>("abc"), 0.f);
}

TEST(strutilTest, FormatKeepsTextLongerThanAKilobyte) {
    EXPECT_EQ(strutil::format("%s=%d", "count", 12), "count=12");
    const std::string longText(3000, 'z');
    const std::string formatted = strutil::format("[%s]", longText.c_str());
    // Asserted because the calls below need a non-empty string of this length: 3000 letters and
    // two brackets.
    ASSERT_EQ(formatted.size(), 3002u);
    EXPECT_EQ(formatted.front(), '[');
    EXPECT_EQ(formatted.substr(1, 3000), longText);
    EXPECT_EQ(formatted.back(), ']');
    // With its terminating null this text takes exactly 1024 bytes, the edge of a one-kilobyte
    // buffer.
    const std::string exact(1023, 'q');
    EXPECT_EQ(strutil::format("%s", exact.c_str()), exact);
}

} // namespace
