#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Turns a node to an angle (degrees, clockwise) the shorter way: the
// difference from the start is brought into (−180, 180], so a node at 350°
// turned to 10° turns 20° forward and ends at 370° (the same direction as 10°).
// The one-angle form turns the rotation (X and Y together); the two-angle form
// turns the X and Y rotations separately. It has no reverse.
class RotateTo : public ActionInterval {
public:
    [[nodiscard]] static RotateTo* create(float duration, float angle);
    [[nodiscard]] static RotateTo* create(float duration, float angleX, float angleY);

    [[nodiscard]] RotateTo* clone() const override;

    void startWithTarget(Node* target) override;
    void update(float t) override;

    // `to − from` brought into (−180, 180].
    [[nodiscard]] static float shorterTurn(float from, float to);

protected:
    RotateTo() = default;

    virtual bool initWithDuration(float duration, float angleX, float angleY, bool isSeparate);

private:
    float m_endAngleX = 0.f;
    float m_endAngleY = 0.f;
    bool m_isSeparate = false;
    float m_startAngleX = 0.f;
    float m_startAngleY = 0.f;
    float m_turnX = 0.f;
    float m_turnY = 0.f;
};

} // namespace engine
