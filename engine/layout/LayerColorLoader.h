#pragma once

#include "engine/layout/LayerLoader.h"

namespace engine {

// Loads "CCLayerColor": a colour layer (colour, opacity, blend function).
class LayerColorLoader : public LayerLoader {
public:
    [[nodiscard]] Node* createNode(Node* parent, LayoutReader& reader) override;

protected:
    bool applyPropertyBlendFunc(Node* node, Node* parent, const std::string& name,
                                   const BlendFunc& blendFunc, LayoutReader& reader) override;
};

} // namespace engine
