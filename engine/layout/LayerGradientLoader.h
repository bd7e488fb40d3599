/*
 * Declares the gradient layer loader; it adds names for colour, byte and point properties and
 * inherits the blend function handling of LayerColorLoader.
 */
#pragma once

#include "engine/layout/LayerColorLoader.h"

namespace engine {

// Loads "CCLayerGradient": start and end colours and opacities and the direction vector.
class LayerGradientLoader : public LayerColorLoader {
public:
    [[nodiscard]] Node* createNode(Node* parent, LayoutReader& reader) override;

protected:
    bool applyPropertyColor3(Node* node, Node* parent, const std::string& name, const Color3B& color,
                                LayoutReader& reader) override;
    // Consumes the opacity of either end; other byte properties are answered by the base class.
    bool applyPropertyByte(Node* node, Node* parent, const std::string& name, std::uint8_t value,
                              LayoutReader& reader) override;
    bool applyPropertyPoint(Node* node, Node* parent, const std::string& name, const Vec2& point,
                               LayoutReader& reader) override;
};

} // namespace engine
