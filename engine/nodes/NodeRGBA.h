#pragma once

#include "engine/base/Color3B.h"
#include "engine/nodes/Node.h"

#include <cstdint>

namespace engine {

// A node with a colour (default white) and an opacity (0-255, default 255).
//
// The displayed values are what is drawn: the node's own value times its
// parent's displayed value / 255 (per channel for colour) when the parent is a
// colour-and-opacity node that cascades that value, otherwise the node's own
// value. A plain `Node` in between stops the chain.
//
// Opacity cascades by default and colour does not: a fade of a layout root
// reaches its whole subtree, a tint reaches only the nodes that asked for it
// (`setCascadeColorEnabled(true)` on the nodes between). The layout reader
// makes a `NodeRGBA` for every plain node ("CCNode") of a layout, so fades of
// layout roots and their groups reach their pictures; layers and sprites are
// colour-and-opacity nodes too. A colour layer does not cascade its opacity
// (its opacity is its own fill's alpha).
//
// Setting a value, switching cascading, or attaching to a new parent updates
// the displayed values of the node and of the cascading subtree at once.
// Engine-thread only.
class NodeRGBA : public Node {
public:
    [[nodiscard]] static NodeRGBA* create();

    [[nodiscard]] NodeRGBA* asNodeRGBA() override { return this; }
    [[nodiscard]] const NodeRGBA* asNodeRGBA() const override { return this; }

    [[nodiscard]] std::uint8_t getOpacity() const { return m_realOpacity; }
    virtual void setOpacity(std::uint8_t opacity);
    [[nodiscard]] std::uint8_t getDisplayedOpacity() const { return m_displayedOpacity; }
    // Recomputes the displayed opacity from the parent's and passes it on to
    // the children when cascading.
    virtual void updateDisplayedOpacity(std::uint8_t parentOpacity);

    [[nodiscard]] const Color3B& getColor() const { return m_realColor; }
    virtual void setColor(const Color3B& color);
    [[nodiscard]] const Color3B& getDisplayedColor() const { return m_displayedColor; }
    virtual void updateDisplayedColor(const Color3B& parentColor);

    [[nodiscard]] bool isCascadeOpacityEnabled() const { return m_isCascadeOpacityEnabled; }
    virtual void setCascadeOpacityEnabled(bool isEnabled);
    [[nodiscard]] bool isCascadeColorEnabled() const { return m_isCascadeColorEnabled; }
    virtual void setCascadeColorEnabled(bool isEnabled);

    // For premultiplied pictures: the colour is multiplied by the opacity when
    // drawn. Stored here; the drawing kinds read it.
    [[nodiscard]] virtual bool isOpacityModifyRGB() const { return m_isOpacityModifyRGB; }
    virtual void setOpacityModifyRGB(bool isModified) { m_isOpacityModifyRGB = isModified; }

protected:
    NodeRGBA() = default;

    // Called whenever the displayed colour or opacity may have changed, so
    // drawing kinds can refresh what they draw.
    virtual void onDisplayedColorChanged() {}

    void onParentChanged() override;

private:
    [[nodiscard]] std::uint8_t parentDisplayedOpacity() const;
    [[nodiscard]] Color3B parentDisplayedColor() const;

    std::uint8_t m_realOpacity = 255;
    std::uint8_t m_displayedOpacity = 255;
    Color3B m_realColor = Color3B::white();
    Color3B m_displayedColor = Color3B::white();
    bool m_isCascadeOpacityEnabled = true;
    bool m_isCascadeColorEnabled = false;
    bool m_isOpacityModifyRGB = false;
};

} // namespace engine
