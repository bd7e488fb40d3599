// The load hook of libdinocore.so: the Java VM runs it when the host loads the library.

#include "engine/platform/JavaVMHolder.h"

#include <jni.h>

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    // Every bridge borrows the VM from the engine's holder from now on.
    engine::JavaVMHolder::setJavaVM(vm);
    return JNI_VERSION_1_4;
}
