/*
 * Opens an EGL display, then picks a config, creates a context and a pbuffer, and makes them
 * current on the calling thread. Each handle goes into its member as soon as it exists, so when
 * init() fails halfway, create() drops the object and the destructor releases what was made so
 * far.
 */
#include "PbufferSurface.h"

#include "NativeLog.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>
#include <string>

namespace {
constexpr const char* kTag = "DesktopPbuffer";

bool hasClientExtension(const char* name) {
    // Asking without a display lists the client extensions, which works before anything is
    // initialised. Null means EGL cannot answer that, and openDisplay() falls back to the default
    // display.
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (extensions == nullptr) {
        return false;
    }
    // The spaces around both the list and the name make only whole names match, not a name that is
    // the beginning of a longer one, and cover the first and last entries too.
    const std::string list = std::string(" ") + extensions + " ";
    return list.find(std::string(" ") + name + " ") != std::string::npos;
}

// The surfaceless platform is tried first; a missing entry point or a refused display leads on to
// the default one.
EGLDisplay openDisplay() {
    if (hasClientExtension("EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay != nullptr) {
            EGLDisplay display =
                getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            if (display != EGL_NO_DISPLAY) {
                return display;
            }
        }
    }
    return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}
} // namespace

std::unique_ptr<PbufferSurface> PbufferSurface::create(int width, int height) {
    std::unique_ptr<PbufferSurface> surface(new PbufferSurface());
    if (!surface->init(width, height)) {
        return nullptr;
    }
    return surface;
}

bool PbufferSurface::init(int width, int height) {
    EGLDisplay display = openDisplay();
    if (display == EGL_NO_DISPLAY || eglInitialize(display, nullptr, nullptr) != EGL_TRUE) {
        nativeLog('E', kTag, "no EGL display (error 0x%04x)", eglGetError());
        return false;
    }
    // Set only once the display is initialised: while it is null, the destructor makes no EGL
    // calls.
    m_display = display;
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_DEPTH_SIZE,
                                       24,
                                       EGL_STENCIL_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    // The sizes asked for are minimums, and EGL sorts the matches, so the first one is taken.
    if (eglChooseConfig(display, configAttributes, &config, 1, &configCount) != EGL_TRUE || configCount < 1) {
        nativeLog('E', kTag, "no RGBA8 config with depth 24 and stencil 8");
        return false;
    }
    // eglCreateContext makes a context for the API bound at that moment, so this has to come
    // first.
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        nativeLog('E', kTag, "cannot create a GL ES 2 context (error 0x%04x)", eglGetError());
        return false;
    }
    m_context = context;
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
    if (surface == EGL_NO_SURFACE) {
        nativeLog('E', kTag, "cannot create a %dx%d pbuffer (error 0x%04x)", width, height, eglGetError());
        return false;
    }
    m_surface = surface;
    m_width = width;
    m_height = height;
    // A failure here also makes create() return null, and the context and pbuffer are destroyed
    // with the object.
    return eglMakeCurrent(display, surface, surface, context) == EGL_TRUE;
}

PbufferSurface::~PbufferSurface() {
    if (m_display == nullptr) {
        return;
    }
    // Released first, because EGL puts off destroying a context or surface for as long as it is
    // current.
    eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (m_surface != nullptr) {
        eglDestroySurface(m_display, m_surface);
    }
    if (m_context != nullptr) {
        eglDestroyContext(m_display, m_context);
    }
}

void PbufferSurface::swapBuffers() {
    eglSwapBuffers(m_display, m_surface);
}
