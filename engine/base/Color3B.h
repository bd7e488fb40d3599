/*
 * A plain three-byte colour value that defaults to white and can be built and compared at compile
 * time.
 */
#pragma once

#include <cstdint>

namespace engine {

// An opaque colour, one byte per channel.
struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(std::uint8_t red, std::uint8_t green, std::uint8_t blue) : r(red), g(green), b(blue) {}
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    // Defined through operator== so that the two cannot disagree.
    constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }

    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

} // namespace engine
