#pragma once

#include "engine/base/BlendFunc.h"
#include "engine/base/Color4F.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <random>
#include <vector>

namespace engine {

// One live particle. Positions are in the emitter's space, relative to where
// it was emitted from (see the position types).
struct Particle {
    Vec2 position;
    Vec2 startPosition; // the emitter's place at emission, as the position type keeps it
    Color4F color;
    Color4F deltaColor;
    float size = 0.f;
    float deltaSize = 0.f;
    float rotation = 0.f;
    float deltaRotation = 0.f;
    float timeToLive = 0.f;
    // Gravity mode.
    Vec2 direction;
    float radialAccel = 0.f;
    float tangentialAccel = 0.f;
    // Radius mode.
    float angle = 0.f; // radians
    float degreesPerSecond = 0.f; // radians per second
    float radius = 0.f;
    float deltaRadius = 0.f;
};

// An emitter of particles. It emits `emissionRate` particles per second up to
// `totalParticles` live ones, for `duration` seconds (kDurationInfinity: for
// ever), and moves them in one of two modes:
// - gravity: each starts at the source position (± the position variance)
//   with a speed along its angle and is accelerated by gravity, a radial and
//   a tangential acceleration;
// - radius: each circles the source, its radius going from the start to the
//   end radius while its angle turns by `rotatePerSecond`.
// Sizes, spins and colours go linearly from their start to their end values
// over each particle's life; every value has a variance, drawn uniformly from
// [-variance, +variance] with the system's own random generator (seedable).
// The position type says what emitted particles follow: free ones stay where
// they were emitted in the world when the emitter moves, relative ones follow
// the emitter's parent, grouped ones follow the emitter itself.
//
// The system updates every frame while running (paused otherwise). When it has
// stopped and its last particle died, an auto-removing system removes itself
// from its parent. Drawing is done by `ParticleSystemQuad`. Retains its
// texture. Engine-thread only.
class ParticleSystem : public Node {
public:
    enum class Mode { Gravity, Radius };
    enum class PositionType { Free, Relative, Grouped };
    static constexpr float kDurationInfinity = -1.f;
    // An end size or end radius of this value keeps the start value.
    static constexpr float kStartSizeEqualToEndSize = -1.f;
    static constexpr float kStartRadiusEqualToEndRadius = -1.f;
    // The largest particle count a system accepts.
    static constexpr unsigned int kMaximumParticles = 100000;

    [[nodiscard]] static ParticleSystem* create(unsigned int totalParticles);

    // --- Running ----------------------------------------------------------
    void update(float dt) override;
    // Stops emitting; live particles live out their lives.
    void stopSystem();
    // Removes every particle and starts emitting again from the beginning.
    void resetSystem();
    [[nodiscard]] bool isActive() const { return m_isActive; }
    [[nodiscard]] bool isFull() const { return m_particles.size() >= m_totalParticles; }
    [[nodiscard]] std::size_t getParticleCount() const { return m_particles.size(); }
    [[nodiscard]] const std::vector<Particle>& getParticles() const { return m_particles; }
    // Where a particle is drawn, in the system's own space, by its position type.
    [[nodiscard]] Vec2 drawPositionOf(const Particle& particle) const;
    [[nodiscard]] bool isAutoRemoveOnFinish() const { return m_isAutoRemoveOnFinish; }
    void setAutoRemoveOnFinish(bool isAutoRemoving) { m_isAutoRemoveOnFinish = isAutoRemoving; }
    void setRandomSeed(std::uint32_t seed) { m_random.seed(seed); }

