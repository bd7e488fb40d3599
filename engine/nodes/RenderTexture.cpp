/*
 * Draws nodes into a texture by pointing GL at a framebuffer between begin() and end(), and shows
 * the result through a sprite child. begin() flushes queued quads, saves the viewport, framebuffer
 * binding and matrices, and sets m_isBegun; end() flushes again and puts them back. When begin()
 * gives up for want of a context or a framebuffer, m_isBegun stays false, and clearWith() and
 * end() then do nothing. The framebuffer is not made at creation but by the first begin(), and is
 * rebuilt when the texture's GL name changes or the context is lost.
 */
#include "engine/nodes/RenderTexture.h"

#include "engine/base/Log.h"
#include "engine/nodes/RenderTargetRegistry.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/GLCheck.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/Renderer.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <new>

namespace engine {

namespace {

constexpr const char* kTag = "RenderTexture";

// Binds `framebuffer` and returns the one bound before.
GLint bindFramebuffer(GLuint framebuffer) {
    GLint previous = 0;
    DINO_GL(glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous));
    DINO_GL(glBindFramebuffer(GL_FRAMEBUFFER, framebuffer));
    return previous;
}

} // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    return create(width, height, Texture2D::PixelFormat::RGBA8888, DepthStencilFormat::None);
}

RenderTexture* RenderTexture::create(int width, int height, Texture2D::PixelFormat format) {
    return create(width, height, format, DepthStencilFormat::None);
}

RenderTexture* RenderTexture::create(int width, int height, Texture2D::PixelFormat format,
                                     DepthStencilFormat depthStencil) {
    // A null from new and a failed setup share one exit, since deleting null does nothing. The
    // destructor copes with a half-built target: its GL names are still 0 and it is not in the
    // registry.
    auto* target = new (std::nothrow) RenderTexture();
    if (target != nullptr && target->initWithSize(width, height, format, depthStencil)) {
        target->autorelease();
        return target;
    }
    delete target;
    return nullptr;
}

RenderTexture::~RenderTexture() {
    RenderTargetRegistry::getInstance().remove(this);
    releaseFramebuffer();
}

bool RenderTexture::initWithSize(int width, int height, Texture2D::PixelFormat /*format*/,
                                 DepthStencilFormat depthStencil) {
    // Checked before anything is allocated; a width of 0 or a height of -1 ends here.
    if (width <= 0 || height <= 0) {
        log(LogPriority::Error, kTag, "a render texture needs a positive size, not %dx%d", width, height);
        return false;
    }
    if (!Node::init()) {
        return false;
    }
    m_texture = Texture2D::createRenderTarget(width, height);
    if (m_texture == nullptr) {
        return false;
    }
    m_pixelsWide = width;
    m_pixelsHigh = height;
    m_depthStencil = depthStencil;
    Sprite* sprite = Sprite::createWithTexture(m_texture.get());
    if (sprite == nullptr) {
        return false;
    }
    // Target rows run bottom-up, pictures top-down.
    sprite->setFlipY(true);
    // Makes the sprite a child as well, because it has no parent yet. Registration comes last, so
    // a target whose setup failed is never listed.
    setSprite(sprite);
    RenderTargetRegistry::getInstance().add(this);
    return true;
}

void RenderTexture::setSprite(Sprite* sprite) {
    if (sprite == m_sprite.get()) {
        return;
    }
    // A sprite that was detached and given to another parent is left where it is. The old sprite
    // is removed while m_sprite still holds it, so the pointer passed to removeChild() stays
    // valid.
    if (m_sprite != nullptr && m_sprite->getParent() == this) {
        removeChild(m_sprite.get(), true);
    }
    m_sprite = sprite;
    // A sprite that already has a parent is retained but not added here, and visit() will not draw
    // it.
    if (sprite != nullptr && sprite->getParent() == nullptr) {
        addChild(sprite);
    }
}

