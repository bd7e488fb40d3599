/*
 * Turns one sprite frame into nine quads and hands them to the renderer. Setters for the frame,
 * size and insets only mark the quads dirty; getLocalQuads() rebuilds positions and texture
 * coordinates when needed, and recolours on every call. draw() takes those quads, which stay in
 * node space, and writes transformed copies into the renderer's buffer. The insets and slice edges
 * are in points and become texels only when texture coordinates are computed.
 */
#include "engine/nodes/Scale9Sprite.h"

#include "engine/base/Log.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr const char* kTag = "Scale9Sprite";

// Splits `total` into the fixed start, stretched middle and fixed end lengths
// of one axis. Fixed slices shrink in proportion when they do not fit.
std::array<float, 3> sliceLengths(float total, float start, float end) {
    const float fixed = start + end;
    // With a total of 100 and fixed lengths of 20 and 30, the result is 20, 50, 30. Past this test
    // the fixed sum is above 0, so the division below is defined.
    if (fixed <= total || fixed <= 0.f) {
        return {start, total - fixed, end};
    }
    // With a total of 25 and fixed lengths of 20 and 30, shrink is 0.5 and the result is 10, 0,
    // 15.
    const float shrink = total / fixed;
    return {start * shrink, 0.f, end * shrink};
}

} // namespace

