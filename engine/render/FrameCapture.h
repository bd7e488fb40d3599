#pragma once

#include "engine/render/Image.h"

#include <string>

namespace engine {

// Reads pixels of the current framebuffer (screen or a bound render target).
// Engine-thread only; an empty image without a context.
class FrameCapture {
public:
    // The rectangle (x, y from the bottom-left, in pixels) as an image with
    // the top row first; waits for drawing to finish.
    [[nodiscard]] static Image readPixels(int x, int y, int width, int height);
    // A screenshot of the current frame as a PNG file.
    static bool saveScreenshot(const std::string& fullPath, int width, int height);
};

} // namespace engine
