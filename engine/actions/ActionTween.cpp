/*
 * Feeds a keyed value on the target node with a linear blend between two floats. The duration
 * lives in the base class, and the key and both ends stay fixed after creation.
 */
#include "engine/actions/ActionTween.h"

#include "engine/nodes/Node.h"

namespace engine {

ActionTween* ActionTween::create(float duration, const std::string& key, float from, float to) {
    auto* action = new ActionTween();
    action->initWithDuration(duration, key, from, to);
    action->autorelease();
    return action;
}

bool ActionTween::initWithDuration(float duration, const std::string& key, float from, float to) {
    setDuration(duration);
    m_key = key;
    m_from = from;
    m_to = to;
    return true;
}

ActionTween* ActionTween::clone() const {
    ActionTween* copy = create(getDuration(), m_key, m_from, m_to);
    copyConfigurationTo(*copy);
    return copy;
}

ActionTween* ActionTween::reverse() const {
    return create(getDuration(), m_key, m_to, m_from);
}

void ActionTween::update(float t) {
    // The delegate interface is not a Node, so the cast looks across the object's real type; a
    // null target also gives null. From 1 to 3, t = 0.25 sends 1.5.
    if (auto* delegate = dynamic_cast<ActionTweenDelegate*>(getTarget())) {
        delegate->updateTweenAction(m_from + (m_to - m_from) * t, m_key);
    }
}

} // namespace engine
