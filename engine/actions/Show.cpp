/*
 * Sets its target's visible flag on each update, whatever the progress value, and gives a Hide as
 * its reverse; without a target an update changes nothing.
 */
#include "engine/actions/Show.h"

#include "engine/actions/Hide.h"
#include "engine/nodes/Node.h"

namespace engine {

Show* Show::create() {
    auto* action = new Show();
    action->autorelease();
    return action;
}

Show* Show::clone() const {
    Show* copy = create();
    copyConfigurationTo(*copy);
    return copy;
}

ActionInstant* Show::reverse() const {
    return Hide::create();
}

void Show::update(float /*t*/) {
    if (Node* target = getTarget()) {
        target->setVisible(true);
    }
}

} // namespace engine
