#pragma once

// Wraps one GL call. In debug builds (DINO_GL_DEBUG) every wrapped call is
// followed by a glGetError check that logs the failing call with its file and
// line; release builds run the bare call. Used only inside engine .cpp files
// that include <GLES2/gl2.h>.
namespace engine::detail {
void checkGLError(const char* call, const char* file, int line);
} // namespace engine::detail

#if defined(DINO_GL_DEBUG)
#define DINO_GL(call)                                            \
    do {                                                         \
        call;                                                    \
        ::engine::detail::checkGLError(#call, __FILE__, __LINE__); \
    } while (0)
#else
#define DINO_GL(call) \
    do {              \
        call;         \
    } while (0)
#endif
