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
    bool onHandlePropTypeFloat(Node* node, Node* parent, const std::string& name, float value,
                               LayoutReader& reader) override;
    bool onHandlePropTypeCCBFile(Node* node, Node* parent, const std::string& name, Node* embeddedRoot,
                                 LayoutReader& reader) override;
    bool onHandlePropTypeInteger(Node* node, Node* parent, const std::string& name, int value,
                                 LayoutReader& reader) override;
    bool onHandlePropTypeCheck(Node* node, Node* parent, const std::string& name, bool value,
                               LayoutReader& reader) override;
};

} // namespace engine
