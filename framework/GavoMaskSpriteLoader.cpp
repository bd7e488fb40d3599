/*
 * Builds a mask sprite for the layout reader and passes its "useMask" check to the sprite, leaving
 * other checks to the base sprite loader.
 */
#include "framework/GavoMaskSpriteLoader.h"

#include "framework/GavoMaskSprite.h"

engine::Node* GavoMaskSpriteLoader::createNode(engine::Node*, engine::LayoutReader&) {
    return GavoMaskSprite::create();
}

bool GavoMaskSpriteLoader::applyPropertyCheck(engine::Node* node, engine::Node* parent,
                                              const std::string& name, bool value,
                                              engine::LayoutReader& reader) {
    // Both the node's type and the name must match; otherwise the base loader decides the result.
    if (auto* sprite = dynamic_cast<GavoMaskSprite*>(node); sprite != nullptr && name == "useMask") {
        sprite->setUseMask(value);
        return true;
    }
    return engine::SpriteLoader::applyPropertyCheck(node, parent, name, value, reader);
}
