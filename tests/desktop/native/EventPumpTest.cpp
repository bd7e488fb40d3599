// Window events as the host receives them: pointers, Back, pause and resume.

#include "EventPump.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each test pushes made-up events into SDL's one process-wide queue and then lets EventPump::poll
// turn them into rows of floats, so no window or input device takes part. Because the queue is
// shared, whatever one test leaves behind could be seen by the next.
class EventPumpTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no test pushes into a queue that was
    // never set up.
    void SetUp() override { ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_EVENTS)) << SDL_GetError(); }
    void TearDown() override {
        // Runs before the subsystem is released, so that events a test pushed but did not poll
        // cannot turn up in a later test.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

    // The events poll() makes of what was pushed, as "kind id x,y".
    static std::vector<std::string> poll(float pixelsPerPoint) {
        // Room for 64 events, more than a test here pushes before it polls, so no line is lost for
        // lack of space.
        float events[64 * EventPump::kStride] = {};
        // The capacity is passed as a number of floats, not of events, while the result counts
        // events, each kStride floats apart.
        const std::size_t count = EventPump::poll(events, sizeof(events) / sizeof(events[0]), pixelsPerPoint);
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < count; ++i) {
            const float* at = events + i * EventPump::kStride;
            // The casts drop fractions, which is harmless because the tests use whole coordinates
            // and scales. A left press at 10,20 polled at scale 2 reads "1 0 20,40".
            lines.push_back(std::to_string(static_cast<int>(at[0])) + " " +
                            std::to_string(static_cast<int>(at[1])) + " " +
                            std::to_string(static_cast<int>(at[2])) + "," +
                            std::to_string(static_cast<int>(at[3])));
        }
        return lines;
    }

    static void pushMouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
        // Value-initialised, so fields a test does not set are zero. SDL copies the event into its
        // queue, so this local may go out of scope after the push.
        SDL_Event event{};
        event.type = type;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        event.button.which = which;
        SDL_PushEvent(&event);
    }

    static void pushMotion(int x, int y, Uint32 state, Uint32 which = 0) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        // A mask of the buttons held during the move, unlike the single button number of a press;
        // 0 means that none is held.
        event.motion.state = state;
        event.motion.which = which;
        SDL_PushEvent(&event);
    }

    static void pushKey(SDL_Keycode key, Uint8 repeat = 0) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        event.key.repeat = repeat;
        SDL_PushEvent(&event);
    }

    static void pushWindow(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        SDL_PushEvent(&event);
    }
};

TEST_F(EventPumpTest, AMouseDragIsPointerZeroInViewPixels) {
    pushMotion(5, 5, 0); // moving without a button is no touch
    pushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
    pushMotion(30, 40, SDL_BUTTON_LMASK);
    pushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 40);
    pushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1); // not a touch either
    // Five pushes give three events: press, move and release, with 30,40 doubled to 60,80.
    const std::vector<std::string> expected = {"1 0 20,40", "2 0 60,80", "3 0 60,80"};
    EXPECT_EQ(expected, poll(2.f)) << "positions are scaled from window points to drawable pixels";
}

TEST_F(EventPumpTest, MouseEventsMadeFromTouchesAreLeftToTheFingers) {
    // The same gesture as a left drag, but carrying the id SDL gives to mouse events it makes from
    // touches. Passing these on as well would report one finger twice.
    pushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20, SDL_TOUCH_MOUSEID);
    pushMotion(30, 40, SDL_BUTTON_LMASK, SDL_TOUCH_MOUSEID);
    pushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 40, SDL_TOUCH_MOUSEID);
    EXPECT_EQ(std::vector<std::string>{}, poll(1.f));
}

TEST_F(EventPumpTest, BackKeysAndWindowChangesBecomeHostEvents) {
    struct Row {
        const char* name;
        void (*push)();
        std::vector<std::string> expected;
    };
    // Kind 4 is Back, 5 pause, 6 resume and 7 close. The mouse button is pushed at 3,3 yet expects
    // 0,0, since Back carries no position.
    const Row rows[] = {
        {"escape", [] { pushKey(SDLK_ESCAPE); }, {"4 0 0,0"}},
        {"backspace", [] { pushKey(SDLK_BACKSPACE); }, {"4 0 0,0"}},
        {"a held key repeats no Back", [] { pushKey(SDLK_ESCAPE, 1); }, {}},
        {"another key", [] { pushKey(SDLK_a); }, {}},
        {"mouse back button", [] { pushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 3, 3); }, {"4 0 0,0"}},
        {"minimised", [] { pushWindow(SDL_WINDOWEVENT_MINIMIZED); }, {"5 0 0,0"}},
        {"focus lost", [] { pushWindow(SDL_WINDOWEVENT_FOCUS_LOST); }, {"5 0 0,0"}},
        {"restored", [] { pushWindow(SDL_WINDOWEVENT_RESTORED); }, {"6 0 0,0"}},
        {"focus gained", [] { pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED); }, {"6 0 0,0"}},
        {"closed", [] { pushWindow(SDL_WINDOWEVENT_CLOSE); }, {"7 0 0,0"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.push();
        // The rows share one queue, so each poll must also use up its row's event, or it would
        // show in the next row.
        EXPECT_EQ(row.expected, poll(1.f));
    }
}

TEST_F(EventPumpTest, AFullBufferKeepsTheEventsThatFit) {
    for (int i = 0; i < 5; ++i) {
        pushKey(SDLK_ESCAPE);
    }
    // Space for exactly three events while five are waiting, so the count must stop at what fits.
    float events[3 * EventPump::kStride] = {};
    EXPECT_EQ(3u, EventPump::poll(events, sizeof(events) / sizeof(events[0]), 1.f));
}

} // namespace