    // --- Emitter ----------------------------------------------------------
    [[nodiscard]] Mode getEmitterMode() const { return m_mode; }
    void setEmitterMode(Mode mode) { m_mode = mode; }
    [[nodiscard]] PositionType getPositionType() const { return m_positionType; }
    void setPositionType(PositionType type) { m_positionType = type; }
    [[nodiscard]] unsigned int getTotalParticles() const { return m_totalParticles; }
    void setTotalParticles(unsigned int count);
    [[nodiscard]] float getEmissionRate() const { return m_emissionRate; }
    void setEmissionRate(float perSecond);
    [[nodiscard]] float getDuration() const { return m_duration; }
    void setDuration(float seconds) { m_duration = seconds; }
    [[nodiscard]] const Vec2& getSourcePosition() const { return m_sourcePosition; }
    void setSourcePosition(const Vec2& position) { m_sourcePosition = position; }
    [[nodiscard]] const Vec2& getPosVar() const { return m_posVar; }
    void setPosVar(const Vec2& variance) { m_posVar = variance; }
    [[nodiscard]] float getLife() const { return m_life; }
    void setLife(float seconds) { m_life = seconds; }
    [[nodiscard]] float getLifeVar() const { return m_lifeVar; }
    void setLifeVar(float seconds) { m_lifeVar = seconds; }
    [[nodiscard]] float getAngle() const { return m_angle; }
    void setAngle(float degrees) { m_angle = degrees; }
    [[nodiscard]] float getAngleVar() const { return m_angleVar; }
    void setAngleVar(float degrees) { m_angleVar = degrees; }

    // --- Look -------------------------------------------------------------
    [[nodiscard]] float getStartSize() const { return m_startSize; }
    void setStartSize(float size) { m_startSize = size; }
    [[nodiscard]] float getStartSizeVar() const { return m_startSizeVar; }
    void setStartSizeVar(float size) { m_startSizeVar = size; }
    [[nodiscard]] float getEndSize() const { return m_endSize; }
    void setEndSize(float size) { m_endSize = size; }
    [[nodiscard]] float getEndSizeVar() const { return m_endSizeVar; }
    void setEndSizeVar(float size) { m_endSizeVar = size; }
    [[nodiscard]] float getStartSpin() const { return m_startSpin; }
    void setStartSpin(float degrees) { m_startSpin = degrees; }
    [[nodiscard]] float getStartSpinVar() const { return m_startSpinVar; }
    void setStartSpinVar(float degrees) { m_startSpinVar = degrees; }
    [[nodiscard]] float getEndSpin() const { return m_endSpin; }
    void setEndSpin(float degrees) { m_endSpin = degrees; }
    [[nodiscard]] float getEndSpinVar() const { return m_endSpinVar; }
    void setEndSpinVar(float degrees) { m_endSpinVar = degrees; }
    [[nodiscard]] const Color4F& getStartColor() const { return m_startColor; }
    void setStartColor(const Color4F& color) { m_startColor = color; }
    [[nodiscard]] const Color4F& getStartColorVar() const { return m_startColorVar; }
    void setStartColorVar(const Color4F& color) { m_startColorVar = color; }
    [[nodiscard]] const Color4F& getEndColor() const { return m_endColor; }
    void setEndColor(const Color4F& color) { m_endColor = color; }
    [[nodiscard]] const Color4F& getEndColorVar() const { return m_endColorVar; }
    void setEndColorVar(const Color4F& color) { m_endColorVar = color; }
    [[nodiscard]] const BlendFunc& getBlendFunc() const { return m_blendFunc; }
    void setBlendFunc(const BlendFunc& blendFunc) { m_blendFunc = blendFunc; }
    [[nodiscard]] Texture2D* getTexture() const { return m_texture.get(); }
    virtual void setTexture(Texture2D* texture);

    // --- Gravity mode -----------------------------------------------------
    [[nodiscard]] const Vec2& getGravity() const { return m_gravity; }
    void setGravity(const Vec2& gravity) { m_gravity = gravity; }
    [[nodiscard]] float getSpeed() const { return m_speed; }
    void setSpeed(float speed) { m_speed = speed; }
    [[nodiscard]] float getSpeedVar() const { return m_speedVar; }
    void setSpeedVar(float speed) { m_speedVar = speed; }
    [[nodiscard]] float getTangentialAccel() const { return m_tangentialAccel; }
    void setTangentialAccel(float accel) { m_tangentialAccel = accel; }
    [[nodiscard]] float getTangentialAccelVar() const { return m_tangentialAccelVar; }
    void setTangentialAccelVar(float accel) { m_tangentialAccelVar = accel; }
    [[nodiscard]] float getRadialAccel() const { return m_radialAccel; }
    void setRadialAccel(float accel) { m_radialAccel = accel; }
    [[nodiscard]] float getRadialAccelVar() const { return m_radialAccelVar; }
    void setRadialAccelVar(float accel) { m_radialAccelVar = accel; }

