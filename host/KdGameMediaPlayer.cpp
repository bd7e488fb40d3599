#include "host/KdGameMediaPlayer.h"

#include "host/StaticCall.h"

#include <jni.h>

namespace {
constexpr const char* kTag = "KdGameMediaPlayer";
constexpr const char* kClassPath = "io/dinoland/app/KdGameMediaPlayer";

KdGameMediaPlayerEventHandler* gEventHandler = nullptr; // not owned
} // namespace

KdGameMediaPlayer* KdGameMediaPlayer::sharedInstance() {
    static KdGameMediaPlayer* gs_instance = new KdGameMediaPlayer();
    return gs_instance;
}

void KdGameMediaPlayer::initPlayer(bool flag) {
    host::StaticCall call(kTag, kClassPath, "initPlayer", "(Z)V");
    call.callVoid(flag);
}

void KdGameMediaPlayer::releasePlayer() {
    host::StaticCall call(kTag, kClassPath, "releasePlayer", "()V");
    call.callVoid();
}

void KdGameMediaPlayer::playMovie(const char* path, bool flag) {
    host::StaticCall call(kTag, kClassPath, "playMovie", "(Ljava/lang/String;Z)V");
    call.callVoid(path, flag);
}

void KdGameMediaPlayer::setHandler(KdGameMediaPlayerEventHandler* handler) {
    gEventHandler = handler;
}

KdGameMediaPlayerEventHandler* KdGameMediaPlayer::getHandler() {
    return gEventHandler;
}

extern "C" JNIEXPORT void JNICALL Java_io_dinoland_app_KdGameMediaPlayer_onKdGameMediaPlayerPlayState(JNIEnv*, jclass,
                                                                                                     jint state) {
    if (KdGameMediaPlayerEventHandler* handler = gEventHandler) {
        handler->onKdGameMediaPlayerPlayState(state);
    }
}
