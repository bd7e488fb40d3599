/*
 * Shares one process-wide VM pointer between threads through an atomic, null until set.
 */
#include "engine/platform/JavaVMHolder.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<JavaVM*> g_javaVM{nullptr};
} // namespace

void JavaVMHolder::setJavaVM(JavaVM* vm) {
    g_javaVM.store(vm);
}

JavaVM* JavaVMHolder::getJavaVM() {
    return g_javaVM.load();
}

} // namespace engine
