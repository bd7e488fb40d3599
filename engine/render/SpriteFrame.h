#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

#include <string>

namespace engine {

// A picture in a texture: the texture (retained), the rectangle in points, a
// rotated flag (the picture is stored turned 90° clockwise in the sheet), the
// offset of the trimmed rectangle's centre from the original's centre and the
// original (untrimmed) size. Engine-thread only.
class SpriteFrame : public Ref {
public:
    [[nodiscard]] static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    [[nodiscard]] static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                                        const Vec2& offset, const Size& originalSize);
    // The texture comes from the texture cache; null when the file is missing.
    [[nodiscard]] static SpriteFrame* create(const std::string& filename, const Rect& rect);

    [[nodiscard]] Texture2D* getTexture() const { return m_texture.get(); }
    void setTexture(Texture2D* texture) { m_texture = texture; }
    [[nodiscard]] const Rect& getRect() const { return m_rect; }
    void setRect(const Rect& rect);
    [[nodiscard]] Rect getRectInPixels() const;
    [[nodiscard]] bool isRotated() const { return m_isRotated; }
    void setRotated(bool rotated) { m_isRotated = rotated; }
    [[nodiscard]] const Vec2& getOffset() const { return m_offset; }
    void setOffset(const Vec2& offset) { m_offset = offset; }
    [[nodiscard]] const Size& getOriginalSize() const { return m_originalSize; }
    void setOriginalSize(const Size& size) { m_originalSize = size; }

    // Same texture, rectangle, rotation, offset and original size.
    [[nodiscard]] bool isEqual(const SpriteFrame* other) const;

protected:
    SpriteFrame() = default;
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize);

private:
    RefPtr<Texture2D> m_texture;
    Rect m_rect;
    bool m_isRotated = false;
    Vec2 m_offset;
    Size m_originalSize;
};

} // namespace engine
