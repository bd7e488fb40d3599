/*
 * Creates plain layers and applies their input switches, passing other properties to NodeLoader.
 * Loaders derived from this one reach these switches through their own fallback calls.
 */
#include "engine/layout/LayerLoader.h"

#include "engine/nodes/Layer.h"

#include <algorithm>
#include <string>

namespace engine {

Node* LayerLoader::createNode(Node*, LayoutReader&) {
    return Layer::create();
}

bool LayerLoader::applyPropertyCheck(Node* node, Node* parent, const std::string& name, bool value,
                                        LayoutReader& reader) {
    if (name == "touchEnabled" || name == "isTouchEnabled") {
        if (auto* layer = dynamic_cast<Layer*>(node)) {
            layer->setTouchEnabled(value);
            return true;
        }
    }
    // Both spellings control the layer's keypad input. If the node is not a Layer, the name goes
    // on to NodeLoader below.
    if (name == "keyboardEnabled" || name == "isKeyboardEnabled") {
        if (auto* layer = dynamic_cast<Layer*>(node)) {
            layer->setKeypadEnabled(value);
            return true;
        }
    }
    // The device has no accelerometer or mouse input for layers.
    if (name == "accelerometerEnabled" || name == "isAccelerometerEnabled" || name == "mouseEnabled" ||
        name == "isMouseEnabled") {
        // The value is dropped, yet the property counts as handled, whatever type the node has, so
        // NodeLoader does not see it.
        return true;
    }
    return NodeLoader::applyPropertyCheck(node, parent, name, value, reader);
}

} // namespace engine
