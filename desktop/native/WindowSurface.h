#pragma once

#include "GLSurface.h"

#include <memory>
#include <string>

struct SDL_Window;

// An SDL window with a GL ES 2.0 context (swap synchronised with the display).
class WindowSurface : public GLSurface {
public:
    // Null (with a log line) when there is no display or no suitable context.
    [[nodiscard]] static std::unique_ptr<WindowSurface> create(const std::string& title, int width,
                                                               int height);

    ~WindowSurface() override;
    WindowSurface(const WindowSurface&) = delete;
    WindowSurface& operator=(const WindowSurface&) = delete;

    void swapBuffers() override;
    [[nodiscard]] int getWidth() const override;
    [[nodiscard]] int getHeight() const override;
    // Window points to drawable pixels (1 without high-density scaling).
    [[nodiscard]] float getPixelsPerPoint() const;

private:
    WindowSurface() = default;
    bool init(const std::string& title, int width, int height);

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
};
