#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Removes its node from the node's parent with cleanup, which stops every
// action of the node (the sequence running this one included). The node stays
// alive until the action manager's step ends. A node without a parent is left
// alone. It has no reverse.
class RemoveSelf : public ActionInstant {
public:
    [[nodiscard]] static RemoveSelf* create();

    [[nodiscard]] RemoveSelf* clone() const override;

    void update(float t) override;

protected:
    RemoveSelf() = default;
};

} // namespace engine
