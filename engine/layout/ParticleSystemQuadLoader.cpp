/*
 * Builds quad particle systems and turns typed layout properties into calls on their setters. The
 * apply methods share one path: cast the node to the particle type, match the property name
 * exactly, call the setter and return true. When the type or the name does not match, the base
 * loader receives the same arguments and its answer is returned. Properties that pair a value with
 * a variance go through a table of setter pairs, while colours are matched by hand.
 */
#include "engine/layout/ParticleSystemQuadLoader.h"

#include "engine/nodes/ParticleSystemQuad.h"

#include <algorithm>
#include <string>

namespace engine {

Node* ParticleSystemQuadLoader::createNode(Node*, LayoutReader&) {
    return ParticleSystemQuad::create();
}

bool ParticleSystemQuadLoader::applyPropertyInteger(Node* node, Node* parent, const std::string& name,
                                                       int value, LayoutReader& reader) {
    // The cast gives null for a node of another type, which then takes the base path even if the
    // name matches.
    auto* system = dynamic_cast<ParticleSystemQuad*>(node);
    if (system != nullptr && name == "emitterMode") {
        // Only 1 selects radius mode. Every other number, such as 0, 2 or -1, gives gravity mode.
        system->setEmitterMode(value == 1 ? ParticleSystem::Mode::Radius : ParticleSystem::Mode::Gravity);
        return true;
    }
    if (system != nullptr && name == "totalParticles") {
        // The clamp has to come before the cast: -5 becomes 0 here, while casting it directly
        // would wrap to a huge unsigned count.
        system->setTotalParticles(static_cast<unsigned int>(std::max(value, 0)));
        return true;
    }
    return NodeLoader::applyPropertyInteger(node, parent, name, value, reader);
}

bool ParticleSystemQuadLoader::applyPropertyPoint(Node* node, Node* parent, const std::string& name,
                                                     const Vec2& point, LayoutReader& reader) {
    // A particle node with a name not listed here leaves this block and still reaches the base
    // loader.
    if (auto* system = dynamic_cast<ParticleSystemQuad*>(node)) {
        if (name == "posVar") {
            system->setPosVar(point);
            return true;
        }
        if (name == "gravity") {
            system->setGravity(point);
            return true;
        }
    }
    return NodeLoader::applyPropertyPoint(node, parent, name, point, reader);
}

bool ParticleSystemQuadLoader::applyPropertyFloat(Node* node, Node* parent, const std::string& name,
                                                     float value, LayoutReader& reader) {
    if (auto* system = dynamic_cast<ParticleSystemQuad*>(node)) {
        if (name == "emissionRate") {
            system->setEmissionRate(value);
            return true;
        }
        if (name == "duration") {
            system->setDuration(value);
            return true;
        }
    }
    return NodeLoader::applyPropertyFloat(node, parent, name, value, reader);
}

bool ParticleSystemQuadLoader::applyPropertyFloatVar(Node* node, Node* parent, const std::string& name,
                                                        float value, float variance, LayoutReader& reader) {
    auto* system = dynamic_cast<ParticleSystemQuad*>(node);
    // Leaving early for other node types lets the table loop below call through the pointer
    // without further checks.
    if (system == nullptr) {
        return NodeLoader::applyPropertyFloatVar(node, parent, name, value, variance, reader);
    }
    using Setter = void (ParticleSystem::*)(float);
    // Ties a property name to two setters, one for the middle value and one for its spread. Both
    // must be ParticleSystem members that take a single float and return nothing.
    struct Pair {
        const char* name;
        Setter value;
        Setter variance;
    };
    // Built once and shared by all calls. A new property with a variance needs just one more row.
    static const Pair gs_pairs[] = {
        {"life", &ParticleSystem::setLife, &ParticleSystem::setLifeVar},
        {"startSize", &ParticleSystem::setStartSize, &ParticleSystem::setStartSizeVar},
        {"endSize", &ParticleSystem::setEndSize, &ParticleSystem::setEndSizeVar},
        {"startSpin", &ParticleSystem::setStartSpin, &ParticleSystem::setStartSpinVar},
        {"endSpin", &ParticleSystem::setEndSpin, &ParticleSystem::setEndSpinVar},
        {"angle", &ParticleSystem::setAngle, &ParticleSystem::setAngleVar},
        {"speed", &ParticleSystem::setSpeed, &ParticleSystem::setSpeedVar},
        {"tangentialAccel", &ParticleSystem::setTangentialAccel, &ParticleSystem::setTangentialAccelVar},
        {"radialAccel", &ParticleSystem::setRadialAccel, &ParticleSystem::setRadialAccelVar},
        {"startRadius", &ParticleSystem::setStartRadius, &ParticleSystem::setStartRadiusVar},
        {"endRadius", &ParticleSystem::setEndRadius, &ParticleSystem::setEndRadiusVar},
        {"rotatePerSecond", &ParticleSystem::setRotatePerSecond, &ParticleSystem::setRotatePerSecondVar},
    };
    // Names are compared as text and the search stops at the first match. For example, "life" with
    // value 2 and variance 0.5 calls setLife(2) and then setLifeVar(0.5).
    for (const Pair& pair : gs_pairs) {
        if (name == pair.name) {
            (system->*pair.value)(value);
            (system->*pair.variance)(variance);
            return true;
        }
    }
    return NodeLoader::applyPropertyFloatVar(node, parent, name, value, variance, reader);
}

bool ParticleSystemQuadLoader::applyPropertyColor4FVar(Node* node, Node* parent, const std::string& name,
                                                          const Color4F& color, const Color4F& variance,
                                                          LayoutReader& reader) {
    if (auto* system = dynamic_cast<ParticleSystemQuad*>(node)) {
        if (name == "startColor") {
            // The colour and its variance arrive as one property, so both are set before it is
            // reported as handled.
            system->setStartColor(color);
            system->setStartColorVar(variance);
            return true;
        }
        if (name == "endColor") {
            system->setEndColor(color);
            system->setEndColorVar(variance);
            return true;
        }
    }
    return NodeLoader::applyPropertyColor4FVar(node, parent, name, color, variance, reader);
}

bool ParticleSystemQuadLoader::applyPropertyBlendFunc(Node* node, Node* parent, const std::string& name,
                                                         const BlendFunc& blendFunc, LayoutReader& reader) {
    // The cast and the name are tested together, so failing either one falls through to the base
    // call.
    if (auto* system = dynamic_cast<ParticleSystemQuad*>(node); system != nullptr && name == "blendFunc") {
        system->setBlendFunc(blendFunc);
        return true;
    }
    return NodeLoader::applyPropertyBlendFunc(node, parent, name, blendFunc, reader);
}

bool ParticleSystemQuadLoader::applyPropertyTexture(Node* node, Node* parent, const std::string& name,
                                                       Texture2D* texture, LayoutReader& reader) {
    if (auto* system = dynamic_cast<ParticleSystemQuad*>(node); system != nullptr && name == "texture") {
        // A null texture leaves the system's current one in place. The property still counts as
        // handled, so the base loader is not asked about it.
        if (texture != nullptr) {
            system->setTexture(texture);
        }
        return true;
    }
    return NodeLoader::applyPropertyTexture(node, parent, name, texture, reader);
}

} // namespace engine
