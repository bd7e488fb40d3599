#pragma once

#include "engine/actions/JumpBy.h"

namespace engine {

// Jumps a node to a position in `jumps` hops of `height` points, from the
// position it has when the action starts. Unlike the relative jump it sets the
// position outright at each step. It has no reverse.
class JumpTo : public JumpBy {
public:
    [[nodiscard]] static JumpTo* create(float duration, const Vec2& position, float height, unsigned int jumps);

    [[nodiscard]] JumpTo* clone() const override;
    [[nodiscard]] JumpTo* reverse() const override;

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    JumpTo() = default;

private:
    Vec2 m_endPosition;
};

} // namespace engine
