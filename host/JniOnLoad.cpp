// The load hook of libdinocore.so: the Java VM runs it when the host loads the library.

#include "engine/platform/Device.h"
#include "engine/platform/JavaVMHolder.h"
#include "host/EngineHelper.h"

#include <jni.h>

#include <memory>

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    // Every bridge borrows the VM from the engine's holder from now on.
    engine::JavaVMHolder::setJavaVM(vm);
    // Device facts (DPI, languages) come from the engine's Java helper.
    engine::Device::setProvider(std::make_shared<EngineHelper>());
    return JNI_VERSION_1_4;
}
