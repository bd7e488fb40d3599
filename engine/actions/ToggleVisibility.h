#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Flips a node's visibility.
class ToggleVisibility : public ActionInstant {
public:
    [[nodiscard]] static ToggleVisibility* create();

    [[nodiscard]] ToggleVisibility* clone() const override;
    // Flipping again undoes it: a copy.
    [[nodiscard]] ToggleVisibility* reverse() const override;

    void update(float t) override;

protected:
    ToggleVisibility() = default;
};

} // namespace engine
