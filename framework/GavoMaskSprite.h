#pragma once

#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"

namespace engine {
class RenderTexture;
}

// Whether new mask sprites start in the hard-edged stencil mode. Process-wide.
extern bool g_UseStencilByDefault;

// A sprite whose picture masks its children.
//
// Stencil mode (use stencil mask on, the default, or when the only child with
// z-order >= 0 is a sprite): the children with z-order >= 0 appear only where
// the sprite's picture has any alpha, with a hard edge; the picture itself is
// never visible. Children with a negative z-order are drawn first, unclipped.
//
// Render-texture mode (otherwise): with use mask off the node draws like a
// plain sprite. With use mask on, the children are rendered every frame into
// an offscreen target of the sprite's size, multiplied there by the sprite's
// alpha (so the picture's soft edge fades them), and that picture is drawn in
// place of the sprite's own, above the children with a negative z-order. Targets are shared through a
// pool kept on the running scene; a target is in use while its user data
// points at the sprite rendering into it.
//
// The sprite retains its mask target. Touches outside the sprite's rectangle
// are clipped away for its children while use mask is on. Engine-thread only.
class GavoMaskSprite : public engine::Sprite {
public:
    // The keyed user object of the running scene that holds the target pool.
    static constexpr const char* kSharedRenderTexturesKey = "@sharedRenderTextureArray";

    [[nodiscard]] static GavoMaskSprite* create();
    [[nodiscard]] static GavoMaskSprite* create(const std::string& filename);
    [[nodiscard]] static GavoMaskSprite* create(const std::string& filename,
                                                const engine::Rect& rectInPoints);
    [[nodiscard]] static GavoMaskSprite* createWithTexture(engine::Texture2D* texture);
    [[nodiscard]] static GavoMaskSprite* createWithTexture(engine::Texture2D* texture,
                                                           const engine::Rect& rectInPoints);
    [[nodiscard]] static GavoMaskSprite* createWithSpriteFrame(engine::SpriteFrame* frame);
    [[nodiscard]] static GavoMaskSprite* createWithSpriteFrameName(const std::string& frameName);
    ~GavoMaskSprite() override;

    // On marks the mask to be rebuilt; off releases the mask target.
    void setUseMask(bool isUsed);
    [[nodiscard]] bool getUseMask() const { return m_isMaskUsed; }
    // On releases the mask target (the stencil needs none).
    void setUseStencilMask(bool isUsed);
    [[nodiscard]] bool getUseStencilMask() const { return m_isStencilMaskUsed; }
    // Whether the target is cleared before each frame's children are rendered.
    void setClearStart(bool isCleared) { m_isClearStart = isCleared; }
    [[nodiscard]] bool getClearStart() const { return m_isClearStart; }

    // The mask target in use, or null (for tests and tools).
    [[nodiscard]] engine::RenderTexture* getMaskRenderTexture() const { return m_maskTexture.get(); }

    void setTexture(engine::Texture2D* texture) override;
    void setTexture(const std::string& filename) override;
    void setTextureRect(const engine::Rect& rectInPoints) override;
    void setTextureRect(const engine::Rect& rectInPoints, bool rotated,
                        const engine::Size& untrimmedSize) override;

    // Null while the mask is being rendered, so transforms stop at the sprite.
    [[nodiscard]] engine::Node* getParent() const override;
    [[nodiscard]] bool hasClippingArea() const override { return m_isMaskUsed; }

    void visit() override;
    void draw() override;

protected:
    GavoMaskSprite();

private:
    [[nodiscard]] bool isStencilMode() const;
    void visitWithStencil();
    void visitWithRenderTexture();
    void drawWithAlphaTest();
    [[nodiscard]] bool obtainMaskTexture();
    void renderMask();
    void drawMaskPicture();
    void releaseMaskTexture();

    bool m_isMaskDirty = false;
    bool m_isMaskUsed = false;
    bool m_isParentHidden = false;
    engine::RefPtr<engine::RenderTexture> m_maskTexture;
    bool m_isClearStart = false;
    bool m_isStencilMaskUsed;
};
