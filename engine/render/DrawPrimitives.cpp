/*
 * Draws solid rectangles by turning each into one untextured quad in the renderer's batch. Both
 * public methods go through queueRect, which applies the given transform to the corners itself, so
 * a later change of the model-view matrix does not move a rectangle already queued. The clip-space
 * variant also swaps the projection, and so has to draw at once.
 */
#include "engine/render/DrawPrimitives.h"

#include "engine/render/MatrixStack.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"

#include <algorithm>

namespace engine {

namespace {

// Colour is multiplied by alpha before clamping, and adding 0.5 rounds to the nearest byte: red 1
// and green 0.5 at alpha 0.5 become 128 and 64, with alpha 128.
Color4B premultipliedBytes(const Color4F& color) {
    auto toByte = [](float value) {
        return static_cast<std::uint8_t>(std::clamp(value, 0.f, 1.f) * 255.f + 0.5f);
    };
    return {toByte(color.r * color.a), toByte(color.g * color.a), toByte(color.b * color.a), toByte(color.a)};
}

void queueRect(const AffineTransform& transform, const Vec2& origin, const Vec2& destination, const Color4F& color) {
    Quad* quad = Renderer::getInstance().allocateQuads(nullptr,
                                                       ShaderCache::getInstance().getProgram(ShaderCache::kPositionColor),
                                                       BlendFunc::alphaPremultiplied(), 1);
    if (quad == nullptr) {
        return;
    }
    const Color4B bytes = premultipliedBytes(color);
    // The corners are listed in the same order as the vertex pointers below: bottom left, bottom
    // right, top left, top right. Changing one order without the other would twist the quad.
    const Vec2 corners[4] = {transform.apply(origin), transform.apply({destination.x, origin.y}),
                             transform.apply({origin.x, destination.y}), transform.apply(destination)};
    QuadVertex* vertices[4] = {&quad->bl, &quad->br, &quad->tl, &quad->tr};
    for (int i = 0; i < 4; ++i) {
        *vertices[i] = QuadVertex{corners[i].x, corners[i].y, bytes, 0.f, 0.f};
    }
}

} // namespace

void DrawPrimitives::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    queueRect(MatrixStack::getInstance().getModelView(), origin, destination, color);
}

// The identity model-view is passed straight to queueRect, so only the projection needs saving and
// restoring.
void DrawPrimitives::drawSolidQuadInClipSpace(const Color4F& color) {
    MatrixStack& stack = MatrixStack::getInstance();
    stack.pushProjection();
    stack.loadProjectionIdentity();
    queueRect(AffineTransform::identity(), {-1.f, -1.f}, {1.f, 1.f}, color);
    // Drawn under the identity projection before it is popped.
    Renderer::getInstance().flush();
    stack.popProjection();
}

} // namespace engine
