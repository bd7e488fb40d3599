/*
 * Keeps a node's displayed opacity and colour equal to its own values scaled by what the parent
 * hands down. A setter stores the own value, asks the parent for its factor and starts a downward
 * pass; the pass recomputes one node, notifies it through onDisplayedColorChanged(), then recurses
 * into its colour-and-opacity children. Opacity and colour travel in separate passes of the same
 * shape.
 */
#include "engine/nodes/NodeRGBA.h"

namespace engine {

namespace {

// The division truncates: 128 with 128 gives 16384 / 255 = 64. A factor of 255 leaves the other
// value unchanged, which is why 255 and white serve as the neutral factors.
std::uint8_t multiplyChannel(std::uint8_t own, std::uint8_t parent) {
    return static_cast<std::uint8_t>(static_cast<unsigned int>(own) * parent / 255u);
}

} // namespace

NodeRGBA* NodeRGBA::create() {
    NodeRGBA* node = new NodeRGBA();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

void NodeRGBA::setOpacity(std::uint8_t opacity) {
    m_realOpacity = opacity;
    updateDisplayedOpacity(parentDisplayedOpacity());
}

void NodeRGBA::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    m_displayedOpacity = multiplyChannel(m_realOpacity, parentOpacity);
    onDisplayedColorChanged();
    // Children are visited even when cascading is off: handing them 255 clears the factor they
    // received while it was on.
    const std::uint8_t passedOn = m_isCascadeOpacityEnabled ? m_displayedOpacity : 255;
    for (Node* child : getChildren()) {
        if (NodeRGBA* colored = child->asNodeRGBA()) {
            colored->updateDisplayedOpacity(passedOn);
        }
    }
}

void NodeRGBA::setColor(const Color3B& color) {
    m_realColor = color;
    updateDisplayedColor(parentDisplayedColor());
}

void NodeRGBA::updateDisplayedColor(const Color3B& parentColor) {
    m_displayedColor = Color3B(multiplyChannel(m_realColor.r, parentColor.r),
                               multiplyChannel(m_realColor.g, parentColor.g),
                               multiplyChannel(m_realColor.b, parentColor.b));
    onDisplayedColorChanged();
    const Color3B passedOn = m_isCascadeColorEnabled ? m_displayedColor : Color3B::white();
    for (Node* child : getChildren()) {
        if (NodeRGBA* colored = child->asNodeRGBA()) {
            colored->updateDisplayedColor(passedOn);
        }
    }
}

void NodeRGBA::setCascadeOpacityEnabled(bool isEnabled) {
    if (m_isCascadeOpacityEnabled == isEnabled) {
        return;
    }
    m_isCascadeOpacityEnabled = isEnabled;
    updateDisplayedOpacity(parentDisplayedOpacity());
}

void NodeRGBA::setCascadeColorEnabled(bool isEnabled) {
    if (m_isCascadeColorEnabled == isEnabled) {
        return;
    }
    m_isCascadeColorEnabled = isEnabled;
    updateDisplayedColor(parentDisplayedColor());
}

void NodeRGBA::onParentChanged() {
    Node::onParentChanged();
    updateDisplayedOpacity(parentDisplayedOpacity());
    updateDisplayedColor(parentDisplayedColor());
}

std::uint8_t NodeRGBA::parentDisplayedOpacity() const {
    const Node* node = getParent();
    const NodeRGBA* parent = node != nullptr ? node->asNodeRGBA() : nullptr;
    // Must make the same choice as passedOn in updateDisplayedOpacity(), or a node's result would
    // depend on whether the pass began at the node or at its parent.
    if (parent == nullptr || !parent->isCascadeOpacityEnabled()) {
        return 255;
    }
    return parent->getDisplayedOpacity();
}

Color3B NodeRGBA::parentDisplayedColor() const {
    const Node* node = getParent();
    const NodeRGBA* parent = node != nullptr ? node->asNodeRGBA() : nullptr;
    if (parent == nullptr || !parent->isCascadeColorEnabled()) {
        return Color3B::white();
    }
    return parent->getDisplayedColor();
}

} // namespace engine
