#include "engine/layout/ScrollViewLoader.h"

#include "engine/nodes/Layer.h"

#include <algorithm>
#include <string>

namespace engine {

Node* ScrollViewLoader::createNode(Node*, LayoutReader&) {
    return Layer::create();
}

bool ScrollViewLoader::onHandlePropTypeFloat(Node* node, Node* parent, const std::string& name, float value,
                                             LayoutReader& reader) {
    // A scroll view's scale is a plain number.
    if (name == "scale") {
        node->setScale(value);
        return true;
    }
    return LayerLoader::onHandlePropTypeFloat(node, parent, name, value, reader);
}

bool ScrollViewLoader::onHandlePropTypeCCBFile(Node* node, Node* parent, const std::string& name,
                                               Node* embeddedRoot, LayoutReader& reader) {
    if (name == "container") {
        if (embeddedRoot != nullptr) {
            node->addChild(embeddedRoot);
        }
        return true;
    }
    return LayerLoader::onHandlePropTypeCCBFile(node, parent, name, embeddedRoot, reader);
}

bool ScrollViewLoader::onHandlePropTypeInteger(Node* node, Node* parent, const std::string& name, int value,
                                               LayoutReader& reader) {
    if (name == "direction") {
        LayoutReader::setCustomProperty(node, name, std::to_string(value));
        return true;
    }
    return LayerLoader::onHandlePropTypeInteger(node, parent, name, value, reader);
}

bool ScrollViewLoader::onHandlePropTypeCheck(Node* node, Node* parent, const std::string& name, bool value,
                                             LayoutReader& reader) {
    if (name == "clipsToBounds" || name == "bounces") {
        LayoutReader::setCustomProperty(node, name, value ? "true" : "false");
        return true;
    }
    return LayerLoader::onHandlePropTypeCheck(node, parent, name, value, reader);
}

} // namespace engine
