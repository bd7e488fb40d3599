#pragma once

#include <jni.h>

#include <string>

namespace host {

// Borrows the UTF-8 characters of a Java string for as long as it lives and
// releases them afterwards. A null string, or characters the VM cannot give,
// read as the empty string (a pending out-of-memory error is cleared and
// logged under `tag`). The string reference itself is not owned.
class UtfChars {
public:
    UtfChars(JNIEnv* env, jstring string, const char* tag);
    ~UtfChars();

    UtfChars(const UtfChars&) = delete;
    UtfChars& operator=(const UtfChars&) = delete;

    // Valid until this object is destroyed; never null.
    [[nodiscard]] const char* c_str() const;
    [[nodiscard]] std::string str() const { return c_str(); }
    // False when the Java string was null or its characters could not be taken.
    [[nodiscard]] bool isValid() const { return m_chars != nullptr; }

private:
    JNIEnv* m_env;
    jstring m_string;
    const char* m_chars = nullptr;
};

} // namespace host
