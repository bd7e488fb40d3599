/*
 * Moves a node in a straight line by a fixed offset. The start records the node's position, and
 * each update first corrects that start for outside moves, then writes the position for the
 * current progress.
 */
#include "engine/actions/MoveBy.h"

#include "engine/nodes/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* action = new MoveBy();
    action->initWithDuration(duration, delta);
    action->autorelease();
    return action;
}

bool MoveBy::initWithDuration(float duration, const Vec2& delta) {
    setDuration(duration);
    m_delta = delta;
    return true;
}

MoveBy* MoveBy::clone() const {
    MoveBy* copy = create(getDuration(), m_delta);
    copyConfigurationTo(*copy);
    return copy;
}

MoveBy* MoveBy::reverse() const {
    return create(getDuration(), -m_delta);
}

// Both positions begin equal, so the first update sees no outside move unless the node was shifted
// after the start.
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startPosition = target->getPosition();
    m_previousPosition = m_startPosition;
}

void MoveBy::update(float t) {
    Node* target = getTarget();
    if (target == nullptr) {
        return;
    }
    // Whatever moved the node since the last step (another movement, code)
    // shifts this movement's path by the same amount.
    m_startPosition += target->getPosition() - m_previousPosition;
    // With start x = 100 and delta 50, t = 0.5 writes 125. If other code then moves the node to
    // 135, the start becomes 110 and t = 1 ends at 160.
    const Vec2 position = m_startPosition + m_delta * t;
    target->setPosition(position);
    m_previousPosition = position;
}

} // namespace engine
