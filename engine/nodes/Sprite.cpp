/*
 * Builds a sprite's quad lazily and queues it with the renderer. Setters only store state and
 * raise dirty flags; refreshLocalQuad() rebuilds the stale parts of m_localQuad when draw() or
 * getLocalQuad() needs them. Positions, texture coordinates and colour are refreshed separately,
 * so a tint change does not recompute the corners. The factories all go through createWith(), and
 * the init functions meet in initWithTexture(), which sets the anchor, program, texture, blend and
 * rectangle. A sprite held by a batch draws with the batch's texture and blend function instead of
 * its own.
 */
#include "engine/nodes/Sprite.h"

#include "engine/base/Log.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

#include <new>
#include <utility>

namespace engine {

namespace {

constexpr const char* kTag = "Sprite";

// Takes over a freshly allocated sprite, or null when the allocation failed. On success the
// autorelease pool takes the creator's reference, so a caller that wants to keep the sprite must
// retain it or add it to a parent. On failure the sprite is deleted here and the caller gets null.
template <typename Init>
Sprite* createWith(Sprite* sprite, Init&& init) {
    if (sprite != nullptr && init(sprite)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

// The whole picture of a texture, in points.
Rect wholeRect(const Texture2D* texture) {
    // The empty rectangle for null lets createWithTexture(nullptr) go through the normal init and
    // yield a sprite that draws nothing, rather than a null result.
    return texture != nullptr ? Rect(Vec2::zero(), texture->getContentSize()) : Rect::zero();
}

// Moves one corner by the affine transform and copies colour and texture coordinates unchanged.
// With a = d = 2, b = c = 0, tx = 10 and ty = 5, the local point (3, 4) becomes (16, 13).
inline void writeVertex(QuadVertex& out, const QuadVertex& local, const AffineTransform& t) {
    out.x = t.a * local.x + t.c * local.y + t.tx;
    out.y = t.b * local.x + t.d * local.y + t.ty;
    out.color = local.color;
    out.u = local.u;
    out.v = local.v;
}

} // namespace

Sprite* Sprite::create() {
    auto* sprite = new (std::nothrow) Sprite();
    return createWith(sprite, [](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& filename) {
    return createWith(new (std::nothrow) Sprite(), [&](Sprite* s) { return s->initWithFile(filename); });
}

Sprite* Sprite::create(const std::string& filename, const Rect& rectInPoints) {
    return createWith(new (std::nothrow) Sprite(),
                      [&](Sprite* s) { return s->initWithFile(filename, rectInPoints); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return createWith(new (std::nothrow) Sprite(),
                      [&](Sprite* s) { return s->initWithTexture(texture, wholeRect(texture), false); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rectInPoints, bool rotated) {
    return createWith(new (std::nothrow) Sprite(),
                      [&](Sprite* s) { return s->initWithTexture(texture, rectInPoints, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createWith(new (std::nothrow) Sprite(), [&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().spriteFrameByName(frameName);
    if (frame == nullptr) {
        log(LogPriority::Error, kTag, "no sprite frame named \"%s\"", frameName.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

Sprite::~Sprite() = default;

bool Sprite::init() {
    return initWithTexture(nullptr, Rect::zero(), false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rectInPoints, bool rotated) {
    if (!NodeRGBA::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setShaderProgram(ShaderCache::getInstance().getProgram(ShaderCache::kPositionTextureColor));
    // Assigned directly and before the blend default, which reads m_texture to pick the matching
    // function. setTexture() would return early for a null texture, as the member is still null
    // here.
    m_texture = texture;
    applyTextureBlendDefault();
    setTextureRect(rectInPoints, rotated, rectInPoints.size);
    return true;
}

bool Sprite::initWithFile(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance().addImage(filename);
    if (texture == nullptr) {
        log(LogPriority::Error, kTag, "cannot make a sprite from \"%s\"", filename.c_str());
        return false;
    }
    return initWithTexture(texture, wholeRect(texture), false);
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rectInPoints) {
    Texture2D* texture = TextureCache::getInstance().addImage(filename);
    if (texture == nullptr) {
        log(LogPriority::Error, kTag, "cannot make a sprite from \"%s\"", filename.c_str());
        return false;
    }
    return initWithTexture(texture, rectInPoints, false);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) {
        log(LogPriority::Error, kTag, "cannot make a sprite from a null sprite frame");
        return false;
    }
    if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) {
        return false;
    }
    // initWithTexture() has made the content size equal to the frame's rectangle. This second step
    // brings in the trim offset and the original size; the texture already matches, so only the
    // geometry is set again.
    setDisplayFrame(frame);
    return true;
}

void Sprite::setShaderProgram(GLProgram* program) {
    m_program = program;
    NodeRGBA::setShaderProgram(program);
}

void Sprite::setTexture(Texture2D* texture) {
    if (texture == m_texture.get()) {
        return;
    }
    const bool hadTexture = m_texture != nullptr;
    m_texture = texture;
    applyTextureBlendDefault();
    // The new texture may differ in its alpha convention, which decides whether the vertex colour
    // is multiplied by the opacity.
    m_isColorDirty = true;
    // Only a sprite with neither a texture nor a rectangle size adopts the whole picture. A
    // rectangle chosen before the first texture arrives is kept.
    if (!hadTexture && m_rect.size == Size::zero()) {
        setTextureRect(wholeRect(texture));
        return;
    }
    // The rectangle stays but its texture coordinates depend on the texture's pixel size: at
    // content scale 1, a right edge at 32 is 0.25 on a texture 128 pixels wide and 0.5 on one 64
    // wide.
    m_areTexCoordsDirty = true;
}

void Sprite::setTexture(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance().addImage(filename);
    if (texture == nullptr) {
        log(LogPriority::Error, kTag, "cannot set the texture from \"%s\"; keeping the current one",
            filename.c_str());
        return;
    }
    setTexture(texture);
    // An offset left from an earlier trimmed frame would shift the new picture. The rectangle is
    // then set even if setTexture() returned early because the file gave the same texture.
    m_unflippedOffsetInPixels = Vec2::zero();
    setTextureRect(wholeRect(texture), false, texture->getContentSize());
}

void Sprite::setTextureRect(const Rect& rectInPoints) {
    setTextureRect(rectInPoints, false, rectInPoints.size);
}

void Sprite::setTextureRect(const Rect& rectInPoints, bool rotated, const Size& untrimmedSize) {
    m_rect = rectInPoints;
    m_isRectRotated = rotated;
    setContentSize(untrimmedSize);
    m_areVerticesDirty = true;
    m_areTexCoordsDirty = true;
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (frame == nullptr) {
        log(LogPriority::Warn, kTag, "setDisplayFrame() with a null frame");
        return;
    }
    m_unflippedOffsetInPixels = frame->getOffset();
    if (frame->getTexture() != m_texture.get()) {
        setTexture(frame->getTexture());
    }
    // Comes last because setTexture() may choose the whole picture for a sprite that was empty;
    // the frame's own rectangle, rotation and original size must win.
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

SpriteFrame* Sprite::getDisplayFrame() const {
    return SpriteFrame::createWithTexture(m_texture.get(), m_rect, m_isRectRotated, m_unflippedOffsetInPixels,
                                          getContentSize());
}

// Compares the texture and rectangle only, so frames that differ just in rotation, offset or
// original size count as the same.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    return frame != nullptr && frame->getTexture() == m_texture.get() && frame->getRect() == m_rect;
}

void Sprite::setFlipX(bool flipX) {
    if (m_isFlipX != flipX) {
        m_isFlipX = flipX;
        // Both parts go stale: the trim offset is mirrored in the vertices, and the picture itself
        // is mirrored by swapping texture coordinates.
        m_areVerticesDirty = true;
        m_areTexCoordsDirty = true;
    }
}

void Sprite::setFlipY(bool flipY) {
    if (m_isFlipY != flipY) {
        m_isFlipY = flipY;
        m_areVerticesDirty = true;
        m_areTexCoordsDirty = true;
    }
}

bool Sprite::isOpacityModifyRGB() const {
    // No texture counts as premultiplied, the same choice as in applyTextureBlendDefault(), so
    // that vertex colour and default blend agree.
    return m_texture == nullptr || m_texture->hasPremultipliedAlpha();
}

void Sprite::setBlendFunc(const BlendFunc& blendFunc) {
    m_blendFunc = blendFunc;
    // From here on a change of texture leaves the blend function alone; nothing in this class
    // clears the flag again.
    m_hasExplicitBlend = true;
}

void Sprite::applyTextureBlendDefault() {
    if (m_hasExplicitBlend) {
        return;
    }
    const bool isPremultiplied = m_texture == nullptr || m_texture->hasPremultipliedAlpha();
    m_blendFunc = isPremultiplied ? BlendFunc::alphaPremultiplied() : BlendFunc::alphaNonPremultiplied();
}

void Sprite::updateVertices() const {
    const Size& content = getContentSize();
    // A trimmed frame sits inside its untrimmed box by its offset; mirroring
    // mirrors the offset too.
    Vec2 offset = m_unflippedOffsetInPixels;
    if (m_isFlipX) {
        offset.x = -offset.x;
    }
    if (m_isFlipY) {
        offset.y = -offset.y;
    }
    // Centres the rectangle in the content box, then shifts it by the offset. For content 100 ×
    // 80, rectangle 60 × 40 and offset (5, -10), x runs from 25 to 85 and y from 10 to 50. With
    // flipX the offset is -5 and x runs from 15 to 75, the mirror image within the 100 wide box.
    const float x1 = offset.x + (content.width - m_rect.size.width) * 0.5f;
    const float y1 = offset.y + (content.height - m_rect.size.height) * 0.5f;
    const float x2 = x1 + m_rect.size.width;
    const float y2 = y1 + m_rect.size.height;
    m_offsetPosition = Vec2(x1, y1);
    m_localQuad.bl.x = x1;
    m_localQuad.bl.y = y1;
    m_localQuad.br.x = x2;
    m_localQuad.br.y = y1;
    m_localQuad.tl.x = x1;
    m_localQuad.tl.y = y2;
    m_localQuad.tr.x = x2;
    m_localQuad.tr.y = y2;
    m_areVerticesDirty = false;
}

void Sprite::updateTextureCoords() const {
    // Cleared even without a texture, since there is nothing to compute then; setTexture() raises
    // it again when one arrives.
    m_areTexCoordsDirty = false;
    if (m_texture == nullptr) {
        return;
    }
    const float scale = m_texture->getContentScale();
    const float wide = static_cast<float>(m_texture->getPixelsWide());
    const float high = static_cast<float>(m_texture->getPixelsHigh());
    const float x = m_rect.origin.x * scale;
    const float y = m_rect.origin.y * scale;
    // A rotated picture lies turned 90° clockwise, so its width runs down the sheet.
    const float w = (m_isRectRotated ? m_rect.size.height : m_rect.size.width) * scale;
    const float h = (m_isRectRotated ? m_rect.size.width : m_rect.size.height) * scale;
    // Texture rows start at the top of the picture.
    const float left = x / wide;
    const float right = (x + w) / wide;
    const float top = y / high;
    const float bottom = (y + h) / high;

    struct Uv {
        float u, v;
    };
    Uv bl{left, bottom}, br{right, bottom}, tl{left, top}, tr{right, top};
    // In a turned picture, up points right on the sheet and right points down. The picture's
    // bottom-left corner is therefore found at the region's top-left.
    if (m_isRectRotated) {
        bl = {left, top};
        br = {left, bottom};
        tl = {right, top};
        tr = {right, bottom};
    }
    // Swapped after the rotation is resolved, so flips act along the picture's own axes and not
    // those of the sheet. With both flips set, each corner trades with the one diagonally
    // opposite.
    if (m_isFlipX) {
        std::swap(bl, br);
        std::swap(tl, tr);
    }
    if (m_isFlipY) {
        std::swap(bl, tl);
        std::swap(br, tr);
    }
    m_localQuad.bl.u = bl.u;
    m_localQuad.bl.v = bl.v;
    m_localQuad.br.u = br.u;
    m_localQuad.br.v = br.v;
    m_localQuad.tl.u = tl.u;
    m_localQuad.tl.v = tl.v;
    m_localQuad.tr.u = tr.u;
    m_localQuad.tr.v = tr.v;
}

void Sprite::updateColor() const {
    const Color3B& color = getDisplayedColor();
    const std::uint8_t opacity = getDisplayedOpacity();
    const bool isPremultiplied = isOpacityModifyRGB();
    // Remembers the inputs of this colour so that refreshLocalQuad() can tell later whether they
    // have changed.
    m_quadColor = color;
    m_quadOpacity = opacity;
    m_quadPremultiplied = isPremultiplied;
    m_isColorDirty = false;
    Color4B out(color, opacity);
    // Premultiplied pictures need the opacity in the colour channels too.
    if (isPremultiplied) {
        // Adding 127 rounds to the nearest value instead of cutting off: 3 at opacity 128 gives
        // 511 / 255 = 2, where plain division would give 1. At opacity 255 the channel is
        // unchanged. The arithmetic runs in int, so the product cannot overflow.
        out.r = static_cast<std::uint8_t>((color.r * opacity + 127) / 255);
        out.g = static_cast<std::uint8_t>((color.g * opacity + 127) / 255);
        out.b = static_cast<std::uint8_t>((color.b * opacity + 127) / 255);
    }
    m_localQuad.bl.color = out;
    m_localQuad.br.color = out;
    m_localQuad.tl.color = out;
    m_localQuad.tr.color = out;
}

void Sprite::refreshLocalQuad() const {
    if (m_areVerticesDirty) {
        updateVertices();
    }
    if (m_areTexCoordsDirty) {
        updateTextureCoords();
    }
    const bool isPremultiplied = isOpacityModifyRGB();
    // Displayed colour and opacity are compared by value because this class has no hook that
    // raises the flag when they change. The flag alone would leave an old tint in the quad.
    if (m_isColorDirty || m_quadColor != getDisplayedColor() || m_quadOpacity != getDisplayedOpacity() ||
        m_quadPremultiplied != isPremultiplied) {
        updateColor();
    }
}

const Quad& Sprite::getLocalQuad() const {
    refreshLocalQuad();
    return m_localQuad;
}

void Sprite::onParentChanged() {
    NodeRGBA::onParentChanged();
    // The batch is not owned, so a pointer kept after leaving it could outlive it. Staying under
    // the same batch keeps the pointer.
    if (m_batchNode != nullptr && Node::getParent() != static_cast<Node*>(m_batchNode)) {
        m_batchNode = nullptr;
    }
}

void Sprite::draw() {
    if (m_batchNode != nullptr) {
        drawQuadWithTexture(m_batchNode->getTexture(), m_batchNode->getBlendFunc());
        return;
    }
    drawQuadWithTexture(m_texture.get(), m_blendFunc);
}

void Sprite::drawQuadWithTexture(Texture2D* texture, const BlendFunc& blend) {
    if (texture == nullptr) {
        return;
    }
    // Must run before m_localQuad is read below, as the setters leave stale values in it.
    refreshLocalQuad();
    Quad* out = Renderer::getInstance().allocateQuads(texture, getShaderProgram(), blend, 1);
    if (out == nullptr) {
        return;
    }
    // The transform is applied to the queued copy only. The cached quad stays in local space, so
    // moving the node does not force a rebuild.
    const AffineTransform& t = MatrixStack::getInstance().getModelView();
    writeVertex(out->bl, m_localQuad.bl, t);
    writeVertex(out->br, m_localQuad.br, t);
    writeVertex(out->tl, m_localQuad.tl, t);
    writeVertex(out->tr, m_localQuad.tr, t);
}

} // namespace engine