// Returns at once when the framebuffer still matches the texture, without binding it, so begin()
// binds it in either case. A rebuild leaves the new framebuffer bound and the viewport set to the
// target, which is why begin() saves both before calling this.
bool RenderTexture::ensureFramebuffer() {
    const GLuint textureName = m_texture->getName();
    if (textureName == 0) {
        return false;
    }
    // A texture that was reloaded under a new GL name fails this test, since the old framebuffer
    // is attached to the old name.
    if (m_framebuffer != 0 && m_builtForTexture == textureName) {
        return true;
    }
    releaseFramebuffer();
    GLuint framebuffer = 0;
    DINO_GL(glGenFramebuffers(1, &framebuffer));
    DINO_GL(glBindFramebuffer(GL_FRAMEBUFFER, framebuffer));
    DINO_GL(glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textureName, 0));
    if (m_depthStencil == DepthStencilFormat::Depth24Stencil8) {
        GLuint renderbuffer = 0;
        DINO_GL(glGenRenderbuffers(1, &renderbuffer));
        DINO_GL(glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer));
        DINO_GL(glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, m_pixelsWide, m_pixelsHigh));
        // One packed buffer serves both attachment points, because OpenGL ES 2.0 has no combined
        // depth-stencil attachment.
        DINO_GL(
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, renderbuffer));
        DINO_GL(
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, renderbuffer));
        m_depthStencilBuffer = renderbuffer;
    }
    m_framebuffer = framebuffer;
    m_builtForTexture = textureName;
    GLenum status = 0;
    DINO_GL(status = glCheckFramebufferStatus(GL_FRAMEBUFFER));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log(LogPriority::Error, kTag, "the %dx%d render target is incomplete (0x%04x)", m_pixelsWide,
            m_pixelsHigh, status);
        return false;
    }
    // Fresh storage has no defined contents.
    DINO_GL(glViewport(0, 0, m_pixelsWide, m_pixelsHigh));
    // clearWith() refuses to run outside begin and end, so the flag is raised just for this first
    // clear. begin() sets it for good once the matrices are pushed.
    m_isBegun = true;
    clearWith(kClearColor | kClearDepth | kClearStencil, Color4F(0.f, 0.f, 0.f, 0.f), 1.f, 0);
    m_isBegun = false;
    return true;
}

void RenderTexture::releaseFramebuffer() {
    // GL delete calls need a context. Without one, the names are only forgotten.
    if (GLStateCache::isContextAvailable()) {
        if (m_framebuffer != 0) {
            DINO_GL(glDeleteFramebuffers(1, &m_framebuffer));
        }
        if (m_depthStencilBuffer != 0) {
            DINO_GL(glDeleteRenderbuffers(1, &m_depthStencilBuffer));
        }
    }
    m_framebuffer = 0;
    m_depthStencilBuffer = 0;
    m_builtForTexture = 0;
}

void RenderTexture::begin() {
    if (m_isBegun) {
        log(LogPriority::Warn, kTag, "begin() twice without end()");
        return;
    }
    if (!GLStateCache::isContextAvailable()) {
        return;
    }
    // Pending quads belong to the previous target.
    Renderer::getInstance().flush();
    // Both values must be read before ensureFramebuffer(), which may change them.
    DINO_GL(glGetIntegerv(GL_VIEWPORT, m_savedViewport));
    DINO_GL(glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_savedFramebuffer));
    if (!ensureFramebuffer()) {
        // Only the binding needs restoring: the failing paths in ensureFramebuffer() return before
        // it touches the viewport.
        DINO_GL(glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_savedFramebuffer)));
        return;
    }
    DINO_GL(glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer));
    DINO_GL(glViewport(0, 0, m_pixelsWide, m_pixelsHigh));
    MatrixStack& stack = MatrixStack::getInstance();
    // Pushed so that end() can return to the caller's matrices. The projection spans the target's
    // size, so one unit is one pixel.
    stack.pushProjection();
    MatrixStack::getInstance().loadProjection2D(
        Size(static_cast<float>(m_pixelsWide), static_cast<float>(m_pixelsHigh)));
    stack.pushModelView();
    stack.loadModelViewIdentity();
    m_isBegun = true;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    // Only the colour flag is set, so the depth and stencil arguments have no effect here.
    clearWith(kClearColor, Color4F(r, g, b, a), m_clearDepthValue, m_clearStencilValue);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a, float depth) {
    begin();
    clearWith(kClearColor | kClearDepth, Color4F(r, g, b, a), depth, m_clearStencilValue);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a, float depth, int stencil) {
    begin();
    clearWith(kClearColor | kClearDepth | kClearStencil, Color4F(r, g, b, a), depth, stencil);
}

void RenderTexture::end() {
    if (!m_isBegun) {
        return;
    }
    m_isBegun = false;
    // The last quads must be drawn while the target is still bound; flushed later, they would land
    // in the restored framebuffer.
    Renderer::getInstance().flush();
    DINO_GL(glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_savedFramebuffer)));
    DINO_GL(glViewport(m_savedViewport[0], m_savedViewport[1], m_savedViewport[2], m_savedViewport[3]));
    MatrixStack& stack = MatrixStack::getInstance();
    stack.popModelView();
    stack.popProjection();
}

