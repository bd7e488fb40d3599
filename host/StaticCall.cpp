/*
 * Prepares and supports one static call into Java: the constructor obtains the environment, class
 * and method id in that order, and the header's call templates then use them. A non-null method id
 * is the sole sign of readiness, so any earlier failure just returns. After the host method has
 * run, the helpers here turn a raised exception or a null string into an empty result and a log
 * entry.
 */
#include "host/StaticCall.h"

#include "engine/base/Log.h"
#include "engine/platform/JavaVMHolder.h"
#include "host/JavaString.h"

namespace host {

namespace {
constexpr int kBridgeLogPriority = 3;
} // namespace

StaticCall::StaticCall(const char* tag, const char* classPath, const char* methodName, const char* signature)
    : m_tag(tag), m_methodName(methodName) {
    if (!acquireEnvironment()) {
        return;
    }
    m_class = LocalRef<jclass>(m_env, m_env->FindClass(classPath));
    if (!m_class) {
        // The failed look-up leaves a NoClassDefFoundError pending.
        m_env->ExceptionClear();
        engine::log(kBridgeLogPriority, m_tag, "Failed to find class of %s", classPath);
        return;
    }
    m_method = m_env->GetStaticMethodID(m_class.get(), methodName, signature);
    if (m_method == nullptr) {
        // A failed look-up leaves an exception pending, and most JNI functions may not be called
        // until it is cleared.
        m_env->ExceptionClear();
        engine::log(kBridgeLogPriority, m_tag, "Failed to find static method id of %s", methodName);
    }
}

bool StaticCall::acquireEnvironment() {
    JavaVM* vm = engine::JavaVMHolder::getJavaVM();
    if (vm == nullptr) {
        engine::log(kBridgeLogPriority, m_tag, "The Java VM is unavailable");
        return false;
    }
    JNIEnv* env = nullptr;
    // GetEnv only reports whether this thread is attached; it does not attach it. Hence the
    // separate JNI_EDETACHED case.
    const jint status = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    switch (status) {
    case JNI_OK:
        break;
    case JNI_EDETACHED:
        // The engine thread attaches on its first call and stays attached for the process.
        if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) < 0) {
            engine::log(kBridgeLogPriority, m_tag, "Failed to get the environment using AttachCurrentThread()");
            return false;
        }
        break;
    case JNI_EVERSION:
        engine::log(kBridgeLogPriority, m_tag, "JNI interface version 1.4 not supported");
        engine::log(kBridgeLogPriority, m_tag, "Failed to get the environment using GetEnv()");
        return false;
    default:
        engine::log(kBridgeLogPriority, m_tag, "Failed to get the environment using GetEnv()");
        return false;
    }
    m_env = env;
    return m_env != nullptr;
}

// A null result makes the argument conversion stop at that string, so the host method is not
// invoked.
jstring StaticCall::newJavaString(JNIEnv* env, const char* text, const char* tag) {
    jstring string = JavaString::fromUtf8(env, text);
    if (string == nullptr) {
        env->ExceptionClear();
        engine::log(kBridgeLogPriority, tag, "Failed to create a Java string");
    }
    return string;
}

bool StaticCall::clearException() const {
    if (!m_env->ExceptionCheck()) {
        return false;
    }
    // The throwable must be fetched before ExceptionClear, which drops the pending exception. The
    // clear must in turn come before describeThrowable, because that calls back into Java.
    LocalRef<jthrowable> thrown(m_env, m_env->ExceptionOccurred());
    m_env->ExceptionClear();
    engine::log(kBridgeLogPriority, m_tag, "Exception raised by static method %s: %s", m_methodName,
                describeThrowable(thrown.get()).c_str());
    return true;
}

std::string StaticCall::describeThrowable(jthrowable thrown) const {
    const std::string unknown = "unknown exception";
    if (thrown == nullptr) {
        return unknown;
    }
    LocalRef<jclass> throwableClass(m_env, m_env->GetObjectClass(thrown));
    jmethodID toString = m_env->GetMethodID(throwableClass.get(), "toString", "()Ljava/lang/String;");
    if (toString == nullptr) {
        m_env->ExceptionClear();
        return unknown;
    }
    LocalRef<jstring> text(m_env, static_cast<jstring>(m_env->CallObjectMethod(thrown, toString)));
    // toString can itself be overridden and throw. That second exception is cleared without being
    // described, so the description cannot recurse.
    if (m_env->ExceptionCheck()) {
        m_env->ExceptionClear();
        return unknown;
    }
    return text ? JavaString::toUtf8(m_env, text.get()) : unknown;
}

// The text is copied into a native string, so the result stays valid after callString deletes its
// local reference.
std::optional<std::string> StaticCall::takeString(jstring string) const {
    if (string == nullptr) {
        engine::log(kBridgeLogPriority, m_tag, "Static method %s returned no string", m_methodName);
        return std::nullopt;
    }
    return JavaString::toUtf8(m_env, string);
}

} // namespace host
