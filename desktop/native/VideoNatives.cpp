// The video natives of io.dinoland.desktop.NativeHelper, in their own library
// (libdinovideo) so the host starts without loading FFmpeg: the Java host loads
// it when it first needs a player. Engine thread only.

#include "JniConversions.h"
#include "NativeLog.h"
#include "QuadPainter.h"
#include "VideoPlayer.h"

#include <jni.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {
// The view mode that fills the view and crops the picture (the intro cover);
// every other mode fits the whole picture in, centred.
constexpr int kFillViewMode = 3;

// Java holds the address of one of these as a jlong, from videoCreate to videoDestroy. Decoder and
// painter share that lifetime, so the last uploaded picture can be drawn again on frames where the
// player has nothing new.
struct PlayerHandle {
    VideoPlayer player;
    QuadPainter painter;
};

// Turns the jlong back into the pointer videoCreate handed out. The value must come from there and
// must not have been destroyed yet; nothing here checks it. A 0 becomes null, which videoDestroy
// accepts because deleting null does nothing.
PlayerHandle* handleOf(jlong handle) {
    return reinterpret_cast<PlayerHandle*>(handle);
}

struct Rectangle {
    float x;
    float y;
    float width;
    float height;
};

// Scales the picture evenly and centres it. A 640x480 picture on a 1280x720 view has ratios 2 and
// 1.5: fitting takes 1.5 and gives 960x720 at (160, 0), filling takes 2 and gives 1280x960 at (0,
// -120). It divides by the picture size, so both sides must be above 0.
Rectangle layOutPicture(int viewMode, int pictureWidth, int pictureHeight, int viewWidth, int viewHeight) {
    const float horizontal = static_cast<float>(viewWidth) / static_cast<float>(pictureWidth);
    const float vertical = static_cast<float>(viewHeight) / static_cast<float>(pictureHeight);
    const float scale =
        viewMode == kFillViewMode ? std::max(horizontal, vertical) : std::min(horizontal, vertical);
    const float width = static_cast<float>(pictureWidth) * scale;
    const float height = static_cast<float>(pictureHeight) * scale;
    // In fill mode the larger side gives a negative origin, so the overhang is split evenly
    // between the two opposite edges of the view.
    return {(static_cast<float>(viewWidth) - width) / 2.f, (static_cast<float>(viewHeight) - height) / 2.f,
            width, height};
}
} // namespace

