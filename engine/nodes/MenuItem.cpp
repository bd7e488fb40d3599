/*
 * Keeps the pressed and enabled flags of a menu entry, tests whether a point hits it and runs its
 * callback. Menu finds an item with containsWorldPoint(), follows the finger with selected() and
 * unselected(), and calls activate() on release.
 */
#include "engine/nodes/MenuItem.h"

namespace engine {

MenuItem* MenuItem::create(Callback callback) {
    auto* item = new MenuItem();
    if (!item->initWithCallback(std::move(callback))) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

MenuItem::MenuItem() = default;

bool MenuItem::init() {
    return initWithCallback({});
}

bool MenuItem::initWithCallback(Callback callback) {
    if (!NodeRGBA::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    m_callback = std::move(callback);
    return true;
}

void MenuItem::activate() {
    if (!m_isEnabled || !m_callback) {
        return;
    }
    // The callback may remove this item from its menu; keep it alive meanwhile.
    retain();
    m_callback(this);
    release();
}

void MenuItem::selected() {
    m_isSelected = true;
}

void MenuItem::unselected() {
    m_isSelected = false;
}

void MenuItem::setEnabled(bool isEnabled) {
    m_isEnabled = isEnabled;
}

Rect MenuItem::rect() const {
    // Uses position, size and anchor alone: at (100, 50) with size 40 by 20 and a centred anchor
    // the origin is (80, 40).
    const Vec2 origin = getPosition() - Vec2(getContentSize().width * getAnchorPoint().x,
                                             getContentSize().height * getAnchorPoint().y);
    return Rect(origin, getContentSize());
}

bool MenuItem::containsWorldPoint(const Vec2& worldPoint) const {
    // Moving the point into the item's space lets a plain rectangle test work.
    const Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(Vec2(), getContentSize()).containsPoint(local);
}

} // namespace engine
