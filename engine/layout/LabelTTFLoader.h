/*
 * Declares the loader for text labels, built on SpriteLoader so that properties it does not know
 * itself are tried there.
 */
#pragma once

#include "engine/layout/SpriteLoader.h"

namespace engine {

// Loads "CCLabelTTF": a text label with its font, size, dimensions and alignments.
class LabelTTFLoader : public SpriteLoader {
public:
    [[nodiscard]] Node* createNode(Node* parent, LayoutReader& reader) override;

protected:
    bool applyPropertyText(Node* node, Node* parent, const std::string& name, const std::string& text,
                              LayoutReader& reader) override;
    bool applyPropertyFloat(Node* node, Node* parent, const std::string& name, float value,
                               LayoutReader& reader) override;
    bool applyPropertySize(Node* node, Node* parent, const std::string& name, const Size& size,
                              LayoutReader& reader) override;
    // Both alignments come in as plain integers and are mapped to enumerators; a number without a
    // mapping selects left or top instead of being refused.
    bool applyPropertyInteger(Node* node, Node* parent, const std::string& name, int value,
                                 LayoutReader& reader) override;
};

} // namespace engine
