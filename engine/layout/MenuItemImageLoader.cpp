/*
 * Creates image menu items and applies the properties that belong to them: the callback, the
 * enabled flag and the three frames. NodeLoader::applyProperty converts each stored value and
 * calls these overrides; whatever they don't recognize goes on to the NodeLoader handler, so the
 * general node properties keep working.
 */
#include "engine/layout/MenuItemImageLoader.h"

#include "engine/nodes/MenuItemImage.h"
#include "engine/render/SpriteFrame.h"

#include <algorithm>
#include <string>

namespace engine {

Node* MenuItemImageLoader::createNode(Node*, LayoutReader&) {
    return MenuItemImage::create();
}

bool MenuItemImageLoader::applyPropertyBlock(Node* node, Node* parent, const std::string& name,
                                                const LayoutMenuCallback& callback, LayoutReader& reader) {
    // The cast guards against a node of another class, which then takes the base path. The
    // callback may be empty when the selector was not resolved, and is set as it is.
    if (auto* item = dynamic_cast<MenuItemImage*>(node); item != nullptr && name == "block") {
        item->setCallback(callback);
        return true;
    }
    return NodeLoader::applyPropertyBlock(node, parent, name, callback, reader);
}

bool MenuItemImageLoader::applyPropertyCheck(Node* node, Node* parent, const std::string& name, bool value,
                                                LayoutReader& reader) {
    if (auto* item = dynamic_cast<MenuItemImage*>(node); item != nullptr && name == "isEnabled") {
        item->setEnabled(value);
        return true;
    }
    // "visible" and "ignoreAnchorPointForPosition" are handled by this call.
    return NodeLoader::applyPropertyCheck(node, parent, name, value, reader);
}

bool MenuItemImageLoader::applyPropertySpriteFrame(Node* node, Node* parent, const std::string& name,
                                                      SpriteFrame* frame, LayoutReader& reader) {
    // A null frame still counts as handled: the setter receives the null and the name is reported
    // as known.
    if (auto* item = dynamic_cast<MenuItemImage*>(node)) {
        if (name == "normalSpriteFrame") {
            item->setNormalSpriteFrame(frame);
            return true;
        }
        if (name == "selectedSpriteFrame") {
            item->setSelectedSpriteFrame(frame);
            return true;
        }
        if (name == "disabledSpriteFrame") {
            item->setDisabledSpriteFrame(frame);
            return true;
        }
    }
    return NodeLoader::applyPropertySpriteFrame(node, parent, name, frame, reader);
}

} // namespace engine
