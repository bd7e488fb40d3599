/*
 * Takes a Java string's UTF-8 characters through JNI in the constructor and hands them back in the
 * destructor, with a null m_chars standing for nothing taken.
 */
#include "host/UtfChars.h"

#include "engine/base/Log.h"

namespace host {

namespace {
constexpr int kBridgeLogPriority = 3;
} // namespace

UtfChars::UtfChars(JNIEnv* env, jstring string, const char* tag) : m_env(env), m_string(string) {
    if (m_env == nullptr || m_string == nullptr) {
        return;
    }
    m_chars = m_env->GetStringUTFChars(m_string, nullptr);
    // JNI allows few calls while an exception is pending, so it is cleared here.
    if (m_chars == nullptr && m_env->ExceptionCheck()) {
        m_env->ExceptionClear();
        engine::log(kBridgeLogPriority, tag, "Failed to get the characters of a Java string");
    }
}

UtfChars::~UtfChars() {
    if (m_chars != nullptr) {
        m_env->ReleaseStringUTFChars(m_string, m_chars);
    }
}

const char* UtfChars::c_str() const {
    return m_chars != nullptr ? m_chars : "";
}

} // namespace host
