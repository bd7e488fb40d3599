/*
 * Keeps the start, previous and current location of one pointer in both spaces; begin() sets all
 * three alike, so the first delta is zero.
 */
#include "engine/input/Touch.h"

namespace engine {

Touch* Touch::create() {
    auto* touch = new Touch();
    touch->autorelease();
    return touch;
}

void Touch::begin(int id, const Vec2& locationInView, const Vec2& location) {
    m_id = id;
    m_locationInView = locationInView;
    m_previousLocationInView = locationInView;
    m_startLocationInView = locationInView;
    m_location = location;
    m_previousLocation = location;
    m_startLocation = location;
}

void Touch::moveTo(const Vec2& locationInView, const Vec2& location) {
    // Saved before being overwritten: a move from x = 10 to x = 14 gives a delta of 4.
    m_previousLocationInView = m_locationInView;
    m_previousLocation = m_location;
    m_locationInView = locationInView;
    m_location = location;
}

} // namespace engine
