/*
 * Inverts the visibility found on the target at each update, so the outcome depends on the state
 * at that moment and two updates in a row cancel out.
 */
#include "engine/actions/ToggleVisibility.h"

#include "engine/nodes/Node.h"

namespace engine {

ToggleVisibility* ToggleVisibility::create() {
    auto* action = new ToggleVisibility();
    action->autorelease();
    return action;
}

ToggleVisibility* ToggleVisibility::clone() const {
    ToggleVisibility* copy = create();
    copyConfigurationTo(*copy);
    return copy;
}

ToggleVisibility* ToggleVisibility::reverse() const {
    return create();
}

void ToggleVisibility::update(float /*t*/) {
    if (Node* target = getTarget()) {
        target->setVisible(!target->isVisible());
    }
}

} // namespace engine
