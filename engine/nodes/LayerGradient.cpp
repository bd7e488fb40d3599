/*
 * Draws a quad whose four corner colours are computed from a start colour, an end colour and a
 * direction, and lets the blend between vertices make the gradient. computeCornerColors() works in
 * straight alpha with float components; draw() turns its result into bytes, premultiplied if the
 * blend function needs it. The base class supplies the size, the blend function and the displayed
 * opacity, while the gradient's colours live in this class's own fields.
 */
#include "engine/nodes/LayerGradient.h"

#include "engine/render/MatrixStack.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"

#include <cmath>

namespace engine {

namespace {

constexpr unsigned int kGlOne = 1;

Color4F mix(const Color4F& from, const Color4F& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

std::uint8_t toByte(float value) {
    // Clamped first because a value outside 0 to 1 would wrap when narrowed to a byte. 0.5 becomes
    // 127.5 and rounds to 128.
    const float clamped = value < 0.f ? 0.f : (value > 1.f ? 1.f : value);
    return static_cast<std::uint8_t>(std::lround(clamped * 255.f));
}

Color4B toVertexColor(const Color4F& color, bool premultiply) {
    // Only the colour channels take the factor; scaling alpha too would apply it twice.
    const float factor = premultiply ? color.a : 1.f;
    return {toByte(color.r * factor), toByte(color.g * factor), toByte(color.b * factor), toByte(color.a)};
}

} // namespace

LayerGradient* LayerGradient::create() {
    auto* layer = new LayerGradient();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end) {
    return create(start, end, Vec2(0.f, -1.f));
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end, const Vec2& vector) {
    auto* layer = new LayerGradient();
    if (!layer->initWithColors(start, end, vector)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LayerGradient::init() {
    return initWithColors(Color4B(0, 0, 0, 255), Color4B(0, 0, 0, 255), Vec2(0.f, -1.f));
}

bool LayerGradient::initWithColors(const Color4B& start, const Color4B& end, const Vec2& vector) {
    // The base gets full opacity because start.a is kept in m_startOpacity. Passing it here as
    // well would multiply it in twice, and would fade the end colour too.
    if (!LayerColor::initWithColor(Color4B(start.r, start.g, start.b, 255))) {
        return false;
    }
    m_startColor = Color3B(start.r, start.g, start.b);
    m_startOpacity = start.a;
    m_endColor = Color3B(end.r, end.g, end.b);
    m_endOpacity = end.a;
    m_vector = vector;
    return true;
}

LayerGradient::Corners LayerGradient::computeCornerColors() const {
    const float layerOpacity = static_cast<float>(getDisplayedOpacity()) / 255.f;
    const Color4F start(m_startColor, static_cast<float>(m_startOpacity) / 255.f * layerOpacity);
    const Color4F end(m_endColor, static_cast<float>(m_endOpacity) / 255.f * layerOpacity);
    const float length = m_vector.length();
    // Written as a negation so that a NaN length also lands here, along with zero; the division
    // below needs a positive, finite length.
    if (!(length > 0.f) || !std::isfinite(length)) {
        // Without a direction the layer shows the start colour.
        return {start, start, start, start};
    }
    // Corners sit at (±1, ±1) of a square around the centre; each takes the
    // share of the start colour that its distance along the vector gives.
    const float diagonal = std::sqrt(2.f);
    Vec2 direction = m_vector / length;
    // Stretches the direction until the outermost corners get shares of exactly 0 and 1. For (0,
    // -1) it becomes (0, -1.414): the top corners get (1.414 + 1.414) / 2.828 = 1 and the bottom
    // ones 0. Unstretched, they would get about 0.85 and 0.15.
    if (m_isCompressedInterpolation) {
        const float stretch = 1.f / (std::fabs(direction.x) + std::fabs(direction.y));
        direction = direction * (stretch * diagonal);
    }
    auto cornerAt = [&](float cornerX, float cornerY) {
        const float startShare = (diagonal - direction.x * cornerX - direction.y * cornerY) / (2.f * diagonal);
        return mix(end, start, startShare);
    };
    return {cornerAt(-1.f, -1.f), cornerAt(1.f, -1.f), cornerAt(-1.f, 1.f), cornerAt(1.f, 1.f)};
}

void LayerGradient::draw() {
    GLProgram* program = ShaderCache::getInstance().getProgram(ShaderCache::kPositionColor);
    if (program == nullptr) {
        return;
    }
    const Corners corners = computeCornerColors();
    // With a source factor of one the blend does not multiply by alpha, so the vertex colours must
    // carry it already.
    const bool premultiply = getBlendFunc().src == kGlOne;
    const AffineTransform& modelView = MatrixStack::getInstance().getModelView();
    const Size& size = getContentSize();
    Quad quad;
    auto place = [&](QuadVertex& vertex, float x, float y, const Color4F& color) {
        const Vec2 point = modelView.apply(Vec2(x, y));
        vertex.x = point.x;
        vertex.y = point.y;
        vertex.color = toVertexColor(color, premultiply);
    };
    place(quad.bl, 0.f, 0.f, corners.bottomLeft);
    place(quad.br, size.width, 0.f, corners.bottomRight);
    place(quad.tl, 0.f, size.height, corners.topLeft);
    place(quad.tr, size.width, size.height, corners.topRight);
    Renderer::getInstance().drawQuads(nullptr, program, getBlendFunc(), &quad, 1);
}

} // namespace engine
