/*
 * Checks calls from native code to static Java methods, both through host::StaticCall directly and
 * through the singletons built for the host classes. A fake VM supplies the environment failures,
 * while the test VM runs the scripted answers, exceptions and null results. The tests follow one
 * pattern: make a call, then compare the returned fallback, the lines logged under the caller's
 * tag and the calls that reached the host. The last tests count local references, with a
 * deliberate leak to show that the counting works.
 */
#include "HostBridgeTest.h"

#include "engine/platform/JavaVMHolder.h"
#include "host/HostClientProxy.h"
#include "host/KdGameAppLaunch.h"
#include "host/KdGameProperty.h"
#include "host/KdGameUtils.h"
#include "host/StaticCall.h"

#include <thread>

namespace host_test {
namespace {

// A stand-in VM whose environment requests fail the ways a real VM can.
struct FakeVm {
    // The JNI function table takes plain function pointers, which cannot carry an object, so the
    // scripted results are static. A newly built FakeVm therefore replaces the results of any
    // earlier one.
    static jint getEnvStatus;
    static jint attachStatus;

    static jint JNICALL getEnv(JavaVM*, void** env, jint) {
        *env = nullptr;
        // The environment was set to null above even when the status is JNI_OK, which is how the
        // "null environment after success" row comes about.
        return getEnvStatus;
    }
    static jint JNICALL attach(JavaVM*, void** env, void*) {
        *env = nullptr;
        return attachStatus;
    }

    FakeVm(jint getEnvResult, jint attachResult) {
        getEnvStatus = getEnvResult;
        attachStatus = attachResult;
        functions.GetEnv = &FakeVm::getEnv;
        functions.AttachCurrentThread = &FakeVm::attach;
        // The VM points at the table inside this same object, so a copied FakeVm would still refer
        // to the table of the first one.
        vm.functions = &functions;
    }

