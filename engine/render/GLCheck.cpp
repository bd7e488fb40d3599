/*
 * Reports pending GL errors by name for the DINO_GL macro, which passes in the text and place of
 * the call it wrapped.
 */
#include "engine/render/GLCheck.h"

#include "engine/base/Log.h"

#include <GLES2/gl2.h>

namespace engine::detail {

namespace {

const char* errorName(GLenum error) {
    switch (error) {
    case GL_INVALID_ENUM:
        return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE:
        return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION:
        return "GL_INVALID_OPERATION";
    case GL_OUT_OF_MEMORY:
        return "GL_OUT_OF_MEMORY";
    case GL_INVALID_FRAMEBUFFER_OPERATION:
        return "GL_INVALID_FRAMEBUFFER_OPERATION";
    default:
        return "unknown GL error";
    }
}

} // namespace

// glGetError hands back one error and clears it, so the loop runs until none is left. Otherwise a
// leftover error would be blamed on the next checked call.
void checkGLError(const char* call, const char* file, int line) {
    // Several errors can be queued; report each once.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        log(LogPriority::Error, "GL", "%s (0x%04x) after %s at %s:%d", errorName(error), error, call, file, line);
    }
}

} // namespace engine::detail
