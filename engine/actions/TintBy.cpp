/*
 * Shifts a node's colour by signed amounts per channel, always working from the colour captured at
 * start. A start also looks up the target's NodeRGBA side once and keeps the pointer for the
 * updates.
 */
#include "engine/actions/TintBy.h"

#include "engine/nodes/NodeRGBA.h"

#include <algorithm>

namespace engine {

namespace {
// Clamps in float before narrowing, since converting an out-of-range float to an 8-bit integer is
// undefined: 200 with a delta of 100 reaches 300 at t = 1 and is stored as 255. The fraction is
// dropped, so 10 with a delta of 5 gives 12 at t = 0.5.
std::uint8_t shiftChannel(std::uint8_t from, std::int16_t delta, float t) {
    return static_cast<std::uint8_t>(std::clamp(static_cast<float>(from) + static_cast<float>(delta) * t, 0.f, 255.f));
}
} // namespace

TintBy* TintBy::create(float duration, std::int16_t deltaRed, std::int16_t deltaGreen, std::int16_t deltaBlue) {
    auto* action = new TintBy();
    action->initWithDuration(duration, deltaRed, deltaGreen, deltaBlue);
    action->autorelease();
    return action;
}

bool TintBy::initWithDuration(float duration, std::int16_t deltaRed, std::int16_t deltaGreen, std::int16_t deltaBlue) {
    setDuration(duration);
    m_deltaRed = deltaRed;
    m_deltaGreen = deltaGreen;
    m_deltaBlue = deltaBlue;
    return true;
}

TintBy* TintBy::clone() const {
    TintBy* copy = create(getDuration(), m_deltaRed, m_deltaGreen, m_deltaBlue);
    copyConfigurationTo(*copy);
    return copy;
}

TintBy* TintBy::reverse() const {
    // Negates the requested amounts, not the change achieved: 200 plus 100 stops at 255, and the
    // reverse then leads to 155.
    return create(getDuration(), static_cast<std::int16_t>(-m_deltaRed), static_cast<std::int16_t>(-m_deltaGreen),
                  static_cast<std::int16_t>(-m_deltaBlue));
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_coloured = target != nullptr ? target->asNodeRGBA() : nullptr;
    if (const NodeRGBA* coloured = m_coloured) {
        m_startColor = coloured->getColor();
    }
}

void TintBy::update(float t) {
    // The kept pointer isn't owned, so it is used only while the action has a target.
    NodeRGBA* coloured = getTarget() != nullptr ? m_coloured : nullptr;
    if (coloured == nullptr) {
        return;
    }
    coloured->setColor(Color3B(shiftChannel(m_startColor.r, m_deltaRed, t), shiftChannel(m_startColor.g, m_deltaGreen, t),
                               shiftChannel(m_startColor.b, m_deltaBlue, t)));
}

} // namespace engine
