#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vec2.h"

namespace engine {

// Moves a node by an offset in `jumps` parabolic hops of `height` points.
// Like the other relative movements, each step applies only the change since
// its previous step, so it adds up with other movements of the same node.
class JumpBy : public ActionInterval {
public:
    [[nodiscard]] static JumpBy* create(float duration, const Vec2& delta, float height, unsigned int jumps);

    [[nodiscard]] JumpBy* clone() const override;
    // Jumps back by the same offset with the same hops.
    [[nodiscard]] JumpBy* reverse() const override;

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    JumpBy() = default;

    virtual bool initWithDuration(float duration, const Vec2& delta, float height, unsigned int jumps);

    // The offset from the start at progress `t`.
    [[nodiscard]] Vec2 offsetAt(float t) const;
    [[nodiscard]] const Vec2& getStartPosition() const { return m_startPosition; }
    void setDelta(const Vec2& delta) { m_delta = delta; }
    [[nodiscard]] float getHeight() const { return m_height; }
    [[nodiscard]] unsigned int getJumps() const { return m_jumps; }

private:
    Vec2 m_delta;
    float m_height = 0.f;
    unsigned int m_jumps = 1;
    Vec2 m_startPosition;
    Vec2 m_previousPosition;
};

} // namespace engine
