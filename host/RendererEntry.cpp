/*
 * Turns the host renderer's JNI callbacks into calls on the engine's director, application and
 * dispatchers. The exported functions at the end only convert types and forward to RendererEntry,
 * which holds the logic. Whether the director already has a GL view decides if a new surface
 * starts the engine or restores its GL resources, so a surface must have been created before
 * frames are rendered. Touch arrays take one extra step, being checked and copied into native
 * buffers before they are dispatched.
 */
#include "host/RendererEntry.h"

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/render/GLView.h"
#include "engine/core/NotificationCenter.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/Scene.h"
#include "engine/render/GLStateCache.h"
#include "engine/core/RenderSetup.h"
#include "engine/render/TextureCache.h"
#include "host/FixedFrameClock.h"

#include <cxxabi.h>
#include <jni.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <utility>

namespace {
constexpr const char* kTag = "main";
constexpr int kLogPriority = 3;
constexpr const char* kComeToForegroundEvent = "event_come_to_foreground";

// forwardTouches passes jint and jfloat buffers to handleTouches as int and float pointers, so the
// sizes have to agree.
static_assert(sizeof(jint) == sizeof(int) && sizeof(jfloat) == sizeof(float),
              "Java touch arrays are copied straight into native buffers");

// A function-local static is constructed on first use, so the factory can be installed even during
// static initialisation of another source file. Until then it is an empty function, which tests
// false.
RendererEntry::ApplicationFactory& applicationFactory() {
    static RendererEntry::ApplicationFactory gs_factory;
    return gs_factory;
}
} // namespace

void RendererEntry::setApplicationFactory(ApplicationFactory factory) {
    applicationFactory() = std::move(factory);
}

// The director's view serves as the "already started" mark, so no separate flag is kept. The width
// and height are used for the first surface alone.
void RendererEntry::onSurfaceCreated(int width, int height) {
    if (engine::Director::getInstance().getOpenGLView() == nullptr) {
        startFirstSurface(width, height);
    } else {
        restoreLaterSurface();
    }
}

void RendererEntry::startFirstSurface(int width, int height) {
    engine::log(kLogPriority, kTag, "nativeInit : first..");
    engine::GLView& view = engine::GLView::getInstance();
    // The size is set before the director receives the view, so the director never sees the view
    // without its frame size.
    view.setFrameSize(static_cast<float>(width), static_cast<float>(height));
    // From here on onSurfaceCreated takes the restore branch, even if no application gets started
    // below.
    engine::Director::getInstance().setOpenGLView(&view);
    engine::RenderSetup::onContextCreated();

    // An application object that already exists is kept and the factory is not called. Testing the
    // factory matters because calling an empty std::function throws std::bad_function_call.
    if (engine::Application::getInstance() == nullptr && applicationFactory()) {
        applicationFactory()();
    }
    // Asked for again because the factory returns nothing: the object it creates is found only
    // through getInstance().
    engine::Application* application = engine::Application::getInstance();
    if (application == nullptr) {
        engine::log(kLogPriority, kTag, "nativeInit : no application object to start");
        return;
    }
    application->run();
}

void RendererEntry::restoreLaterSurface() {
    engine::log(kLogPriority, kTag, "nativeInit : second..");
    // Cached state, shaders, the primitive and batch buffers and every texture are rebuilt.
    engine::RenderSetup::onContextRecreated();
    // Posted after the rebuild, so observers can already use the recreated GL resources when they
    // restore their own.
    engine::NotificationCenter::getInstance().postNotification(kComeToForegroundEvent);
    // Observers of the notification may have changed GL state while rebuilding.
    engine::GLStateCache::restoreDefaults();
}

void RendererEntry::renderFrame() {
    engine::Director::getInstance().mainLoop();
}

void RendererEntry::renderFixedFrame(float seconds, bool isDrawn) {
    // A fixed-delta run must not depend on how fast the machine runs it: the
    // engine's clock moves by the frames' deltas alone, and every picture asked
    // for in one frame is decoded before the next, so it arrives on the same
    // frame in every run.
    static FixedFrameClock gs_frameClock;
    // True on the first fixed frame, and again if some other clock has been installed since. The
    // static clock lives until the process ends, so the installed pointer stays valid between
    // frames.
    if (&engine::Clock::get() != &gs_frameClock) {
        // startFrom needs the clock that is being replaced, so it has to run before install.
        gs_frameClock.startFrom(engine::Clock::get());
        engine::Clock::install(&gs_frameClock);
    }
    // The clock moves before the tick, so code run by this frame reads the time that already
    // includes `seconds`. Two frames of 0.5 advance it by 0.5 each, however long they really took.
    gs_frameClock.advance(seconds);
    engine::TextureCache::getInstance().waitForPendingDecodes();
    engine::GLView& view = engine::GLView::getInstance();
    // Remembered so that the flag can be put back after the tick. Without that, one undrawn frame
    // would leave the view marked as having no context, and later frames would not be drawn
    // either.
    const bool hadContext = view.hasGLContext();
    // The director draws only when the view has a context.
    view.setHasGLContext(hadContext && isDrawn);
    // Takes the delta as an argument, unlike renderFrame, whose mainLoop is given none.
    engine::Director::getInstance().tick(seconds);
    view.setHasGLContext(hadContext);
}

