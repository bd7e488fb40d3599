#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Skews a node to the given x and y skews (degrees) over the duration, each
// from its value when the action starts. It has no reverse.
class SkewTo : public ActionInterval {
public:
    [[nodiscard]] static SkewTo* create(float duration, float skewX, float skewY);

    [[nodiscard]] SkewTo* clone() const override;

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    SkewTo() = default;

    virtual bool initWithDuration(float duration, float skewX, float skewY);

    [[nodiscard]] float getStartSkewX() const { return m_startSkewX; }
    [[nodiscard]] float getStartSkewY() const { return m_startSkewY; }
    void setEndSkew(float skewX, float skewY);

private:
    float m_endSkewX = 0.f;
    float m_endSkewY = 0.f;
    float m_startSkewX = 0.f;
    float m_startSkewY = 0.f;
};

} // namespace engine
