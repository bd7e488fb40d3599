#pragma once

#include "engine/render/Image.h"

#include <memory>
#include <string>

namespace engine {

// A GL ES 2.0 context without a window, for tests, screenshots and scenario
// runs: an EGL pbuffer surface (RGBA 8888, 24-bit depth, 8-bit stencil) on the
// surfaceless platform when there is one, else the default display. Making it
// current tells the engine a context is there; making a different context
// current than the one the engine last drew with counts as a context loss, so
// every program, texture and buffer is rebuilt in the new one. Owned by its creator; the
// destructor releases the context and tells the engine it is gone. Must be
// used on one thread (the engine thread).
class HeadlessEGLContext {
public:
    // Null (with a log line) when no suitable EGL display or config exists.
    [[nodiscard]] static std::unique_ptr<HeadlessEGLContext> create(int width, int height);

    ~HeadlessEGLContext();
    HeadlessEGLContext(const HeadlessEGLContext&) = delete;
    HeadlessEGLContext& operator=(const HeadlessEGLContext&) = delete;

    bool makeCurrent();
    void swapBuffers();
    [[nodiscard]] int getWidth() const { return m_width; }
    [[nodiscard]] int getHeight() const { return m_height; }

    // The default framebuffer's pixels, top row first (glFinish first).
    [[nodiscard]] Image readPixels() const;
    // A PNG of the current frame.
    bool saveScreenshot(const std::string& fullPath) const;

private:
    HeadlessEGLContext() = default;
    bool init(int width, int height);

    void* m_display = nullptr;
    void* m_context = nullptr;
    void* m_surface = nullptr;
    int m_width = 0;
    int m_height = 0;
};

} // namespace engine
