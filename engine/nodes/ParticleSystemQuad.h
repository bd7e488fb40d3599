#pragma once

#include "engine/base/Rect.h"
#include "engine/nodes/ParticleSystem.h"

namespace engine {

// A particle system drawn as one textured square per particle: centred on the
// particle, its size wide, turned by its spin, tinted by its colour (colours
// premultiplied for premultiplied textures). Without a texture the squares are
// drawn in plain colour. All particles go into one draw call; nothing is
// allocated per frame. It keeps no GL objects of its own, so a lost context
// needs nothing rebuilt. Engine-thread only.
class ParticleSystemQuad : public ParticleSystem {
public:
    [[nodiscard]] static ParticleSystemQuad* create(unsigned int totalParticles = 250);

    // The whole texture is used.
    void setTexture(Texture2D* texture) override;
    // Only `rectInPoints` of the texture is used.
    void setTextureWithRect(Texture2D* texture, const Rect& rectInPoints);
    [[nodiscard]] const Rect& getTextureRect() const { return m_textureRect; }

    void draw() override;

protected:
    ParticleSystemQuad() = default;

private:
    Rect m_textureRect;
};

} // namespace engine
