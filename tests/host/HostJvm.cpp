/*
 * Starts the test process's Java VM and wraps the JNI calls that tests need. The constructor
 * creates the VM with JNI checking and an output hook, then loads the recorder class; the
 * scripting methods are static calls on that class. Each lookup or call is followed by a check
 * that turns a pending Java exception into a test failure. VM output is gathered in a global
 * string, which the warning counter searches later.
 */
#include "HostJvm.h"

#include "host/JavaString.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <map>
#include <mutex>

namespace host_test {

namespace {

constexpr const char* kRecorderClass = "io/dinoland/testhost/HostRecorder";
// Matched against the VM's own wording: if that text differs, the count stays at zero without any
// error.
constexpr const char* kLocalReferenceWarning = "JNI local refs:";

// Guards g_vmOutput, since the VM may print from threads other than the one running the test.
std::mutex g_outputMutex;
std::string g_vmOutput;

// Stands in for the VM's vfprintf: it keeps a copy of the text and still passes it on to the
// stream. Output longer than 4095 characters is cut in both places, though the returned length is
// that of the full text.
jint JNICALL captureVmOutput(FILE* stream, const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    char buffer[4096];
    const int length = std::vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    {
        // The inner block releases the lock before the stream is written.
        std::lock_guard<std::mutex> lock(g_outputMutex);
        g_vmOutput.append(buffer);
    }
    std::fputs(buffer, stream != nullptr ? stream : stderr);
    return length;
}

// Holds global references that are never released, so a cached class stays valid for the process.
// Failed lookups are not stored and are tried again.
std::map<std::string, jclass>& classCache() {
    static std::map<std::string, jclass> gs_classes;
    return gs_classes;
}

} // namespace

// Deliberately never deleted, so no destructor runs against the VM at process exit.
HostJvm& HostJvm::instance() {
    static HostJvm* gs_instance = new HostJvm();
    return *gs_instance;
}

HostJvm::HostJvm() {
    // The options keep raw pointers into these two strings, so both must live until
    // JNI_CreateJavaVM has returned.
    std::string classPath = std::string("-Djava.class.path=") + DINO_HOST_TEST_CLASSPATH;
    std::string libraryPath = std::string("-Djava.library.path=") + DINO_HOST_LIBRARY_DIR;
    JavaVMOption options[4] = {};
    options[0].optionString = classPath.data();
    options[1].optionString = libraryPath.data();
    options[2].optionString = const_cast<char*>("-Xcheck:jni");
    options[3].optionString = const_cast<char*>("vfprintf");
    // The "vfprintf" option takes its function through extraInfo, not through the option string.
    options[3].extraInfo = reinterpret_cast<void*>(&captureVmOutput);

    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 4;
    args.options = options;
    // An option the VM does not know makes creation fail instead of being dropped silently.
    args.ignoreUnrecognized = JNI_FALSE;
    if (JNI_CreateJavaVM(&m_vm, reinterpret_cast<void**>(&m_env), &args) != JNI_OK) {
        ADD_FAILURE() << "the test JVM could not be created";
        // A null env is the sign of failure that HostBridgeTest::SetUp asserts on, which stops
        // each test before it makes a JNI call.
        m_vm = nullptr;
        m_env = nullptr;
        return;
    }
    // Loads libdinocore.so: the VM runs its load hook now.
    findClass(kRecorderClass);
}

jclass HostJvm::findClass(const char* classPath) {
    auto found = classCache().find(classPath);
    if (found != classCache().end()) {
        return found->second;
    }
    host::LocalRef<jclass> local(m_env, m_env->FindClass(classPath));
    failOnPendingException(classPath);
    if (!local) {
        ADD_FAILURE() << "class not found: " << classPath;
        return nullptr;
    }
    // A local reference ends with its native frame, so only a global one can be cached.
    auto global = static_cast<jclass>(m_env->NewGlobalRef(local.get()));
    classCache()[classPath] = global;
    return global;
}

// Must run before further JNI work, because few JNI functions may be called while an exception is
// pending. The trace is printed first, as clearing discards it.
void HostJvm::failOnPendingException(const char* what) {
    if (m_env->ExceptionCheck()) {
        m_env->ExceptionDescribe();
        m_env->ExceptionClear();
        ADD_FAILURE() << "Java exception from " << what;
    }
}

void HostJvm::reset() {
    callStaticVoid(kRecorderClass, "reset", "()V");
}

std::vector<std::string> HostJvm::calls() {
    jclass recorder = findClass(kRecorderClass);
    jmethodID method = m_env->GetStaticMethodID(recorder, "calls", "()[Ljava/lang/String;");
    host::LocalRef<jobjectArray> array(m_env, static_cast<jobjectArray>(m_env->CallStaticObjectMethod(recorder, method)));
    failOnPendingException("HostRecorder.calls");
    std::vector<std::string> result;
    if (!array) {
        return result;
    }
    const jsize length = m_env->GetArrayLength(array.get());
    for (jsize i = 0; i < length; ++i) {
        host::LocalRef<jstring> item(m_env, static_cast<jstring>(m_env->GetObjectArrayElement(array.get(), i)));
        result.push_back(host::JavaString::toUtf8(m_env, item.get()));
    }
    return result;
}

void HostJvm::setAnswer(const std::string& method, const std::string& value) {
    host::LocalRef<jstring> name = newString(method.c_str());
    host::LocalRef<jstring> text = newString(value.c_str());
    callStaticVoid(kRecorderClass, "setAnswer", "(Ljava/lang/String;Ljava/lang/String;)V", name.get(), text.get());
}

void HostJvm::setNullAnswer(const std::string& method) {
    host::LocalRef<jstring> name = newString(method.c_str());
    callStaticVoid(kRecorderClass, "setNullAnswer", "(Ljava/lang/String;)V", name.get());
}

void HostJvm::setThrowing(const std::string& method) {
    host::LocalRef<jstring> name = newString(method.c_str());
    callStaticVoid(kRecorderClass, "setThrowing", "(Ljava/lang/String;)V", name.get());
}

// The variadic arguments are not checked against the JNI signature, so callers must pass exactly
// the matching raw JNI types. An unknown method is reported as a failure and the call is skipped.
void HostJvm::callStaticVoid(const char* classPath, const char* method, const char* signature, ...) {
    jclass target = findClass(classPath);
    jmethodID id = m_env->GetStaticMethodID(target, method, signature);
    failOnPendingException(method);
    if (id == nullptr) {
        return;
    }
    va_list args;
    va_start(args, signature);
    m_env->CallStaticVoidMethodV(target, id, args);
    va_end(args);
    failOnPendingException(method);
}

// Returns an empty string after a failure too; only the recorded test failure tells that apart
// from a real empty answer.
std::string HostJvm::callStaticString(const char* classPath, const char* method, const char* signature, ...) {
    jclass target = findClass(classPath);
    jmethodID id = m_env->GetStaticMethodID(target, method, signature);
    failOnPendingException(method);
    if (id == nullptr) {
        return {};
    }
    va_list args;
    va_start(args, signature);
    host::LocalRef<jstring> result(m_env, static_cast<jstring>(m_env->CallStaticObjectMethodV(target, id, args)));
    va_end(args);
    failOnPendingException(method);
    if (!result) {
        ADD_FAILURE() << method << " returned a null string";
        return {};
    }
    return host::JavaString::toUtf8(m_env, result.get());
}

host::LocalRef<jstring> HostJvm::newString(const char* text) {
    return host::LocalRef<jstring>(m_env, host::JavaString::fromUtf8(m_env, text));
}

std::string HostJvm::vmOutput() const {
    std::lock_guard<std::mutex> lock(g_outputMutex);
    return g_vmOutput;
}

// Counts over everything printed since the VM started, so a test has to compare two readings. Each
// search resumes one character past the last hit: with warnings at 10 and 200, the second search
// starts at 11 and the result is 2.
int HostJvm::localReferenceWarnings() const {
    const std::string output = vmOutput();
    int count = 0;
    for (std::size_t at = output.find(kLocalReferenceWarning); at != std::string::npos;
         at = output.find(kLocalReferenceWarning, at + 1)) {
        ++count;
    }
    return count;
}

} // namespace host_test
