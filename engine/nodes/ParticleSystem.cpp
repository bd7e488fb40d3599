/*
 * Simulates the emitter's particles on the CPU. Each update() emits first, then ages every
 * particle, moves the survivors, drops the expired ones and finally checks for automatic removal.
 * addParticle() draws all random values once and turns start and end values into per-second
 * changes, so moveParticle() needs no randomness. The particle vector never holds more than
 * m_totalParticles entries and does not keep emission order. The active flag governs emission
 * only; live particles go on moving after it is cleared.
 */
#include "engine/nodes/ParticleSystem.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr const char* kTag = "ParticleSystem";
constexpr float kDegreesToRadians = 3.14159265358979f / 180.f;

float clampUnit(float value) {
    return std::clamp(value, 0.f, 1.f);
}

bool isUsable(float value) {
    return std::isfinite(value);
}

} // namespace

ParticleSystem* ParticleSystem::create(unsigned int totalParticles) {
    auto* system = new ParticleSystem();
    if (!system->initWithTotalParticles(totalParticles)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

bool ParticleSystem::init() {
    return initWithTotalParticles(150);
}

bool ParticleSystem::initWithTotalParticles(unsigned int totalParticles) {
    if (!Node::init()) {
        return false;
    }
    setTotalParticles(totalParticles);
    // Updates run only while the system is on the stage.
    scheduleUpdate();
    return true;
}

void ParticleSystem::setTotalParticles(unsigned int count) {
    if (count > kMaximumParticles) {
        log(LogPriority::Warn, kTag, "%u particles requested; limited to %u", count, kMaximumParticles);
        count = kMaximumParticles;
    }
    m_totalParticles = count;
    // Shrinking discards the particles at the end of the vector at once, whatever life they have
    // left.
    if (m_particles.size() > count) {
        m_particles.resize(count);
    }
    // Reserved once so that emitting never allocates during a frame.
    m_particles.reserve(count);
}

void ParticleSystem::setEmissionRate(float perSecond) {
    // NaN, infinite, zero and negative rates all become 0, which emitParticles() treats as "emit
    // nothing", so it never divides by zero.
    m_emissionRate = isUsable(perSecond) && perSecond > 0.f ? perSecond : 0.f;
}

void ParticleSystem::setTexture(Texture2D* texture) {
    m_texture = texture;
}

std::uint32_t ParticleSystem::freshSeed() {
    static std::uint32_t gs_count = 0;
    const auto now = static_cast<std::uint64_t>(Clock::get().steadySeconds() * 1e9);
    ++gs_count;
    // Folds the high half of the nanosecond time into the low half, then mixes in the running
    // count. The multiplier is odd, so different counts give different 32-bit products: two
    // systems made at the same clock reading still get different seeds.
    return static_cast<std::uint32_t>(now ^ (now >> 32)) ^ (gs_count * 2654435761u);
}

float ParticleSystem::randomMinus1To1() {
    constexpr double kRange = static_cast<double>(std::mt19937::max());
    // Maps 0 to -1 and the generator's maximum to +1. Each call uses up one number, so adding or
    // removing a call changes everything drawn after it for a fixed seed.
    return static_cast<float>(static_cast<double>(m_random()) / kRange * 2.0 - 1.0);
}

// The value kept in a particle's startPosition: the emitter's origin in world space for Free, its
// position in the parent for Relative, zero for Grouped. drawPositionOf() undoes it by the same
// type, so the two switches must change together.
Vec2 ParticleSystem::emitterPlace() const {
    switch (m_positionType) {
    case PositionType::Free:
        return convertToWorldSpace(Vec2());
    case PositionType::Relative:
        return getPosition();
    case PositionType::Grouped:
        break;
    }
    return {};
}

Vec2 ParticleSystem::drawPositionOf(const Particle& particle) const {
    switch (m_positionType) {
    case PositionType::Free:
        // Where the emitter was in the world, seen from where it is now.
        return particle.position + convertToNodeSpace(particle.startPosition);
    case PositionType::Relative:
        // Takes back the distance the emitter has moved since emission. Emitted at x = 100 with
        // offset 5, and the emitter now at 130: 5 - (130 - 100) = -25, which an unrotated,
        // unscaled emitter shows at 105 in its parent, where the particle was before.
        return particle.position - (getPosition() - particle.startPosition);
    case PositionType::Grouped:
        break;
    }
    return particle.position;
}

void ParticleSystem::addParticle() {
    Particle particle;
    particle.timeToLive = std::max(0.f, m_life + m_lifeVar * randomMinus1To1());
    particle.position = Vec2(m_sourcePosition.x + m_posVar.x * randomMinus1To1(),
                             m_sourcePosition.y + m_posVar.y * randomMinus1To1());
    const Color4F start(clampUnit(m_startColor.r + m_startColorVar.r * randomMinus1To1()),
                        clampUnit(m_startColor.g + m_startColorVar.g * randomMinus1To1()),
                        clampUnit(m_startColor.b + m_startColorVar.b * randomMinus1To1()),
                        clampUnit(m_startColor.a + m_startColorVar.a * randomMinus1To1()));
    const Color4F end(clampUnit(m_endColor.r + m_endColorVar.r * randomMinus1To1()),
                      clampUnit(m_endColor.g + m_endColorVar.g * randomMinus1To1()),
                      clampUnit(m_endColor.b + m_endColorVar.b * randomMinus1To1()),
                      clampUnit(m_endColor.a + m_endColorVar.a * randomMinus1To1()));
    // Divisor for the per-second changes; 1 stands in for a zero life to avoid dividing by zero.
    // Such a particle is removed in the same update() that emits it. With a life of 2 s, a size
    // going from 10 to 30 changes by 10 per second.
    const float life = particle.timeToLive > 0.f ? particle.timeToLive : 1.f;
    particle.color = start;
    particle.deltaColor = Color4F((end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                                  (end.a - start.a) / life);
    const float startSize = std::max(0.f, m_startSize + m_startSizeVar * randomMinus1To1());
    particle.size = startSize;
    if (m_endSize != kStartSizeEqualToEndSize) {
        const float endSize = std::max(0.f, m_endSize + m_endSizeVar * randomMinus1To1());
        particle.deltaSize = (endSize - startSize) / life;
    }
    const float startSpin = m_startSpin + m_startSpinVar * randomMinus1To1();
    const float endSpin = m_endSpin + m_endSpinVar * randomMinus1To1();
    particle.rotation = startSpin;
    particle.deltaRotation = (endSpin - startSpin) / life;
    particle.startPosition = emitterPlace();

    const float angle = (m_angle + m_angleVar * randomMinus1To1()) * kDegreesToRadians;
    if (m_mode == Mode::Gravity) {
        const float speed = m_speed + m_speedVar * randomMinus1To1();
        particle.direction = Vec2(std::cos(angle), std::sin(angle)) * speed;
        particle.radialAccel = m_radialAccel + m_radialAccelVar * randomMinus1To1();
        particle.tangentialAccel = m_tangentialAccel + m_tangentialAccelVar * randomMinus1To1();
    } else {
        const float startRadius = m_startRadius + m_startRadiusVar * randomMinus1To1();
        particle.radius = startRadius;
        if (m_endRadius != kStartRadiusEqualToEndRadius) {
            const float endRadius = m_endRadius + m_endRadiusVar * randomMinus1To1();
            particle.deltaRadius = (endRadius - startRadius) / life;
        }
        particle.angle = angle;
        particle.degreesPerSecond = (m_rotatePerSecond + m_rotatePerSecondVar * randomMinus1To1()) * kDegreesToRadians;
        // Replaces the position drawn earlier, so the position variance has no effect in radius
        // mode. Cosine and sine are negated as in moveParticle(): at angle 0 a positive radius
        // puts the particle to the left of the source.
        particle.position = Vec2(-std::cos(angle) * startRadius, -std::sin(angle) * startRadius) + m_sourcePosition;
    }
    m_particles.push_back(particle);
}

void ParticleSystem::emitParticles(float dt) {
    if (!m_isActive) {
        return;
    }
    if (m_emissionRate > 0.f) {
        const float interval = 1.f / m_emissionRate;
        if (m_particles.size() < m_totalParticles) {
            m_emitCounter += dt;
        }
        // Time left over is carried into the next update. At 10 per second the interval is 0.1 s,
        // so a step of 0.25 s from an empty counter emits two particles and keeps about 0.05 s.
        while (m_particles.size() < m_totalParticles && m_emitCounter > interval) {
            addParticle();
            m_emitCounter -= interval;
        }
        // A full system does not save up particles for later.
        m_emitCounter = std::min(m_emitCounter, interval);
    }
    m_elapsed += dt;
    // Checked after emission, so a duration of 0 still allows one update's worth of particles.
    if (m_duration != kDurationInfinity && m_duration < m_elapsed) {
        stopSystem();
    }
}

void ParticleSystem::moveParticle(Particle& particle, float dt) const {
    if (m_mode == Mode::Gravity) {
        // Radial and tangential accelerations act around the emission source.
        const Vec2 fromSource = particle.position - m_sourcePosition;
        const Vec2 radial = fromSource.normalized();
        // The radial direction turned by a quarter turn: (1, 0) becomes (0, 1).
        const Vec2 tangential(-radial.y, radial.x);
        const Vec2 acceleration = radial * particle.radialAccel + tangential * particle.tangentialAccel + m_gravity;
        // Velocity changes before position, so the new velocity already applies to this step.
        particle.direction += acceleration * dt;
        particle.position += particle.direction * dt;
    } else {
        particle.angle += particle.degreesPerSecond * dt;
        particle.radius += particle.deltaRadius * dt;
        particle.position = Vec2(-std::cos(particle.angle) * particle.radius,
                                 -std::sin(particle.angle) * particle.radius) +
                            m_sourcePosition;
    }
    // Colour channels are not clamped here; ParticleSystemQuad::draw() clamps them when it makes
    // bytes.
    particle.color.r += particle.deltaColor.r * dt;
    particle.color.g += particle.deltaColor.g * dt;
    particle.color.b += particle.deltaColor.b * dt;
    particle.color.a += particle.deltaColor.a * dt;
    particle.size = std::max(0.f, particle.size + particle.deltaSize * dt);
    particle.rotation += particle.deltaRotation * dt;
}

void ParticleSystem::update(float dt) {
    // Written as a negated comparison so that NaN is rejected along with zero and negative steps.
    if (!(dt > 0.f) || !std::isfinite(dt)) {
        return;
    }
    // Emitting before the loop means new particles are aged and moved by this same dt.
    emitParticles(dt);
    std::size_t i = 0;
    while (i < m_particles.size()) {
        Particle& particle = m_particles[i];
        particle.timeToLive -= dt;
        if (particle.timeToLive > 0.f) {
            moveParticle(particle, dt);
            ++i;
            continue;
        }
        // A dead particle's slot takes the last live one.
        particle = m_particles.back();
        // The index stays put, so the particle moved into this slot is still handled in this pass.
        // Removal costs the same at any position because nothing is shifted.
        m_particles.pop_back();
    }
    finishIfDone();
}

void ParticleSystem::finishIfDone() {
    if (m_isActive || !m_particles.empty() || !m_isAutoRemoveOnFinish) {
        return;
    }
    unscheduleUpdate();
    if (getParent() != nullptr) {
        // The parent may hold the last reference, so this one keeps the object alive until removal
        // has returned. The release may destroy the system: no member may be touched afterwards,
        // which is why update() calls this method last.
        retain();
        removeFromParentAndCleanup(true);
        release();
    }
}

void ParticleSystem::stopSystem() {
    m_isActive = false;
    m_elapsed = m_duration;
    m_emitCounter = 0.f;
}

void ParticleSystem::resetSystem() {
    m_isActive = true;
    m_elapsed = 0.f;
    m_emitCounter = 0.f;
    // Clearing keeps the vector's capacity, so emission restarts without a new allocation.
    m_particles.clear();
}

} // namespace engine
