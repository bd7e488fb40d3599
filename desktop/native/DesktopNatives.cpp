// The natives of io.dinoland.desktop.NativeHelper in libdinodesktop: the
// host's window or pbuffer, input, overlay, message box and log tap (the video
// natives are in libdinovideo). Every call comes from the Java host's engine
// thread except the log tap's.

#include "EventPump.h"
#include "JniConversions.h"
#include "LogTap.h"
#include "NativeLog.h"
#include "PbufferSurface.h"
#include "QuadPainter.h"
#include "WindowSurface.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <jni.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr const char* kTag = "NativeHelper";

// Null means no surface is open: the size natives then answer 0, and swapping, reading and overlay
// drawing do nothing or return empty.
std::unique_ptr<GLSurface> g_surface;
// Null for a pbuffer too, so a headless run polls no events. It points into g_surface and must be
// cleared whenever that is reset, or pollEvents would use a destroyed window.
WindowSurface* g_window = nullptr; // the surface when it is a window; not owned
QuadPainter g_overlay;

} // namespace

extern "C" {

JNIEXPORT void JNICALL Java_io_dinoland_desktop_NativeHelper_setEnvironment(JNIEnv* env, jclass, jstring name,
                                                                            jstring value) {
    // The core reads its language and data folder from the environment of
    // the process; the JVM's own copy of it is read-only.
    const std::string nameText = toString(env, name);
    // A null name also reads as empty here, and setenv refuses an empty name.
    if (nameText.empty()) {
        return;
    }
    // The last argument replaces an existing value. A null value becomes an empty string, so the
    // variable is set to nothing rather than removed.
    setenv(nameText.c_str(), toString(env, value).c_str(), 1);
}

JNIEXPORT jboolean JNICALL Java_io_dinoland_desktop_NativeHelper_openWindow(JNIEnv* env, jclass,
                                                                            jstring title, jint width,
                                                                            jint height) {
    // The old surface goes before the new one is made, so a failed open leaves no surface at all
    // instead of the earlier one.
    g_surface.reset();
    g_window = nullptr;
    std::unique_ptr<WindowSurface> window = WindowSurface::create(toString(env, title), width, height);
    if (!window) {
        return JNI_FALSE;
    }
    // Taken before the move, which leaves `window` null.
    g_window = window.get();
    g_surface = std::move(window);
    return JNI_TRUE;
}

JNIEXPORT jboolean JNICALL Java_io_dinoland_desktop_NativeHelper_openPbuffer(JNIEnv*, jclass, jint width,
                                                                             jint height) {
    // As in openWindow, a failure leaves nothing open. g_window stays null because a pbuffer has
    // no input.
    g_surface.reset();
    g_window = nullptr;
    g_surface = PbufferSurface::create(width, height);
    return g_surface ? JNI_TRUE : JNI_FALSE;
}

// May be called with nothing open, or twice in a row: resetting an empty pointer does nothing.
JNIEXPORT void JNICALL Java_io_dinoland_desktop_NativeHelper_closeSurface(JNIEnv*, jclass) {
    g_surface.reset();
    g_window = nullptr;
}

JNIEXPORT jint JNICALL Java_io_dinoland_desktop_NativeHelper_surfaceWidth(JNIEnv*, jclass) {
    return g_surface ? g_surface->getWidth() : 0;
}

JNIEXPORT jint JNICALL Java_io_dinoland_desktop_NativeHelper_surfaceHeight(JNIEnv*, jclass) {
    return g_surface ? g_surface->getHeight() : 0;
}

JNIEXPORT void JNICALL Java_io_dinoland_desktop_NativeHelper_swapBuffers(JNIEnv*, jclass) {
    if (g_surface) {
        g_surface->swapBuffers();
    }
}

// Returns the number of events, not of floats. An array of 10 floats has room for two events of
// four floats each; its last two floats stay unused.
JNIEXPORT jint JNICALL Java_io_dinoland_desktop_NativeHelper_pollEvents(JNIEnv* env, jclass,
                                                                        jfloatArray events) {
    if (g_window == nullptr || events == nullptr) {
        return 0;
    }
    const auto capacity = static_cast<std::size_t>(env->GetArrayLength(events));
    std::vector<float> buffer(capacity);
    const std::size_t count = EventPump::poll(buffer.data(), capacity, g_window->getPixelsPerPoint());
    // Just the filled part is copied back: for 2 events, 8 floats. What lies behind them in the
    // Java array is left from earlier polls, so the host must stop at the returned count.
    env->SetFloatArrayRegion(events, 0, static_cast<jsize>(count * EventPump::kStride), buffer.data());
    return static_cast<jint>(count);
}

JNIEXPORT void JNICALL Java_io_dinoland_desktop_NativeHelper_clearFrame(JNIEnv*, jclass) {
    // A frame the core does not draw (no scene yet) shows the clear colour, not
    // what an earlier frame left.
    const GLboolean isScissorEnabled = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (isScissorEnabled == GL_TRUE) {
        glEnable(GL_SCISSOR_TEST);
    }
}

// Without a surface the result is an empty array, not null, so the host can tell it by its length.
JNIEXPORT jbyteArray JNICALL Java_io_dinoland_desktop_NativeHelper_readPixels(JNIEnv* env, jclass) {
    if (!g_surface) {
        return toByteArray(env, {});
    }
    return toByteArray(env, g_surface->readPixels());
}

JNIEXPORT void JNICALL Java_io_dinoland_desktop_NativeHelper_setOverlay(JNIEnv* env, jclass, jbyteArray rgba,
                                                                        jint width, jint height) {
    // Four bytes per pixel: a 2x2 picture needs at least 16 bytes. A longer array passes, and the
    // bytes after the picture are not used.
    if (rgba == nullptr || env->GetArrayLength(rgba) < width * height * 4) {
        nativeLog('W', kTag, "overlay picture smaller than %dx%d ignored", width, height);
        return;
    }
    jbyte* bytes = env->GetByteArrayElements(rgba, nullptr);
    g_overlay.upload(reinterpret_cast<const std::uint8_t*>(bytes), width, height);
    // JNI_ABORT frees the elements without copying them back, as the upload only reads them.
    env->ReleaseByteArrayElements(rgba, bytes, JNI_ABORT);
}

JNIEXPORT void JNICALL Java_io_dinoland_desktop_NativeHelper_drawOverlay(JNIEnv*, jclass, jint x, jint y,
                                                                         jint width, jint height) {
    if (!g_surface) {
        return;
    }
    // The rectangle is in surface pixels from the top left. The surface's current size is passed
    // on each draw, so the overlay keeps its pixel size when the surface changes.
    g_overlay.draw(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                   static_cast<float>(height), g_surface->getWidth(), g_surface->getHeight(),
                   QuadPainter::Placement::Over);
}

// Returns the index of the pressed button in `buttons`, or -1 when the box cannot be shown. The
// call blocks until the box is answered.
JNIEXPORT jint JNICALL Java_io_dinoland_desktop_NativeHelper_showMessageBox(JNIEnv* env, jclass,
                                                                            jstring title, jstring message,
                                                                            jobjectArray buttons) {
    const std::string titleText = toString(env, title);
    const std::string messageText = toString(env, message);
    const jsize count = buttons == nullptr ? 0 : env->GetArrayLength(buttons);
    std::vector<std::string> texts;
    for (jsize i = 0; i < count; ++i) {
        auto text = static_cast<jstring>(env->GetObjectArrayElement(buttons, i));
        texts.push_back(toString(env, text));
        // Released on each turn, so that a long array does not fill the VM's local reference
        // table.
        env->DeleteLocalRef(text);
    }
    std::vector<SDL_MessageBoxButtonData> buttonData;
    // A second loop, because the button data points into the strings: growing `texts` could move
    // them and leave earlier pointers dangling. The index serves as the button id, which is what
    // comes back in `answer`.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        buttonData.push_back({0, static_cast<int>(i), texts[i].c_str()});
    }
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_INFORMATION;
    // Null when no SDL window has the current context; the box then has no parent.
    data.window = SDL_GL_GetCurrentWindow();
    data.title = titleText.c_str();
    data.message = messageText.c_str();
    data.numbuttons = static_cast<int>(buttonData.size());
    data.buttons = buttonData.empty() ? nullptr : buttonData.data();
    int answer = -1;
    if (SDL_ShowMessageBox(&data, &answer) != 0) {
        nativeLog('W', kTag, "cannot show a message box: %s", SDL_GetError());
        return -1;
    }
    return answer;
}

