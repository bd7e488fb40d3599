/*
 * Creates colour layers and applies their blend function; other properties, colour and opacity
 * included, are left to the base loaders.
 */
#include "engine/layout/LayerColorLoader.h"

#include "engine/nodes/LayerColor.h"

#include <algorithm>
#include <string>

namespace engine {

Node* LayerColorLoader::createNode(Node*, LayoutReader&) {
    return LayerColor::create();
}

bool LayerColorLoader::applyPropertyBlendFunc(Node* node, Node* parent, const std::string& name,
                                                 const BlendFunc& blendFunc, LayoutReader& reader) {
    // Nodes that are not a LayerColor fall through to LayerLoader even when the name matches.
    if (auto* layer = dynamic_cast<LayerColor*>(node); layer != nullptr && name == "blendFunc") {
        layer->setBlendFunc(blendFunc);
        return true;
    }
    return LayerLoader::applyPropertyBlendFunc(node, parent, name, blendFunc, reader);
}

} // namespace engine
