/*
 * Builds and combines 2-D affine transforms, returning a new value from each operation and leaving
 * the operands unchanged. concat applies this transform first and its argument second, whereas
 * translated, rotated and scaled put their change before this transform, so it acts in local
 * space.
 */
#include "engine/base/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

AffineTransform AffineTransform::make(float a, float b, float c, float d, float tx, float ty) {
    AffineTransform t;
    t.a = a;
    t.b = b;
    t.c = c;
    t.d = d;
    t.tx = tx;
    t.ty = ty;
    return t;
}

Rect AffineTransform::apply(const Rect& r) const {
    // All four corners are needed, since a rotation can make any of them the extreme: the unit
    // square at the origin turned by 90 degrees spans x from -1 to 0.
    const Vec2 corners[4] = {
        apply(Vec2{r.getMinX(), r.getMinY()}),
        apply(Vec2{r.getMaxX(), r.getMinY()}),
        apply(Vec2{r.getMinX(), r.getMaxY()}),
        apply(Vec2{r.getMaxX(), r.getMaxY()}),
    };
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::concat(const AffineTransform& t) const {
    return make(a * t.a + b * t.c, a * t.b + b * t.d, c * t.a + d * t.c, c * t.b + d * t.d,
                tx * t.a + ty * t.c + t.tx, tx * t.b + ty * t.d + t.ty);
}

AffineTransform AffineTransform::inverted() const {
    const float det = a * d - b * c;
    // A zero determinant, as after scaling an axis by 0, has no inverse; the transform is returned
    // unchanged instead of dividing by zero.
    if (det == 0.f) {
        return *this;
    }
    const float inv = 1.f / det;
    return make(inv * d, -inv * b, -inv * c, inv * a, inv * (c * ty - d * tx), inv * (b * tx - a * ty));
}

AffineTransform AffineTransform::translated(float x, float y) const {
    // The offset passes through the linear part: under a scale of 2, moving by (3, 0) adds 6 to
    // tx.
    return make(a, b, c, d, tx + a * x + c * y, ty + b * x + d * y);
}

AffineTransform AffineTransform::rotated(float radians) const {
    const float s = std::sin(radians);
    const float co = std::cos(radians);
    return make(a * co + c * s, b * co + d * s, c * co - a * s, d * co - b * s, tx, ty);
}

AffineTransform AffineTransform::scaled(float sx, float sy) const {
    return make(a * sx, b * sx, c * sy, d * sy, tx, ty);
}

bool AffineTransform::isIdentity() const {
    return *this == identity();
}

bool AffineTransform::operator==(const AffineTransform& o) const {
    // Compares exactly, so rounding left by a rotation there and back can make isIdentity false.
    return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
}

} // namespace engine
