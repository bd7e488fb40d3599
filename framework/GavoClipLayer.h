#pragma once

#include "engine/base/Rect.h"
#include "engine/nodes/LayerColor.h"

// A colour layer that clips its children to its own rectangle (0, 0) to its
// content size, through the stencil, so the clip follows rotation and scale
// and nests with the other clipping nodes up to the stencil's eight levels;
// nested clips show the intersection. Its colour is drawn only when
// "use background colour" is on. Touches outside the rectangle are clipped
// away for the hit test (`hasClippingArea` is always true). Engine-thread only.
class GavoClipLayer : public engine::LayerColor {
public:
    // Transparent black over the window.
    [[nodiscard]] static GavoClipLayer* create();
    [[nodiscard]] static GavoClipLayer* create(const engine::Color4B& color);
    [[nodiscard]] static GavoClipLayer* create(const engine::Color4B& color, float width, float height);

    void setUseBackgroundColor(bool isUsed) { m_isBackgroundColorUsed = isUsed; }
    [[nodiscard]] bool getUseBackgroundColor() const { return m_isBackgroundColorUsed; }

    // The layer's rectangle in world space: the world position of its origin
    // and its content size times the scales of the layer and of every
    // ancestor; a negative scale flips the origin to the other edge. Rotation
    // is not taken into account.
    [[nodiscard]] engine::Rect getViewRect() const;

    [[nodiscard]] bool hasClippingArea() const override { return true; }

    // Nothing at all when invisible or when no stencil level is left.
    void visit() override;
    // The colour is drawn by `visit` only, when asked for.
    void draw() override {}

protected:
    GavoClipLayer() = default;

private:
    void drawStencilMask() const;

    bool m_isBackgroundColorUsed = false;
};
