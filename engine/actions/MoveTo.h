#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vec2.h"

namespace engine {

// Moves a node to a position over the duration: position = start + (end − start)·f,
// from the position it has when the action starts. It has no reverse.
class MoveTo : public ActionInterval {
public:
    [[nodiscard]] static MoveTo* create(float duration, const Vec2& position);

    [[nodiscard]] MoveTo* clone() const override;

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveTo() = default;

    virtual bool initWithDuration(float duration, const Vec2& position);

private:
    Vec2 m_endPosition;
    Vec2 m_startPosition;
};

} // namespace engine
