#pragma once

#include "engine/actions/BezierBy.h"

namespace engine {

// Moves a node along a cubic Bézier path given in absolute positions, from the
// position it has when the action starts. It sets the position outright at
// each step. It has no reverse.
class BezierTo : public BezierBy {
public:
    [[nodiscard]] static BezierTo* create(float duration, const BezierConfig& config);

    [[nodiscard]] BezierTo* clone() const override;
    [[nodiscard]] BezierTo* reverse() const override;

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    BezierTo() = default;

private:
    BezierConfig m_absoluteConfig;
};

} // namespace engine
