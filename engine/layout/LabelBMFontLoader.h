#pragma once

#include "engine/layout/NodeLoader.h"

namespace engine {

// Loads "CCLabelBMFont": a bitmap-font label with its font file, text and blend function.
class LabelBMFontLoader : public NodeLoader {
public:
    [[nodiscard]] Node* createNode(Node* parent, LayoutReader& reader) override;

protected:
    bool applyPropertyText(Node* node, Node* parent, const std::string& name, const std::string& text,
                              LayoutReader& reader) override;
    bool applyPropertyBlendFunc(Node* node, Node* parent, const std::string& name,
                                   const BlendFunc& blendFunc, LayoutReader& reader) override;
};

} // namespace engine
