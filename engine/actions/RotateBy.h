#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Turns a node by an angle (degrees, clockwise) over the duration:
// rotation = start + angle·f. The one-angle form turns the rotation (X and Y
// together); the two-angle form turns the X and Y rotations separately.
class RotateBy : public ActionInterval {
public:
    [[nodiscard]] static RotateBy* create(float duration, float angle);
    [[nodiscard]] static RotateBy* create(float duration, float angleX, float angleY);

    [[nodiscard]] RotateBy* clone() const override;
    // Turns back by the same angle.
    [[nodiscard]] RotateBy* reverse() const override;

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateBy() = default;

    virtual bool initWithDuration(float duration, float angleX, float angleY, bool isSeparate);

private:
    float m_angleX = 0.f;
    float m_angleY = 0.f;
    bool m_isSeparate = false;
    float m_startAngleX = 0.f;
    float m_startAngleY = 0.f;
};

} // namespace engine
