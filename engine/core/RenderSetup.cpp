/*
 * Sets up GL state for each drawn frame and brings it back when a context appears. installHooks
 * connects the director to drawRunningScene and the GL view to applyScissor, so a drawn frame
 * passes through beginFrame, the scene's visit and endFrame in that order. g_isStateRestorePending
 * carries a request from the creation of a context to the first beginFrame that has one.
 */
#include "engine/core/RenderSetup.h"

#include "engine/core/Director.h"
#include "engine/nodes/RenderTargetRegistry.h"
#include "engine/nodes/Scene.h"
#include "engine/render/GLCheck.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/GLView.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/Texture2D.h"

#include <GLES2/gl2.h>

namespace engine {

namespace {

Color4F g_clearColor{0.f, 0.f, 0.f, 1.f};
// Set when a context is (re)made: code that runs between the rebuild and the
// next frame (observers of the foreground notice) may change GL state behind
// the cache, so that frame starts from the defaults again.
bool g_isStateRestorePending = false;

void applyScissor(bool isEnabled, const Rect& boxInPixels) {
    if (!GLStateCache::isContextAvailable()) {
        return;
    }
    // Quads queued before the change were meant for the old box.
    Renderer::getInstance().flush();
    if (!isEnabled) {
        DINO_GL(glDisable(GL_SCISSOR_TEST));
        return;
    }
    DINO_GL(glEnable(GL_SCISSOR_TEST));
    // The casts cut fractions off, so a box 99.9 pixels wide becomes 99.
    DINO_GL(glScissor(static_cast<GLint>(boxInPixels.origin.x), static_cast<GLint>(boxInPixels.origin.y),
                      static_cast<GLsizei>(boxInPixels.size.width),
                      static_cast<GLsizei>(boxInPixels.size.height)));
}

// The director's drawing step: one frame of the running scene.
void drawRunningScene(Scene* scene) {
    RenderSetup::beginFrame(Director::getInstance().getWinSize());
    // Has to follow beginFrame, which switches the depth test off for every frame.
    if (Director::getInstance().isDepthTestEnabled()) {
        DINO_GL(glEnable(GL_DEPTH_TEST));
    }
    if (scene != nullptr) {
        scene->visit();
    }
    RenderSetup::endFrame();
}

void installHooks() {
    // Both flags are raised together because different code reads them: beginFrame and
    // applyScissor ask the cache, while Director::drawScene asks its view.
    GLStateCache::setContextAvailable(true);
    GLView::getInstance().setHasGLContext(true);
    GLView::getInstance().setScissorHook(applyScissor);
    Director::getInstance().setDrawHook(drawRunningScene);
}

} // namespace

void RenderSetup::onContextCreated() {
    installHooks();
    GLStateCache::restoreDefaults();
    g_isStateRestorePending = true;
}

void RenderSetup::onContextRecreated() {
    installHooks();
    // The cached values describe the old context. If they were kept, the cache could take a
    // setting for already applied that the new context has never received.
    GLStateCache::invalidate();
    ShaderCache::getInstance().reloadDefaultShaders();
    GLProgram::reloadAll();
    Renderer::getInstance().onContextLost();
    Texture2D::reloadAllAfterContextLoss();
    RenderTargetRegistry::getInstance().onContextRecreated();
    // Comes after the rebuilding steps, so GL state they may have touched is back at the defaults.
    GLStateCache::restoreDefaults();
    g_isStateRestorePending = true;
}

void RenderSetup::onContextLost() {
    // The hooks stay installed; the cleared flags are what stops the GL work until a context
    // returns.
    Renderer::getInstance().onContextLost();
    GLStateCache::setContextAvailable(false);
    GLView::getInstance().setHasGLContext(false);
}

void RenderSetup::beginFrame(const Size& winSizeInPoints) {
    // The renderer and the matrices are prepared even without a context; only the GL calls further
    // down are skipped.
    Renderer::getInstance().beginFrame();
    MatrixStack::getInstance().reset();
    loadProjection2D(winSizeInPoints);
    if (!GLStateCache::isContextAvailable()) {
        return;
    }
    // The request is cleared only when a context is there, so it outlasts frames without one.
    // Restoring comes before the viewport and clear settings, which therefore have the last word.
    if (g_isStateRestorePending) {
        g_isStateRestorePending = false;
        GLStateCache::restoreDefaults();
    }
    Rect viewport = GLView::getInstance().getViewPortRect();
    // A view without a usable size falls back to the window: 1024 x 768 points give a viewport of
    // 1024 x 768 from the corner.
    if (viewport.size.width <= 0.f || viewport.size.height <= 0.f) {
        viewport = Rect(0.f, 0.f, winSizeInPoints.width, winSizeInPoints.height);
    }
    // A framebuffer left bound by off-screen drawing would otherwise receive this frame and its
    // clear.
    DINO_GL(glBindFramebuffer(GL_FRAMEBUFFER, 0));
    DINO_GL(glViewport(static_cast<GLint>(viewport.origin.x), static_cast<GLint>(viewport.origin.y),
                       static_cast<GLsizei>(viewport.size.width),
                       static_cast<GLsizei>(viewport.size.height)));
    DINO_GL(glDisable(GL_DEPTH_TEST));
    // Clearing needs every channel, depth and stencil bit writable, whatever
    // the last frame left behind.
    DINO_GL(glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE));
    DINO_GL(glDepthMask(GL_TRUE));
    DINO_GL(glStencilMask(0xFF));
    DINO_GL(glClearColor(g_clearColor.r, g_clearColor.g, g_clearColor.b, g_clearColor.a));
    DINO_GL(glClearDepthf(1.f));
    DINO_GL(glClearStencil(0));
    DINO_GL(glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT));
}

void RenderSetup::endFrame() {
    Renderer::getInstance().endFrame();
}

void RenderSetup::loadProjection2D(const Size& sizeInPoints) {
    MatrixStack::getInstance().loadProjection2D(sizeInPoints);
}

void RenderSetup::setClearColor(const Color4F& color) {
    // Reaches GL with the clear in the next beginFrame.
    g_clearColor = color;
}

Color4F RenderSetup::getClearColor() {
    return g_clearColor;
}

} // namespace engine
