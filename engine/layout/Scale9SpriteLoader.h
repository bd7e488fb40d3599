/*
 * Declares the 9-slice additions to the base node loader, grouped by the value type of the
 * property. The overrides keep no state between calls and return true for the names they consume.
 */
#pragma once

#include "engine/layout/NodeLoader.h"

namespace engine {

// Loads "CCScale9Sprite": a 9-slice sprite with its frame, preferred size and insets.
class Scale9SpriteLoader : public NodeLoader {
public:
    [[nodiscard]] Node* createNode(Node* parent, LayoutReader& reader) override;

protected:
    bool applyPropertySpriteFrame(Node* node, Node* parent, const std::string& name, SpriteFrame* frame,
                                     LayoutReader& reader) override;
    bool applyPropertySize(Node* node, Node* parent, const std::string& name, const Size& size,
                              LayoutReader& reader) override;
    // Handles the four insets. Other float names go on to the base loader.
    bool applyPropertyFloat(Node* node, Node* parent, const std::string& name, float value,
                               LayoutReader& reader) override;
    bool applyPropertyBlendFunc(Node* node, Node* parent, const std::string& name,
                                   const BlendFunc& blendFunc, LayoutReader& reader) override;
};

} // namespace engine
