#pragma once

#include "engine/layout/LayerLoader.h"

namespace engine {

// Loads "CCMenu": a menu layer whose children are its items.
class MenuLoader : public LayerLoader {
public:
    [[nodiscard]] Node* createNode(Node* parent, LayoutReader& reader) override;
};

} // namespace engine
