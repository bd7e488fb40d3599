#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Makes a node visible.
class Show : public ActionInstant {
public:
    [[nodiscard]] static Show* create();

    [[nodiscard]] Show* clone() const override;
    // Hides the node.
    [[nodiscard]] ActionInstant* reverse() const override;

    void update(float t) override;

protected:
    Show() = default;
};

} // namespace engine
