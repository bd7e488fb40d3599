/*
 * Derives visibility from progress alone, so no step depends on the one before. The visibility
 * saved at the start is put back by stop(), whatever the last step left.
 */
#include "engine/actions/Blink.h"

#include "engine/nodes/Node.h"

#include <cmath>

namespace engine {

Blink* Blink::create(float duration, unsigned int times) {
    auto* action = new Blink();
    action->initWithDuration(duration, times);
    action->autorelease();
    return action;
}

bool Blink::initWithDuration(float duration, unsigned int times) {
    setDuration(duration);
    m_times = times;
    return true;
}

Blink* Blink::clone() const {
    Blink* copy = create(getDuration(), m_times);
    copyConfigurationTo(*copy);
    return copy;
}

Blink* Blink::reverse() const {
    return clone();
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_wasVisible = target->isVisible();
}

void Blink::stop() {
    if (Node* target = getTarget()) {
        target->setVisible(m_wasVisible);
    }
    ActionInterval::stop();
}

void Blink::update(float t) {
    Node* target = getTarget();
    // Zero blinks leave the node alone and keep the division below from dividing by zero.
    if (target == nullptr || m_times == 0) {
        return;
    }
    const float slice = 1.f / static_cast<float>(m_times);
    // With 2 blinks a slice is 0.5: t = 0.6 is 0.1 into it, hidden; t = 0.8 is 0.3 into it, shown.
    const float intoSlice = std::fmod(t, slice);
    target->setVisible(intoSlice > slice / 2.f);
}

} // namespace engine
