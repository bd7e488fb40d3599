/*
 * Sets the target node to a stored position in one update, whatever the progress value. Repeating
 * the update gives the same position, and without a target nothing happens.
 */
#include "engine/actions/Place.h"

#include "engine/nodes/Node.h"

namespace engine {

Place* Place::create(const Vec2& position) {
    auto* action = new Place();
    action->initWithPosition(position);
    action->autorelease();
    return action;
}

bool Place::initWithPosition(const Vec2& position) {
    m_position = position;
    return true;
}

Place* Place::clone() const {
    Place* copy = create(m_position);
    copyConfigurationTo(*copy);
    return copy;
}

void Place::update(float /*t*/) {
    if (Node* target = getTarget()) {
        target->setPosition(m_position);
    }
}

} // namespace engine
