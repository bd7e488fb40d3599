#pragma once

#include "engine/base/BlendFunc.h"
#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/NodeRGBA.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"

#include <string>

namespace engine {

class SpriteBatchNode;

// A textured quad node: a rectangle of a texture (in points), mirrored in x
// and/or y on request (separate from negative scale), tinted by its displayed
// colour, with fragment alpha = texture alpha × displayed opacity / 255.
// Textures are premultiplied, so the default blend function is
// (one, one minus source alpha) and the vertex colour is premultiplied by the
// opacity; a texture without premultiplied alpha gets
// (source alpha, one minus source alpha). The content size is the rectangle's
// size in points. Drawn with "ShaderPositionTextureColor" unless another
// program is set. The sprite retains its texture. Engine-thread only.
class Sprite : public NodeRGBA {
public:
    // A sprite without texture: draws nothing until one is set.
    [[nodiscard]] static Sprite* create();
    // The whole picture of a file (through the texture cache); null and a log
    // line when the file is missing or broken.
    [[nodiscard]] static Sprite* create(const std::string& filename);
    [[nodiscard]] static Sprite* create(const std::string& filename, const Rect& rectInPoints);
    [[nodiscard]] static Sprite* createWithTexture(Texture2D* texture);
    [[nodiscard]] static Sprite* createWithTexture(Texture2D* texture, const Rect& rectInPoints,
                                                   bool rotated = false);
    [[nodiscard]] static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Looks the frame up in the sprite-frame cache; null and a log line when unknown.
    [[nodiscard]] static Sprite* createWithSpriteFrameName(const std::string& frameName);

    ~Sprite() override;

    // Keeps the texture rectangle; a sprite that had no texture gets the whole
    // picture as its rectangle. Also picks the blend function matching the
    // texture's alpha convention unless one was set explicitly.
    virtual void setTexture(Texture2D* texture);
    // Replaces the texture by the picture of a file and sets the rectangle (and
    // so the content size) to the whole new picture. A missing file logs and
    // keeps the current texture.
    virtual void setTexture(const std::string& filename);
    [[nodiscard]] virtual Texture2D* getTexture() const { return m_texture.get(); }

    // The rectangle in points; also sets the content size to its size.
    virtual void setTextureRect(const Rect& rectInPoints);
    // With a rotated flag (the picture lies turned 90° clockwise in the texture)
    // and the untrimmed size that becomes the content size.
    virtual void setTextureRect(const Rect& rectInPoints, bool rotated, const Size& untrimmedSize);
    [[nodiscard]] const Rect& getTextureRect() const { return m_rect; }
    [[nodiscard]] bool isTextureRectRotated() const { return m_isRectRotated; }

    // Shows a frame: its texture, rectangle, rotation, offset and original size.
    virtual void setDisplayFrame(SpriteFrame* frame);
    // A new frame (autoreleased) describing what is displayed now.
    [[nodiscard]] SpriteFrame* getDisplayFrame() const;
    [[nodiscard]] bool isFrameDisplayed(const SpriteFrame* frame) const;

    void setFlipX(bool flipX);
    void setFlipY(bool flipY);
    [[nodiscard]] bool isFlipX() const { return m_isFlipX; }
    [[nodiscard]] bool isFlipY() const { return m_isFlipY; }

    // True when the vertex colour carries the opacity in its colour channels,
    // which is the case for premultiplied textures (all the engine decodes).
    [[nodiscard]] bool isOpacityModifyRGB() const override;

    void setBlendFunc(const BlendFunc& blendFunc);
    [[nodiscard]] const BlendFunc& getBlendFunc() const { return m_blendFunc; }

    // The offset of the drawn rectangle inside the content (trimmed frames).
    [[nodiscard]] const Vec2& getOffsetPosition() const { return m_offsetPosition; }

    // Set by the batch that holds this sprite (not owned); null when unbatched.
    void setBatchNode(SpriteBatchNode* batchNode) { m_batchNode = batchNode; }
    [[nodiscard]] SpriteBatchNode* getBatchNode() const { return m_batchNode; }

    // Keeps the program alive while the sprite uses it.
    void setShaderProgram(GLProgram* program) override;

    // Queues the quad with the current model-view (called by visit).
    void draw() override;

    // The quad in the sprite's own space (vertices in points, colour and
    // texture coordinates as drawn); refreshed when anything changed.
    [[nodiscard]] const Quad& getLocalQuad() const;

protected:
    Sprite() = default;
    bool init() override;
    virtual bool initWithTexture(Texture2D* texture, const Rect& rectInPoints, bool rotated);
    virtual bool initWithFile(const std::string& filename);
    virtual bool initWithFile(const std::string& filename, const Rect& rectInPoints);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);

    // Leaving the batch by any way of removal drops the batch pointer.
    void onParentChanged() override;

    // Queues this sprite's quad drawn with `texture` instead of its own (same
    // rectangle and texture coordinates) under the current model-view.
    void drawQuadWithTexture(Texture2D* texture, const BlendFunc& blend);

private:
    void updateVertices() const;
    void updateTextureCoords() const;
    void updateColor() const;
    void refreshLocalQuad() const;
    void applyTextureBlendDefault();

    RefPtr<Texture2D> m_texture;
    RefPtr<GLProgram> m_program;
    Rect m_rect;
    bool m_isRectRotated = false;
    mutable Vec2 m_offsetPosition;
    Vec2 m_unflippedOffsetInPixels;
    bool m_isFlipX = false;
    bool m_isFlipY = false;
    BlendFunc m_blendFunc;
    bool m_hasExplicitBlend = false;
    SpriteBatchNode* m_batchNode = nullptr; // not owned

    mutable Quad m_localQuad;
    mutable bool m_areVerticesDirty = true;
    mutable bool m_areTexCoordsDirty = true;
    mutable Color3B m_quadColor{0, 0, 0};
    mutable std::uint8_t m_quadOpacity = 0;
    mutable bool m_quadPremultiplied = false;
    mutable bool m_isColorDirty = true;
};

} // namespace engine
