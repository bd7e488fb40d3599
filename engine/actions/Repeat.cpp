/*
 * Plays one inner action several times by mapping overall progress onto the current repetition.
 * One update may finish several repetitions, each of which is brought to progress 1, stopped and,
 * unless it was the last, started again. Calls into the inner action can stop or restart this one,
 * so the run number taken at the top of update() is checked after each of them before any state is
 * changed.
 */
#include "engine/actions/Repeat.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    auto* repeat = new Repeat();
    if (!repeat->initWithAction(action, times)) {
        // Deleted directly because a failed init is never handed to autorelease().
        delete repeat;
        return nullptr;
    }
    repeat->autorelease();
    return repeat;
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned int times) {
    if (action == nullptr) {
        log(LogPriority::Warn, "engine", "Repeat::create(): expected an action to repeat");
        return false;
    }
    m_inner = action;
    m_times = times;
    setDuration(action->getDuration() * static_cast<float>(times));
    return true;
}

Repeat* Repeat::clone() const {
    Repeat* copy = create(m_inner->clone(), m_times);
    copyConfigurationTo(*copy);
    return copy;
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* back = m_inner->reverse();
    return back != nullptr ? create(back, m_times) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_completed = 0;
    // With 0 times the inner action is never started, and the loop in update() does not run
    // either.
    if (m_times > 0) {
        m_inner->startWithTarget(target);
    }
}

void Repeat::stop() {
    // The inner action may already be stopped here, for example after the last repetition or when
    // times is 0.
    if (m_inner->isRunning()) {
        m_inner->stop();
    }
    ActionInterval::stop();
}

// Three repetitions of 2 s last 6 s. A jump from t = 0 to t = 0.5 gives now = 3, so the first
// repetition is finished and the second gets (3 − 2) / 2 = 0.5.
void Repeat::update(float t) {
    const std::uint32_t run = getRunNumber();
    const float innerDuration = m_inner->getDuration();
    const float now = t * getDuration();
    const bool isEnd = t == 1.f;
    while (m_completed < m_times) {
        const bool isLast = m_completed + 1 == m_times;
        const float repetitionEnd = innerDuration * static_cast<float>(m_completed + 1);
        // The last repetition ends only at exactly t = 1, so an overshooting ease can pass it
        // values above 1. A zero-length inner action is reached at once, which runs all
        // repetitions in one update and keeps the division below from dividing by 0.
        const bool isReached = innerDuration <= 0.f || (isLast ? isEnd : (isEnd || now >= repetitionEnd - kEndTolerance));
        if (!isReached) {
            float local = (now - innerDuration * static_cast<float>(m_completed)) / innerDuration;
            // Only the first repetition may see the dip below 0 of an ease that backs up.
            if (m_completed > 0) {
                local = std::max(local, 0.f);
            }
            m_inner->update(local);
            return;
        }
        m_inner->update(1.f);
        if (wasInterrupted(run)) {
            return;
        }
        m_inner->stop();
        if (wasInterrupted(run)) {
            return;
        }
        ++m_completed;
        if (m_completed < m_times) {
            m_inner->startWithTarget(getTarget());
            if (wasInterrupted(run)) {
                return;
            }
        }
    }
}

} // namespace engine
