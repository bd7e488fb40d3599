/*
 * Detaches the target node from its parent when updated.
 */
#include "engine/actions/RemoveSelf.h"

#include "engine/nodes/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create() {
    auto* action = new RemoveSelf();
    action->autorelease();
    return action;
}

RemoveSelf* RemoveSelf::clone() const {
    RemoveSelf* copy = create();
    copyConfigurationTo(*copy);
    return copy;
}

void RemoveSelf::update(float /*t*/) {
    Node* target = getTarget();
    if (target == nullptr || target->getParent() == nullptr) {
        return;
    }
    // Kept as the last statement because the cleanup stops this action as well, so nothing after
    // it could rely on the action still running.
    target->removeFromParentAndCleanup(true);
}

} // namespace engine
