/*
 * Turns the live particles into one batch of quads, one per particle. draw() obtains the quads
 * from the renderer, works out the texture coordinates once for the whole batch, then sizes, spins
 * and colours each particle and transforms its corners by the current model-view matrix. Without a
 * texture the particles are drawn as plain coloured squares.
 */
#include "engine/nodes/ParticleSystemQuad.h"

#include "engine/render/MatrixStack.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.f;

std::uint8_t toByte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.f, 1.f) * 255.f));
}

} // namespace

ParticleSystemQuad* ParticleSystemQuad::create(unsigned int totalParticles) {
    auto* system = new ParticleSystemQuad();
    if (!system->initWithTotalParticles(totalParticles)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

// Selects the whole texture, replacing any part chosen earlier through setTextureWithRect().
void ParticleSystemQuad::setTexture(Texture2D* texture) {
    setTextureWithRect(texture, texture != nullptr ? Rect(Vec2(), texture->getContentSize()) : Rect());
}

void ParticleSystemQuad::setTextureWithRect(Texture2D* texture, const Rect& rectInPoints) {
    // The qualified call is needed: a plain setTexture() would come back to the override above and
    // recurse without end.
    ParticleSystem::setTexture(texture);
    m_textureRect = rectInPoints;
}

void ParticleSystemQuad::draw() {
    const std::vector<Particle>& particles = getParticles();
    if (particles.empty()) {
        return;
    }
    Texture2D* texture = getTexture();
    ShaderCache& shaders = ShaderCache::getInstance();
    GLProgram* program = texture != nullptr ? shaders.getProgram(ShaderCache::kPositionTextureColor)
                                            : shaders.getProgram(ShaderCache::kPositionColor);
    Quad* quads = Renderer::getInstance().allocateQuads(texture, program, getBlendFunc(), particles.size());
    if (quads == nullptr) {
        return;
    }
    float left = 0.f, right = 1.f, top = 0.f, bottom = 1.f;
    if (texture != nullptr) {
        // The rectangle is in points, so it is scaled to pixels before dividing by the pixel size.
        // A part starting at x = 16 and 32 wide, at scale 2 in a texture 128 pixels wide, spans
        // 0.25 to 0.75. The fallbacks to 1 prevent a zero scale or a division by zero.
        const float scale = texture->getContentScale() > 0.f ? texture->getContentScale() : 1.f;
        const auto wide = static_cast<float>(std::max(texture->getPixelsWide(), 1));
        const auto high = static_cast<float>(std::max(texture->getPixelsHigh(), 1));
        left = m_textureRect.origin.x * scale / wide;
        right = (m_textureRect.origin.x + m_textureRect.size.width) * scale / wide;
        top = m_textureRect.origin.y * scale / high;
        bottom = (m_textureRect.origin.y + m_textureRect.size.height) * scale / high;
    }
    const bool premultiply = texture == nullptr || texture->hasPremultipliedAlpha();
    const AffineTransform& modelView = MatrixStack::getInstance().getModelView();
    for (std::size_t i = 0; i < particles.size(); ++i) {
        const Particle& particle = particles[i];
        const Vec2 centre = drawPositionOf(particle);
        const float half = particle.size * 0.5f;
        const float alpha = std::clamp(particle.color.a, 0.f, 1.f);
        // Red 1 at alpha 0.5 is written as 128 when premultiplying, and as 255 otherwise.
        const float factor = premultiply ? alpha : 1.f;
        const Color4B color(toByte(particle.color.r * factor), toByte(particle.color.g * factor),
                            toByte(particle.color.b * factor), toByte(alpha));
        // Spin is clockwise, like node rotation.
        const float radians = -particle.rotation * kDegreesToRadians;
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        // Rotates a corner's offset about the particle's centre, then applies the model-view
        // matrix. At a rotation of 90 the cosine is 0 and the sine -1, so (half, half) goes to
        // (half, -half), a clockwise quarter turn.
        auto corner = [&](float dx, float dy, float u, float v, QuadVertex& vertex) {
            const Vec2 local(centre.x + dx * c - dy * s, centre.y + dx * s + dy * c);
            const Vec2 point = modelView.apply(local);
            vertex.x = point.x;
            vertex.y = point.y;
            vertex.color = color;
            vertex.u = u;
            vertex.v = v;
        };
        Quad& quad = quads[i];
        // The lower corners take the rectangle's larger v, because v grows downwards in it while
        // local y grows upwards.
        corner(-half, -half, left, bottom, quad.bl);
        corner(half, -half, right, bottom, quad.br);
        corner(-half, half, left, top, quad.tl);
        corner(half, half, right, top, quad.tr);
    }
}

} // namespace engine
