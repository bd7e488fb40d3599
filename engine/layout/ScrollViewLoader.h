#pragma once

#include "engine/layout/LayerLoader.h"

namespace engine {

// Loads "CCScrollView". The engine has no scroll view of its own, so it is a
// layer of the view size holding the embedded content layout as its child;
// its direction, clipping and bouncing are kept as custom properties.
class ScrollViewLoader : public LayerLoader {
public:
    [[nodiscard]] Node* createNode(Node* parent, LayoutReader& reader) override;

protected:
    bool applyPropertyFloat(Node* node, Node* parent, const std::string& name, float value,
                               LayoutReader& reader) override;
    bool applyPropertyCCBFile(Node* node, Node* parent, const std::string& name, Node* embeddedRoot,
                                 LayoutReader& reader) override;
    bool applyPropertyInteger(Node* node, Node* parent, const std::string& name, int value,
                                 LayoutReader& reader) override;
    bool applyPropertyCheck(Node* node, Node* parent, const std::string& name, bool value,
                               LayoutReader& reader) override;
};

} // namespace engine
