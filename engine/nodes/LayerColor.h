#pragma once

#include "engine/base/BlendFunc.h"
#include "engine/base/Color4B.h"
#include "engine/nodes/Layer.h"

namespace engine {

// A layer that fills its rectangle (0, 0)-(width, height) with one colour.
// Its opacity is the fill's alpha and does not cascade to its children, so a
// dimming layer never makes what it holds translucent. The default size is the
// window; the default blend function is for straight alpha. Drawing is done by
// the drawing layer through `draw()`. Engine-thread only.
class LayerColor : public Layer {
public:
    // Transparent black over the window.
    [[nodiscard]] static LayerColor* create();
    [[nodiscard]] static LayerColor* create(const Color4B& color);
    [[nodiscard]] static LayerColor* create(const Color4B& color, float width, float height);

    void setContentSize(const Size& contentSize) override;
    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);

    [[nodiscard]] const BlendFunc& getBlendFunc() const { return m_blendFunc; }
    virtual void setBlendFunc(const BlendFunc& blendFunc) { m_blendFunc = blendFunc; }

    // The fill colour as drawn: displayed colour and displayed opacity.
    [[nodiscard]] Color4B getDisplayedFillColor() const;

    // Fills the rectangle with the position-colour program (or the node's own).
    void draw() override;

protected:
    LayerColor() = default;
    bool init() override;
    // A colour over the window.
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

private:
    BlendFunc m_blendFunc = BlendFunc::alphaNonPremultiplied();
};

} // namespace engine
