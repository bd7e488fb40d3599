#pragma once

#include "host/LocalRef.h"

#include <jni.h>

#include <string>
#include <vector>

namespace host_test {

// The one Java VM of the test process, created on first use (never at static
// initialisation, so listing the tests needs no VM) with the recording host's
// classes on its class path and the folder of libdinocore.so as its library
// path. Loading the test-control class makes the VM load the library and run
// its load hook. The VM checks every JNI call (-Xcheck:jni); its warnings are
// captured so tests can look for reference leaks and unchecked exceptions.
// Every helper runs on the thread that created the VM and fails the current
// test when the VM reports an exception.
class HostJvm {
public:
    static HostJvm& instance();

    [[nodiscard]] JavaVM* vm() const { return m_vm; }
    [[nodiscard]] JNIEnv* env() const { return m_env; }

    // The recording host's control.
    void reset();
    [[nodiscard]] std::vector<std::string> calls();
    void setAnswer(const std::string& method, const std::string& value);
    void setNullAnswer(const std::string& method);
    void setThrowing(const std::string& method);

    // A loaded class (slash form) as a global reference kept for the process.
    jclass findClass(const char* classPath);

    // Calls a static method (a host native in practice) through JNI.
    void callStaticVoid(const char* classPath, const char* method, const char* signature, ...);
    [[nodiscard]] std::string callStaticString(const char* classPath, const char* method, const char* signature,
                                               ...);

    [[nodiscard]] host::LocalRef<jstring> newString(const char* text);

    // Everything the VM printed through its output hook so far.
    [[nodiscard]] std::string vmOutput() const;
    // How many times the VM warned about too many live local references.
    [[nodiscard]] int localReferenceWarnings() const;
    // Runs `body` in a fresh local frame planned for a few references and returns
    // how many local-reference warnings it caused. The frame (and whatever `body`
    // leaked into it) is dropped afterwards, so earlier tests cannot hide a leak.
    template <typename Body>
    int localReferenceWarningsDuring(Body&& body) {
        constexpr jint kPlannedReferences = 16;
        if (m_env->PushLocalFrame(kPlannedReferences) != JNI_OK) {
            m_env->ExceptionClear();
            return -1;
        }
        const int before = localReferenceWarnings();
        body();
        const int during = localReferenceWarnings() - before;
        m_env->PopLocalFrame(nullptr);
        return during;
    }

private:
    HostJvm();
    void failOnPendingException(const char* what);

    JavaVM* m_vm = nullptr;
    JNIEnv* m_env = nullptr;
};

} // namespace host_test
