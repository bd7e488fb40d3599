/*
 * Rectangle arithmetic in which the right, top and middle values are computed from origin and size
 * on every call. Sizes are expected to be non-negative: nothing normalises them, and with a
 * negative width getMaxX would lie left of getMinX, so containsPoint would reject every point.
 */
#pragma once

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

#include <algorithm>

namespace engine {

// An axis-aligned rectangle: origin (bottom-left) and size.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : origin(x, y), size(width, height) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    [[nodiscard]] constexpr float getMinX() const { return origin.x; }
    [[nodiscard]] constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    [[nodiscard]] constexpr float getMaxX() const { return origin.x + size.width; }
    [[nodiscard]] constexpr float getMinY() const { return origin.y; }
    [[nodiscard]] constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
    [[nodiscard]] constexpr float getMaxY() const { return origin.y + size.height; }

    // Edges count as inside.
    [[nodiscard]] constexpr bool containsPoint(const Vec2& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // True when the rectangles overlap or touch.
    [[nodiscard]] constexpr bool intersectsRect(const Rect& o) const {
        // Apart only when one ends strictly before the other begins on some axis: x ranges 0 to 10
        // and 10 to 20 still intersect, 0 to 10 and 11 to 20 do not.
        return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
                 o.getMaxY() < getMinY());
    }
    // The overlap of both rectangles; a zero rectangle when they do not overlap.
    [[nodiscard]] Rect intersection(const Rect& o) const {
        const float minX = std::max(getMinX(), o.getMinX());
        const float minY = std::max(getMinY(), o.getMinY());
        const float maxX = std::min(getMaxX(), o.getMaxX());
        const float maxY = std::min(getMaxY(), o.getMaxY());
        // Touching rectangles get past this test and give a zero-width or zero-height result that
        // keeps its position: x ranges 0 to 10 and 10 to 20 give x 10, width 0.
        if (maxX < minX || maxY < minY) {
            return {};
        }
        return {minX, minY, maxX - minX, maxY - minY};
    }
    // The smallest rectangle around both, gap included: x ranges 0 to 2 and 5 to 6 give 0 to 6. A
    // zero rectangle is not skipped as empty; it stretches the result to the point (0, 0).
    [[nodiscard]] Rect unionWithRect(const Rect& o) const {
        const float minX = std::min(getMinX(), o.getMinX());
        const float minY = std::min(getMinY(), o.getMinY());
        const float maxX = std::max(getMaxX(), o.getMaxX());
        const float maxY = std::max(getMaxY(), o.getMaxY());
        return {minX, minY, maxX - minX, maxY - minY};
    }
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    constexpr bool operator!=(const Rect& o) const { return !(*this == o); }

    static constexpr Rect zero() { return {}; }
};

} // namespace engine
