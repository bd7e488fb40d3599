#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vec2.h"

namespace engine {

// Moves a node by an offset over the duration: position = start + delta·f.
// Each step applies only the change since its previous step, so two relative
// movements running on one node at once add up, and a position set from
// outside while it runs is kept.
class MoveBy : public ActionInterval {
public:
    [[nodiscard]] static MoveBy* create(float duration, const Vec2& delta);

    [[nodiscard]] MoveBy* clone() const override;
    // Moves back by the same offset.
    [[nodiscard]] MoveBy* reverse() const override;

    void startWithTarget(Node* target) override;
    void update(float t) override;

    [[nodiscard]] const Vec2& getDelta() const { return m_delta; }

protected:
    MoveBy() = default;

    virtual bool initWithDuration(float duration, const Vec2& delta);

private:
    Vec2 m_delta;
    Vec2 m_startPosition;
    Vec2 m_previousPosition;
};

} // namespace engine
