#pragma once

#include <cstdint>
#include <vector>

// What the host draws into: a window or a pbuffer with a GL ES 2.0 context
// current on the creating thread (the engine thread), RGBA 8888 with depth 24
// and stencil 8. Engine thread only.
class GLSurface {
public:
    virtual ~GLSurface() = default;

    virtual void swapBuffers() = 0;
    [[nodiscard]] virtual int getWidth() const = 0;
    [[nodiscard]] virtual int getHeight() const = 0;

    // The default framebuffer's pixels as RGBA bytes, bottom row first.
    [[nodiscard]] std::vector<std::uint8_t> readPixels() const;
};
