/*
 * Maps property names from a layout to calls on the scroll view being built. Each override
 * compares the name first and returns true for one it takes; other names go on to the layer loader
 * with the same arguments, and its result is returned. No data passes between the overrides, so
 * they rely on no order among the properties.
 */
#include "framework/GavoScrollViewLoader.h"

#include "framework/GavoScrollView.h"

#include <string>

engine::Node* GavoScrollViewLoader::createNode(engine::Node*, engine::LayoutReader&) {
    return GavoScrollView::create();
}

bool GavoScrollViewLoader::applyPropertySize(engine::Node* node, engine::Node* parent,
                                             const std::string& name, const engine::Size& size,
                                             engine::LayoutReader& reader) {
    auto* view = dynamic_cast<GavoScrollView*>(node);
    // The cast gives null for a node of another class, and then even "contentSize" takes the layer
    // loader's path.
    if (name == "contentSize" && view != nullptr) {
        view->setViewSize(size);
        return true;
    }
    return engine::LayerLoader::applyPropertySize(node, parent, name, size, reader);
}

bool GavoScrollViewLoader::applyPropertyCCBFile(engine::Node* node, engine::Node* parent,
                                                const std::string& name, engine::Node* embeddedRoot,
                                                engine::LayoutReader& reader) {
    auto* view = dynamic_cast<GavoScrollView*>(node);
    if (name == "container" && view != nullptr) {
        // The root of the embedded layout arrives already built, so nothing is read from `reader`
        // here.
        view->setContainer(embeddedRoot);
        return true;
    }
    return engine::LayerLoader::applyPropertyCCBFile(node, parent, name, embeddedRoot, reader);
}

bool GavoScrollViewLoader::applyPropertyFloat(engine::Node* node, engine::Node* parent,
                                              const std::string& name, float value,
                                              engine::LayoutReader& reader) {
    // The view's own scale is a plain number in these files.
    if (name == "scale") {
        // Needs no cast, because the scale is set through the plain node interface.
        node->setScale(value);
        return true;
    }
    return engine::LayerLoader::applyPropertyFloat(node, parent, name, value, reader);
}

bool GavoScrollViewLoader::applyPropertyInteger(engine::Node* node, engine::Node* parent,
                                                const std::string& name, int value,
                                                engine::LayoutReader& reader) {
    if (name == "direction") {
        // Returning true without using the value keeps the name from reaching the layer loader.
        return true;
    }
    return engine::LayerLoader::applyPropertyInteger(node, parent, name, value, reader);
}

bool GavoScrollViewLoader::applyPropertyCheck(engine::Node* node, engine::Node* parent,
                                              const std::string& name, bool value,
                                              engine::LayoutReader& reader) {
    if (name == "clipsToBounds" || name == "bounces") {
        // As with "direction", the name counts as handled while the view keeps its own settings.
        return true;
    }
    return engine::LayerLoader::applyPropertyCheck(node, parent, name, value, reader);
}
