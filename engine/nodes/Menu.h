#pragma once

#include "engine/base/RefPtr.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/MenuItem.h"

#include <vector>

namespace engine {

// A layer holding menu items. Touch is on by default: the menu registers as a
// targeted delegate with priority -128 that swallows, so it is offered touches
// before the scene's own handlers and keeps the ones it claims.
//
// It claims a touch only when it is enabled, it and all its ancestors are
// visible, and the touch begins on an enabled, visible item (the first such
// item in child order). The item under the finger is selected; moving the
// finger moves the selection. Lifting the finger on the selected item
// unselects and then activates it; lifting it elsewhere, a cancellation, or
// the menu leaving the stage only unselects. Colour and opacity cascade to the
// items. Engine-thread only.
class Menu : public Layer {
public:
    static constexpr int kHandlerPriority = -128;

    [[nodiscard]] static Menu* create();
    [[nodiscard]] static Menu* createWithItems(const std::vector<MenuItem*>& items);

    [[nodiscard]] bool isEnabled() const { return m_isEnabled; }
    void setEnabled(bool isEnabled) { m_isEnabled = isEnabled; }
    // The item being pressed now, or null.
    [[nodiscard]] MenuItem* getSelectedItem() const { return m_selectedItem.get(); }

    // Lays the items out in a column (or a row) centred on the menu's origin.
    void alignItemsVertically(float padding = 5.f);
    void alignItemsHorizontally(float padding = 5.f);

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;
    using Layer::removeChild;
    void removeChild(Node* child, bool cleanup) override;

protected:
    Menu() = default;
    bool init() override;
    virtual bool initWithItems(const std::vector<MenuItem*>& items);
    // The first enabled, visible item under the touch, or null.
    [[nodiscard]] virtual MenuItem* itemForTouch(const Touch* touch) const;

private:
    [[nodiscard]] bool isVisibleWithAncestors() const;
    void select(MenuItem* item);
    void unselectCurrent();

    RefPtr<MenuItem> m_selectedItem;
    bool m_isEnabled = true;
    bool m_isTracking = false;
};

} // namespace engine
