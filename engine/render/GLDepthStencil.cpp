/*
 * Reads and changes stencil and depth state straight in GL, with no copy kept here. Setters go
 * through prepareChange, which refuses without a context and otherwise draws the pending quads
 * before the state changes. Getters ask GL without flushing, since reading changes nothing, and
 * fall back to a fixed value when there is no context.
 */
#include "engine/render/GLDepthStencil.h"

#include "engine/render/GLCheck.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Renderer.h"

#include <GLES2/gl2.h>

namespace engine {

namespace {

bool hasContext() {
    return GLStateCache::isContextAvailable();
}

// A state change must not reach quads queued before it.
bool prepareChange() {
    if (!hasContext()) {
        return false;
    }
    Renderer::getInstance().flush();
    return true;
}

GLint getInteger(GLenum name, GLint fallback) {
    if (!hasContext()) {
        return fallback;
    }
    // Starts as the fallback, so a query that GL rejects still returns a defined value.
    GLint value = fallback;
    DINO_GL(glGetIntegerv(name, &value));
    return value;
}

bool isEnabled(GLenum capability) {
    if (!hasContext()) {
        return false;
    }
    GLboolean enabled = GL_FALSE;
    // The assignment sits inside the macro so that debug builds check the query for errors too.
    DINO_GL(enabled = glIsEnabled(capability));
    return enabled == GL_TRUE;
}

} // namespace

bool GLDepthStencil::isStencilTestEnabled() {
    return isEnabled(GL_STENCIL_TEST);
}

void GLDepthStencil::setStencilTestEnabled(bool enabled) {
    if (!prepareChange()) {
        return;
    }
    if (enabled) {
        DINO_GL(glEnable(GL_STENCIL_TEST));
    } else {
        DINO_GL(glDisable(GL_STENCIL_TEST));
    }
}

unsigned int GLDepthStencil::getStencilWriteMask() {
    // The fallback -1 becomes a mask with all bits set when cast to unsigned, which is GL's
    // initial write mask.
    return static_cast<unsigned int>(getInteger(GL_STENCIL_WRITEMASK, -1));
}

void GLDepthStencil::setStencilWriteMask(unsigned int mask) {
    if (prepareChange()) {
        DINO_GL(glStencilMask(mask));
    }
}

// Three separate queries make up the result, which can be handed back to setStencilFunc later to
// restore the state.
GLDepthStencil::StencilFunc GLDepthStencil::getStencilFunc() {
    StencilFunc func;
    func.func = static_cast<unsigned int>(getInteger(GL_STENCIL_FUNC, GL_ALWAYS));
    func.ref = getInteger(GL_STENCIL_REF, 0);
    func.valueMask = static_cast<unsigned int>(getInteger(GL_STENCIL_VALUE_MASK, -1));
    return func;
}

void GLDepthStencil::setStencilFunc(const StencilFunc& func) {
    setStencilFunc(func.func, func.ref, func.valueMask);
}

void GLDepthStencil::setStencilFunc(unsigned int func, int ref, unsigned int valueMask) {
    if (prepareChange()) {
        DINO_GL(glStencilFunc(func, ref, valueMask));
    }
}

// Can be saved and passed back to setStencilOp in the same way. The three fields stand for a
// failed stencil test, a failed depth test, and both passed.
GLDepthStencil::StencilOp GLDepthStencil::getStencilOp() {
    StencilOp op;
    op.fail = static_cast<unsigned int>(getInteger(GL_STENCIL_FAIL, GL_KEEP));
    op.depthFail = static_cast<unsigned int>(getInteger(GL_STENCIL_PASS_DEPTH_FAIL, GL_KEEP));
    op.depthPass = static_cast<unsigned int>(getInteger(GL_STENCIL_PASS_DEPTH_PASS, GL_KEEP));
    return op;
}

void GLDepthStencil::setStencilOp(const StencilOp& op) {
    setStencilOp(op.fail, op.depthFail, op.depthPass);
}

void GLDepthStencil::setStencilOp(unsigned int fail, unsigned int depthFail, unsigned int depthPass) {
    if (prepareChange()) {
        DINO_GL(glStencilOp(fail, depthFail, depthPass));
    }
}

int GLDepthStencil::getStencilBits() {
    return getInteger(GL_STENCIL_BITS, 0);
}

void GLDepthStencil::clearStencil(int value) {
    if (!prepareChange()) {
        return;
    }
    // This only stores the clear value; glClear then writes it, through the stencil write mask in
    // force.
    DINO_GL(glClearStencil(value));
    DINO_GL(glClear(GL_STENCIL_BUFFER_BIT));
}

bool GLDepthStencil::isDepthTestEnabled() {
    return isEnabled(GL_DEPTH_TEST);
}

void GLDepthStencil::setDepthTestEnabled(bool enabled) {
    if (!prepareChange()) {
        return;
    }
    if (enabled) {
        DINO_GL(glEnable(GL_DEPTH_TEST));
    } else {
        DINO_GL(glDisable(GL_DEPTH_TEST));
    }
}

// Unlike the two test switches, depth writing is on initially in GL, so the answer without a
// context is true.
bool GLDepthStencil::isDepthWriteEnabled() {
    if (!hasContext()) {
        return true;
    }
    GLboolean value = GL_TRUE;
    DINO_GL(glGetBooleanv(GL_DEPTH_WRITEMASK, &value));
    return value == GL_TRUE;
}

void GLDepthStencil::setDepthWriteEnabled(bool enabled) {
    if (prepareChange()) {
        DINO_GL(glDepthMask(enabled ? GL_TRUE : GL_FALSE));
    }
}

} // namespace engine
