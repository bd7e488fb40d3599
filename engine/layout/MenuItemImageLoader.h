/*
 * Declares a loader that adds a menu item's block, check and sprite-frame properties to those of a
 * plain node. The handlers are protected because they are reached through the public
 * NodeLoader::applyProperty, which has already converted the value.
 */
#pragma once

#include "engine/layout/NodeLoader.h"

namespace engine {

// Loads "CCMenuItemImage": an image menu item with its selector and three frames.
class MenuItemImageLoader : public NodeLoader {
public:
    [[nodiscard]] Node* createNode(Node* parent, LayoutReader& reader) override;

protected:
    bool applyPropertyBlock(Node* node, Node* parent, const std::string& name,
                               const LayoutMenuCallback& callback, LayoutReader& reader) override;
    bool applyPropertyCheck(Node* node, Node* parent, const std::string& name, bool value,
                               LayoutReader& reader) override;
    bool applyPropertySpriteFrame(Node* node, Node* parent, const std::string& name, SpriteFrame* frame,
                                     LayoutReader& reader) override;
};

} // namespace engine