extern "C" {

JNIEXPORT jlong JNICALL Java_io_dinoland_desktop_NativeHelper_videoCreate(JNIEnv*, jclass,
                                                                          jboolean isAudioEnabled) {
    auto* handle = new PlayerHandle();
    // Set before any open, because the player reads this flag while it opens a file.
    handle->player.setAudioEnabled(isAudioEnabled != JNI_FALSE);
    return reinterpret_cast<jlong>(handle);
}

JNIEXPORT void JNICALL Java_io_dinoland_desktop_NativeHelper_videoDestroy(JNIEnv*, jclass, jlong handle) {
    delete handleOf(handle);
}

// Returns nothing to Java: success or failure arrives as a Prepared or Error event through
// videoTakeEvents.
JNIEXPORT void JNICALL Java_io_dinoland_desktop_NativeHelper_videoOpenFile(JNIEnv* env, jclass, jlong handle,
                                                                           jstring path) {
    handleOf(handle)->player.openFile(toString(env, path));
}

JNIEXPORT void JNICALL Java_io_dinoland_desktop_NativeHelper_videoOpenPackage(JNIEnv* env, jclass,
                                                                              jlong handle,
                                                                              jstring packagePath,
                                                                              jstring movie, jstring still) {
    handleOf(handle)->player.openPackage(toString(env, packagePath), toString(env, movie),
                                         toString(env, still));
}

// The handle stays valid and can open another file. Events not yet taken stay queued.
JNIEXPORT void JNICALL Java_io_dinoland_desktop_NativeHelper_videoClose(JNIEnv*, jclass, jlong handle) {
    handleOf(handle)->player.close();
}

JNIEXPORT void JNICALL Java_io_dinoland_desktop_NativeHelper_videoPlay(JNIEnv*, jclass, jlong handle) {
    handleOf(handle)->player.play();
}

JNIEXPORT void JNICALL Java_io_dinoland_desktop_NativeHelper_videoPause(JNIEnv*, jclass, jlong handle) {
    handleOf(handle)->player.pause();
}

JNIEXPORT void JNICALL Java_io_dinoland_desktop_NativeHelper_videoSeek(JNIEnv*, jclass, jlong handle,
                                                                       jint positionMs) {
    handleOf(handle)->player.seek(positionMs);
}

// Takes seconds, while videoSeek and the position calls use milliseconds. Call it before videoDraw
// in a frame, so that the draw finds the picture this step decoded.
JNIEXPORT void JNICALL Java_io_dinoland_desktop_NativeHelper_videoAdvance(JNIEnv*, jclass, jlong handle,
                                                                          jdouble seconds) {
    handleOf(handle)->player.advance(seconds);
}

JNIEXPORT jint JNICALL Java_io_dinoland_desktop_NativeHelper_videoPosition(JNIEnv*, jclass, jlong handle) {
    return handleOf(handle)->player.getPositionMs();
}

JNIEXPORT jint JNICALL Java_io_dinoland_desktop_NativeHelper_videoDuration(JNIEnv*, jclass, jlong handle) {
    return handleOf(handle)->player.getDurationMs();
}

// Flattens the events into triples of kind, position and duration, oldest first. A Prepared event
// for a movie of 12500 ms becomes 1, 0, 12500. The events leave the player here, so each is
// delivered once; with none waiting the array has length 0.
JNIEXPORT jintArray JNICALL Java_io_dinoland_desktop_NativeHelper_videoTakeEvents(JNIEnv* env, jclass,
                                                                                  jlong handle) {
    const std::vector<VideoPlayer::Event> events = handleOf(handle)->player.takeEvents();
    std::vector<jint> packed;
    for (const VideoPlayer::Event& event : events) {
        packed.push_back(event.kind);
        packed.push_back(event.position);
        packed.push_back(event.duration);
    }
    jintArray array = env->NewIntArray(static_cast<jsize>(packed.size()));
    // On null an OutOfMemoryError is already pending and Java sees that instead of the array.
    if (array != nullptr && !packed.empty()) {
        env->SetIntArrayRegion(array, 0, static_cast<jsize>(packed.size()), packed.data());
    }
    return array;
}

JNIEXPORT jbyteArray JNICALL Java_io_dinoland_desktop_NativeHelper_videoTakeStill(JNIEnv* env, jclass,
                                                                                  jlong handle) {
    // Taking empties the player's copy, so a second call gives no bytes until another package is
    // opened.
    return toByteArray(env, handleOf(handle)->player.takeStillPicture());
}

JNIEXPORT void JNICALL Java_io_dinoland_desktop_NativeHelper_videoDraw(JNIEnv*, jclass, jlong handle,
                                                                       jint viewMode, jint viewWidth,
                                                                       jint viewHeight) {
    PlayerHandle* player = handleOf(handle);
    // Leaves before takePicture, so a picture that arrives while the view has no size stays marked
    // as new for a later draw.
    if (viewWidth <= 0 || viewHeight <= 0) {
        return;
    }
    const std::uint8_t* rgba = nullptr;
    int width = 0;
    int height = 0;
    // Uploads only when the picture changed; otherwise the texture from an earlier frame is used
    // again. The pointer leads into the player's own buffer, so it is used up here, before another
    // advance can overwrite it.
    if (player->player.takePicture(rgba, width, height)) {
        player->painter.upload(rgba, width, height);
    }
    if (!player->painter.hasPicture() || player->player.getPictureWidth() <= 0) {
        return;
    }
    const Rectangle box = layOutPicture(viewMode, player->player.getPictureWidth(),
                                        player->player.getPictureHeight(), viewWidth, viewHeight);
    // Under fills only what the frame has left not yet opaque, so this has to run after the core
    // has drawn the frame.
    player->painter.draw(box.x, box.y, box.width, box.height, viewWidth, viewHeight,
                         QuadPainter::Placement::Under);
}

} // extern "C"
