#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

#include <functional>

namespace engine {

// How the design resolution is fitted into the frame. Only the exact fit is
// used: both axes stretch, so nothing is cut and there is no border.
enum class ResolutionPolicy { ExactFit };

// The window the engine draws into: the frame size in pixels, the design
// resolution in points and the factors between them, the viewport and the
// scissor box. The shared view is created on first use and never destroyed.
// Engine-thread only.
class GLView {
public:
    // Receives every scissor change, box in pixels; the renderer installs it to
    // issue the GL calls. An empty hook only stores the state.
    using ScissorHook = std::function<void(bool isEnabled, const Rect& boxInPixels)>;

    [[nodiscard]] static GLView& getInstance();

    // The drawing surface in pixels. Until a design resolution is set it equals
    // the frame (one point per pixel); after that the scale follows the frame.
    void setFrameSize(float width, float height);
    [[nodiscard]] Size getFrameSize() const { return m_frameSize; }

    // Sizes that are not positive are refused with a log line.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    [[nodiscard]] Size getDesignResolutionSize() const { return m_designSize; }
    [[nodiscard]] ResolutionPolicy getResolutionPolicy() const { return m_policy; }

    // Pixels per point along each axis.
    [[nodiscard]] float getScaleX() const { return m_scaleX; }
    [[nodiscard]] float getScaleY() const { return m_scaleY; }

    // The part of the design resolution that is visible, in points. With the
    // exact fit it is the whole design size at the origin.
    [[nodiscard]] Size getVisibleSize() const;
    [[nodiscard]] Vec2 getVisibleOrigin() const;
    // The viewport in pixels.
    [[nodiscard]] Rect getViewPortRect() const { return m_viewPort; }

    // A position in view pixels (origin top-left, y downwards) as GL points
    // (origin bottom-left, y upwards).
    [[nodiscard]] Vec2 convertViewToGL(const Vec2& locationInView) const;

    // Scissor state, in points. `setScissorInPoints` switches the scissor on.
    [[nodiscard]] bool isScissorEnabled() const { return m_isScissorEnabled; }
    [[nodiscard]] Rect getScissorRect() const { return m_scissorInPoints; }
    void setScissorInPoints(float x, float y, float width, float height);
    void disableScissor();
    void setScissorHook(ScissorHook hook);

    // Whether a GL context is current on the engine thread; the director skips
    // drawing without one (logic tests, a host without a surface).
    [[nodiscard]] bool hasGLContext() const { return m_hasGLContext; }
    void setHasGLContext(bool hasGLContext) { m_hasGLContext = hasGLContext; }

    // Back to the state of a new view: no frame, no design size, no scissor,
    // no hook, no context.
    void resetForTests();

private:
    GLView() = default;
    void updateScaleAndViewPort();
    [[nodiscard]] Rect scissorInPixels(const Rect& boxInPoints) const;

    Size m_frameSize;
    Size m_designSize;
    bool m_hasDesignSize = false;
    ResolutionPolicy m_policy = ResolutionPolicy::ExactFit;
    float m_scaleX = 1.f;
    float m_scaleY = 1.f;
    Rect m_viewPort;
    bool m_isScissorEnabled = false;
    Rect m_scissorInPoints;
    ScissorHook m_scissorHook;
    bool m_hasGLContext = false;
};

} // namespace engine
