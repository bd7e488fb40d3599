#include "engine/layout/LabelBMFontLoader.h"

#include "engine/nodes/Label.h"

#include <algorithm>
#include <string>

namespace engine {

Node* LabelBMFontLoader::createNode(Node*, LayoutReader&) {
    return Label::create();
}

bool LabelBMFontLoader::onHandlePropTypeText(Node* node, Node* parent, const std::string& name, const std::string& text,
    LayoutReader& reader) {
    if (auto* label = dynamic_cast<Label*>(node)) {
        if (name == "string") {
            label->setString(text);
            return true;
        }
        if (name == "fntFile") {
            LayoutReader::setCustomProperty(node, name, text);
            return true;
        }
    }
    return SpriteLoader::onHandlePropTypeText(node, parent, name, text, reader);
}

} // namespace engine
