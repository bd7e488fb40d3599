/*
 * Creates bitmap-font labels and applies their font file, text and blend function; other
 * properties go on to NodeLoader.
 */
#include "engine/layout/LabelBMFontLoader.h"

#include "engine/base/Log.h"
#include "engine/nodes/LabelBMFont.h"

namespace engine {

Node* LabelBMFontLoader::createNode(Node*, LayoutReader&) {
    return LabelBMFont::create();
}

bool LabelBMFontLoader::applyPropertyText(Node* node, Node* parent, const std::string& name,
                                             const std::string& text, LayoutReader& reader) {
    if (auto* label = dynamic_cast<LabelBMFont*>(node)) {
        if (name == "fntFile") {
            // A font that fails to load only gives a warning. The property is still reported as
            // handled, so NodeLoader does not get a name that belongs to the label, and the node
            // stays in the layout.
            if (!label->setFntFile(text)) {
                log(LogPriority::Warn, "LayoutReader", "bitmap font \"%s\" not loaded; the label stays empty",
                    text.c_str());
            }
            return true;
        }
        if (name == "string") {
            label->setString(text);
            return true;
        }
    }
    return NodeLoader::applyPropertyText(node, parent, name, text, reader);
}

bool LabelBMFontLoader::applyPropertyBlendFunc(Node* node, Node* parent, const std::string& name,
                                                  const BlendFunc& blendFunc, LayoutReader& reader) {
    // Both conditions must hold; a "blendFunc" for another node type is left to the base loader.
    if (auto* label = dynamic_cast<LabelBMFont*>(node); label != nullptr && name == "blendFunc") {
        label->setBlendFunc(blendFunc);
        return true;
    }
    return NodeLoader::applyPropertyBlendFunc(node, parent, name, blendFunc, reader);
}

} // namespace engine