void RenderTexture::clear(float r, float g, float b, float a) {
    beginWithClear(r, g, b, a);
    end();
}

void RenderTexture::clearDepth(float depth) {
    begin();
    // The colour and stencil arguments are placeholders, since only the depth flag is set. On a
    // target without a depth buffer the flag is dropped and nothing is cleared.
    clearWith(kClearDepth, m_clearColor, depth, m_clearStencilValue);
    end();
}

void RenderTexture::clearStencil(int stencil) {
    begin();
    clearWith(kClearStencil, m_clearColor, m_clearDepthValue, stencil);
    end();
}

void RenderTexture::clearWith(unsigned int flags, const Color4F& color, float depth, int stencil) {
    if (!m_isBegun || flags == 0) {
        return;
    }
    if (!hasDepthStencil()) {
        // Keeps the colour bit alone: colour plus depth becomes colour, and stencil alone becomes
        // 0, which makes glClear do nothing.
        flags &= kClearColor;
    }
    // Quads queued earlier must be drawn before the clear, or they would appear on top of it.
    Renderer::getInstance().flush();
    // Write masks limit glClear; open them for the clear and put them back.
    GLboolean depthMask = GL_TRUE;
    GLint stencilMask = 0xFF;
    GLboolean colorMask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    DINO_GL(glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask));
    DINO_GL(glGetIntegerv(GL_STENCIL_WRITEMASK, &stencilMask));
    DINO_GL(glGetBooleanv(GL_COLOR_WRITEMASK, colorMask));
    GLboolean wasScissorOn = 0;
    DINO_GL(wasScissorOn = glIsEnabled(GL_SCISSOR_TEST));
    // glClear is also limited by the scissor box, so the test is switched off and later restored
    // if it was on.
    DINO_GL(glDisable(GL_SCISSOR_TEST));
    DINO_GL(glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE));
    DINO_GL(glDepthMask(GL_TRUE));
    DINO_GL(glStencilMask(0xFF));
    DINO_GL(glClearColor(color.r, color.g, color.b, color.a));
    DINO_GL(glClearDepthf(depth));
    DINO_GL(glClearStencil(stencil));
    DINO_GL(glClear(flags));
    DINO_GL(glColorMask(colorMask[0], colorMask[1], colorMask[2], colorMask[3]));
    DINO_GL(glDepthMask(depthMask));
    DINO_GL(glStencilMask(static_cast<GLuint>(stencilMask)));
    if (wasScissorOn == GL_TRUE) {
        DINO_GL(glEnable(GL_SCISSOR_TEST));
    }
}

void RenderTexture::visit() {
    if (!isVisible()) {
        return;
    }
    if (m_isAutoDraw) {
        begin();
        // With clear flags of 0 this returns early, and each visit draws over what the last one
        // left in the target.
        clearWith(m_clearFlags, m_clearColor, m_clearDepthValue, m_clearStencilValue);
        for (Node* child : getChildren()) {
            if (child != m_sprite.get()) {
                child->visit();
            }
        }
        end();
    }
    // Only the picture is shown; other children reach the screen through it.
    beginVisit();
    // A detached sprite is skipped here; whoever owns it draws it.
    if (m_sprite != nullptr && m_sprite->getParent() == this) {
        m_sprite->visit();
    }
    endVisit();
}

// Empty because visit() does the drawing, through the sprite.
void RenderTexture::draw() {}

Image RenderTexture::newImage() const {
    // The framebuffer is created by begin(), so a target never drawn into also gives an empty
    // image.
    if (!GLStateCache::isContextAvailable() || m_framebuffer == 0) {
        return {};
    }
    // Flushed before the binding changes, so that queued quads reach the framebuffer they were
    // meant for.
    Renderer::getInstance().flush();
    const GLint previous = bindFramebuffer(m_framebuffer);
    Image image = FrameCapture::readPixels(0, 0, m_pixelsWide, m_pixelsHigh);
    DINO_GL(glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous)));
    return image;
}

bool RenderTexture::saveToFile(const std::string& fullPath) const {
    const Image image = newImage();
    if (image.isEmpty()) {
        log(LogPriority::Error, kTag, "nothing to save to %s", fullPath.c_str());
        return false;
    }
    return image.saveToPNG(fullPath);
}

// Forgets the names without deleting them: in the new context the same numbers may already belong
// to other objects. The zeros make the next begin() build a new framebuffer.
void RenderTexture::onContextRecreated() {
    // The old names belonged to the lost context.
    m_framebuffer = 0;
    m_depthStencilBuffer = 0;
    m_builtForTexture = 0;
    m_isBegun = false;
}

} // namespace engine
