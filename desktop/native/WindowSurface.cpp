/*
 * Opens an SDL window with a GL ES 2.0 context and reports its drawable size. A failed step makes
 * init return false, and create then destroys the half-built object, whose destructor skips the
 * handles that were never set. The SDL calls run in a fixed order: video subsystem, context
 * attributes, window, context, swap interval.
 */
#include "WindowSurface.h"

#include "NativeLog.h"

#include <SDL.h>

#include <cstring>

namespace {
constexpr const char* kTag = "DesktopWindow";
constexpr int kColourBits = 8;
constexpr int kDepthBits = 24;
constexpr int kStencilBits = 8;
} // namespace

std::unique_ptr<WindowSurface> WindowSurface::create(const std::string& title, int width, int height) {
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<WindowSurface> surface(new WindowSurface());
    if (!surface->init(title, width, height)) {
        return nullptr;
    }
    return surface;
}

bool WindowSurface::init(const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        nativeLog('W', kTag, "no display: %s", SDL_GetError());
        return false;
    }
    // The offscreen and dummy drivers open windows nobody can see.
    const char* driver = SDL_GetCurrentVideoDriver();
    // The null test comes first because strcmp must not be given a null pointer.
    if (driver == nullptr || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) {
        nativeLog('W', kTag, "no display (video driver %s)", driver == nullptr ? "none" : driver);
        return false;
    }
    // SDL uses these attributes when it creates the window and the context, so they have to be set
    // before both. The bit sizes are minimums.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, kColourBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, kColourBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, kColourBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, kColourBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, kDepthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, kStencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (m_window == nullptr) {
        nativeLog('W', kTag, "cannot open a %dx%d window: %s", width, height, SDL_GetError());
        return false;
    }
    m_context = SDL_GL_CreateContext(m_window);
    if (m_context == nullptr) {
        nativeLog('W', kTag, "cannot create a GL ES 2.0 context: %s", SDL_GetError());
        return false;
    }
    // The swap interval applies to the current context, so this comes first.
    SDL_GL_MakeCurrent(m_window, m_context);
    // Swap at the display's rate.
    SDL_GL_SetSwapInterval(1);
    return true;
}

WindowSurface::~WindowSurface() {
    // The context goes before the window it was created for.
    if (m_context != nullptr) {
        SDL_GL_DeleteContext(m_context);
    }
    if (m_window != nullptr) {
        SDL_DestroyWindow(m_window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void WindowSurface::swapBuffers() {
    SDL_GL_SwapWindow(m_window);
}

int WindowSurface::getWidth() const {
    int width = 0;
    int height = 0;
    // Asks for drawable pixels, which can outnumber window points on high-density displays.
    SDL_GL_GetDrawableSize(m_window, &width, &height);
    return width;
}

int WindowSurface::getHeight() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(m_window, &width, &height);
    return height;
}

float WindowSurface::getPixelsPerPoint() const {
    int points = 0;
    int unused = 0;
    SDL_GetWindowSize(m_window, &points, &unused);
    // A 1600-pixel drawable in an 800-point window gives 2; a width of zero points falls back to 1
    // instead of dividing by zero.
    return points > 0 ? static_cast<float>(getWidth()) / static_cast<float>(points) : 1.f;
}
