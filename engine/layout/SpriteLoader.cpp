#include "engine/layout/SpriteLoader.h"

#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrame.h"

#include <algorithm>
#include <string>

namespace engine {

Node* SpriteLoader::createNode(Node*, LayoutReader&) {
    return Sprite::create();
}

bool SpriteLoader::onHandlePropTypeSpriteFrame(Node* node, Node* parent, const std::string& name,
                                               SpriteFrame* frame, LayoutReader& reader) {
    if (auto* sprite = dynamic_cast<Sprite*>(node); sprite != nullptr && name == "displayFrame") {
        if (frame != nullptr) {
            sprite->setDisplayFrame(frame);
        }
        return true;
    }
    return NodeLoader::onHandlePropTypeSpriteFrame(node, parent, name, frame, reader);
}

bool SpriteLoader::onHandlePropTypeFlip(Node* node, Node* parent, const std::string& name, bool flipX,
                                        bool flipY, LayoutReader& reader) {
    if (auto* sprite = dynamic_cast<Sprite*>(node); sprite != nullptr && name == "flip") {
        sprite->setFlipX(flipX);
        sprite->setFlipY(flipY);
        return true;
    }
    return NodeLoader::onHandlePropTypeFlip(node, parent, name, flipX, flipY, reader);
}

bool SpriteLoader::onHandlePropTypeBlendFunc(Node* node, Node* parent, const std::string& name,
                                             const BlendFunc& blendFunc, LayoutReader& reader) {
    if (auto* sprite = dynamic_cast<Sprite*>(node); sprite != nullptr && name == "blendFunc") {
        sprite->setBlendFunc(blendFunc);
        return true;
    }
    return NodeLoader::onHandlePropTypeBlendFunc(node, parent, name, blendFunc, reader);
}

} // namespace engine
