/*
 * Clips nested drawing with one stencil bit per level, the level coming from a counter shared by
 * all instances. A pass runs in the order begin, mask drawing, process, content drawing, end.
 * Inner levels must end before outer ones, since ending lowers the counter by one and puts back
 * the state found at its own begin.
 */
#include "framework/GavoStencil.h"

#include "engine/base/Color4F.h"
#include "engine/core/Director.h"
#include "engine/render/GLView.h"
#include "engine/render/DrawPrimitives.h"

#include <GLES2/gl2.h>

namespace {

using engine::GLDepthStencil;

// Also the number of the stencil bit in use, 0 to 7 while a level is active.
int g_currentStencilLevel = GavoStencil::kNoLevel;

} // namespace

GavoStencil::~GavoStencil() {
    if (m_isActive) {
        end();
    }
}

bool GavoStencil::beginBeforeDrawMask() {
    // Fails before anything is changed, so a failed begin needs no matching end.
    if (g_currentStencilLevel >= kLevelCount - 1) {
        return false;
    }
    ++g_currentStencilLevel;
    // For the third nested level the counter is 2: this bit is 4, the lower bits are 3 and both
    // together are 7.
    m_layerBit = 1u << static_cast<unsigned int>(g_currentStencilLevel);
    m_lowerBits = m_layerBit - 1u;
    m_layerAndLowerBits = m_layerBit | m_lowerBits;

    m_wasStencilTestEnabled = GLDepthStencil::isStencilTestEnabled();
    m_savedWriteMask = GLDepthStencil::getStencilWriteMask();
    m_savedFunc = GLDepthStencil::getStencilFunc();
    m_savedOp = GLDepthStencil::getStencilOp();
    m_savedDepthWrite = GLDepthStencil::isDepthWriteEnabled();

    GLDepthStencil::setStencilTestEnabled(true);
    // Limits the clear and the mask to this level's bit; the marks of enclosing levels stay
    // intact.
    GLDepthStencil::setStencilWriteMask(m_layerBit);
    GLDepthStencil::setDepthWriteEnabled(false);

    // Every fragment fails, so the fail operation decides what the bit becomes:
    // first zero over the whole target, then set wherever the mask draws.
    const int reference = static_cast<int>(m_layerBit);
    GLDepthStencil::setStencilFunc(GL_NEVER, reference, m_layerBit);
    GLDepthStencil::setStencilOp(GL_ZERO, GL_KEEP, GL_KEEP);
    drawFullScreenQuadClearStencil();
    GLDepthStencil::setStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
    m_isActive = true;
    return true;
}

void GavoStencil::processBeforeDrawChild() {
    if (!m_isActive) {
        return;
    }
    GLDepthStencil::setDepthWriteEnabled(m_savedDepthWrite);
    // At level 2 the low three bits must equal 7, so a pixel holding 5 is rejected because the
    // middle level did not mark it. Higher bits are masked out of the comparison.
    GLDepthStencil::setStencilFunc(GL_EQUAL, static_cast<int>(m_layerAndLowerBits), m_layerAndLowerBits);
    GLDepthStencil::setStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void GavoStencil::end() {
    if (!m_isActive) {
        return;
    }
    GLDepthStencil::setStencilFunc(m_savedFunc);
    GLDepthStencil::setStencilOp(m_savedOp);
    GLDepthStencil::setStencilWriteMask(m_savedWriteMask);
    GLDepthStencil::setDepthWriteEnabled(m_savedDepthWrite);
    if (!m_wasStencilTestEnabled) {
        GLDepthStencil::setStencilTestEnabled(false);
    }
    // Reached once per successful begin, as the active flag turns a second call away.
    --g_currentStencilLevel;
    m_isActive = false;
}

int GavoStencil::getCurrentLevel() {
    return g_currentStencilLevel;
}

void GavoStencil::resetCurrentLevel() {
    g_currentStencilLevel = kNoLevel;
}

void GavoStencil::drawFullScreenQuadClearStencil() {
    engine::DrawPrimitives::drawSolidQuadInClipSpace(engine::Color4F(1.f, 1.f, 1.f, 1.f));
}

GavoStencil::OffscreenPass::OffscreenPass()
    : m_savedLevel(g_currentStencilLevel), m_wasStencilTestEnabled(GLDepthStencil::isStencilTestEnabled()) {
    // Starts the count afresh, so clipping inside the target has all eight bits available.
    g_currentStencilLevel = kNoLevel;
    if (m_wasStencilTestEnabled) {
        GLDepthStencil::setStencilTestEnabled(false);
    }
    engine::GLView* view = engine::Director::getInstance().getOpenGLView();
    if (view != nullptr && view->isScissorEnabled()) {
        // Remembered only when a box was really taken away, so the destructor does not set one
        // that never existed.
        m_wasScissorEnabled = true;
        m_savedScissor = view->getScissorRect();
        view->disableScissor();
    }
}

GavoStencil::OffscreenPass::~OffscreenPass() {
    engine::GLView* view = engine::Director::getInstance().getOpenGLView();
    if (m_wasScissorEnabled && view != nullptr) {
        view->setScissorInPoints(m_savedScissor.origin.x, m_savedScissor.origin.y, m_savedScissor.size.width,
                                 m_savedScissor.size.height);
    }
    if (m_wasStencilTestEnabled) {
        GLDepthStencil::setStencilTestEnabled(true);
    }
    g_currentStencilLevel = m_savedLevel;
}
