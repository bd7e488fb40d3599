#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Makes a node invisible.
class Hide : public ActionInstant {
public:
    [[nodiscard]] static Hide* create();

    [[nodiscard]] Hide* clone() const override;
    // Shows the node.
    [[nodiscard]] ActionInstant* reverse() const override;

    void update(float t) override;

protected:
    Hide() = default;
};

} // namespace engine
