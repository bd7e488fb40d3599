#pragma once

#include <jni.h>

#include <string>
#include <string_view>

namespace host {

// Conversions between the native side's standard UTF-8 and Java strings. The
// VM's own "UTF" functions use a modified UTF-8 that spells characters outside
// the basic plane (emoji, rare CJK) as two three-byte surrogates and cannot read
// their four-byte form, so text goes through UTF-16 instead. Malformed input is
// never rejected: each bad byte or unpaired surrogate becomes U+FFFD.
class JavaString {
public:
    JavaString() = delete;

    // A new local Java string with `utf8` (null reads as ""). Null when the VM
    // cannot allocate it; its out-of-memory error is then pending.
    [[nodiscard]] static jstring fromUtf8(JNIEnv* env, const char* utf8);
    // The text of `string` as UTF-8; a null string reads as "".
    [[nodiscard]] static std::string toUtf8(JNIEnv* env, jstring string);

    [[nodiscard]] static std::u16string utf8ToUtf16(std::string_view utf8);
    [[nodiscard]] static std::string utf16ToUtf8(std::u16string_view utf16);
};

} // namespace host
