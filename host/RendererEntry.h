#pragma once

#include <functional>

// The engine renderer's surface entry, the static native nativeInit(width, height)
// of the host's io.dinoland.engine.EngineRenderer, called each time the host's
// drawing surface is created, with its GL context current.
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

private:
    static void startFirstSurface(int width, int height);
    static void restoreLaterSurface();
};