bool RendererEntry::hasEnded() {
    return engine::Director::getInstance().hasEnded();
}

std::string RendererEntry::getRunningSceneName() {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (scene == nullptr) {
        return {};
    }
    // typeid on the dereferenced pointer yields the dynamic type, so a subclass reports its own
    // name and not Scene. It requires a non-null scene, hence the check above.
    const char* mangled = typeid(*scene).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the owner must release it with std::free
    // and not delete. For example, "9HomeScene" becomes "HomeScene", the 9 being the length of the
    // name.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    // If demangling fails the mangled name is returned, so a running scene still gets a name.
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

void RendererEntry::setClearAlpha(float alpha) {
    engine::Color4F colour = engine::RenderSetup::getClearColor();
    // Values outside the range are pulled to its nearest end: 1.5 becomes 1 and -0.2 becomes 0.
    // Red, green and blue keep their current values.
    colour.a = std::clamp(alpha, 0.f, 1.f);
    engine::RenderSetup::setClearColor(colour);
}

void RendererEntry::handleTouches(TouchPhase phase, std::size_t count, const int* ids, const float* xs,
                                  const float* ys) {
    // The four phases share one signature, and the arrays are passed through as they are. Each
    // must hold at least `count` entries, since nothing here checks their size.
    engine::TouchDispatcher* dispatcher = engine::Director::getInstance().getTouchDispatcher();
    switch (phase) {
    case TouchPhase::Began:
        dispatcher->touchesBegan(count, ids, xs, ys);
        break;
    case TouchPhase::Moved:
        dispatcher->touchesMoved(count, ids, xs, ys);
        break;
    case TouchPhase::Ended:
        dispatcher->touchesEnded(count, ids, xs, ys);
        break;
    case TouchPhase::Cancelled:
        dispatcher->touchesCancelled(count, ids, xs, ys);
        break;
    }
}

void RendererEntry::pressBack() {
    engine::Director::getInstance().getKeypadDispatcher()->dispatchBackClicked();
}

void RendererEntry::pause() {
    // There is no application until the first surface has started one, so an earlier pause does
    // nothing; resume follows the same rule.
    if (engine::Application* application = engine::Application::getInstance()) {
        application->enterBackground();
    }
}

void RendererEntry::resume() {
    if (engine::Application* application = engine::Application::getInstance()) {
        application->enterForeground();
    }
}

namespace {

// Copies the three parallel arrays into fixed buffers (no allocation per event)
// and hands them on. Arrays of different lengths, or missing ones, are refused.
void forwardTouches(JNIEnv* env, RendererEntry::TouchPhase phase, jintArray ids, jfloatArray xs, jfloatArray ys) {
    // GetArrayLength must not be given a null array, so this check precedes the length comparison.
    if (ids == nullptr || xs == nullptr || ys == nullptr) {
        engine::log(kLogPriority, kTag, "touches without ids or positions ignored");
        return;
    }
    const jsize length = env->GetArrayLength(ids);
    // Entry i of the three arrays describes one pointer, so with 3 ids and 2 positions the third
    // pointer would have no place.
    if (env->GetArrayLength(xs) != length || env->GetArrayLength(ys) != length) {
        engine::log(kLogPriority, kTag, "touch arrays of different lengths ignored");
        return;
    }
    constexpr std::size_t kMaxTouches = engine::TouchDispatcher::kMaxTouches;
    // Pointers beyond the limit are dropped, keeping those at the front of the arrays. With
    // kMaxTouches + 2 entries, the last two are ignored and the copies below stay inside the
    // buffers.
    const auto count = std::min<std::size_t>(static_cast<std::size_t>(length), kMaxTouches);
    std::array<jint, kMaxTouches> idBuffer{};
    std::array<jfloat, kMaxTouches> xBuffer{};
    std::array<jfloat, kMaxTouches> yBuffer{};
    const auto copied = static_cast<jsize>(count);
    // The region calls copy into our own memory, so there is nothing to release afterwards, and
    // `count` keeps each range within its array.
    env->GetIntArrayRegion(ids, 0, copied, idBuffer.data());
    env->GetFloatArrayRegion(xs, 0, copied, xBuffer.data());
    env->GetFloatArrayRegion(ys, 0, copied, yBuffer.data());
    // The buffers are on this function's stack, so their pointers are good only until
    // handleTouches returns.
    RendererEntry::handleTouches(phase, count, idBuffer.data(), xBuffer.data(), yBuffer.data());
}

} // namespace

extern "C" JNIEXPORT void JNICALL Java_io_dinoland_engine_EngineRenderer_nativeInit(JNIEnv*, jclass, jint width,
                                                                                    jint height) {
    RendererEntry::onSurfaceCreated(width, height);
}

extern "C" JNIEXPORT void JNICALL Java_io_dinoland_engine_EngineRenderer_nativeRender(JNIEnv*, jclass) {
    RendererEntry::renderFrame();
}

extern "C" JNIEXPORT void JNICALL Java_io_dinoland_engine_EngineRenderer_nativeRenderFixedFrame(JNIEnv*, jclass,
                                                                                              jfloat seconds,
                                                                                              jboolean isDrawn) {
    // jboolean is an unsigned byte, so any non-zero value counts as true.
    RendererEntry::renderFixedFrame(seconds, isDrawn != JNI_FALSE);
}

extern "C" JNIEXPORT jstring JNICALL Java_io_dinoland_engine_EngineRenderer_nativeGetRunningSceneName(JNIEnv* env,
                                                                                                     jclass) {
    // The temporary string lives until the end of the full expression, long enough for
    // NewStringUTF to copy its text. The new local reference passes to Java as the return value
    // and must not be deleted here.
    return env->NewStringUTF(RendererEntry::getRunningSceneName().c_str());
}

extern "C" JNIEXPORT jboolean JNICALL Java_io_dinoland_engine_EngineRenderer_nativeHasEnded(JNIEnv*, jclass) {
    return RendererEntry::hasEnded() ? JNI_TRUE : JNI_FALSE;
}

extern "C" JNIEXPORT void JNICALL Java_io_dinoland_engine_EngineRenderer_nativeSetClearAlpha(JNIEnv*, jclass,
                                                                                           jfloat alpha) {
    RendererEntry::setClearAlpha(alpha);
}

extern "C" JNIEXPORT void JNICALL Java_io_dinoland_engine_EngineRenderer_nativeTouchesBegan(JNIEnv* env, jclass,
                                                                                           jintArray ids,
                                                                                           jfloatArray xs,
                                                                                           jfloatArray ys) {
    // The four touch entries differ only in the phase they name; checks and copying are shared in
    // forwardTouches.
    forwardTouches(env, RendererEntry::TouchPhase::Began, ids, xs, ys);
}

extern "C" JNIEXPORT void JNICALL Java_io_dinoland_engine_EngineRenderer_nativeTouchesMoved(JNIEnv* env, jclass,
                                                                                           jintArray ids,
                                                                                           jfloatArray xs,
                                                                                           jfloatArray ys) {
    forwardTouches(env, RendererEntry::TouchPhase::Moved, ids, xs, ys);
}

extern "C" JNIEXPORT void JNICALL Java_io_dinoland_engine_EngineRenderer_nativeTouchesEnded(JNIEnv* env, jclass,
                                                                                           jintArray ids,
                                                                                           jfloatArray xs,
                                                                                           jfloatArray ys) {
    forwardTouches(env, RendererEntry::TouchPhase::Ended, ids, xs, ys);
}

extern "C" JNIEXPORT void JNICALL Java_io_dinoland_engine_EngineRenderer_nativeTouchesCancelled(JNIEnv* env, jclass,
                                                                                               jintArray ids,
                                                                                               jfloatArray xs,
                                                                                               jfloatArray ys) {
    forwardTouches(env, RendererEntry::TouchPhase::Cancelled, ids, xs, ys);
}

extern "C" JNIEXPORT void JNICALL Java_io_dinoland_engine_EngineRenderer_nativeKeyBack(JNIEnv*, jclass) {
    RendererEntry::pressBack();
}

extern "C" JNIEXPORT void JNICALL Java_io_dinoland_engine_EngineRenderer_nativeOnPause(JNIEnv*, jclass) {
    RendererEntry::pause();
}

extern "C" JNIEXPORT void JNICALL Java_io_dinoland_engine_EngineRenderer_nativeOnResume(JNIEnv*, jclass) {
    RendererEntry::resume();
}
