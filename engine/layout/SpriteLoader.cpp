/*
 * Creates sprites and applies their frame, flips and blend function. A property is consumed only
 * when the node is a sprite and the name matches; otherwise the base loader decides the result.
 */
#include "engine/layout/SpriteLoader.h"

#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrame.h"

#include <algorithm>
#include <string>

namespace engine {

Node* SpriteLoader::createNode(Node*, LayoutReader&) {
    return Sprite::create();
}

bool SpriteLoader::applyPropertySpriteFrame(Node* node, Node* parent, const std::string& name,
                                               SpriteFrame* frame, LayoutReader& reader) {
    if (auto* sprite = dynamic_cast<Sprite*>(node); sprite != nullptr && name == "displayFrame") {
        // A null frame leaves the sprite's present frame alone, and the property is still
        // consumed.
        if (frame != nullptr) {
            sprite->setDisplayFrame(frame);
        }
        return true;
    }
    return NodeLoader::applyPropertySpriteFrame(node, parent, name, frame, reader);
}

bool SpriteLoader::applyPropertyFlip(Node* node, Node* parent, const std::string& name, bool flipX,
                                        bool flipY, LayoutReader& reader) {
    if (auto* sprite = dynamic_cast<Sprite*>(node); sprite != nullptr && name == "flip") {
        // One property carries both axes, so a false value clears the flip on its axis.
        sprite->setFlipX(flipX);
        sprite->setFlipY(flipY);
        return true;
    }
    return NodeLoader::applyPropertyFlip(node, parent, name, flipX, flipY, reader);
}

bool SpriteLoader::applyPropertyBlendFunc(Node* node, Node* parent, const std::string& name,
                                             const BlendFunc& blendFunc, LayoutReader& reader) {
    // The variable is null for nodes of other types, which sends them to the base call.
    if (auto* sprite = dynamic_cast<Sprite*>(node); sprite != nullptr && name == "blendFunc") {
        sprite->setBlendFunc(blendFunc);
        return true;
    }
    return NodeLoader::applyPropertyBlendFunc(node, parent, name, blendFunc, reader);
}

} // namespace engine