    // Value-initialized, so every table entry except GetEnv and AttachCurrentThread stays null.
    // Code that uses another entry of this VM would jump through a null pointer.
    JNIInvokeInterface_ functions{};
    JavaVM vm{};
};
jint FakeVm::getEnvStatus = JNI_OK;
jint FakeVm::attachStatus = JNI_OK;

class StaticCallTest : public HostBridgeTest {};

TEST_F(StaticCallTest, EnvironmentFailuresLogTheirTextsAndCallNothing) {
    struct Row {
        const char* name;
        bool hasVm;
        jint getEnvStatus;
        jint attachStatus;
        std::vector<std::string> expectedLog;
    };
    // The attach status matters only in the JNI_EDETACHED row, where GetEnv asks for an attach;
    // the other rows fail or finish before that. A refused version logs two lines, the specific
    // one and then the general one.
    const Row rows[] = {
        {"no VM recorded yet", false, JNI_OK, JNI_OK, {"The Java VM is unavailable"}},
        {"thread cannot attach", true, JNI_EDETACHED, JNI_ERR,
         {"Failed to get the environment using AttachCurrentThread()"}},
        {"version 1.4 refused", true, JNI_EVERSION, JNI_OK,
         {"JNI interface version 1.4 not supported", "Failed to get the environment using GetEnv()"}},
        {"other environment failure", true, JNI_ERR, JNI_OK, {"Failed to get the environment using GetEnv()"}},
        {"null environment after success", true, JNI_OK, JNI_OK, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeVm fake(row.getEnvStatus, row.attachStatus);
        engine::JavaVMHolder::setJavaVM(row.hasVm ? &fake.vm : nullptr);
        // Cleared for each row, because the expected lists are compared whole.
        m_log.clear();

        // The 7 passed in differs from the -1 expected back, so the check can tell a failed call
        // from one that returned the caller's value.
        const int answer = KdGameProperty::sharedInstance()->getInt("backHomeCount", 7);
        HostClientProxy::sharedInstance()->sendMessageToHost("toast", "hello");

        // The test VM goes back before the checks, and before the fake one, which lives for a
        // single pass of the loop, is destroyed.
        engine::JavaVMHolder::setJavaVM(jvm().vm());
        EXPECT_EQ(answer, -1);
        EXPECT_EQ(logged("KdGameProperty"), row.expectedLog);
        EXPECT_EQ(logged("HostClientProxy"), row.expectedLog);
        EXPECT_TRUE(calls().empty());
    }
}

TEST_F(StaticCallTest, ClassOrMethodMissingIsLoggedAndLeavesNoExceptionPending) {
    struct Row {
        const char* name;
        const char* classPath;
        const char* method;
        const char* signature;
        std::string expectedLog;
    };
    // JNI looks a method up by name and full signature, return type included, so asking for "()I"
    // does not find a method declared as "()D".
    const Row rows[] = {
        {"class missing", "io/dinoland/app/NoSuchHostClass", "timeFrom1970", "()D",
         "Failed to find class of io/dinoland/app/NoSuchHostClass"},
        {"method missing", "io/dinoland/app/KdGameUtils", "noSuchMethod", "()D",
         "Failed to find static method id of noSuchMethod"},
        {"signature differs", "io/dinoland/app/KdGameUtils", "timeFrom1970", "()I",
         "Failed to find static method id of timeFrom1970"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_log.clear();
        host::StaticCall call("BridgeTag", row.classPath, row.method, row.signature);
        EXPECT_FALSE(call.isReady());
        // Calling an object that is not ready gives an empty result and adds no second log line,
        // as the one-line list below confirms.
        EXPECT_FALSE(call.callDouble().has_value());
        // A failed class or method lookup leaves a Java exception pending, and most JNI functions
        // must not be called until it is cleared.
        EXPECT_FALSE(jvm().env()->ExceptionCheck());
        EXPECT_EQ(logged("BridgeTag"), std::vector<std::string>{row.expectedLog});
    }
    EXPECT_TRUE(calls().empty());
}

// The throwing call returns 0.0 and the next one still gets its answer, 32400 (9 hours of 3600
// seconds). Both appear in calls(), so the first did reach the host before it failed.
TEST_F(StaticCallTest, HostExceptionIsClearedLoggedAndTheNextCallWorks) {
    jvm().setThrowing("KdGameUtils.timeFrom1970");
    jvm().setAnswer("KdGameUtils.getTimeZoneOffsetInSec", "32400");

    EXPECT_DOUBLE_EQ(KdGameUtils::sharedInstance()->timeFrom1970(), 0.0);
    EXPECT_FALSE(jvm().env()->ExceptionCheck());
    EXPECT_EQ(KdGameUtils::sharedInstance()->getTimeZoneOffsetInSec(), 32400);

    EXPECT_EQ(logged("KdGameUtils"),
              std::vector<std::string>{"Exception raised by static method timeFrom1970: "
                                       "java.lang.IllegalStateException: scripted failure of KdGameUtils.timeFrom1970"});
    EXPECT_EQ(calls(), (std::vector<std::string>{"KdGameUtils.timeFrom1970()", "KdGameUtils.getTimeZoneOffsetInSec()"}));
    // This is the text the VM's own JNI checks print, so finding it would mean that a JNI function
    // was misused on the way.
    EXPECT_EQ(jvm().vmOutput().find("WARNING in native method"), std::string::npos) << jvm().vmOutput();
}

TEST_F(StaticCallTest, NullStringFromTheHostIsAFailureNotACrash) {
    jvm().setNullAnswer("KdGameUtils.getLocalTimeWithDelta");
    EXPECT_EQ(KdGameUtils::sharedInstance()->getLocalTimeWithDelta(5), "");
    EXPECT_EQ(logged("KdGameUtils"), std::vector<std::string>{"Static method getLocalTimeWithDelta returned no string"});
}

// Null pointers must arrive as two empty Java strings, not as Java nulls and not as a dropped
// call.
TEST_F(StaticCallTest, NullNativeStringsReachTheHostAsEmptyStrings) {
    HostClientProxy::sharedInstance()->sendMessageToHost(nullptr, nullptr);
    EXPECT_EQ(calls(), std::vector<std::string>{R"(HostClientProxy.onMessageFromClient("", ""))"});
}

TEST_F(StaticCallTest, UnattachedThreadIsAttachedAndStaysAttached) {
    jvm().setAnswer("KdGameUtils.timeFrom1970", "1700000000.25");
    JavaVM* vm = jvm().vm();
    // Both start at the opposite of the expected value, so a thread that never wrote them would
    // fail the checks.
    jint statusBefore = JNI_OK;
    jint statusAfter = JNI_ERR;
    double answer = 0.0;
    std::thread engineThread([&] {
        JNIEnv* env = nullptr;
        statusBefore = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
        answer = KdGameUtils::sharedInstance()->timeFrom1970();
        statusAfter = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
        // The bridge never detaches; the test does, so the thread can end cleanly.
        vm->DetachCurrentThread();
    });
    // The thread writes plain locals without a lock; joining first is what makes reading them here
    // well defined.
    engineThread.join();
    EXPECT_EQ(statusBefore, JNI_EDETACHED);
    EXPECT_EQ(statusAfter, JNI_OK);
    // The fraction .25 has an exact binary form, so a result cut to whole seconds or passed
    // through a float would be noticed.
    EXPECT_DOUBLE_EQ(answer, 1700000000.25);
}

// The VM checks JNI use and warns once the live local references of a frame
// pass what it planned for; a leak of one reference per call would trip it
// many times over in this loop.
TEST_F(StaticCallTest, ManyCallsLeaveTheLocalReferenceCountFlat) {
    // Four bridge calls per pass make 8000 calls in all, so even one reference left behind by any
    // of them adds up to 2000.
    constexpr int kCalls = 2000;
    jvm().setAnswer("KdGameAppLaunch.getProperPkgName", "io.dinoland.other");
    AppLaunchInfo info;
    info.packageName = "io.dinoland.other";
    info.urlScheme = "other://";
    const int warnings = jvm().localReferenceWarningsDuring([&] {
        for (int i = 0; i < kCalls; ++i) {
            KdGameProperty::sharedInstance()->setString("selectedlocale", "ko");
            (void)KdGameProperty::sharedInstance()->getString("selectedlocale", "en");
            (void)KdGameAppLaunch::sharedInstance()->getProperPkgName(info);
            HostClientProxy::sharedInstance()->sendMessageToHost("toast", "x");
        }
    });
    EXPECT_EQ(warnings, 0) << jvm().vmOutput();
    EXPECT_EQ(jvm().vmOutput().find("WARNING in native method"), std::string::npos) << jvm().vmOutput();
}

// The counterpart of the test above: 100 references are leaked on purpose, so a count of zero
// there means no leak and not a blind probe.
TEST_F(StaticCallTest, LocalReferenceProbeSeesALeak) {
    constexpr int kLeaked = 100;
    JNIEnv* env = jvm().env();
    const int warnings = jvm().localReferenceWarningsDuring([&] {
        for (int i = 0; i < kLeaked; ++i) {
            (void)env->NewStringUTF("leak");
        }
    });
    EXPECT_GT(warnings, 0);
}

} // namespace
} // namespace host_test
