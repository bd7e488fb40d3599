#include "engine/nodes/ParticleSystem.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/Scene.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using engine::Particle;
using engine::ParticleSystem;
using engine::ParticleSystemQuad;
using engine::RefPtr;
using engine::Vec2;

namespace {

constexpr float kPi = 3.14159265358979f;

// A gravity-mode system without variance: every particle flies straight up at
// `speed` from the origin and lives exactly `life` seconds.
RefPtr<ParticleSystem> straightUp(unsigned int total, float rate, float life, float speed) {
    RefPtr<ParticleSystem> system = ParticleSystemQuad::create(total);
    system->setRandomSeed(7);
    system->setEmitterMode(ParticleSystem::Mode::Gravity);
    system->setEmissionRate(rate);
    system->setLife(life);
    system->setSpeed(speed);
    system->setAngle(90.f);
    system->setStartSize(4.f);
    system->setEndSize(ParticleSystem::kStartSizeEqualToEndSize);
    return system;
}

void run(ParticleSystem& system, float dt, int frames) {
    for (int i = 0; i < frames; ++i) {
        system.update(dt);
    }
}

} // namespace

TEST(ParticleSystem, EmitsAtItsRateUpToItsTotalAndLetsParticlesDieAtTheEndOfTheirLife) {
    struct Case {
        const char* name;
        unsigned int total;
        float rate;
        float life;
        float duration;
        int frames; // of 0.1 s
        std::size_t expectedCount;
        bool expectedActive;
    };
    const Case cases[] = {
        // Ten per second for 1 s, each living 5 s: a particle per 0.1 s frame.
        {"emitting", 100, 10.f, 5.f, ParticleSystem::kDurationInfinity, 10, 10, true},
        {"full", 6, 10.f, 5.f, ParticleSystem::kDurationInfinity, 10, 6, true},
        // Particles living 0.45 s: only the last four frames' particles are alive.
        {"steady state", 100, 10.f, 0.45f, ParticleSystem::kDurationInfinity, 30, 4, true},
        {"duration over", 100, 10.f, 5.f, 0.55f, 20, 6, false},
        {"everything died after the duration", 100, 10.f, 0.25f, 0.55f, 20, 0, false},
        {"no emission", 100, 0.f, 5.f, ParticleSystem::kDurationInfinity, 10, 0, true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        RefPtr<ParticleSystem> system = straightUp(row.total, row.rate, row.life, 10.f);
        system->setDuration(row.duration);
        // A hair over the frame keeps float sums off the emission boundaries.
        run(*system, 0.1001f, row.frames);
        EXPECT_EQ(system->getParticleCount(), row.expectedCount);
        EXPECT_EQ(system->isActive(), row.expectedActive);
    }
}

TEST(ParticleSystem, GravityModeFollowsTheStepByStepMotion) {
    RefPtr<ParticleSystem> system = straightUp(100, 10.f, 10.f, 50.f);
    system->setGravity(Vec2(20.f, -30.f));
    system->setSourcePosition(Vec2(5.f, 6.f));
    const float dt = 0.1001f;
    run(*system, dt, 12);
    ASSERT_EQ(system->getParticleCount(), 12u);
    // Reference: each frame adds gravity × dt to the velocity, then velocity × dt
    // to the position, starting with the frame a particle is born in.
    std::vector<Vec2> expected;
    for (int born = 0; born < 12; ++born) {
        Vec2 position(5.f, 6.f);
        Vec2 velocity(0.f, 50.f);
        for (int frame = born; frame < 12; ++frame) {
            velocity += Vec2(20.f, -30.f) * dt;
            position += velocity * dt;
        }
        expected.push_back(position);
    }
    for (const Particle& particle : system->getParticles()) {
        bool matched = false;
        for (const Vec2& candidate : expected) {
            matched = matched || particle.position.fuzzyEquals(candidate, 1e-3f);
        }
        EXPECT_TRUE(matched) << particle.position.x << ", " << particle.position.y;
    }
}

TEST(ParticleSystem, RadialAndTangentialAccelerationsActAroundTheSource) {
    RefPtr<ParticleSystem> system = straightUp(10, 100.f, 10.f, 0.f);
    system->setSourcePosition(Vec2(0.f, 0.f));
    system->setPosVar(Vec2(0.f, 0.f));
    system->setRadialAccel(100.f);
    system->update(0.0101f);
    ASSERT_EQ(system->getParticleCount(), 1u);
    // A particle at the source has no direction to be pushed along yet.
    EXPECT_TRUE(system->getParticles()[0].position.fuzzyEquals(Vec2(), 1e-6f));

    RefPtr<ParticleSystem> moving = straightUp(10, 100.f, 10.f, 10.f);
    moving->setRadialAccel(100.f);
    moving->setTangentialAccel(50.f);
    moving->update(0.0101f);
    const Vec2 before = moving->getParticles()[0].position;
    const Vec2 velocityBefore = moving->getParticles()[0].direction;
    moving->setEmissionRate(0.f);
    moving->update(0.01f);
    const Particle& after = moving->getParticles()[0];
    // Straight up from the source: radial is +y, tangential (counter-clockwise) is -x.
    const Vec2 expectedVelocity = velocityBefore + Vec2(-50.f, 100.f) * 0.01f;
    EXPECT_TRUE(after.direction.fuzzyEquals(expectedVelocity, 1e-4f));
    EXPECT_TRUE(after.position.fuzzyEquals(before + expectedVelocity * 0.01f, 1e-4f));
}

TEST(ParticleSystem, RadiusModeCirclesTheSource) {
    RefPtr<ParticleSystem> system = ParticleSystemQuad::create(50);
    system->setRandomSeed(3);
    system->setEmitterMode(ParticleSystem::Mode::Radius);
    system->setSourcePosition(Vec2(10.f, -4.f));
    system->setEmissionRate(10.f);
    system->setLife(100.f);
    system->setAngle(0.f);
    system->setAngleVar(180.f);
    system->setStartRadius(40.f);
    system->setEndRadius(ParticleSystem::kStartRadiusEqualToEndRadius);
    system->setRotatePerSecond(90.f);
    run(*system, 0.1001f, 20);
    ASSERT_EQ(system->getParticleCount(), 20u);
    for (const Particle& particle : system->getParticles()) {
        EXPECT_NEAR(particle.position.distance(Vec2(10.f, -4.f)), 40.f, 1e-3f);
        EXPECT_NEAR(particle.degreesPerSecond, kPi / 2.f, 1e-5f);
    }

    // A shrinking radius reaches the end radius at the end of the life.
    RefPtr<ParticleSystem> shrinking = ParticleSystemQuad::create(1);
    shrinking->setEmitterMode(ParticleSystem::Mode::Radius);
    shrinking->setEmissionRate(1000.f);
    shrinking->setLife(1.f);
    shrinking->setStartRadius(40.f);
    shrinking->setEndRadius(0.f);
    shrinking->update(0.002f);
    shrinking->setEmissionRate(0.f);
    run(*shrinking, 0.1f, 9);
    ASSERT_EQ(shrinking->getParticleCount(), 1u);
    EXPECT_NEAR(shrinking->getParticles()[0].radius, 40.f * (1.f - 0.902f), 0.05f);
}

TEST(ParticleSystem, VariancesStayInTheirRangeAndTheSeedRepeatsTheRun) {
    auto configured = [](std::uint32_t seed) {
        RefPtr<ParticleSystem> system = ParticleSystemQuad::create(200);
        system->setRandomSeed(seed);
        system->setEmissionRate(1000.f);
        system->setLife(100.f);
        system->setLifeVar(0.5f);
        system->setSpeed(60.f);
        system->setSpeedVar(20.f);
        system->setStartSize(54.f);
        system->setStartSizeVar(10.f);
        system->setEndSize(10.f);
        system->setStartColor(engine::Color4F(0.5f, 0.5f, 0.5f, 1.f));
        system->setStartColorVar(engine::Color4F(0.2f, 0.f, 0.9f, 0.f));
        system->setPosVar(Vec2(40.f, 20.f));
        system->update(0.1005f);
        return system;
    };
    RefPtr<ParticleSystem> first = configured(11);
    RefPtr<ParticleSystem> again = configured(11);
    RefPtr<ParticleSystem> other = configured(12);
    ASSERT_EQ(first->getParticleCount(), 100u);
    bool differs = false;
    for (std::size_t i = 0; i < first->getParticleCount(); ++i) {
        const Particle& p = first->getParticles()[i];
        EXPECT_EQ(p.position, again->getParticles()[i].position);
        differs = differs || p.position != other->getParticles()[i].position;
        EXPECT_GE(p.timeToLive, 99.5f - 0.11f);
        EXPECT_LE(p.timeToLive, 100.5f);
        EXPECT_GE(p.direction.length(), 40.f - 1e-3f);
        EXPECT_LE(p.direction.length(), 80.f + 1e-3f);
        EXPECT_GE(p.color.r, 0.3f - 0.01f);
        EXPECT_LE(p.color.r, 0.7f + 0.01f);
        // Channels are kept within 0..1 even when the variance reaches past them.
        EXPECT_GE(p.color.b, -0.01f);
        EXPECT_LE(p.color.b, 1.01f);
    }
    EXPECT_TRUE(differs);
}

TEST(ParticleSystem, PositionTypesDecideWhatParticlesFollow) {
    struct Case {
        const char* name;
        ParticleSystem::PositionType type;
        Vec2 expectedShift; // of the drawn place after the emitter moved by (30, 0)
    };
    const Case cases[] = {
        {"free particles stay in the world", ParticleSystem::PositionType::Free, {-30.f, 0.f}},
        {"relative particles stay with the parent", ParticleSystem::PositionType::Relative, {-30.f, 0.f}},
        {"grouped particles move with the emitter", ParticleSystem::PositionType::Grouped, {0.f, 0.f}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        RefPtr<engine::Node> parent = engine::Node::create();
        parent->setPosition(100.f, 50.f);
        RefPtr<ParticleSystem> system = straightUp(10, 10.f, 10.f, 0.f);
        system->setPositionType(row.type);
        system->setPosition(20.f, 20.f);
        parent->addChild(system.get());
        system->update(0.1001f);
        ASSERT_EQ(system->getParticleCount(), 1u);
        const Vec2 before = system->drawPositionOf(system->getParticles()[0]);
        system->setPosition(50.f, 20.f);
        const Vec2 after = system->drawPositionOf(system->getParticles()[0]);
        EXPECT_TRUE((after - before).fuzzyEquals(row.expectedShift, 1e-3f));
    }
    // Moving the parent: only free particles stay behind.
    RefPtr<engine::Node> parent = engine::Node::create();
    RefPtr<ParticleSystem> relative = straightUp(10, 10.f, 10.f, 0.f);
    RefPtr<ParticleSystem> free = straightUp(10, 10.f, 10.f, 0.f);
    relative->setPositionType(ParticleSystem::PositionType::Relative);
    free->setPositionType(ParticleSystem::PositionType::Free);
    parent->addChild(relative.get());
    parent->addChild(free.get());
    relative->update(0.1001f);
    free->update(0.1001f);
    const Vec2 relativeBefore = relative->drawPositionOf(relative->getParticles()[0]);
    const Vec2 freeBefore = free->drawPositionOf(free->getParticles()[0]);
    parent->setPosition(30.f, 0.f);
    EXPECT_EQ(relative->drawPositionOf(relative->getParticles()[0]), relativeBefore);
    EXPECT_TRUE(
        free->drawPositionOf(free->getParticles()[0]).fuzzyEquals(freeBefore - Vec2(30.f, 0.f), 1e-4f));
}

TEST(ParticleSystem, AnAutoRemovingSystemLeavesItsParentWhenItsLastParticleDies) {
    RefPtr<engine::Node> parent = engine::Node::create();
    RefPtr<ParticleSystem> system = straightUp(10, 10.f, 0.3f, 0.f);
    system->setDuration(0.25f);
    system->setAutoRemoveOnFinish(true);
    parent->addChild(system.get());
    run(*system, 0.1001f, 3);
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->getParent(), parent.get());
    EXPECT_GT(system->getParticleCount(), 0u);
    run(*system, 0.1001f, 3);
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_EQ(system->getParent(), nullptr);

    // Without auto-removal the finished system stays; resetting starts it again.
    RefPtr<ParticleSystem> kept = straightUp(10, 10.f, 0.3f, 0.f);
    kept->setDuration(0.25f);
    parent->addChild(kept.get());
    run(*kept, 0.1001f, 8);
    EXPECT_EQ(kept->getParent(), parent.get());
    kept->resetSystem();
    run(*kept, 0.1001f, 2);
    EXPECT_TRUE(kept->isActive());
    EXPECT_EQ(kept->getParticleCount(), 2u);
}

TEST(ParticleSystem, OutOfRangeSettingsAreKeptSafe) {
    testing_support::LogCapture capture;
    RefPtr<ParticleSystem> system = ParticleSystemQuad::create(5000000);
    EXPECT_EQ(system->getTotalParticles(), ParticleSystem::kMaximumParticles);
    EXPECT_TRUE(capture.contains("limited"));
    system->setEmissionRate(-5.f);
    EXPECT_EQ(system->getEmissionRate(), 0.f);
    system->setEmissionRate(NAN);
    EXPECT_EQ(system->getEmissionRate(), 0.f);
    system->setEmissionRate(10.f);
    system->setLife(5.f);
    system->update(NAN);
    system->update(-1.f);
    EXPECT_EQ(system->getParticleCount(), 0u);
    // Shrinking the total drops the particles beyond it.
    system->update(1.05f);
    EXPECT_EQ(system->getParticleCount(), 10u);
    system->setTotalParticles(4);
    EXPECT_EQ(system->getParticleCount(), 4u);
}

TEST(ParticleSystem, UpdatesEveryFrameOnlyWhileOnTheStage) {
    engine::Director& director = engine::Director::getInstance();
    director.resetForTests();
    RefPtr<ParticleSystem> system = straightUp(100, 10.f, 10.f, 10.f);
    engine::Scene* scene = engine::Scene::create();
    director.runWithScene(scene);
    director.tick(0.f);
    // Not on the stage yet: frames pass it by.
    for (int i = 0; i < 5; ++i) {
        director.tick(0.1001f);
    }
    EXPECT_EQ(system->getParticleCount(), 0u);
    scene->addChild(system.get());
    for (int i = 0; i < 5; ++i) {
        director.tick(0.1001f);
    }
    EXPECT_EQ(system->getParticleCount(), 5u);
    // Taken off the stage (without cleanup) it pauses, and resumes when it returns.
    system->removeFromParentAndCleanup(false);
    for (int i = 0; i < 5; ++i) {
        director.tick(0.1001f);
    }
    EXPECT_EQ(system->getParticleCount(), 5u);
    scene->addChild(system.get());
    director.tick(0.1001f);
    EXPECT_EQ(system->getParticleCount(), 6u);
    director.resetForTests();
}
