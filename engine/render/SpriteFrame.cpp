/*
 * Describes one picture inside a texture and converts its rectangle from points to pixels. The
 * factories funnel into initWithTexture, which insists on a texture, and hand back an autoreleased
 * frame or null. A caller that wants to keep the frame must retain it.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

#include <new>

namespace engine {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    // An untrimmed picture: no offset, and the original size equals the rectangle's size.
    return createWithTexture(texture, rect, false, Vec2::zero(), rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize) {
    auto* frame = new (std::nothrow) SpriteFrame();
    if (frame != nullptr && frame->initWithTexture(texture, rect, rotated, offset, originalSize)) {
        frame->autorelease();
        return frame;
    }
    // Reached when allocation or initialisation failed; the frame has not been given to the
    // autorelease pool yet, so it is deleted directly.
    delete frame;
    return nullptr;
}

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance().addImage(filename);
    if (texture == nullptr) {
        return nullptr;
    }
    return createWithTexture(texture, rect);
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                  const Size& originalSize) {
    if (texture == nullptr) {
        log(LogPriority::Error, "SpriteFrame", "a sprite frame needs a texture");
        return false;
    }
    m_texture = texture;
    m_rect = rect;
    m_isRotated = rotated;
    m_offset = offset;
    m_originalSize = originalSize;
    return true;
}

void SpriteFrame::setRect(const Rect& rect) {
    m_rect = rect;
}

Rect SpriteFrame::getRectInPixels() const {
    // setTexture can leave the frame without a texture, and then points count as pixels. With a
    // content scale of 2, a rectangle at (10, 20) sized 30x40 becomes (20, 40) sized 60x80.
    const float scale = m_texture ? m_texture->getContentScale() : 1.f;
    return {m_rect.origin * scale, m_rect.size * scale};
}

bool SpriteFrame::isEqual(const SpriteFrame* other) const {
    return other != nullptr && other->m_texture == m_texture && other->m_rect == m_rect &&
           other->m_isRotated == m_isRotated && other->m_offset == m_offset && other->m_originalSize == m_originalSize;
}

} // namespace engine
