/*
 * A float colour that can also be built from the byte colours by dividing their channels by 255.
 */
#pragma once

#include "engine/base/Color3B.h"
#include "engine/base/Color4B.h"

namespace engine {

// A colour with alpha, channels from 0 to 1 (not premultiplied).
struct Color4F {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;

    constexpr Color4F() = default;
    constexpr Color4F(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}
    // 255 becomes exactly 1 and 128 about 0.502.
    constexpr explicit Color4F(const Color4B& c)
        : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}
    // Only the colour bytes are scaled; alpha is expected as a fraction already and is stored
    // without clamping.
    constexpr Color4F(const Color3B& c, float alpha) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(alpha) {}
    constexpr bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const Color4F& o) const { return !(*this == o); }
};

} // namespace engine