Scale9Sprite* Scale9Sprite::create() {
    auto* sprite = new Scale9Sprite();
    if (!sprite->init()) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Scale9Sprite* Scale9Sprite::create(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance().addImage(filename);
    if (texture == nullptr) {
        log(LogPriority::Error, kTag, "no picture \"%s\"", filename.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(Vec2(), texture->getContentSize())));
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) {
        log(LogPriority::Error, kTag, "a sprite frame is needed");
        return nullptr;
    }
    auto* sprite = new Scale9Sprite();
    if (!sprite->initWithSpriteFrame(frame)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().spriteFrameByName(frameName);
    if (frame == nullptr) {
        log(LogPriority::Error, kTag, "no sprite frame named \"%s\"", frameName.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

// Null is accepted here: the node is set up without a frame and draws nothing until
// setSpriteFrame() supplies one.
bool Scale9Sprite::init() {
    return initWithSpriteFrame(nullptr);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!NodeRGBA::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Set even without a frame, so that a frame given later can be drawn without further setup.
    setShaderProgram(ShaderCache::getInstance().getProgram(ShaderCache::kPositionTextureColor));
    if (frame != nullptr) {
        setSpriteFrame(frame);
    }
    return true;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
    // Must be read before m_frame is replaced, as it tells the first frame from a later one.
    const bool hadFrame = static_cast<bool>(m_frame);
    m_frame = frame;
    // The blend function follows the texture's alpha format with each new frame, until
    // setBlendFunc() is called.
    if (frame != nullptr && !m_hasExplicitBlend && frame->getTexture() != nullptr) {
        m_blendFunc = frame->getTexture()->hasPremultipliedAlpha() ? BlendFunc::alphaPremultiplied()
                                                                   : BlendFunc::alphaNonPremultiplied();
    }
    // Only a first frame gives its size to the node, and only while the size is still zero. A
    // later frame is stretched to the size already in place.
    if (!hadFrame && frame != nullptr && getContentSize() == Size()) {
        NodeRGBA::setContentSize(frame->getRect().size);
    }
    m_areQuadsDirty = true;
}

Size Scale9Sprite::getOriginalSize() const {
    return m_frame ? m_frame->getRect().size : Size();
}

void Scale9Sprite::setContentSize(const Size& size) {
    // Negative and non-finite sizes become 0, so (-5, NaN) is stored as (0, 0). The finite test
    // comes first because std::max does not handle NaN reliably.
    const Size sanitised(std::isfinite(size.width) ? std::max(size.width, 0.f) : 0.f,
                         std::isfinite(size.height) ? std::max(size.height, 0.f) : 0.f);
    NodeRGBA::setContentSize(sanitised);
    m_areQuadsDirty = true;
}

float Scale9Sprite::sanitisedInset(float inset) {
    // Negative, NaN and infinite insets become 0. rebuildQuads() relies on this when it adds the
    // insets up to see whether any is set.
    return std::isfinite(inset) && inset > 0.f ? inset : 0.f;
}

void Scale9Sprite::setInsetLeft(float inset) {
    m_insetLeft = sanitisedInset(inset);
    m_areQuadsDirty = true;
}

void Scale9Sprite::setInsetTop(float inset) {
    m_insetTop = sanitisedInset(inset);
    m_areQuadsDirty = true;
}

void Scale9Sprite::setInsetRight(float inset) {
    m_insetRight = sanitisedInset(inset);
    m_areQuadsDirty = true;
}

void Scale9Sprite::setInsetBottom(float inset) {
    m_insetBottom = sanitisedInset(inset);
    m_areQuadsDirty = true;
}

void Scale9Sprite::setBlendFunc(const BlendFunc& blendFunc) {
    m_blendFunc = blendFunc;
    // Nothing in this class clears the flag again, so the chosen blend function survives every
    // later frame change.
    m_hasExplicitBlend = true;
}

// The reference points at the cached array, whose contents change with the next rebuild or
// recolouring.
const std::array<Quad, 9>& Scale9Sprite::getLocalQuads() const {
    if (m_areQuadsDirty) {
        rebuildQuads();
        m_areQuadsDirty = false;
    }
    // Runs on every call, not just after a rebuild, because a change of displayed colour or
    // opacity does not mark the quads dirty.
    applyColor();
    return m_quads;
}

void Scale9Sprite::rebuildQuads() const {
    // Without a frame or texture the quads stay zeroed and have no area.
    m_quads = {};
    if (!m_frame || m_frame->getTexture() == nullptr) {
        return;
    }
    Texture2D* texture = m_frame->getTexture();
    const Size picture = m_frame->getRect().size;
    // Insets are never negative, so a sum of 0 means that all four are 0. One inset above 0 is
    // enough to turn the thirds off for both axes.
    const bool usesThirds = m_insetLeft + m_insetRight + m_insetTop + m_insetBottom <= 0.f;
    // The left inset is served first and the right gets what remains: in a picture 30 wide, insets
    // of 20 and 20 become 20 and 10, with an empty middle. Top and bottom work the same way, with
    // top first.
    const float left = usesThirds ? picture.width / 3.f : std::min(m_insetLeft, picture.width);
    const float right = usesThirds ? picture.width / 3.f : std::min(m_insetRight, picture.width - left);
    const float top = usesThirds ? picture.height / 3.f : std::min(m_insetTop, picture.height);
    const float bottom = usesThirds ? picture.height / 3.f : std::min(m_insetBottom, picture.height - top);

    // Slice edges in the picture (x from the left, y from the top) and in the node (y up).
    const std::array<float, 4> sourceX{0.f, left, picture.width - right, picture.width};
    // Listed from the bottom edge upwards to match the node's rows, so the values fall: a height
    // of 30 with bottom 5 and top 10 gives 30, 25, 10, 0.
    const std::array<float, 4> sourceYFromTop{picture.height, picture.height - bottom, top, 0.f};
    // The stretched slices sample from half a texel inside their borders, so
    // filtering never pulls the neighbouring slice's colour into them.
    const float halfTexel = 0.5f / (texture->getContentScale() > 0.f ? texture->getContentScale() : 1.f);
    // At a content scale of 1, the range 10 to 20 becomes 10.5 to 19.5, and the falling range 25
    // to 10 becomes 24.5 to 10.5. Ranges of two texels or less are left as they are, since the
    // inset would take up half of them or more.
    auto sourceRange = [halfTexel](float from, float to) {
        const float inset = std::fabs(to - from) > 4.f * halfTexel ? (to > from ? halfTexel : -halfTexel) : 0.f;
        return std::array<float, 2>{from + inset, to - inset};
    };
    const std::array<std::array<float, 2>, 3> columns{std::array<float, 2>{sourceX[0], sourceX[1]},
                                                      sourceRange(sourceX[1], sourceX[2]),
                                                      std::array<float, 2>{sourceX[2], sourceX[3]}};
    const std::array<std::array<float, 2>, 3> rows{std::array<float, 2>{sourceYFromTop[0], sourceYFromTop[1]},
                                                   sourceRange(sourceYFromTop[1], sourceYFromTop[2]),
                                                   std::array<float, 2>{sourceYFromTop[2], sourceYFromTop[3]}};
    const Size& size = getContentSize();
    const std::array<float, 3> widths = sliceLengths(size.width, left, right);
    // Bottom comes before top because node y runs upwards.
    const std::array<float, 3> heights = sliceLengths(size.height, bottom, top);
    // The last edge is the size itself, not a sum of slices, so rounding cannot move the outer
    // border.
    const std::array<float, 4> targetX{0.f, widths[0], widths[0] + widths[1], size.width};
    const std::array<float, 4> targetY{0.f, heights[0], heights[0] + heights[1], size.height};

    const Rect frameRect = m_frame->getRectInPixels();
    const float scale = texture->getContentScale() > 0.f ? texture->getContentScale() : 1.f;
    // At least 1, so that the divisions in uvOf are defined even for a texture that reports no
    // size.
    const auto textureWide = static_cast<float>(std::max(texture->getPixelsWide(), 1));
    const auto textureHigh = static_cast<float>(std::max(texture->getPixelsHigh(), 1));
    const bool rotated = m_frame->isRotated();
    // Texture coordinates of a point of the picture (in points, y from the top).
    auto uvOf = [&](float pictureX, float pictureYFromTop, QuadVertex& vertex) {
        float sheetX = pictureX * scale;
        float sheetY = pictureYFromTop * scale;
        // For a rotated picture 30 wide and 20 high at scale 1, its top-left corner (0, 0) maps to
        // (20, 0) in the region and its bottom-left corner (0, 20) to (0, 0).
        if (rotated) {
            // Turned clockwise: the picture's left edge lies along the region's top.
            sheetX = picture.height * scale - pictureYFromTop * scale;
            sheetY = pictureX * scale;
        }
        vertex.u = (frameRect.origin.x + sheetX) / textureWide;
        vertex.v = (frameRect.origin.y + sheetY) / textureHigh;
    };
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Row 0 is the bottom row, so index 0 is the bottom-left slice, 4 the centre and 8 the
            // top-right.
            Quad& quad = m_quads[static_cast<std::size_t>(row * 3 + column)];
            const auto c = static_cast<std::size_t>(column);
            const auto r = static_cast<std::size_t>(row);
            // Neighbouring quads read the same edge values, so no gap can open between slices.
            quad.bl.x = quad.tl.x = targetX[c];
            quad.br.x = quad.tr.x = targetX[c + 1];
            quad.bl.y = quad.br.y = targetY[r];
            quad.tl.y = quad.tr.y = targetY[r + 1];
            uvOf(columns[c][0], rows[r][0], quad.bl);
            uvOf(columns[c][1], rows[r][0], quad.br);
            uvOf(columns[c][0], rows[r][1], quad.tl);
            uvOf(columns[c][1], rows[r][1], quad.tr);
        }
    }
}

void Scale9Sprite::applyColor() const {
    const Color3B& color = getDisplayedColor();
    const std::uint8_t opacity = getDisplayedOpacity();
    const bool premultiply = m_frame && m_frame->getTexture() != nullptr && m_frame->getTexture()->hasPremultipliedAlpha();
    auto channel = [&](std::uint8_t value) {
        // Adding 127 rounds to the nearest value: 200 at opacity 128 gives 25727 / 255, which is
        // 100. At opacity 255 the value is unchanged.
        return premultiply ? static_cast<std::uint8_t>((value * opacity + 127) / 255) : value;
    };
    const Color4B vertexColor(channel(color.r), channel(color.g), channel(color.b), opacity);
    for (Quad& quad : m_quads) {
        quad.bl.color = quad.br.color = quad.tl.color = quad.tr.color = vertexColor;
    }
}

void Scale9Sprite::draw() {
    if (!m_frame || m_frame->getTexture() == nullptr) {
        return;
    }
    GLProgram* program = getShaderProgram();
    if (program == nullptr) {
        program = ShaderCache::getInstance().getProgram(ShaderCache::kPositionTextureColor);
    }
    // Any pending rebuild happens here, so several setter calls between two draws cost one
    // rebuild.
    const std::array<Quad, 9>& local = getLocalQuads();
    Quad* target = Renderer::getInstance().allocateQuads(m_frame->getTexture(), program, m_blendFunc, local.size());
    if (target == nullptr) {
        return;
    }
    const AffineTransform& modelView = MatrixStack::getInstance().getModelView();
    auto place = [&](const QuadVertex& from, QuadVertex& to) {
        // Copies colour and texture coordinates along with the position, which is then replaced by
        // the transformed point. The cached quad is not modified, so moving the node needs no
        // rebuild.
        to = from;
        const Vec2 point = modelView.apply(Vec2(from.x, from.y));
        to.x = point.x;
        to.y = point.y;
    };
    for (std::size_t i = 0; i < local.size(); ++i) {
        place(local[i].bl, target[i].bl);
        place(local[i].br, target[i].br);
        place(local[i].tl, target[i].tl);
        place(local[i].tr, target[i].tr);
    }
}

} // namespace engine
