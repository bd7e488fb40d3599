/*
 * Adds sprite properties to the base node loader through typed overrides. Each returns true for
 * its own property name and defers to the base for the others.
 */
#pragma once

#include "engine/layout/NodeLoader.h"

namespace engine {

// Loads "CCSprite": its frame, flips and blend function.
class SpriteLoader : public NodeLoader {
public:
    [[nodiscard]] Node* createNode(Node* parent, LayoutReader& reader) override;

protected:
    bool applyPropertySpriteFrame(Node* node, Node* parent, const std::string& name, SpriteFrame* frame,
                                     LayoutReader& reader) override;
    // Both flip flags travel in one call because the layout stores them as one property.
    bool applyPropertyFlip(Node* node, Node* parent, const std::string& name, bool flipX, bool flipY,
                              LayoutReader& reader) override;
    bool applyPropertyBlendFunc(Node* node, Node* parent, const std::string& name,
                                   const BlendFunc& blendFunc, LayoutReader& reader) override;
};

} // namespace engine
