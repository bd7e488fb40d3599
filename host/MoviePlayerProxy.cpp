/*
 * Carries traffic between the engine and the host's video player in both directions. Commands go
 * out through callHost, which makes one StaticCall per command; notifications come in through the
 * exported JNI functions, which look up the singleton's current handler and pass the values on.
 * The handler pointer is the only state the two directions share.
 */
#include "host/MoviePlayerProxy.h"

#include "engine/base/Log.h"
#include "host/StaticCall.h"

#include <jni.h>

namespace {
constexpr const char* kTag = "MoviePlayerProxy";
constexpr int kBridgeLogPriority = 3;
constexpr const char* kClassPath = "io/dinoland/app/proxy/MoviePlayerProxy";

// Args decides how each value is converted, so the argument types must agree with the descriptor
// in `signature`. The success flag of callVoid is dropped, which means a command's caller never
// learns whether it arrived.
template <typename... Args>
void callHost(const char* method, const char* signature, const Args&... args) {
    host::StaticCall call(kTag, kClassPath, method, signature);
    call.callVoid(args...);
}

// Read afresh for every notification, so a change made with setHandler applies from the next one
// on.
MoviePlayerProxyHandler* currentHandler() {
    return MoviePlayerProxy::sharedInstance()->getHandler();
}
} // namespace

MoviePlayerProxy* MoviePlayerProxy::sharedInstance() {
    static MoviePlayerProxy* gs_instance = new MoviePlayerProxy();
    return gs_instance;
}

void MoviePlayerProxy::startMoviePlayer() {
    callHost("startMoviePlayer", "()V");
}

void MoviePlayerProxy::endMoviePlayer() {
    callHost("endMoviePlayer", "()V");
}

void MoviePlayerProxy::play() {
    callHost("play", "()V");
}

void MoviePlayerProxy::pause() {
    callHost("pause", "()V");
}

void MoviePlayerProxy::seek(int position) {
    callHost("seek", "(I)V", position);
}

void MoviePlayerProxy::loadMovie(const char* path) {
    callHost("loadMovie", "(Ljava/lang/String;)V", path);
}

void MoviePlayerProxy::loadMovieNPK(const char* package, const char* movie, const char* still) {
    // Three Java strings are made for this call, in the descriptor's order; a null pointer among
    // them arrives as an empty string, not as null.
    callHost("loadMovieNPK", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", package, movie, still);
}

void MoviePlayerProxy::setViewMode(int mode) {
    callHost("setViewMode", "(I)V", mode);
}

extern "C" JNIEXPORT void JNICALL Java_io_dinoland_app_proxy_MoviePlayerProxy_nativeNotifyOnPrepareComplete(
    JNIEnv*, jclass, jboolean flag, jint position, jint duration) {
    if (MoviePlayerProxyHandler* handler = currentHandler()) {
        handler->onMoviePlayerPrepared(flag != 0, position, duration);
    }
}

extern "C" JNIEXPORT void JNICALL Java_io_dinoland_app_proxy_MoviePlayerProxy_nativeNotifyOnPlayingInfo(
    JNIEnv*, jclass, jboolean flag, jint position, jint duration) {
    if (MoviePlayerProxyHandler* handler = currentHandler()) {
        handler->onMoviePlayerPlayingInfo(flag != 0, position, duration);
    }
}

extern "C" JNIEXPORT void JNICALL Java_io_dinoland_app_proxy_MoviePlayerProxy_nativeNotifyOnMoviePlayerComplete(JNIEnv*,
                                                                                                               jclass) {
    if (MoviePlayerProxyHandler* handler = currentHandler()) {
        handler->onMoviePlayerComplete();
    }
}

extern "C" JNIEXPORT void JNICALL Java_io_dinoland_app_proxy_MoviePlayerProxy_nativeNotifyOnMoviePlayerError(JNIEnv*,
                                                                                                            jclass) {
    if (MoviePlayerProxyHandler* handler = currentHandler()) {
        handler->onMoviePlayerError();
    }
}

extern "C" JNIEXPORT void JNICALL Java_io_dinoland_app_proxy_MoviePlayerProxy_nativeNotifyOnScreenShotReceived(
    JNIEnv* env, jclass, jbyteArray bytes) {
    // The handler check comes first: without one the array is never touched.
    MoviePlayerProxyHandler* handler = currentHandler();
    if (handler == nullptr || bytes == nullptr) {
        return;
    }
    // The VM may hand out the array's own storage or a copy, so every successful get needs the
    // matching release below.
    jbyte* pinned = env->GetByteArrayElements(bytes, nullptr);
    if (pinned == nullptr) {
        // A failed get can leave an OutOfMemoryError pending, which would otherwise be raised in
        // Java once this native returns.
        env->ExceptionClear();
        engine::log(kBridgeLogPriority, kTag, "Failed to get the screen-shot bytes");
        return;
    }
    const jsize length = env->GetArrayLength(bytes);
    handler->onScreenShotReceived(pinned, static_cast<int>(length));
    // Mode 0 frees the buffer and, if it was a copy, writes its contents back to the Java array.
    // It must follow the handler's call, which still reads the buffer.
    env->ReleaseByteArrayElements(bytes, pinned, 0);
}
