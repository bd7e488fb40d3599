#pragma once

#include "engine/layout/NodeLoader.h"

namespace engine {

// Loads "CCSprite": its frame, flips and blend function.
class SpriteLoader : public NodeLoader {
public:
    [[nodiscard]] Node* createNode(Node* parent, LayoutReader& reader) override;

protected:
    bool onHandlePropTypeSpriteFrame(Node* node, Node* parent, const std::string& name, SpriteFrame* frame,
                                     LayoutReader& reader) override;
    bool onHandlePropTypeFlip(Node* node, Node* parent, const std::string& name, bool flipX, bool flipY,
                              LayoutReader& reader) override;
    bool onHandlePropTypeBlendFunc(Node* node, Node* parent, const std::string& name,
                                   const BlendFunc& blendFunc, LayoutReader& reader) override;
};

} // namespace engine
