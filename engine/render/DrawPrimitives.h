#pragma once

#include "engine/base/Color4F.h"
#include "engine/base/Vec2.h"

namespace engine {

// Untextured solid shapes drawn through the batcher with the position-colour
// program. Colours are straight alpha and are premultiplied on the way, so the
// default premultiplied blend applies. Engine-thread only; nothing is drawn
// without a GL context.
class DrawPrimitives {
public:
    // The rectangle from `origin` to `destination` in the current model-view space.
    static void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    // The quad from (-1, -1) to (1, 1) in clip space, drawn with identity
    // projection and model-view (the current matrices are restored afterwards).
    static void drawSolidQuadInClipSpace(const Color4F& color);
};

} // namespace engine
