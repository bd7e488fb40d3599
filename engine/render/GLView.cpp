/*
 * Keeps the frame size in pixels and the design size in points, and derives from them the two
 * scale factors that the conversions use. Both size setters end in updateScaleAndViewPort, so they
 * may be called in either order. Scissor boxes are stored in points and passed on in pixels
 * through the hook, if one is installed.
 */
#include "engine/render/GLView.h"

#include "engine/base/Log.h"

#include <utility>

namespace engine {

namespace {
constexpr const char* kLogTag = "GLView";
}

GLView& GLView::getInstance() {
    static GLView* gs_view = new GLView();
    return *gs_view;
}

void GLView::setFrameSize(float width, float height) {
    if (width < 0.f || height < 0.f) {
        log(LogPriority::Warn, kLogTag, "setFrameSize(): negative size %.1f x %.1f ignored", width, height);
        return;
    }
    m_frameSize = Size(width, height);
    updateScaleAndViewPort();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // The negated comparison refuses NaN too; these sizes become divisors in
    // updateScaleAndViewPort.
    if (!(width > 0.f) || !(height > 0.f)) {
        log(LogPriority::Warn, kLogTag, "setDesignResolutionSize(): size %.1f x %.1f refused", width, height);
        return;
    }
    m_designSize = Size(width, height);
    m_hasDesignSize = true;
    m_policy = policy;
    updateScaleAndViewPort();
}

// A 1920 x 1080 frame with a 960 x 720 design size gives the scales 2 and 1.5. setFrameSize
// accepts a size of zero, which ends in the last branch, so convertViewToGL is not left dividing
// by a zero scale.
void GLView::updateScaleAndViewPort() {
    if (!m_hasDesignSize) {
        // Without a design resolution one point is one pixel.
        m_designSize = m_frameSize;
        m_scaleX = 1.f;
        m_scaleY = 1.f;
    } else if (m_frameSize.width > 0.f && m_frameSize.height > 0.f) {
        // The exact fit stretches each axis on its own.
        m_scaleX = m_frameSize.width / m_designSize.width;
        m_scaleY = m_frameSize.height / m_designSize.height;
    } else {
        // No surface yet: keep conversions finite until the frame is known.
        m_scaleX = 1.f;
        m_scaleY = 1.f;
    }
    m_viewPort = Rect(0.f, 0.f, m_frameSize.width, m_frameSize.height);
}

Size GLView::getVisibleSize() const {
    return m_designSize;
}

Vec2 GLView::getVisibleOrigin() const {
    return Vec2::zero();
}

Vec2 GLView::convertViewToGL(const Vec2& locationInView) const {
    const float x = (locationInView.x - m_viewPort.origin.x) / m_scaleX;
    // y is flipped in pixels before scaling: with a frame 1080 pixels high and a scale of 1.5, a
    // view y of 180 becomes (1080 - 180) / 1.5 = 600 points.
    const float y = (m_frameSize.height - locationInView.y - m_viewPort.origin.y) / m_scaleY;
    return {x, y};
}

void GLView::setScissorInPoints(float x, float y, float width, float height) {
    m_isScissorEnabled = true;
    m_scissorInPoints = Rect(x, y, width, height);
    if (m_scissorHook) {
        m_scissorHook(true, scissorInPixels(m_scissorInPoints));
    }
}

void GLView::disableScissor() {
    m_isScissorEnabled = false;
    if (m_scissorHook) {
        m_scissorHook(false, Rect());
    }
}

void GLView::setScissorHook(ScissorHook hook) {
    m_scissorHook = std::move(hook);
}

// Points and GL pixels both count y from the bottom, so no flip is needed here.
Rect GLView::scissorInPixels(const Rect& boxInPoints) const {
    return {boxInPoints.origin.x * m_scaleX + m_viewPort.origin.x,
            boxInPoints.origin.y * m_scaleY + m_viewPort.origin.y, boxInPoints.size.width * m_scaleX,
            boxInPoints.size.height * m_scaleY};
}

void GLView::resetForTests() {
    m_frameSize = Size();
    m_designSize = Size();
    m_hasDesignSize = false;
    m_policy = ResolutionPolicy::ExactFit;
    m_scaleX = 1.f;
    m_scaleY = 1.f;
    m_viewPort = Rect();
    m_isScissorEnabled = false;
    m_scissorInPoints = Rect();
    m_scissorHook = nullptr;
    m_hasGLContext = false;
}

} // namespace engine
