/*
 * Builds control buttons for the layout reader and sets their properties. Each override first
 * checks that the node is a ControlButton and that the property name is one it knows; if so it
 * calls the matching setter and returns true. Anything else goes unchanged to the same method of
 * LayerLoader, whose result is returned. Properties that exist once per button state carry the
 * state as a suffix of their name, which stateOf splits off.
 */
#include "engine/layout/ControlButtonLoader.h"

#include "engine/nodes/ControlButton.h"
#include "engine/render/SpriteFrame.h"

#include <optional>

namespace engine {

namespace {

// "title|2" is the title of state 2 (highlighted) when `name` starts with "title|".
std::optional<ControlButton::State> stateOf(const std::string& name, const std::string& base) {
    // The exact length keeps names with a common start apart: for the base "title" only 7
    // characters pass, so "titleTTF|1" with its 10 is refused here and matches only the base
    // "titleTTF". It also guarantees that the index of the bar and the last character exist.
    if (name.size() != base.size() + 2 || name.compare(0, base.size(), base) != 0 ||
        name[base.size()] != '|') {
        return std::nullopt;
    }
    // A suffix other than 1 to 3, as in "title|4", gives no state, so the caller treats the name
    // as unknown and hands it to the base loader.
    switch (name.back()) {
    case '1':
        return ControlButton::State::Normal;
    case '2':
        return ControlButton::State::Highlighted;
    case '3':
        return ControlButton::State::Disabled;
    default:
        return std::nullopt;
    }
}

} // namespace

// Neither the parent nor the reader is used; the new button is not attached to the parent here.
Node* ControlButtonLoader::createNode(Node*, LayoutReader&) {
    return ControlButton::create();
}

bool ControlButtonLoader::applyPropertyBlockControl(Node* node, Node* parent, const std::string& name,
                                                       const LayoutControlCallback& callback,
                                                       unsigned int controlEvents, LayoutReader& reader) {
    // The cast yields null for any other node type, and the property then takes the route to the
    // base class.
    if (auto* button = dynamic_cast<ControlButton*>(node); button != nullptr && name == "ccControl") {
        // The callback and its event mask arrive as one property and are set in one call, so
        // neither is applied without the other.
        button->setCallback(callback, controlEvents);
        return true;
    }
    return LayerLoader::applyPropertyBlockControl(node, parent, name, callback, controlEvents, reader);
}

bool ControlButtonLoader::applyPropertyCheck(Node* node, Node* parent, const std::string& name, bool value,
                                                LayoutReader& reader) {
    if (auto* button = dynamic_cast<ControlButton*>(node)) {
        if (name == "enabled") {
            button->setEnabled(value);
            return true;
        }
        if (name == "zoomOnTouchDown") {
            button->setZoomOnTouchDown(value);
            return true;
        }
    }
    return LayerLoader::applyPropertyCheck(node, parent, name, value, reader);
}

bool ControlButtonLoader::applyPropertyText(Node* node, Node* parent, const std::string& name,
                                               const std::string& text, LayoutReader& reader) {
    if (auto* button = dynamic_cast<ControlButton*>(node)) {
        // The order of the two tests does not matter, because stateOf compares the whole name and
        // no name can match both bases.
        if (const auto state = stateOf(name, "title")) {
            button->setTitleForState(text, *state);
            return true;
        }
        if (const auto state = stateOf(name, "titleTTF")) {
            button->setTitleFontForState(text, *state);
            return true;
        }
    }
    return LayerLoader::applyPropertyText(node, parent, name, text, reader);
}

bool ControlButtonLoader::applyPropertyFloat(Node* node, Node* parent, const std::string& name,
                                                float value, LayoutReader& reader) {
    if (auto* button = dynamic_cast<ControlButton*>(node)) {
        if (const auto state = stateOf(name, "titleTTFSize")) {
            button->setTitleFontSizeForState(value, *state);
            return true;
        }
    }
    return LayerLoader::applyPropertyFloat(node, parent, name, value, reader);
}

bool ControlButtonLoader::applyPropertyPoint(Node* node, Node* parent, const std::string& name,
                                                const Vec2& point, LayoutReader& reader) {
    if (auto* button = dynamic_cast<ControlButton*>(node); button != nullptr && name == "labelAnchorPoint") {
        button->setLabelAnchorPoint(point);
        return true;
    }
    return LayerLoader::applyPropertyPoint(node, parent, name, point, reader);
}

bool ControlButtonLoader::applyPropertySize(Node* node, Node* parent, const std::string& name,
                                               const Size& size, LayoutReader& reader) {
    // The spelling "preferedSize" is the key looked for in the layout data; correcting it here
    // would stop the property from being matched.
    if (auto* button = dynamic_cast<ControlButton*>(node); button != nullptr && name == "preferedSize") {
        button->setPreferredSize(size);
        return true;
    }
    return LayerLoader::applyPropertySize(node, parent, name, size, reader);
}

bool ControlButtonLoader::applyPropertySpriteFrame(Node* node, Node* parent, const std::string& name,
                                                      SpriteFrame* frame, LayoutReader& reader) {
    if (auto* button = dynamic_cast<ControlButton*>(node)) {
        if (const auto state = stateOf(name, "backgroundSpriteFrame")) {
            // Without a frame the button keeps the background it has for that state. The property
            // still counts as handled, so the base loader is not asked about a name that belongs
            // to the button.
            if (frame != nullptr) {
                button->setBackgroundSpriteFrameForState(frame, *state);
            }
            return true;
        }
    }
    return LayerLoader::applyPropertySpriteFrame(node, parent, name, frame, reader);
}

bool ControlButtonLoader::applyPropertyColor3(Node* node, Node* parent, const std::string& name,
                                                 const Color3B& color, LayoutReader& reader) {
    if (auto* button = dynamic_cast<ControlButton*>(node)) {
        if (const auto state = stateOf(name, "titleColor")) {
            button->setTitleColorForState(color, *state);
            return true;
        }
    }
    return LayerLoader::applyPropertyColor3(node, parent, name, color, reader);
}

} // namespace engine
