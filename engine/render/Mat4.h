#pragma once

#include "engine/base/AffineTransform.h"

namespace engine {

// A 4x4 column-major matrix, the layout GL uniforms take.
struct Mat4 {
    float m[16] = {1.f, 0.f, 0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 0.f, 1.f};

    [[nodiscard]] static Mat4 identity() { return {}; }
    // An orthographic projection mapping (left..right, bottom..top, near..far) to clip space.
    [[nodiscard]] static Mat4 orthographic(float left, float right, float bottom, float top, float nearPlane,
                                           float farPlane);
    [[nodiscard]] static Mat4 fromAffine(const AffineTransform& t);
    // this × other (other is applied first).
    [[nodiscard]] Mat4 operator*(const Mat4& other) const;
    bool operator==(const Mat4& other) const;
    bool operator!=(const Mat4& other) const { return !(*this == other); }
};

} // namespace engine
