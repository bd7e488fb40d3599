/*
 * Creates clip layers for the layout reader and applies their background colour switch.
 */
#include "framework/GavoClipLayerLoader.h"

#include "framework/GavoClipLayer.h"

engine::Node* GavoClipLayerLoader::createNode(engine::Node*, engine::LayoutReader&) {
    return GavoClipLayer::create();
}

bool GavoClipLayerLoader::applyPropertyCheck(engine::Node* node, engine::Node* parent,
                                             const std::string& name, bool value,
                                             engine::LayoutReader& reader) {
    // A node of another type, or any other property name, falls through to the base loader, whose
    // answer is returned.
    if (auto* layer = dynamic_cast<GavoClipLayer*>(node); layer != nullptr && name == "useBackgroundColor") {
        layer->setUseBackgroundColor(value);
        return true;
    }
    return engine::LayerColorLoader::applyPropertyCheck(node, parent, name, value, reader);
}
