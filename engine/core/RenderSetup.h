#pragma once

#include "engine/base/Color4F.h"
#include "engine/base/Size.h"

namespace engine {

// Frame-level drawing steps used by the director and the context providers.
// Engine-thread only.
class RenderSetup {
public:
    // Once a GL context is current: marks it available, installs the GL view's
    // scissor hook and applies the engine's default GL settings, now and again
    // at the start of the next frame.
    static void onContextCreated();
    // The surface was re-created (second start of the renderer): every GL
    // resource is forgotten and rebuilt on next use (cached state, programs,
    // batch buffers, textures), then the defaults are applied again, now and
    // at the start of the next frame, so GL state that code changes in between
    // (observers of the foreground notice) does not reach that frame.
    static void onContextRecreated();
    // The context went away without a replacement yet.
    static void onContextLost();

    // Starts drawing a frame into the default framebuffer: viewport over the
    // GL view's frame, clears colour, depth and stencil, loads the 2-D
    // projection for `winSizeInPoints` (origin bottom-left, one unit per
    // point) and an identity model-view, depth test off.
    static void beginFrame(const Size& winSizeInPoints);
    // Draws pending quads and closes the frame's counters.
    static void endFrame();

    // The 2-D projection: (0, 0)..(width, height) in points to clip space.
    static void loadProjection2D(const Size& sizeInPoints);

    static void setClearColor(const Color4F& color);
    [[nodiscard]] static Color4F getClearColor();
};

} // namespace engine
