#pragma once

#include "engine/nodes/NodeRGBA.h"

// A node whose first child with z-order >= 0 (in drawing order) is a mask: the
// children after it appear only where the mask's textured pixels have an alpha
// above the alpha threshold. The mask itself is never visible; children with
// a negative z-order are drawn first and are not clipped. Clips through the
// stencil and nests with the other clipping nodes. Engine-thread only.
class GavoClipNode : public engine::NodeRGBA {
public:
    // Textured nodes this deep below the mask still mark it.
    static constexpr int kMaskSearchDepth = 9999;

    [[nodiscard]] static GavoClipNode* create();

    // 0 (the default) lets every pixel with any alpha mark the mask.
    void setAlphaThreshold(float threshold) { m_alphaThreshold = threshold; }
    [[nodiscard]] float getAlphaThreshold() const { return m_alphaThreshold; }

    void visit() override;

protected:
    GavoClipNode() = default;

private:
    void drawMask(engine::Node* mask);

    float m_alphaThreshold = 0.f;
};
