#pragma once

#include <cmath>

namespace engine {

// A point or vector in points; the origin is bottom-left and y goes up.
struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    [[nodiscard]] float length() const { return std::sqrt(x * x + y * y); }
    [[nodiscard]] constexpr float lengthSquared() const { return x * x + y * y; }
    [[nodiscard]] float distance(const Vec2& o) const { return (*this - o).length(); }
    [[nodiscard]] constexpr float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    [[nodiscard]] constexpr float cross(const Vec2& o) const { return x * o.y - y * o.x; }
    // The unit vector in the same direction; the zero vector stays zero.
    [[nodiscard]] Vec2 normalized() const {
        const float len = length();
        return len > 0.f ? Vec2{x / len, y / len} : Vec2{};
    }
    [[nodiscard]] constexpr Vec2 midpoint(const Vec2& o) const { return {(x + o.x) * 0.5f, (y + o.y) * 0.5f}; }
    [[nodiscard]] bool fuzzyEquals(const Vec2& o, float tolerance) const {
        return std::fabs(x - o.x) <= tolerance && std::fabs(y - o.y) <= tolerance;
    }
    // The angle of the vector in radians, counter-clockwise from the x axis.
    [[nodiscard]] float angle() const { return std::atan2(y, x); }
    // This vector rotated counter-clockwise by `radians` around `pivot`.
    [[nodiscard]] Vec2 rotateByAngle(const Vec2& pivot, float radians) const {
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        const Vec2 d = *this - pivot;
        return {pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c};
    }
    // Linear interpolation: this at 0, `to` at 1.
    [[nodiscard]] constexpr Vec2 lerp(const Vec2& to, float t) const {
        return {x + (to.x - x) * t, y + (to.y - y) * t};
    }

    static constexpr Vec2 zero() { return {0.f, 0.f}; }
};

constexpr Vec2 operator*(float s, const Vec2& v) {
    return v * s;
}

} // namespace engine
