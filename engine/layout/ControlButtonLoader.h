/*
 * Declares the loader that turns layout properties into calls on a control button. It extends
 * LayerLoader, so it overrides only the property kinds for which a button has names of its own.
 */
#pragma once

#include "engine/layout/LayerLoader.h"

namespace engine {

// Loads "CCControlButton": its control selector and events, and the title,
// font, colour and background frame of each state. The state is the suffix of
// the property name: "|1" normal, "|2" highlighted, "|3" disabled.
class ControlButtonLoader : public LayerLoader {
public:
    [[nodiscard]] Node* createNode(Node* parent, LayoutReader& reader) override;

protected:
    // Like the other overrides, returns true once the property is consumed and otherwise returns
    // what LayerLoader answers, so a name added here hides the same name in the base.
    bool applyPropertyBlockControl(Node* node, Node* parent, const std::string& name,
                                      const LayoutControlCallback& callback, unsigned int controlEvents,
                                      LayoutReader& reader) override;
    bool applyPropertyCheck(Node* node, Node* parent, const std::string& name, bool value,
                               LayoutReader& reader) override;
    bool applyPropertyText(Node* node, Node* parent, const std::string& name, const std::string& text,
                              LayoutReader& reader) override;
    bool applyPropertyFloat(Node* node, Node* parent, const std::string& name, float value,
                               LayoutReader& reader) override;
    bool applyPropertyPoint(Node* node, Node* parent, const std::string& name, const Vec2& point,
                               LayoutReader& reader) override;
    bool applyPropertySize(Node* node, Node* parent, const std::string& name, const Size& size,
                              LayoutReader& reader) override;
    // A null `frame` is accepted: a known background name is then consumed without changing the
    // button.
    bool applyPropertySpriteFrame(Node* node, Node* parent, const std::string& name, SpriteFrame* frame,
                                     LayoutReader& reader) override;
    bool applyPropertyColor3(Node* node, Node* parent, const std::string& name, const Color3B& color,
                                LayoutReader& reader) override;
};

} // namespace engine
