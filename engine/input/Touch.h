#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"

namespace engine {

// One active pointer. The same object comes with every phase of one touch, so
// its address can serve as a key for as long as the touch lasts. Locations are
// kept in two spaces: view pixels (origin top-left, y downwards) and GL points
// (origin bottom-left, y upwards). The touch dispatcher creates and updates
// touches; delegates only read them and retain one if they keep it past the
// call. Engine-thread only.
class Touch : public Ref {
public:
    // A touch with id 0 at the origin of both spaces.
    [[nodiscard]] static Touch* create();

    [[nodiscard]] int getId() const { return m_id; }

    // Locations in GL points.
    [[nodiscard]] Vec2 getLocation() const { return m_location; }
    [[nodiscard]] Vec2 getPreviousLocation() const { return m_previousLocation; }
    [[nodiscard]] Vec2 getStartLocation() const { return m_startLocation; }
    // The movement since the previous event, in GL points.
    [[nodiscard]] Vec2 getDelta() const { return m_location - m_previousLocation; }

    // Locations in view pixels.
    [[nodiscard]] Vec2 getLocationInView() const { return m_locationInView; }
    [[nodiscard]] Vec2 getPreviousLocationInView() const { return m_previousLocationInView; }
    [[nodiscard]] Vec2 getStartLocationInView() const { return m_startLocationInView; }

    // Starts the touch: id, and location in both spaces; the previous and the
    // start locations become the same.
    void begin(int id, const Vec2& locationInView, const Vec2& location);
    // Moves the touch: the current location becomes the previous one.
    void moveTo(const Vec2& locationInView, const Vec2& location);

protected:
    Touch() = default;

private:
    int m_id = 0;
    Vec2 m_location;
    Vec2 m_previousLocation;
    Vec2 m_startLocation;
    Vec2 m_locationInView;
    Vec2 m_previousLocationInView;
    Vec2 m_startLocationInView;
};

} // namespace engine
