/*
 * Creates gradient layers and applies the two colours, the two opacities and the direction. Names
 * not matched here go to LayerColorLoader, so a gradient also takes the properties of a plain
 * colour layer, such as its blend function.
 */
#include "engine/layout/LayerGradientLoader.h"

#include "engine/nodes/LayerGradient.h"

#include <algorithm>
#include <string>

namespace engine {

Node* LayerGradientLoader::createNode(Node*, LayoutReader&) {
    return LayerGradient::create();
}

bool LayerGradientLoader::applyPropertyColor3(Node* node, Node* parent, const std::string& name,
                                                 const Color3B& color, LayoutReader& reader) {
    if (auto* layer = dynamic_cast<LayerGradient*>(node)) {
        // Only the two ends of the gradient are handled; a colour property with another name takes
        // the base route below.
        if (name == "startColor") {
            layer->setStartColor(color);
            return true;
        }
        if (name == "endColor") {
            layer->setEndColor(color);
            return true;
        }
    }
    return LayerColorLoader::applyPropertyColor3(node, parent, name, color, reader);
}

bool LayerGradientLoader::applyPropertyByte(Node* node, Node* parent, const std::string& name,
                                               std::uint8_t value, LayoutReader& reader) {
    if (auto* layer = dynamic_cast<LayerGradient*>(node)) {
        // The opacities arrive as bytes, so they are already within 0 to 255 and need no clamping.
        if (name == "startOpacity") {
            layer->setStartOpacity(value);
            return true;
        }
        if (name == "endOpacity") {
            layer->setEndOpacity(value);
            return true;
        }
    }
    return LayerColorLoader::applyPropertyByte(node, parent, name, value, reader);
}

bool LayerGradientLoader::applyPropertyPoint(Node* node, Node* parent, const std::string& name,
                                                const Vec2& point, LayoutReader& reader) {
    // The direction is stored as a point property, which is why it is handled here; it is passed
    // on without being normalised.
    if (auto* layer = dynamic_cast<LayerGradient*>(node); layer != nullptr && name == "vector") {
        layer->setVector(point);
        return true;
    }
    return LayerColorLoader::applyPropertyPoint(node, parent, name, point, reader);
}

} // namespace engine
