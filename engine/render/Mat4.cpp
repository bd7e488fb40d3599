/*
 * Builds and multiplies matrices whose element for a column and row sits at m[column * 4 + row],
 * each builder starting from the default identity and writing just the entries its transform sets.
 */
#include "engine/render/Mat4.h"

namespace engine {

// The two ends of each range must differ, or the divisions break down. With left 0 and right 200,
// m[0] is 0.01 and m[12] is -1, so x = 50 lands at -0.5.
Mat4 Mat4::orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane) {
    Mat4 result;
    result.m[0] = 2.f / (right - left);
    result.m[5] = 2.f / (top - bottom);
    result.m[10] = -2.f / (farPlane - nearPlane);
    result.m[12] = -(right + left) / (right - left);
    result.m[13] = -(top + bottom) / (top - bottom);
    result.m[14] = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return result;
}

Mat4 Mat4::fromAffine(const AffineTransform& t) {
    Mat4 result;
    result.m[0] = t.a;
    result.m[1] = t.b;
    result.m[4] = t.c;
    result.m[5] = t.d;
    result.m[12] = t.tx;
    result.m[13] = t.ty;
    return result;
}

Mat4 Mat4::operator*(const Mat4& other) const {
    Mat4 result;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.f;
            for (int k = 0; k < 4; ++k) {
                sum += m[k * 4 + row] * other.m[column * 4 + k];
            }
            result.m[column * 4 + row] = sum;
        }
    }
    return result;
}

bool Mat4::operator==(const Mat4& other) const {
    for (int i = 0; i < 16; ++i) {
        if (m[i] != other.m[i]) {
            return false;
        }
    }
    return true;
}

} // namespace engine
