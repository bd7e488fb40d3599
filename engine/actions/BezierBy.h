#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vec2.h"

namespace engine {

// The two control points and the end point of a cubic Bézier path.
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

// Moves a node along a cubic Bézier path whose points are offsets from the
// start: position = start + 3(1−f)²f·c1 + 3(1−f)f²·c2 + f³·end. Like the other
// relative movements, each step applies only the change since its previous
// step, so it adds up with other movements of the same node.
class BezierBy : public ActionInterval {
public:
    [[nodiscard]] static BezierBy* create(float duration, const BezierConfig& config);

    [[nodiscard]] BezierBy* clone() const override;
    // Runs the same path backwards to the start.
    [[nodiscard]] BezierBy* reverse() const override;

    void startWithTarget(Node* target) override;
    void update(float t) override;

    // The offset from the start at progress `t` of the path `config`.
    [[nodiscard]] static Vec2 pointAt(const BezierConfig& config, float t);

protected:
    BezierBy() = default;

    virtual bool initWithDuration(float duration, const BezierConfig& config);

    [[nodiscard]] const BezierConfig& getConfig() const { return m_config; }
    void setConfig(const BezierConfig& config) { m_config = config; }
    [[nodiscard]] const Vec2& getStartPosition() const { return m_startPosition; }

private:
    BezierConfig m_config;
    Vec2 m_startPosition;
    Vec2 m_previousPosition;
};

} // namespace engine
