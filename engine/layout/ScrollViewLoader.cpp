/*
 * Stands in for a scroll view with a plain layer. Scale and the embedded container act on the node
 * directly, while direction, clipping and bouncing are stored on it as text. Other properties go
 * to the layer loader.
 */
#include "engine/layout/ScrollViewLoader.h"

#include "engine/nodes/Layer.h"

#include <algorithm>
#include <string>

namespace engine {

Node* ScrollViewLoader::createNode(Node*, LayoutReader&) {
    return Layer::create();
}

bool ScrollViewLoader::applyPropertyFloat(Node* node, Node* parent, const std::string& name, float value,
                                             LayoutReader& reader) {
    // A scroll view's scale is a plain number.
    if (name == "scale") {
        // The node is used without a type check or a null check, so callers must pass a valid one.
        node->setScale(value);
        return true;
    }
    return LayerLoader::applyPropertyFloat(node, parent, name, value, reader);
}

bool ScrollViewLoader::applyPropertyCCBFile(Node* node, Node* parent, const std::string& name,
                                               Node* embeddedRoot, LayoutReader& reader) {
    if (name == "container") {
        // A null root adds no child, but the property still counts as handled.
        if (embeddedRoot != nullptr) {
            node->addChild(embeddedRoot);
        }
        return true;
    }
    return LayerLoader::applyPropertyCCBFile(node, parent, name, embeddedRoot, reader);
}

bool ScrollViewLoader::applyPropertyInteger(Node* node, Node* parent, const std::string& name, int value,
                                               LayoutReader& reader) {
    if (name == "direction") {
        // The number is stored as decimal text, so 1 becomes "1".
        LayoutReader::setCustomProperty(node, name, std::to_string(value));
        return true;
    }
    return LayerLoader::applyPropertyInteger(node, parent, name, value, reader);
}

bool ScrollViewLoader::applyPropertyCheck(Node* node, Node* parent, const std::string& name, bool value,
                                             LayoutReader& reader) {
    if (name == "clipsToBounds" || name == "bounces") {
        // The flags are stored as the words "true" and "false", which readers of the property must
        // compare against.
        LayoutReader::setCustomProperty(node, name, value ? "true" : "false");
        return true;
    }
    return LayerLoader::applyPropertyCheck(node, parent, name, value, reader);
}

} // namespace engine
