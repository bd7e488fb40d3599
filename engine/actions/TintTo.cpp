/*
 * Blends a node's colour linearly from the one captured at start to a fixed end colour. A start
 * finds the target's NodeRGBA side and stores it, or null for other nodes, and update does nothing
 * without it.
 */
#include "engine/actions/TintTo.h"

#include "engine/nodes/NodeRGBA.h"

#include <algorithm>

namespace engine {

namespace {
// Works in float so that a darker end gives a negative difference: 200 to 100 at t = 0.25 gives
// 175. The clamp covers a t outside 0 to 1, as from 0 to 255 at t = 1.2, where 306 becomes 255.
std::uint8_t blendChannel(std::uint8_t from, std::uint8_t to, float t) {
    const float start = from;
    return static_cast<std::uint8_t>(std::clamp(start + (static_cast<float>(to) - start) * t, 0.f, 255.f));
}
} // namespace

TintTo* TintTo::create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    auto* action = new TintTo();
    action->initWithDuration(duration, Color3B(red, green, blue));
    action->autorelease();
    return action;
}

bool TintTo::initWithDuration(float duration, const Color3B& color) {
    setDuration(duration);
    m_endColor = color;
    return true;
}

TintTo* TintTo::clone() const {
    TintTo* copy = create(getDuration(), m_endColor.r, m_endColor.g, m_endColor.b);
    copyConfigurationTo(*copy);
    return copy;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_coloured = target != nullptr ? target->asNodeRGBA() : nullptr;
    if (const NodeRGBA* coloured = m_coloured) {
        m_startColor = coloured->getColor();
    }
}

void TintTo::update(float t) {
    // Having a target is checked first, because the stored pointer doesn't keep the node alive.
    NodeRGBA* coloured = getTarget() != nullptr ? m_coloured : nullptr;
    if (coloured == nullptr) {
        return;
    }
    coloured->setColor(Color3B(blendChannel(m_startColor.r, m_endColor.r, t), blendChannel(m_startColor.g, m_endColor.g, t),
                               blendChannel(m_startColor.b, m_endColor.b, t)));
}

} // namespace engine
