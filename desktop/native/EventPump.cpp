/*
 * Drains the SDL queue into a flat float buffer, one record per host event, in the order SDL
 * delivered them. Positions reach view pixels by two routes: mouse coordinates are multiplied by
 * the caller's scale, while finger coordinates are fractions of the drawable's size. Events that
 * no longer fit are dropped, but the loop still empties the queue.
 */
#include "EventPump.h"

#include <SDL.h>

namespace {
// Fingers count from 1 so they never meet the mouse's pointer 0.
constexpr int kFirstFingerId = 1;
constexpr int kMaxFingerId = 1000;

// Appends whole records to the caller's buffer; `capacity` counts floats, `count` counts records.
struct Writer {
    float* events;
    std::size_t capacity;
    std::size_t count = 0;

    void add(int kind, float id, float x, float y) {
        // With a capacity of 10, a third record would need 12 floats and is dropped, so no record
        // is ever written in part.
        if ((count + 1) * EventPump::kStride > capacity) {
            return;
        }
        float* at = events + count * EventPump::kStride;
        at[0] = static_cast<float>(kind);
        at[1] = id;
        at[2] = x;
        at[3] = y;
        ++count;
    }
};

// Keeps the id small enough for a float to hold exactly: finger 5 becomes 6, and finger 1005
// becomes 6 as well.
float fingerId(SDL_FingerID finger) {
    return static_cast<float>(kFirstFingerId + static_cast<int>(finger % kMaxFingerId));
}

void addWindowEvent(Writer& writer, const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
        writer.add(EventPump::Pause, 0, 0, 0);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        writer.add(EventPump::Resume, 0, 0, 0);
        break;
    // Closing the last window also makes SDL send SDL_QUIT, so one poll may report Quit twice.
    case SDL_WINDOWEVENT_CLOSE:
        writer.add(EventPump::Quit, 0, 0, 0);
        break;
    default:
        break;
    }
}

// A held key repeats with a non-zero `repeat`, so it counts as one Back.
bool isBackKey(const SDL_KeyboardEvent& event) {
    const SDL_Keycode key = event.keysym.sym;
    return event.repeat == 0 && (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK);
}
} // namespace

std::size_t EventPump::poll(float* events, std::size_t capacity, float pixelsPerPoint) {
    Writer writer{events, capacity};
    int width = 0;
    int height = 0;
    // Without a current window both sizes stay 0, and finger positions come out as 0.
    if (SDL_Window* window = SDL_GL_GetCurrentWindow()) {
        SDL_GL_GetDrawableSize(window, &width, &height);
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
        case SDL_QUIT:
            writer.add(Quit, 0, 0, 0);
            break;
        case SDL_WINDOWEVENT:
            addWindowEvent(writer, event.window);
            break;
        case SDL_KEYDOWN:
            if (isBackKey(event.key)) {
                writer.add(Back, 0, 0, 0);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Touch screens also send mouse events; their fingers come below.
            if (event.button.which == SDL_TOUCH_MOUSEID) {
                break;
            }
            if (event.button.button == SDL_BUTTON_X1) {
                writer.add(Back, 0, 0, 0);
            } else if (event.button.button == SDL_BUTTON_LEFT) {
                // At a scale of 2, a click at (100, 50) is reported at (200, 100).
                writer.add(PointerDown, 0, event.button.x * pixelsPerPoint, event.button.y * pixelsPerPoint);
            }
            break;
        case SDL_MOUSEMOTION:
            // Moves count only while the left button is held, so hovering sends nothing and a move
            // belongs to a press.
            if (event.motion.which != SDL_TOUCH_MOUSEID && (event.motion.state & SDL_BUTTON_LMASK) != 0) {
                writer.add(PointerMove, 0, event.motion.x * pixelsPerPoint, event.motion.y * pixelsPerPoint);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                writer.add(PointerUp, 0, event.button.x * pixelsPerPoint, event.button.y * pixelsPerPoint);
            }
            break;
        case SDL_FINGERDOWN:
            // SDL gives finger positions from 0 to 1: 0.5 on a drawable 1920 wide is 960.
            writer.add(PointerDown, fingerId(event.tfinger.fingerId), event.tfinger.x * width,
                       event.tfinger.y * height);
            break;
        case SDL_FINGERMOTION:
            writer.add(PointerMove, fingerId(event.tfinger.fingerId), event.tfinger.x * width,
                       event.tfinger.y * height);
            break;
        case SDL_FINGERUP:
            writer.add(PointerUp, fingerId(event.tfinger.fingerId), event.tfinger.x * width,
                       event.tfinger.y * height);
            break;
        default:
            break;
        }
    }
    return writer.count;
}
