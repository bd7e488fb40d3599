#pragma once

#include <cstddef>
#include <functional>
#include <string>

// The engine renderer's entries: the static natives of the host's
// io.dinoland.engine.EngineRenderer, all called on the host's GL thread, which is
// the engine thread.
//
//   nativeInit(int width, int height)   each time the drawing surface is created,
//                                       with its GL context current
//   nativeRender()                      once per frame: one frame of the director
//   nativeTouchesBegan/Moved/Ended/Cancelled(int[] ids, float[] xs, float[] ys)
//                                       pointers in view pixels, origin top-left
//   nativeKeyBack()                     once per press of Back
//   nativeOnPause(), nativeOnResume()   the application's background and
//                                       foreground hooks (only once launched)
//   nativeRenderFixedFrame(float seconds, boolean isDrawn)
//                                       one frame with a given delta, drawn or
//                                       not (scripted runs of the desktop host)
//   nativeGetRunningSceneName()         the running scene's class name, "" when
//                                       none runs
//   nativeSetClearAlpha(float alpha)    the opacity frames are cleared with (0
//                                       while the host shows a video under them)
//
// The first surface of the process (the engine has no GL view yet) sets the shared
// GL view's frame size, makes the view the director's, creates the application
// object through the installed factory and starts the application. A later
// surface has a new GL context: every GL resource is rebuilt, the engine
// notification "event_come_to_foreground" is posted and the default GL settings
// are applied again; no second application object is made.
//
// Engine thread (the host's GL thread) only.
class RendererEntry {
public:
    RendererEntry() = delete;

    // Creates the application object (an engine::Application) once. The
    // application layer installs it before the host creates its first surface.
    using ApplicationFactory = std::function<void()>;
    static void setApplicationFactory(ApplicationFactory factory);

    static void onSurfaceCreated(int width, int height);

    enum class TouchPhase { Began, Moved, Ended, Cancelled };

    static void renderFrame();
    // One frame with the given delta; without drawing when `isDrawn` is false.
    // From the first such frame on, the engine's clock is a FixedFrameClock
    // that moves by these deltas alone, and pictures being decoded in the
    // background are waited for first: what a scripted run sees does not
    // depend on the machine's speed.
    static void renderFixedFrame(float seconds, bool isDrawn);
    // The class name of the running scene ("HomeScene"), empty when none runs.
    [[nodiscard]] static std::string getRunningSceneName();
    // Whether the director has ended (the app left its last scene).
    [[nodiscard]] static bool hasEnded();
    // Keeps the clear colour, with the given opacity.
    static void setClearAlpha(float alpha);
    // `count` pointers; ids and positions are read only during the call.
    static void handleTouches(TouchPhase phase, std::size_t count, const int* ids, const float* xs, const float* ys);
    static void pressBack();
    static void pause();
    static void resume();

private:
    static void startFirstSurface(int width, int height);
    static void restoreLaterSurface();
};
