#include "host/KdGamePatcher.h"

#include "engine/base/Log.h"
#include "host/StaticCall.h"
#include "host/JavaString.h"

#include <jni.h>

namespace {
constexpr const char* kTag = "KdGamePatcher";
constexpr const char* kClassPath = "io/dinoland/app/KdGamePatcher";
constexpr int kBridgeLogPriority = 3;
} // namespace

KdGamePatcher* KdGamePatcher::sharedInstance() {
    static KdGamePatcher* gs_instance = new KdGamePatcher();
    return gs_instance;
}

void KdGamePatcher::initPatcher(const char* localDataPath) {
    host::StaticCall call(kTag, kClassPath, "initPatcher", "(Ljava/lang/String;)V");
    call.callVoid(localDataPath);
}

std::string KdGamePatcher::getListConfig() {
    host::StaticCall call(kTag, kClassPath, "getListConfig", "()Ljava/lang/String;");
    return call.callString().value_or(std::string());
}

void KdGamePatcher::deliverPatchComplete() {
    if (m_handler != nullptr) {
        m_handler->onKdPatcherPatchComplete();
    }
}

std::string KdGamePatcher::answerFilesToUpdate(const char* listConfig) {
    if (m_handler == nullptr) {
        return {};
    }
    const char* answer = m_handler->onKdPatcherCheckToBeUpdatedFile(listConfig != nullptr ? listConfig : "");
    return answer != nullptr ? std::string(answer) : std::string();
}

extern "C" JNIEXPORT void JNICALL Java_io_dinoland_app_KdGamePatcher_onPatchComplete(JNIEnv*, jclass) {
    KdGamePatcher::sharedInstance()->deliverPatchComplete();
}

extern "C" JNIEXPORT jstring JNICALL Java_io_dinoland_app_KdGamePatcher_onCheckToBeUpdatedFile(JNIEnv* env, jclass,
                                                                                              jstring listConfig) {
    const std::string listConfigText = host::JavaString::toUtf8(env, listConfig);
    const std::string answer = KdGamePatcher::sharedInstance()->answerFilesToUpdate(listConfigText.c_str());
    jstring result = host::JavaString::fromUtf8(env, answer.c_str());
    if (result == nullptr) {
        // The pending out-of-memory error goes back to the host with the null answer.
        engine::log(kBridgeLogPriority, kTag, "Failed to create the answer string");
    }
    return result;
}
