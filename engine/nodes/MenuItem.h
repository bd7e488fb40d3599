#pragma once

#include "engine/nodes/NodeRGBA.h"

#include <functional>

namespace engine {

// A tappable entry of a menu. It is selected while a finger rests on it and
// activated when the finger is lifted on it; activation calls the callback
// with the item as the sender. A disabled item is never selected or activated.
// Its hit area is its content rectangle. Engine-thread only.
class MenuItem : public NodeRGBA {
public:
    using Callback = std::function<void(Ref* sender)>;

    // An item without pictures (its size is set by code).
    [[nodiscard]] static MenuItem* create(Callback callback = {});

    // Calls the callback with this item when the item is enabled.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    [[nodiscard]] bool isSelected() const { return m_isSelected; }
    [[nodiscard]] bool isEnabled() const { return m_isEnabled; }
    virtual void setEnabled(bool isEnabled);

    void setCallback(Callback callback) { m_callback = std::move(callback); }
    [[nodiscard]] bool hasCallback() const { return static_cast<bool>(m_callback); }

    // The hit area in the parent's space (the axis-aligned content box).
    [[nodiscard]] Rect rect() const;
    // Whether a point in world space lies on the item, under its full transform.
    [[nodiscard]] bool containsWorldPoint(const Vec2& worldPoint) const;

protected:
    MenuItem();
    bool init() override;
    virtual bool initWithCallback(Callback callback);

private:
    Callback m_callback;
    bool m_isSelected = false;
    bool m_isEnabled = true;
};

} // namespace engine
