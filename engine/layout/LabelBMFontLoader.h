#pragma once

#include "engine/layout/SpriteLoader.h"

namespace engine {

// Loads "CCLabelBMFont" as a text label: the engine has no bitmap fonts, so the
// text is drawn with the default font and the font file is kept as a custom property.
class LabelBMFontLoader : public SpriteLoader {
public:
    [[nodiscard]] Node* createNode(Node* parent, LayoutReader& reader) override;

protected:
    bool onHandlePropTypeText(Node* node, Node* parent, const std::string& name, const std::string& text,
        LayoutReader& reader) override;
};

} // namespace engine
