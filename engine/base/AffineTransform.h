#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

namespace engine {

// A 2-D affine transform: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct AffineTransform {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f;
    float tx = 0.f, ty = 0.f;

    [[nodiscard]] static constexpr AffineTransform identity() { return {}; }
    [[nodiscard]] static AffineTransform make(float a, float b, float c, float d, float tx, float ty);

    [[nodiscard]] Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Applies only the linear part (for directions and sizes).
    [[nodiscard]] Vec2 applyToVector(const Vec2& v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // The axis-aligned box around the transformed rectangle.
    [[nodiscard]] Rect apply(const Rect& r) const;

    // This transform followed by `then`.
    [[nodiscard]] AffineTransform concat(const AffineTransform& then) const;
    [[nodiscard]] AffineTransform inverted() const;
    [[nodiscard]] AffineTransform translated(float x, float y) const;
    // Rotated counter-clockwise by `radians` in the transform's own space.
    [[nodiscard]] AffineTransform rotated(float radians) const;
    [[nodiscard]] AffineTransform scaled(float sx, float sy) const;

    [[nodiscard]] bool isIdentity() const;
    bool operator==(const AffineTransform& o) const;
    bool operator!=(const AffineTransform& o) const { return !(*this == o); }
};

} // namespace engine
