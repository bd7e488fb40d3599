#pragma once

#include "engine/base/BlendFunc.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/NodeRGBA.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"

#include <array>
#include <string>

namespace engine {

// A picture cut into nine slices by four insets (in points of the picture)
// and stretched to a preferred size: the corners keep their size, the edges
// stretch along one axis and the centre along both. The content size is the
// preferred size (the picture's size until one is set). When all insets are
// 0 the centre slice is the middle third in each direction. A preferred size
// smaller than the two fixed slices shrinks those slices. Retains its frame.
// Engine-thread only.
class Scale9Sprite : public NodeRGBA {
public:
    // Without a picture (the layout reader sets the frame afterwards).
    [[nodiscard]] static Scale9Sprite* create();
    // Null (logged) when the picture or frame cannot be found.
    [[nodiscard]] static Scale9Sprite* create(const std::string& filename);
    [[nodiscard]] static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame);
    [[nodiscard]] static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName);

    void setSpriteFrame(SpriteFrame* frame);
    [[nodiscard]] SpriteFrame* getSpriteFrame() const { return m_frame.get(); }
    // The picture's own size in points.
    [[nodiscard]] Size getOriginalSize() const;

    [[nodiscard]] const Size& getPreferredSize() const { return getContentSize(); }
    void setPreferredSize(const Size& size) { setContentSize(size); }
    void setContentSize(const Size& size) override;

    [[nodiscard]] float getInsetLeft() const { return m_insetLeft; }
    [[nodiscard]] float getInsetTop() const { return m_insetTop; }
    [[nodiscard]] float getInsetRight() const { return m_insetRight; }
    [[nodiscard]] float getInsetBottom() const { return m_insetBottom; }
    void setInsetLeft(float inset);
    void setInsetTop(float inset);
    void setInsetRight(float inset);
    void setInsetBottom(float inset);

    void setBlendFunc(const BlendFunc& blendFunc);
    [[nodiscard]] const BlendFunc& getBlendFunc() const { return m_blendFunc; }

    void draw() override;

    // The nine slices in the node's own space, bottom row first, left to right
    // (colours and texture coordinates as drawn). Empty slices have zero area.
    [[nodiscard]] const std::array<Quad, 9>& getLocalQuads() const;

protected:
    Scale9Sprite() = default;
    bool init() override;
    virtual bool initWithSpriteFrame(SpriteFrame* frame);

private:
    void rebuildQuads() const;
    void applyColor() const;
    static float sanitisedInset(float inset);

    RefPtr<SpriteFrame> m_frame;
    float m_insetLeft = 0.f;
    float m_insetTop = 0.f;
    float m_insetRight = 0.f;
    float m_insetBottom = 0.f;
    BlendFunc m_blendFunc = BlendFunc::alphaPremultiplied();
    bool m_hasExplicitBlend = false;
    mutable std::array<Quad, 9> m_quads{};
    mutable bool m_areQuadsDirty = true;
};

} // namespace engine
