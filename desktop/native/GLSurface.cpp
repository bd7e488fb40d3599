/*
 * Reads the current framebuffer back into tightly packed bytes, in the size the derived surface
 * reports.
 */
#include "GLSurface.h"

#include <GLES2/gl2.h>

std::vector<std::uint8_t> GLSurface::readPixels() const {
    const int width = getWidth();
    const int height = getHeight();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    GLint packAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    // Under an alignment of 8, the 12-byte rows of a 3-pixel width would take 16 and overrun the
    // buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glFinish();
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    return pixels;
}
