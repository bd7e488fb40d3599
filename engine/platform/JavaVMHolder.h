#pragma once

// The Java VM the host library was loaded into. The load hook records it; the
// bridges read it to reach the host's classes. <jni.h> stays out of this header:
// JavaVM is declared the way <jni.h> declares it for C++.
struct JavaVM_;
typedef JavaVM_ JavaVM;

namespace engine {

class JavaVMHolder {
public:
    // Records `vm` (not owned; it lives as long as the process). Null forgets it.
    static void setJavaVM(JavaVM* vm);
    // The recorded VM, or null before the load hook ran.
    [[nodiscard]] static JavaVM* getJavaVM();
};

} // namespace engine
