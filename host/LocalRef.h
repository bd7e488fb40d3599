#pragma once

#include <jni.h>

namespace host {

// Owns one JNI local reference and deletes it when it goes out of scope, so a
// thread that never returns to Java (the engine thread) does not pile up local
// references. Not copyable; movable. Use on the thread that created the reference.
template <typename T>
class LocalRef {
public:
    LocalRef() = default;
    LocalRef(JNIEnv* env, T ref) : m_env(env), m_ref(ref) {}
    ~LocalRef() { reset(); }

    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    LocalRef(LocalRef&& other) noexcept : m_env(other.m_env), m_ref(other.m_ref) { other.m_ref = nullptr; }
    LocalRef& operator=(LocalRef&& other) noexcept {
        if (this != &other) {
            reset();
            m_env = other.m_env;
            m_ref = other.m_ref;
            other.m_ref = nullptr;
        }
        return *this;
    }

    [[nodiscard]] T get() const { return m_ref; }
    [[nodiscard]] explicit operator bool() const { return m_ref != nullptr; }

    // Hands the reference to the caller (for a value returned to Java).
    [[nodiscard]] T release() {
        T ref = m_ref;
        m_ref = nullptr;
        return ref;
    }

    void reset() {
        if (m_ref != nullptr && m_env != nullptr) {
            m_env->DeleteLocalRef(m_ref);
        }
        m_ref = nullptr;
    }

private:
    JNIEnv* m_env = nullptr;
    T m_ref = nullptr;
};

} // namespace host
