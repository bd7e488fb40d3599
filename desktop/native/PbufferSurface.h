#pragma once

#include "GLSurface.h"

#include <memory>

// A GL ES 2.0 context on an EGL pbuffer, for headless runs: the surfaceless
// platform when Mesa offers it (no display server needed), else the default
// display.
class PbufferSurface : public GLSurface {
public:
    // Null (with a log line) when no EGL display or config fits.
    [[nodiscard]] static std::unique_ptr<PbufferSurface> create(int width, int height);

    ~PbufferSurface() override;
    PbufferSurface(const PbufferSurface&) = delete;
    PbufferSurface& operator=(const PbufferSurface&) = delete;

    void swapBuffers() override;
    [[nodiscard]] int getWidth() const override { return m_width; }
    [[nodiscard]] int getHeight() const override { return m_height; }

private:
    PbufferSurface() = default;
    bool init(int width, int height);

    void* m_display = nullptr;
    void* m_context = nullptr;
    void* m_surface = nullptr;
    int m_width = 0;
    int m_height = 0;
};
