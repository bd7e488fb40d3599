/*
 * Checks the conversions between standard UTF-8, UTF-16 and Java strings. The first two tests use
 * the plain converters, on valid text in both directions and then on malformed text. The last one
 * passes through real Java strings and therefore needs the VM's env.
 */
#include "HostBridgeTest.h"

#include "host/JavaString.h"

namespace host_test {
namespace {

class JavaStringTest : public HostBridgeTest {};

// Characters above U+FFFF take four bytes in UTF-8 and two units in UTF-16: U+1F996 becomes the
// pair D83E DD96, so "a", the emoji and "z" are six bytes but four units.
TEST_F(JavaStringTest, Utf8AndUtf16ConvertBothWays) {
    struct Row {
        const char* name;
        std::string utf8;
        std::u16string utf16;
    };
    const Row rows[] = {
        {"empty", "", u""},
        {"ASCII", "toast", u"toast"},
        {"two-byte characters", "caf\xC3\xA9", u"caf\u00E9"},
        {"three-byte characters", "\xEA\xB3\xB5\xEB\xA3\xA1", u"\uACF5\uB8E1"},
        {"four-byte character as a surrogate pair", "a\xF0\x9F\xA6\x96z", u"a\U0001F996z"},
        {"last plane", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(host::JavaString::utf8ToUtf16(row.utf8), row.utf16);
        EXPECT_EQ(host::JavaString::utf16ToUtf8(row.utf16), row.utf8);
    }
}

// Each byte that cannot be decoded yields its own U+FFFD, and decoding resumes at the next byte.
// The cut-off E2 82 gives two, while in "\xE2(z" only the lead byte is replaced and "(" survives.
TEST_F(JavaStringTest, MalformedInputBecomesReplacementCharacters) {
    struct Row {
        const char* name;
        std::string utf8;
        std::u16string expected;
    };
    const Row rows[] = {
        {"lone continuation byte", "a\x80z", u"a\uFFFDz"},
        {"sequence cut short at the end", "a\xE2\x82", u"a\uFFFD\uFFFD"},
        {"sequence interrupted", "\xE2(z", u"\uFFFD(z"},
        {"overlong NUL", "\xC0\x80", u"\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"past the last plane", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"invalid lead byte", "\xFF", u"\uFFFD"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(host::JavaString::utf8ToUtf16(row.utf8), row.expected);
    }
    // A high surrogate without its partner is replaced alone; the "y" after it is not swallowed.
    EXPECT_EQ(host::JavaString::utf16ToUtf8(u"x\xD83Dy"), "x\xEF\xBF\xBDy");
    EXPECT_EQ(host::JavaString::utf16ToUtf8(u"\xDE00"), "\xEF\xBF\xBD");
}

TEST_F(JavaStringTest, JavaStringsKeepEveryCharacter) {
    JNIEnv* env = jvm().env();
    // Four letters and two spaces give six units, the emoji two and the Korean characters two, ten
    // in total.
    const char* text = "dino \xF0\x9F\xA6\x96 \xEA\xB3\xB5\xEB\xA3\xA1";
    host::LocalRef<jstring> string(env, host::JavaString::fromUtf8(env, text));
    ASSERT_TRUE(string);
    // Seven ASCII characters and two Korean ones are single units; the emoji is a pair.
    EXPECT_EQ(env->GetStringLength(string.get()), 10);
    EXPECT_EQ(host::JavaString::toUtf8(env, string.get()), text);

    // Null is accepted in both directions: a null C string becomes an empty Java string, not a
    // null reference, and a null Java string becomes empty text.
    host::LocalRef<jstring> empty(env, host::JavaString::fromUtf8(env, nullptr));
    ASSERT_TRUE(empty);
    EXPECT_EQ(env->GetStringLength(empty.get()), 0);
    EXPECT_EQ(host::JavaString::toUtf8(env, nullptr), "");
}

} // namespace
} // namespace host_test
