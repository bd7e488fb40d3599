/*
 * Creates text labels and applies their text, font, size, dimensions and alignments. Each override
 * consumes a property only when the node is a Label and the name is known, and returns true for
 * it. The rest is passed to SpriteLoader, which this loader extends.
 */
#include "engine/layout/LabelTTFLoader.h"

#include "engine/nodes/Label.h"

#include <algorithm>
#include <string>

namespace engine {

Node* LabelTTFLoader::createNode(Node*, LayoutReader&) {
    return Label::create();
}

bool LabelTTFLoader::applyPropertyText(Node* node, Node* parent, const std::string& name,
                                          const std::string& text, LayoutReader& reader) {
    // The cast is done once for both names; when the node is no Label, neither is tried.
    if (auto* label = dynamic_cast<Label*>(node)) {
        if (name == "string") {
            label->setString(text);
            return true;
        }
        if (name == "fontName") {
            label->setFontName(text);
            return true;
        }
    }
    return SpriteLoader::applyPropertyText(node, parent, name, text, reader);
}

bool LabelTTFLoader::applyPropertyFloat(Node* node, Node* parent, const std::string& name, float value,
                                           LayoutReader& reader) {
    if (auto* label = dynamic_cast<Label*>(node); label != nullptr && name == "fontSize") {
        label->setFontSize(value);
        return true;
    }
    return SpriteLoader::applyPropertyFloat(node, parent, name, value, reader);
}

bool LabelTTFLoader::applyPropertySize(Node* node, Node* parent, const std::string& name, const Size& size,
                                          LayoutReader& reader) {
    // "dimensions" is separate from the node's other size properties, which reach SpriteLoader
    // under their own names.
    if (auto* label = dynamic_cast<Label*>(node); label != nullptr && name == "dimensions") {
        label->setDimensions(size);
        return true;
    }
    return SpriteLoader::applyPropertySize(node, parent, name, size, reader);
}

bool LabelTTFLoader::applyPropertyInteger(Node* node, Node* parent, const std::string& name, int value,
                                             LayoutReader& reader) {
    if (auto* label = dynamic_cast<Label*>(node)) {
        if (name == "horizontalAlignment") {
            // Values other than 1 and 2 fall back to the left: 0, 7 and -1 all give Left, so an
            // unexpected number does not make the property fail.
            label->setHorizontalAlignment(value == 1   ? TextAlignment::Center
                                          : value == 2 ? TextAlignment::Right
                                                       : TextAlignment::Left);
            return true;
        }
        if (name == "verticalAlignment") {
            // Same scheme as the horizontal case, with the top as fallback: 1 gives Center, 2
            // gives Bottom, and 0 or 9 gives Top.
            label->setVerticalAlignment(value == 1   ? VerticalTextAlignment::Center
                                        : value == 2 ? VerticalTextAlignment::Bottom
                                                     : VerticalTextAlignment::Top);
            return true;
        }
    }
    return SpriteLoader::applyPropertyInteger(node, parent, name, value, reader);
}

} // namespace engine
