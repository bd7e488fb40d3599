#pragma once

#include "engine/layout/LayerColorLoader.h"

// Loads "GavoClipLayer": a colour layer's properties, and the check
// "useBackgroundColor".
class GavoClipLayerLoader : public engine::LayerColorLoader {
public:
    [[nodiscard]] engine::Node* createNode(engine::Node* parent, engine::LayoutReader& reader) override;

protected:
    bool applyPropertyCheck(engine::Node* node, engine::Node* parent, const std::string& name, bool value,
                            engine::LayoutReader& reader) override;
};
