/*
 * Holds the queue pointer in an atomic, so other threads can read it while it is being set.
 */
#include "engine/base/EngineThreadQueue.h"

#include <atomic>

namespace engine {

namespace {

std::atomic<EngineThreadQueue*> g_queue{nullptr};

} // namespace

EngineThreadQueue* EngineThreadQueue::getInstance() {
    return g_queue.load();
}

void EngineThreadQueue::setInstance(EngineThreadQueue* queue) {
    g_queue.store(queue);
}

} // namespace engine
