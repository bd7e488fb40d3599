#pragma once

#include "engine/actions/SkewTo.h"

namespace engine {

// Skews a node by the given x and y amounts (degrees) over the duration.
class SkewBy : public SkewTo {
public:
    [[nodiscard]] static SkewBy* create(float duration, float deltaSkewX, float deltaSkewY);

    [[nodiscard]] SkewBy* clone() const override;
    // Skews back by the same amounts.
    [[nodiscard]] SkewBy* reverse() const override;

    void startWithTarget(Node* target) override;

protected:
    SkewBy() = default;

private:
    float m_deltaSkewX = 0.f;
    float m_deltaSkewY = 0.f;
};

} // namespace engine
