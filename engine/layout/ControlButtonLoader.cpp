#include "engine/layout/ControlButtonLoader.h"

#include "engine/nodes/Layer.h"
#include "engine/render/SpriteFrame.h"

#include <algorithm>
#include <string>

namespace engine {

Node* ControlButtonLoader::createNode(Node*, LayoutReader&) {
    return Layer::create();
}

bool ControlButtonLoader::onHandlePropTypeBlockControl(Node* node, Node* parent, const std::string& name, const LayoutControlCallback& callback, unsigned int controlEvents,
    LayoutReader& reader) {
    if (name == "ccControl") {
        LayoutReader::setCustomProperty(node, name, callback ? "resolved" : "unresolved");
        LayoutReader::setCustomProperty(node, "ccControlEvents", std::to_string(controlEvents));
        return true;
    }
    return LayerLoader::onHandlePropTypeBlockControl(node, parent, name, callback, controlEvents, reader);
}

bool ControlButtonLoader::onHandlePropTypeCheck(Node* node, Node* parent, const std::string& name, bool value,
    LayoutReader& reader) {
    if (name == "enabled" || name == "zoomOnTouchDown") {
        LayoutReader::setCustomProperty(node, name, value ? "true" : "false");
        return true;
    }
    return LayerLoader::onHandlePropTypeCheck(node, parent, name, value, reader);
}

bool ControlButtonLoader::onHandlePropTypeText(Node* node, Node* parent, const std::string& name, const std::string& text,
    LayoutReader& reader) {
    if (name.rfind("title", 0) == 0) {
        LayoutReader::setCustomProperty(node, name, text);
        return true;
    }
    return LayerLoader::onHandlePropTypeText(node, parent, name, text, reader);
}

bool ControlButtonLoader::onHandlePropTypeFloat(Node* node, Node* parent, const std::string& name, float value,
    LayoutReader& reader) {
    if (name.rfind("titleTTFSize", 0) == 0) {
        LayoutReader::setCustomProperty(node, name, std::to_string(value));
        return true;
    }
    return LayerLoader::onHandlePropTypeFloat(node, parent, name, value, reader);
}

bool ControlButtonLoader::onHandlePropTypePoint(Node* node, Node* parent, const std::string& name, const Vec2& point,
    LayoutReader& reader) {
    if (name == "labelAnchorPoint") {
        LayoutReader::setCustomProperty(node, name, std::to_string(point.x) + "," + std::to_string(point.y));
        return true;
    }
    return LayerLoader::onHandlePropTypePoint(node, parent, name, point, reader);
}

bool ControlButtonLoader::onHandlePropTypeSize(Node* node, Node* parent, const std::string& name, const Size& size,
    LayoutReader& reader) {
    if (name == "preferedSize") {
        node->setContentSize(size);
        return true;
    }
    return LayerLoader::onHandlePropTypeSize(node, parent, name, size, reader);
}

bool ControlButtonLoader::onHandlePropTypeSpriteFrame(Node* node, Node* parent, const std::string& name, SpriteFrame* frame,
    LayoutReader& reader) {
    if (name.rfind("backgroundSpriteFrame", 0) == 0) {
        LayoutReader::setCustomProperty(node, name, frame != nullptr ? "loaded" : "none");
        return true;
    }
    return LayerLoader::onHandlePropTypeSpriteFrame(node, parent, name, frame, reader);
}

bool ControlButtonLoader::onHandlePropTypeColor3(Node* node, Node* parent, const std::string& name, const Color3B& color,
    LayoutReader& reader) {
    if (name.rfind("titleColor", 0) == 0) {
        LayoutReader::setCustomProperty(node, name, std::to_string(color.r) + "," + std::to_string(color.g) + "," +
                                                        std::to_string(color.b));
        return true;
    }
    return LayerLoader::onHandlePropTypeColor3(node, parent, name, color, reader);
}

} // namespace engine
