#pragma once

#include "host/LocalRef.h"

#include <jni.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace host {

// The one procedure every bridge uses to call a static method of its host class.
//
// Construction takes the recorded Java VM, gets the calling thread's environment
// (attaching the thread when it is not attached yet; it is never detached), finds
// the class by its slash-form path and looks the static method up. Every failure
// is logged at debug priority under `tag` and leaves the call not ready; a call
// on a call that is not ready does nothing and yields no value.
//
// A call converts native strings to new Java strings (a null pointer becomes the
// empty string), passes numbers and booleans as they are, clears and logs any
// exception the host method raised, and deletes every local reference it made,
// including the class. `tag`, `methodName` and the other texts must outlive the
// call (string literals in practice). Use on one thread; it is a stack object.
class StaticCall {
public:
    StaticCall(const char* tag, const char* classPath, const char* methodName, const char* signature);

    StaticCall(const StaticCall&) = delete;
    StaticCall& operator=(const StaticCall&) = delete;

    [[nodiscard]] bool isReady() const { return m_method != nullptr; }

    // True when the method ran and raised nothing.
    template <typename... Args>
    bool callVoid(const Args&... args);
    // The method's answer, or nothing when the bridge failed or the method raised.
    template <typename... Args>
    [[nodiscard]] std::optional<bool> callBoolean(const Args&... args);
    template <typename... Args>
    [[nodiscard]] std::optional<int> callInt(const Args&... args);
    template <typename... Args>
    [[nodiscard]] std::optional<double> callDouble(const Args&... args);
    // A returned null string counts as a failure too.
    template <typename... Args>
    [[nodiscard]] std::optional<std::string> callString(const Args&... args);

private:
    // Converted arguments of one call; owns the Java strings it created.
    template <std::size_t N>
    class Arguments {
    public:
        Arguments(JNIEnv* env, const char* tag) : m_env(env), m_tag(tag) {}

        template <typename... Args>
        bool set(const Args&... args) {
            std::size_t index = 0;
            return (put(index++, args) && ...);
        }
        [[nodiscard]] const jvalue* values() const { return N == 0 ? nullptr : m_values.data(); }

    private:
        bool put(std::size_t index, const char* text) {
            jstring string = newJavaString(m_env, text, m_tag);
            m_strings[index] = LocalRef<jstring>(m_env, string);
            m_values[index].l = string;
            return string != nullptr;
        }
        bool put(std::size_t index, const std::string& text) { return put(index, text.c_str()); }
        bool put(std::size_t index, bool value) {
            m_values[index].z = value ? JNI_TRUE : JNI_FALSE;
            return true;
        }
        bool put(std::size_t index, int value) {
            m_values[index].i = value;
            return true;
        }
        bool put(std::size_t index, double value) {
            m_values[index].d = value;
            return true;
        }

        JNIEnv* m_env;
        const char* m_tag;
        std::array<jvalue, N> m_values{};
        std::array<LocalRef<jstring>, N> m_strings;
    };

    // A new Java string with `text` (null reads as empty); null, logged, when the VM cannot make one.
    static jstring newJavaString(JNIEnv* env, const char* text, const char* tag);

    bool acquireEnvironment();
    // Clears a pending exception and logs it; true when there was one.
    bool clearException() const;
    [[nodiscard]] std::string describeThrowable(jthrowable thrown) const;
    [[nodiscard]] std::optional<std::string> takeString(jstring string) const;

    const char* m_tag;
    const char* m_methodName;
    JNIEnv* m_env = nullptr;
    LocalRef<jclass> m_class;
    jmethodID m_method = nullptr;
};

template <typename... Args>
bool StaticCall::callVoid(const Args&... args) {
    if (!isReady()) {
        return false;
    }
    Arguments<sizeof...(Args)> arguments(m_env, m_tag);
    if (!arguments.set(args...)) {
        return false;
    }
    m_env->CallStaticVoidMethodA(m_class.get(), m_method, arguments.values());
    return !clearException();
}

template <typename... Args>
std::optional<bool> StaticCall::callBoolean(const Args&... args) {
    if (!isReady()) {
        return std::nullopt;
    }
    Arguments<sizeof...(Args)> arguments(m_env, m_tag);
    if (!arguments.set(args...)) {
        return std::nullopt;
    }
    const jboolean result = m_env->CallStaticBooleanMethodA(m_class.get(), m_method, arguments.values());
    if (clearException()) {
        return std::nullopt;
    }
    return result != JNI_FALSE;
}

template <typename... Args>
std::optional<int> StaticCall::callInt(const Args&... args) {
    if (!isReady()) {
        return std::nullopt;
    }
    Arguments<sizeof...(Args)> arguments(m_env, m_tag);
    if (!arguments.set(args...)) {
        return std::nullopt;
    }
    const jint result = m_env->CallStaticIntMethodA(m_class.get(), m_method, arguments.values());
    if (clearException()) {
        return std::nullopt;
    }
    return static_cast<int>(result);
}

template <typename... Args>
std::optional<double> StaticCall::callDouble(const Args&... args) {
    if (!isReady()) {
        return std::nullopt;
    }
    Arguments<sizeof...(Args)> arguments(m_env, m_tag);
    if (!arguments.set(args...)) {
        return std::nullopt;
    }
    const jdouble result = m_env->CallStaticDoubleMethodA(m_class.get(), m_method, arguments.values());
    if (clearException()) {
        return std::nullopt;
    }
    return static_cast<double>(result);
}

template <typename... Args>
std::optional<std::string> StaticCall::callString(const Args&... args) {
    if (!isReady()) {
        return std::nullopt;
    }
    Arguments<sizeof...(Args)> arguments(m_env, m_tag);
    if (!arguments.set(args...)) {
        return std::nullopt;
    }
    LocalRef<jstring> result(
        m_env, static_cast<jstring>(m_env->CallStaticObjectMethodA(m_class.get(), m_method, arguments.values())));
    if (clearException()) {
        return std::nullopt;
    }
    return takeString(result.get());
}

} // namespace host
