#pragma once

#include "engine/layout/NodeLoader.h"

namespace engine {

// Loads "CCLayer": a layer with its input switches (old and new spellings).
class LayerLoader : public NodeLoader {
public:
    [[nodiscard]] Node* createNode(Node* parent, LayoutReader& reader) override;

protected:
    bool applyPropertyCheck(Node* node, Node* parent, const std::string& name, bool value,
                               LayoutReader& reader) override;
};

} // namespace engine
