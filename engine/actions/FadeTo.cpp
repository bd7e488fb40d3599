/*
 * Interpolates a node's opacity: startWithTarget captures the node and its opacity, then update
 * blends from there to the end value.
 */
#include "engine/actions/FadeTo.h"

#include "engine/nodes/NodeRGBA.h"

#include <algorithm>

namespace engine {

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    auto* action = new FadeTo();
    action->initWithDuration(duration, opacity);
    action->autorelease();
    return action;
}

bool FadeTo::initWithDuration(float duration, std::uint8_t opacity) {
    setDuration(duration);
    m_endOpacity = opacity;
    return true;
}

FadeTo* FadeTo::clone() const {
    FadeTo* copy = create(getDuration(), m_endOpacity);
    copyConfigurationTo(*copy);
    return copy;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_coloured = target != nullptr ? target->asNodeRGBA() : nullptr;
    if (const NodeRGBA* coloured = m_coloured) {
        m_startOpacity = coloured->getOpacity();
    }
}

void FadeTo::update(float t) {
    // The cached pointer is used only while a target is set, as it is not cleared along with the
    // target.
    NodeRGBA* coloured = getTarget() != nullptr ? m_coloured : nullptr;
    if (coloured == nullptr) {
        return;
    }
    const float start = m_startOpacity;
    // An overshooting ease can pass t above 1, so the clamp must precede the narrowing cast; 0 to
    // 255 at t = 0.5 gives 127.
    const float opacity = std::clamp(start + (static_cast<float>(m_endOpacity) - start) * t, 0.f, 255.f);
    coloured->setOpacity(static_cast<std::uint8_t>(opacity));
}

} // namespace engine
