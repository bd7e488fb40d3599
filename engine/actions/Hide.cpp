/*
 * Hides the target node in an update that ignores progress and does nothing without a target; the
 * reverse is a newly created Show.
 */
#include "engine/actions/Hide.h"

#include "engine/actions/Show.h"
#include "engine/nodes/Node.h"

namespace engine {

Hide* Hide::create() {
    auto* action = new Hide();
    action->autorelease();
    return action;
}

Hide* Hide::clone() const {
    Hide* copy = create();
    copyConfigurationTo(*copy);
    return copy;
}

ActionInstant* Hide::reverse() const {
    return Show::create();
}

void Hide::update(float /*t*/) {
    if (Node* target = getTarget()) {
        target->setVisible(false);
    }
}

} // namespace engine
