/*
 * Turns one touch at a time into the selection and activation of child items. onTouchBegan()
 * claims a touch and sets m_isTracking; the moved, ended and cancelled handlers do nothing without
 * that flag. While it is set, m_selectedItem follows the item under the finger and may be empty.
 * The align methods stand apart from this: they place the children once, from their sizes at the
 * time of the call.
 */
#include "engine/nodes/Menu.h"

#include "engine/input/Touch.h"

#include <algorithm>

namespace engine {

Menu* Menu::create() {
    return createWithItems({});
}

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    if (!menu->initWithItems(items)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

bool Menu::init() {
    return initWithItems({});
}

bool Menu::initWithItems(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) {
        return false;
    }
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kHandlerPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    for (MenuItem* item : items) {
        // Null entries are skipped, so a list with gaps still makes a menu.
        if (item != nullptr) {
            addChild(item);
        }
    }
    return true;
}

bool Menu::isVisibleWithAncestors() const {
    for (const Node* node = this; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

MenuItem* Menu::itemForTouch(const Touch* touch) const {
    const Vec2 location = touch->getLocation();
    for (Node* child : getChildren()) {
        auto* item = dynamic_cast<MenuItem*>(child);
        if (item == nullptr || !item->isVisible() || !item->isEnabled()) {
            continue;
        }
        if (item->containsWorldPoint(location)) {
            return item;
        }
    }
    return nullptr;
}

void Menu::select(MenuItem* item) {
    m_selectedItem = item;
    if (item != nullptr) {
        item->selected();
    }
}

void Menu::unselectCurrent() {
    if (m_selectedItem) {
        m_selectedItem->unselected();
    }
    m_selectedItem = nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    // A second finger is refused while one is tracked, so the selection follows a single touch.
    if (m_isTracking || !m_isEnabled || !isVisibleWithAncestors()) {
        return false;
    }
    MenuItem* item = itemForTouch(touch);
    if (item == nullptr) {
        return false;
    }
    m_isTracking = true;
    select(item);
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!m_isTracking) {
        return;
    }
    MenuItem* item = itemForTouch(touch);
    // Still on the same item, or still on none: returning early avoids repeated unselected() and
    // selected() calls.
    if (item == m_selectedItem.get()) {
        return;
    }
    unselectCurrent();
    // The item may be null when the finger slides off; tracking goes on, and sliding back selects
    // again.
    select(item);
}

void Menu::onTouchEnded(Touch* touch) {
    if (!m_isTracking) {
        return;
    }
    m_isTracking = false;
    // The release counts only over the item that is selected now; the end may
    // arrive at a new place without a move before it.
    const RefPtr<MenuItem> released = m_selectedItem;
    const bool isOverSelection = released && itemForTouch(touch) == released.get();
    // Clears the selection before the callback runs; the local reference keeps the item alive.
    // Nothing of the menu is touched after activate().
    unselectCurrent();
    if (isOverSelection) {
        released->activate();
    }
}

void Menu::onTouchCancelled(Touch* /*touch*/) {
    if (!m_isTracking) {
        return;
    }
    m_isTracking = false;
    unselectCurrent();
}

void Menu::onExit() {
    if (m_isTracking) {
        m_isTracking = false;
        unselectCurrent();
    }
    Layer::onExit();
}

void Menu::removeChild(Node* child, bool cleanup) {
    if (child != nullptr && child == m_selectedItem.get()) {
        // Tracking stays on, so the same finger can still slide to another item.
        unselectCurrent();
    }
    Layer::removeChild(child, cleanup);
}

void Menu::alignItemsVertically(float padding) {
    // Starts at minus one padding because the loop adds one per child, which is one more than
    // there are gaps.
    float height = -padding;
    for (Node* child : getChildren()) {
        height += child->getContentSize().height * child->getScaleY() + padding;
    }
    float y = height / 2.f;
    for (Node* child : getChildren()) {
        const float childHeight = child->getContentSize().height * child->getScaleY();
        // The position is the child's middle, which fits the centred anchor of menu items. Two
        // items 20 high with padding 5 make a height of 45: y starts at 22.5, and the centres land
        // at 12.5 and -12.5.
        child->setPosition(0.f, y - childHeight / 2.f);
        y -= childHeight + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    float width = -padding;
    for (Node* child : getChildren()) {
        width += child->getContentSize().width * child->getScaleX() + padding;
    }
    float x = -width / 2.f;
    for (Node* child : getChildren()) {
        const float childWidth = child->getContentSize().width * child->getScaleX();
        child->setPosition(x + childWidth / 2.f, 0.f);
        x += childWidth + padding;
    }
}

} // namespace engine
