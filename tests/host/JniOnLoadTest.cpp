#include "HostBridgeTest.h"

#include "engine/platform/JavaVMHolder.h"

namespace host_test {
namespace {

class JniOnLoadTest : public HostBridgeTest {};

TEST_F(JniOnLoadTest, TheVmLoadingTheLibraryRecordsItselfInTheHolder) {
    EXPECT_EQ(engine::JavaVMHolder::getJavaVM(), jvm().vm());
}

TEST_F(JniOnLoadTest, LoadHookAsksForJniVersionOnePointFour) {
    engine::JavaVMHolder::setJavaVM(nullptr);
    const jint version = JNI_OnLoad(jvm().vm(), nullptr);
    EXPECT_EQ(version, 0x00010004);
    EXPECT_EQ(engine::JavaVMHolder::getJavaVM(), jvm().vm());
}

} // namespace
} // namespace host_test
