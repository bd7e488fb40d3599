#pragma once

#include "engine/layout/SpriteLoader.h"

// Loads "GavoMaskSprite": a sprite's properties, and the check "useMask".
class GavoMaskSpriteLoader : public engine::SpriteLoader {
public:
    [[nodiscard]] engine::Node* createNode(engine::Node* parent, engine::LayoutReader& reader) override;

protected:
    bool applyPropertyCheck(engine::Node* node, engine::Node* parent, const std::string& name, bool value,
                            engine::LayoutReader& reader) override;
};