JNIEXPORT jboolean JNICALL Java_io_dinoland_desktop_NativeHelper_startLogTap(JNIEnv*, jclass) {
    return LogTap::start() ? JNI_TRUE : JNI_FALSE;
}

// Can block for as long as LogTap waits for its pipe to drain.
JNIEXPORT void JNICALL Java_io_dinoland_desktop_NativeHelper_stopLogTap(JNIEnv*, jclass) {
    LogTap::stop();
}

// Hands the lines over once: the next call returns just those that came later. Can block while
// LogTap waits for its reader to catch up.
JNIEXPORT jobjectArray JNICALL Java_io_dinoland_desktop_NativeHelper_takeLogLines(JNIEnv* env, jclass) {
    const std::vector<std::string> lines = LogTap::takeLines();
    jclass stringClass = env->FindClass("java/lang/String");
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(lines.size()), stringClass, nullptr);
    // A failed allocation skips the loop and returns null, with the VM's exception pending.
    for (std::size_t i = 0; array != nullptr && i < lines.size(); ++i) {
        jstring line = env->NewStringUTF(lines[i].c_str());
        env->SetObjectArrayElement(array, static_cast<jsize>(i), line);
        // The tap can hold many thousands of lines, far more than there is room for as local
        // references.
        env->DeleteLocalRef(line);
    }
    env->DeleteLocalRef(stringClass);
    return array;
}

} // extern "C"
