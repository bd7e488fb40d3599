/*
 * Builds an offscreen GL ES 2 context through EGL and keeps the engine informed about which
 * context its GL objects belong to. Creation opens a display, picks a config, makes the context
 * and a pbuffer, and ends by making them current. Each handle is stored as soon as it exists, so
 * when a step fails the destructor frees just what was made. Two file-level variables, shared by
 * all contexts, decide whether RenderSetup hears of a created, recreated or lost context.
 */
#include "engine/context/HeadlessEGLContext.h"

#include "engine/base/Log.h"
#include "engine/core/RenderSetup.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/GLView.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

namespace engine {

namespace {

constexpr const char* kTag = "HeadlessEGL";

// The context the engine's GL objects were last made in (not owned), and
// whether there ever was one. Contexts do not share objects, so moving to
// another context is a context loss for the engine.
const HeadlessEGLContext* g_engineContext = nullptr;
// Stays true after the engine's context is destroyed, so that a later one is still reported as
// recreated and not as the first.
bool g_hasHadEngineContext = false;

// Finds `name` only as a whole space-separated word. A bare strstr would also accept it as part of
// a longer extension name, so the loop moves on past such partial hits.
bool hasExtension(const char* extensions, const char* name) {
    if (extensions == nullptr) {
        return false;
    }
    const std::size_t length = std::strlen(name);
    for (const char* at = std::strstr(extensions, name); at != nullptr; at = std::strstr(at + length, name)) {
        // The start test comes first so that at[-1] is never read before the beginning of the
        // string.
        const bool startsWord = at == extensions || at[-1] == ' ';
        const bool endsWord = at[length] == ' ' || at[length] == '\0';
        if (startsWord && endsWord) {
            return true;
        }
    }
    return false;
}

// Mesa's surfaceless platform needs no display server; any other EGL falls
// back to its default display.
EGLDisplay openDisplay() {
    // Returns null where EGL has no client extensions; hasExtension takes that as not supported.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        // An extension function is not necessarily exported by the EGL library, so it is looked up
        // at run time and may be null.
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

std::unique_ptr<HeadlessEGLContext> HeadlessEGLContext::create(int width, int height) {
    // The constructor is private, which rules out std::make_unique here.
    std::unique_ptr<HeadlessEGLContext> context(new HeadlessEGLContext());
    if (!context->init(width, height)) {
        return nullptr;
    }
    return context;
}

bool HeadlessEGLContext::init(int width, int height) {
    if (width <= 0 || height <= 0) {
        log(LogPriority::Error, kTag, "a headless surface needs a positive size, not %dx%d", width, height);
        return false;
    }
    EGLDisplay display = openDisplay();
    EGLint major = 0;
    EGLint minor = 0;
    if (display == EGL_NO_DISPLAY || eglInitialize(display, &major, &minor) != EGL_TRUE) {
        log(LogPriority::Error, kTag, "no EGL display (error 0x%04x)", eglGetError());
        return false;
    }
    // Stored before the later steps because the destructor takes a null display to mean there is
    // nothing to free.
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
    // The call can succeed and still match nothing, so the count is checked too.
    if (eglChooseConfig(display, configAttributes, &config, 1, &configCount) != EGL_TRUE || configCount < 1) {
        log(LogPriority::Error, kTag, "no RGBA8 config with depth 24 and stencil 8");
        return false;
    }
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        log(LogPriority::Error, kTag, "cannot create a GL ES 2 context (error 0x%04x)", eglGetError());
        return false;
    }
    m_context = context;
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
    if (surface == EGL_NO_SURFACE) {
        log(LogPriority::Error, kTag, "cannot create a %dx%d pbuffer (error 0x%04x)", width, height,
            eglGetError());
        return false;
    }
    m_surface = surface;
    // Set before makeCurrent, which passes the size on to the GLView.
    m_width = width;
    m_height = height;
    return makeCurrent();
}

HeadlessEGLContext::~HeadlessEGLContext() {
    if (m_display == nullptr) {
        return;
    }
    // Only the context the engine last used counts as a loss. RenderSetup is told before that
    // context is destroyed.
    if (g_engineContext == this) {
        RenderSetup::onContextLost();
        g_engineContext = nullptr;
    }
    eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (m_surface != nullptr) {
        eglDestroySurface(m_display, m_surface);
    }
    if (m_context != nullptr) {
        eglDestroyContext(m_display, m_context);
    }
    // The display stays initialised: Mesa shares it between contexts of a process.
}

bool HeadlessEGLContext::makeCurrent() {
    if (eglMakeCurrent(m_display, m_surface, m_surface, m_context) != EGL_TRUE) {
        log(LogPriority::Error, kTag, "eglMakeCurrent failed (error 0x%04x)", eglGetError());
        return false;
    }
    GLView::getInstance().setFrameSize(static_cast<float>(m_width), static_cast<float>(m_height));
    // Example: the first context A is reported as created, and so is making A current again.
    // Switching to B is reported as recreated, and so is going back to A.
    if (g_engineContext == this || !g_hasHadEngineContext) {
        RenderSetup::onContextCreated();
    } else {
        // Programs, textures and buffers made in the previous context are not here.
        RenderSetup::onContextRecreated();
    }
    // Updated only after the choice above, which needs the previous context.
    g_engineContext = this;
    g_hasHadEngineContext = true;
    return true;
}

void HeadlessEGLContext::swapBuffers() {
    // EGL defines a swap as having no effect on a pbuffer surface, so the pixels stay readable
    // afterwards.
    eglSwapBuffers(m_display, m_surface);
}

// This object supplies only the size; the pixels come from the current context, so this one must
// be current.
Image HeadlessEGLContext::readPixels() const {
    return FrameCapture::readPixels(0, 0, m_width, m_height);
}

bool HeadlessEGLContext::saveScreenshot(const std::string& fullPath) const {
    return FrameCapture::saveScreenshot(fullPath, m_width, m_height);
}

} // namespace engine
