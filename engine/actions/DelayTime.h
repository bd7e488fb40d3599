#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Does nothing for its duration: a pause inside a sequence.
class DelayTime : public ActionInterval {
public:
    [[nodiscard]] static DelayTime* create(float duration);

    [[nodiscard]] DelayTime* clone() const override;
    // Waiting backwards is waiting: a copy.
    [[nodiscard]] DelayTime* reverse() const override;

protected:
    DelayTime() = default;
};

} // namespace engine
