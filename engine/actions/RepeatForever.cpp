#include "engine/actions/RepeatForever.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace engine {

namespace {
// After a long stall a short action would restart many times in one frame;
// past this many rounds the rest of the frame's time is dropped.
constexpr int kMaxRoundsPerStep = 100;
} // namespace

RepeatForever* RepeatForever::create(ActionInterval* action) {
    auto* repeat = new RepeatForever();
    if (!repeat->initWithAction(action)) {
        delete repeat;
        return nullptr;
    }
    repeat->autorelease();
    return repeat;
}

bool RepeatForever::initWithAction(ActionInterval* action) {
    if (action == nullptr) {
        log(LogPriority::Warn, "engine", "RepeatForever::create(): expected an action to repeat");
        return false;
    }
    m_inner = action;
    setDuration(action->getDuration());
    return true;
}

RepeatForever* RepeatForever::clone() const {
    RepeatForever* copy = create(m_inner->clone());
    copyConfigurationTo(*copy);
    return copy;
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* back = m_inner->reverse();
    return back != nullptr ? create(back) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
    if (m_inner->isRunning()) {
        m_inner->stop();
    }
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    const std::uint32_t run = getRunNumber();
    m_inner->step(dt);
    if (wasInterrupted(run)) {
        return;
    }
    for (int round = 0; round < kMaxRoundsPerStep && m_inner->isDone(); ++round) {
        const float excess = std::max(0.f, m_inner->getElapsed() - m_inner->getDuration());
        m_inner->stop();
        if (wasInterrupted(run)) {
            return;
        }
        m_inner->startWithTarget(getTarget());
        if (wasInterrupted(run) || m_inner->getDuration() <= 0.f) {
            return;
        }
        // The new round's first step applies progress 0; the time left over
        // from the frame then carries it on.
        m_inner->step(0.f);
        if (wasInterrupted(run)) {
            return;
        }
        m_inner->step(excess);
        if (wasInterrupted(run)) {
            return;
        }
    }
}

} // namespace engine
