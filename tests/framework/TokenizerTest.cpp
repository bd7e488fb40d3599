/*
 * Checks how text is cut into tokens: which characters separate them, what happens at the end, and
 * how delimiters may change between calls. nextToken() moves on and tells whether it found a
 * token, which getToken() then returns.
 */
#include "framework/Tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reads from the current position to the end, so a reset is needed before reading again.
std::vector<std::string> allTokens(strutil::Tokenizer& tokenizer) {
    std::vector<std::string> tokens;
    while (tokenizer.nextToken()) {
        tokens.push_back(tokenizer.getToken());
    }
    return tokens;
}

TEST(TokenizerTest, DefaultDelimitersAreBlankTabLineFeedAndCarriageReturn) {
    EXPECT_EQ(strutil::Tokenizer::DEFAULT_DELIMITERS, std::string(" \t\n\r"));
    // Vertical tab and form feed do not separate, so "three\vfour" stays whole and the lone "\f"
    // is a token.
    strutil::Tokenizer tokenizer("  one\ttwo\n\rthree\vfour \f ");
    const std::vector<std::string> expected = {"one", "two", "three\vfour", "\f"};
    EXPECT_EQ(allTokens(tokenizer), expected);
}

TEST(TokenizerTest, EndOfTextKeepsTheLastTokenAndResetStartsOver) {
    strutil::Tokenizer tokenizer(";a;;b;", ";");
    const std::vector<std::string> expected = {"a", "b"};
    EXPECT_EQ(allTokens(tokenizer), expected);
    // A failed call leaves the previous token in place.
    EXPECT_FALSE(tokenizer.nextToken());
    EXPECT_EQ(tokenizer.getToken(), "b");
    tokenizer.reset();
    ASSERT_TRUE(tokenizer.nextToken());
    EXPECT_EQ(tokenizer.getToken(), "a");
}

TEST(TokenizerTest, DelimitersCanChangeFromOneTokenToTheNext) {
    strutil::Tokenizer tokenizer("key=value one,two");
    ASSERT_TRUE(tokenizer.nextToken("="));
    EXPECT_EQ(tokenizer.getToken(), "key");
    // The next scan starts at the "=" that ended the first token.
    ASSERT_TRUE(tokenizer.nextToken("= "));
    EXPECT_EQ(tokenizer.getToken(), "value");
    // The scan resumes at the blank after "value", which is ordinary text now.
    ASSERT_TRUE(tokenizer.nextToken(","));
    EXPECT_EQ(tokenizer.getToken(), " one");
    // Without an argument the default delimiters apply again, so the comma joins the token.
    ASSERT_TRUE(tokenizer.nextToken());
    EXPECT_EQ(tokenizer.getToken(), ",two");
    EXPECT_FALSE(tokenizer.nextToken());
}

TEST(TokenizerTest, EmptyOrAllDelimiterTextHasNoToken) {
    for (const char* text : {"", "   ", "\t\r\n"}) {
        SCOPED_TRACE(text);
        strutil::Tokenizer tokenizer(text);
        EXPECT_FALSE(tokenizer.nextToken());
        EXPECT_EQ(tokenizer.getToken(), "");
    }
}

} // namespace
