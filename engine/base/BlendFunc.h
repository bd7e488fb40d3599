#pragma once

namespace engine {

// A GL blend-function pair (source and destination factors, GL enum values).
struct BlendFunc {
    unsigned int src = 1;      // GL_ONE
    unsigned int dst = 0x0303; // GL_ONE_MINUS_SRC_ALPHA

    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }

    // For premultiplied-alpha pictures (the engine's textures).
    static constexpr BlendFunc alphaPremultiplied() { return {1, 0x0303}; }
    // For straight-alpha colours (colour layers, primitives).
    static constexpr BlendFunc alphaNonPremultiplied() { return {0x0302, 0x0303}; }
    static constexpr BlendFunc additive() { return {0x0302, 1}; }
    static constexpr BlendFunc disable() { return {1, 0}; }
};

} // namespace engine
