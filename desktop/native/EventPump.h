#pragma once

#include <cstddef>

// Turns the window's pending SDL events into host events: pointers (mouse as
// pointer 0, touch-screen fingers from 1), Back (Escape, Backspace, the mouse's
// back button, the keyboard's back key), pause on minimise or focus loss,
// resume on restore or focus gain, and quit. Engine thread only.
class EventPump {
public:
    enum Kind { PointerDown = 1, PointerMove = 2, PointerUp = 3, Back = 4, Pause = 5, Resume = 6, Quit = 7 };
    // Floats per event in the packed buffer: kind, pointer id, x, y (view pixels, origin top-left).
    static constexpr std::size_t kStride = 4;

    // Writes up to capacity / kStride events into `events` and returns how many.
    static std::size_t poll(float* events, std::size_t capacity, float pixelsPerPoint);
};
