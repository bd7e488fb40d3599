#pragma once

#include "engine/actions/ScaleTo.h"

namespace engine {

// Scales a node by a factor per axis over the duration: each axis ends at its
// start scale times the factor.
class ScaleBy : public ScaleTo {
public:
    [[nodiscard]] static ScaleBy* create(float duration, float factor);
    [[nodiscard]] static ScaleBy* create(float duration, float factorX, float factorY);

    [[nodiscard]] ScaleBy* clone() const override;
    // Scales by the inverse factors; nullptr with a log line for a factor of 0.
    [[nodiscard]] ScaleBy* reverse() const override;

    void startWithTarget(Node* target) override;

protected:
    ScaleBy() = default;

private:
    float m_factorX = 1.f;
    float m_factorY = 1.f;
};

} // namespace engine
