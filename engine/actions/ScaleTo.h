#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Scales a node to the given x and y scales over the duration, each axis from
// its scale when the action starts. It has no reverse.
class ScaleTo : public ActionInterval {
public:
    [[nodiscard]] static ScaleTo* create(float duration, float scale);
    [[nodiscard]] static ScaleTo* create(float duration, float scaleX, float scaleY);

    [[nodiscard]] ScaleTo* clone() const override;

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo() = default;

    virtual bool initWithDuration(float duration, float scaleX, float scaleY);

    [[nodiscard]] float getStartScaleX() const { return m_startScaleX; }
    [[nodiscard]] float getStartScaleY() const { return m_startScaleY; }
    void setEndScale(float scaleX, float scaleY);

private:
    float m_endScaleX = 1.f;
    float m_endScaleY = 1.f;
    float m_startScaleX = 1.f;
    float m_startScaleY = 1.f;
};

} // namespace engine