    // --- Radius mode ------------------------------------------------------
    [[nodiscard]] float getStartRadius() const { return m_startRadius; }
    void setStartRadius(float radius) { m_startRadius = radius; }
    [[nodiscard]] float getStartRadiusVar() const { return m_startRadiusVar; }
    void setStartRadiusVar(float radius) { m_startRadiusVar = radius; }
    [[nodiscard]] float getEndRadius() const { return m_endRadius; }
    void setEndRadius(float radius) { m_endRadius = radius; }
    [[nodiscard]] float getEndRadiusVar() const { return m_endRadiusVar; }
    void setEndRadiusVar(float radius) { m_endRadiusVar = radius; }
    [[nodiscard]] float getRotatePerSecond() const { return m_rotatePerSecond; }
    void setRotatePerSecond(float degrees) { m_rotatePerSecond = degrees; }
    [[nodiscard]] float getRotatePerSecondVar() const { return m_rotatePerSecondVar; }
    void setRotatePerSecondVar(float degrees) { m_rotatePerSecondVar = degrees; }

protected:
    ParticleSystem() = default;
    bool init() override;
    virtual bool initWithTotalParticles(unsigned int totalParticles);

private:
    // A different seed for every system (time and a running count), without
    // the system random source, which may be unavailable.
    [[nodiscard]] static std::uint32_t freshSeed();
    [[nodiscard]] float randomMinus1To1();
    [[nodiscard]] Vec2 emitterPlace() const;
    void emitParticles(float dt);
    void addParticle();
    void moveParticle(Particle& particle, float dt) const;
    void finishIfDone();

    std::vector<Particle> m_particles;
    unsigned int m_totalParticles = 0;
    bool m_isActive = true;
    bool m_isAutoRemoveOnFinish = false;
    float m_emitCounter = 0.f;
    float m_elapsed = 0.f;
    std::mt19937 m_random{freshSeed()};

    Mode m_mode = Mode::Gravity;
    PositionType m_positionType = PositionType::Free;
    float m_emissionRate = 0.f;
    float m_duration = kDurationInfinity;
    Vec2 m_sourcePosition;
    Vec2 m_posVar;
    float m_life = 0.f;
    float m_lifeVar = 0.f;
    float m_angle = 0.f;
    float m_angleVar = 0.f;

    float m_startSize = 0.f;
    float m_startSizeVar = 0.f;
    float m_endSize = 0.f;
    float m_endSizeVar = 0.f;
    float m_startSpin = 0.f;
    float m_startSpinVar = 0.f;
    float m_endSpin = 0.f;
    float m_endSpinVar = 0.f;
    Color4F m_startColor{1.f, 1.f, 1.f, 1.f};
    Color4F m_startColorVar{0.f, 0.f, 0.f, 0.f};
    Color4F m_endColor{1.f, 1.f, 1.f, 1.f};
    Color4F m_endColorVar{0.f, 0.f, 0.f, 0.f};
    BlendFunc m_blendFunc = BlendFunc::alphaPremultiplied();
    RefPtr<Texture2D> m_texture;

    Vec2 m_gravity;
    float m_speed = 0.f;
    float m_speedVar = 0.f;
    float m_tangentialAccel = 0.f;
    float m_tangentialAccelVar = 0.f;
    float m_radialAccel = 0.f;
    float m_radialAccelVar = 0.f;

    float m_startRadius = 0.f;
    float m_startRadiusVar = 0.f;
    float m_endRadius = 0.f;
    float m_endRadiusVar = 0.f;
    float m_rotatePerSecond = 0.f;
    float m_rotatePerSecondVar = 0.f;
};

} // namespace engine
