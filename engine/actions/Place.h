#pragma once

#include "engine/actions/ActionInstant.h"
#include "engine/base/Vec2.h"

namespace engine {

// Puts a node at a position. It has no reverse.
class Place : public ActionInstant {
public:
    [[nodiscard]] static Place* create(const Vec2& position);

    [[nodiscard]] Place* clone() const override;

    void update(float t) override;

protected:
    Place() = default;

    virtual bool initWithPosition(const Vec2& position);

private:
    Vec2 m_position;
};

} // namespace engine
