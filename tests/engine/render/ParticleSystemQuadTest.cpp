#include "engine/nodes/ParticleSystemQuad.h"

#include "KindsDrawing.h"

using engine::ParticleSystem;
using engine::ParticleSystemQuad;
using engine::Vec2;
using kinds_drawing::isNear;

namespace {

class ParticleSystemQuadTest : public kinds_drawing::DrawingTest {
protected:
    static engine::RefPtr<ParticleSystemQuad> burst(engine::Texture2D* texture) {
        engine::RefPtr<ParticleSystemQuad> system = ParticleSystemQuad::create(40);
        system->setRandomSeed(5);
        system->setTexture(texture);
        system->setEmissionRate(1000.f);
        system->setLife(10.f);
        system->setStartSize(8.f);
        system->setEndSize(ParticleSystem::kStartSizeEqualToEndSize);
        system->setStartColor(engine::Color4F(1.f, 0.f, 0.f, 1.f));
        system->setEndColor(engine::Color4F(1.f, 0.f, 0.f, 1.f));
        system->setBlendFunc(engine::BlendFunc::alphaPremultiplied());
        system->setPosition(160, 120);
        return system;
    }
};

} // namespace

TEST_F(ParticleSystemQuadTest, DrawsEveryParticleWhereItIsInOneDrawCall) {
    struct Case {
        const char* name;
        bool textured;
    };
    const Case cases[] = {{"textured", true}, {"plain squares", false}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        engine::Texture2D* texture =
            row.textured
                ? engine::TextureCache::getInstance().addImage(kinds_drawing::kDataDir + "particle-dot.png")
                : nullptr;
        engine::RefPtr<ParticleSystemQuad> system = burst(texture);
        // Forty particles flying out at 100 points per second in every direction.
        system->setSpeed(100.f);
        system->setAngleVar(180.f);
        system->update(0.05f);
        system->setEmissionRate(0.f);
        system->update(0.5f);
        ASSERT_EQ(system->getParticleCount(), 40u);
        const engine::Image frame = drawFrame(system.get());
        keep(frame, std::string("particles-") + row.name);
        EXPECT_EQ(engine::Renderer::getInstance().getDrawCallsLastFrame(), 1u);
        for (const engine::Particle& particle : system->getParticles()) {
            const Vec2 place = particle.position + Vec2(160, 120);
            EXPECT_TRUE(
                isNear(at(frame, static_cast<int>(place.x), static_cast<int>(place.y)), {255, 0, 0}, 30));
        }
        // Nothing is drawn beyond the farthest particle's reach (55 points + half a square).
        for (const Vec2 outside : {Vec2(160 + 62, 120), Vec2(160, 120 - 62), Vec2(5, 5), Vec2(160, 120)}) {
            EXPECT_TRUE(
                isNear(at(frame, static_cast<int>(outside.x), static_cast<int>(outside.y)), {0, 0, 0}, 0))
                << outside.x << ", " << outside.y;
        }
    }
}

TEST_F(ParticleSystemQuadTest, SizeSpinAndColourShowInTheSquares) {
    engine::RefPtr<ParticleSystemQuad> system = burst(nullptr);
    system->setTotalParticles(1);
    system->setStartSize(40.f);
    system->setStartSpin(45.f);
    system->setEndSpin(45.f);
    system->setStartColor(engine::Color4F(0.f, 1.f, 0.f, 0.5f));
    system->setEndColor(engine::Color4F(0.f, 1.f, 0.f, 0.5f));
    system->update(0.01f);
    ASSERT_EQ(system->getParticleCount(), 1u);
    const engine::Image frame = drawFrame(system.get());
    keep(frame, "particle-spun");
    // A 40-point square turned 45°: its corners reach 28 points out along the axes.
    EXPECT_TRUE(isNear(at(frame, 160, 120), {0, 128, 0}, 8));
    EXPECT_TRUE(isNear(at(frame, 160 + 25, 120), {0, 128, 0}, 8));
    EXPECT_TRUE(isNear(at(frame, 160, 120 + 25), {0, 128, 0}, 8));
    EXPECT_TRUE(isNear(at(frame, 160 + 17, 120 + 17), {0, 0, 0}, 0));
}
