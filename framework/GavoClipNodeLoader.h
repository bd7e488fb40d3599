#pragma once

#include "engine/layout/NodeLoader.h"

// Loads "GavoClipNode": a plain node's properties; the first child read with
// z-order >= 0 becomes the mask.
class GavoClipNodeLoader : public engine::NodeLoader {
public:
    [[nodiscard]] engine::Node* createNode(engine::Node* parent, engine::LayoutReader& reader) override;
};
