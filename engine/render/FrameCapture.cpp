/*
 * Copies framebuffer pixels into an Image and can save them as a PNG. saveScreenshot relies on
 * readPixels and takes an empty image as the sign that nothing could be read.
 */
#include "engine/render/FrameCapture.h"

#include "engine/base/Log.h"
#include "engine/render/GLCheck.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Renderer.h"

#include <GLES2/gl2.h>

#include <vector>

namespace engine {

Image FrameCapture::readPixels(int x, int y, int width, int height) {
    Image image;
    if (!GLStateCache::isContextAvailable() || width <= 0 || height <= 0) {
        return image;
    }
    // Quads still in the batch have to reach GL first, or they would be missing from the picture.
    Renderer::getInstance().flush();
    DINO_GL(glFinish());
    // Four bytes for each pixel; the casts come first so that the product is not computed in int.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // Rows are packed without padding, to match the size of the buffer.
    DINO_GL(glPixelStorei(GL_PACK_ALIGNMENT, 1));
    DINO_GL(glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data()));
    // GL rows run bottom-up; pictures are kept top row first.
    if (image.initWithRawData(pixels.data(), width, height, true)) {
        image.flipVertically();
    }
    return image;
}

bool FrameCapture::saveScreenshot(const std::string& fullPath, int width, int height) {
    const Image image = readPixels(0, 0, width, height);
    if (image.isEmpty()) {
        log(LogPriority::Error, "FrameCapture", "no frame to save to %s", fullPath.c_str());
        return false;
    }
    return image.saveToPNG(fullPath);
}

} // namespace engine
