#pragma once

#include "engine/layout/LayerLoader.h"

// Loads the layout class "GavoScrollView" as a `GavoScrollView`: "contentSize"
// is the view size, "container" (an embedded layout) becomes the scrolled
// content and "scale" is a plain number for the view's own scale. The
// designer's "direction", "clipsToBounds" and "bounces" are read and left
// alone, so a loaded view scrolls vertically and clips until code says
// otherwise. Every other property is a layer's. Holds no state of a read.
class GavoScrollViewLoader : public engine::LayerLoader {
public:
    [[nodiscard]] engine::Node* createNode(engine::Node* parent, engine::LayoutReader& reader) override;

protected:
    bool applyPropertySize(engine::Node* node, engine::Node* parent, const std::string& name,
                           const engine::Size& size, engine::LayoutReader& reader) override;
    bool applyPropertyCCBFile(engine::Node* node, engine::Node* parent, const std::string& name,
                              engine::Node* embeddedRoot, engine::LayoutReader& reader) override;
    bool applyPropertyFloat(engine::Node* node, engine::Node* parent, const std::string& name, float value,
                            engine::LayoutReader& reader) override;
    bool applyPropertyInteger(engine::Node* node, engine::Node* parent, const std::string& name, int value,
                              engine::LayoutReader& reader) override;
    bool applyPropertyCheck(engine::Node* node, engine::Node* parent, const std::string& name, bool value,
                            engine::LayoutReader& reader) override;
};
