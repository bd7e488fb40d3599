/*
 * Creates 9-slice sprites and passes their frame, size, insets and blend function from the layout
 * to the node. Each apply method checks the node type and the property name, and hands whatever it
 * does not recognise to the base loader.
 */
#include "engine/layout/Scale9SpriteLoader.h"

#include "engine/nodes/Scale9Sprite.h"
#include "engine/render/SpriteFrame.h"

#include <algorithm>
#include <string>

namespace engine {

Node* Scale9SpriteLoader::createNode(Node*, LayoutReader&) {
    auto* sprite = Scale9Sprite::create();
    // Creation can yield null, which is passed on to the caller without touching the anchor.
    if (sprite != nullptr) {
        // The designer's default anchor of a 9-slice sprite.
        sprite->setAnchorPoint({0.f, 0.f});
    }
    return sprite;
}

bool Scale9SpriteLoader::applyPropertySpriteFrame(Node* node, Node* parent, const std::string& name,
                                                     SpriteFrame* frame, LayoutReader& reader) {
    if (auto* sprite = dynamic_cast<Scale9Sprite*>(node); sprite != nullptr && name == "spriteFrame") {
        // A null frame keeps the current one, yet the property is still reported as handled.
        if (frame != nullptr) {
            sprite->setSpriteFrame(frame);
        }
        return true;
    }
    return NodeLoader::applyPropertySpriteFrame(node, parent, name, frame, reader);
}

bool Scale9SpriteLoader::applyPropertySize(Node* node, Node* parent, const std::string& name,
                                              const Size& size, LayoutReader& reader) {
    // The key is spelled with a single "r", unlike the setter. Matching is exact, so changing the
    // spelling would send the property to the base loader.
    if (auto* sprite = dynamic_cast<Scale9Sprite*>(node); sprite != nullptr && name == "preferedSize") {
        sprite->setPreferredSize(size);
        return true;
    }
    return NodeLoader::applyPropertySize(node, parent, name, size, reader);
}

bool Scale9SpriteLoader::applyPropertyFloat(Node* node, Node* parent, const std::string& name, float value,
                                               LayoutReader& reader) {
    // Each inset arrives as its own property and is set alone, so a layout may give just some of
    // them.
    if (auto* sprite = dynamic_cast<Scale9Sprite*>(node)) {
        if (name == "insetLeft") {
            sprite->setInsetLeft(value);
            return true;
        }
        if (name == "insetTop") {
            sprite->setInsetTop(value);
            return true;
        }
        if (name == "insetRight") {
            sprite->setInsetRight(value);
            return true;
        }
        if (name == "insetBottom") {
            sprite->setInsetBottom(value);
            return true;
        }
    }
    return NodeLoader::applyPropertyFloat(node, parent, name, value, reader);
}

bool Scale9SpriteLoader::applyPropertyBlendFunc(Node* node, Node* parent, const std::string& name,
                                                   const BlendFunc& blendFunc, LayoutReader& reader) {
    if (auto* sprite = dynamic_cast<Scale9Sprite*>(node); sprite != nullptr && name == "blendFunc") {
        sprite->setBlendFunc(blendFunc);
        return true;
    }
    return NodeLoader::applyPropertyBlendFunc(node, parent, name, blendFunc, reader);
}

} // namespace engine
