#pragma once

#include <functional>

namespace engine {

// Where work finished on another thread is handed back to the engine thread.
// The layers below the director (the sound engine's background preloads, the
// texture cache's background decoding) post through this interface; the
// director's scheduler implements it and installs itself when the director is
// made, and runs what was posted at the start of its next update.
class EngineThreadQueue {
public:
    virtual ~EngineThreadQueue() = default;

    // Runs `function` on the engine thread during a later frame. Callable from
    // any thread.
    virtual void performFunctionInEngineThread(std::function<void()> function) = 0;

    // The queue of the running engine (not owned; it lives as long as the
    // process), or null before the director exists. Set on the engine thread,
    // read from any thread.
    [[nodiscard]] static EngineThreadQueue* getInstance();
    static void setInstance(EngineThreadQueue* queue);
};

} // namespace engine
