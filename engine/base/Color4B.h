/*
 * Extends the three-byte colour with an alpha byte; the default is opaque white and equality
 * compares all four channels.
 */
#pragma once

#include "engine/base/Color3B.h"

#include <cstdint>

namespace engine {

// A colour with alpha, one byte per channel (not premultiplied).
struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    // The alpha has no default, so a Color3B never turns into a Color4B by implicit conversion.
    constexpr Color4B(const Color3B& c, std::uint8_t alpha) : r(c.r), g(c.g), b(c.b), a(alpha) {}
    constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const Color4B& o) const { return !(*this == o); }
};

} // namespace engine
