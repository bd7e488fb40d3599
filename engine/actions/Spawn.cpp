/*
 * Runs a set of actions in parallel by converting the spawn's progress into progress on each
 * element's own duration. A start clears the finished flags and starts the elements in list order;
 * update then feeds each one until it reaches its end, when it is flagged, brought to 1 and
 * stopped. Calls into an element can interrupt the spawn itself, so the start and update loops
 * note the run number first and leave as soon as wasInterrupted reports it.
 */
#include "engine/actions/Spawn.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* spawn = new Spawn();
    if (!spawn->initWithActions(actions)) {
        delete spawn;
        return nullptr;
    }
    spawn->autorelease();
    return spawn;
}

bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    if (std::find(actions.begin(), actions.end(), nullptr) != actions.end()) {
        log(LogPriority::Warn, "engine", "Spawn::create(): an element is null");
        return false;
    }
    // Starting from 0 gives an empty spawn a duration of 0.
    float longest = 0.f;
    m_actions.reserve(actions.size());
    for (FiniteTimeAction* action : actions) {
        m_actions.emplace_back(action);
        longest = std::max(longest, action->getDuration());
    }
    m_isFinished.assign(actions.size(), false);
    setDuration(longest);
    return true;
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(m_actions.size());
    for (const auto& action : m_actions) {
        copies.push_back(action->clone());
    }
    Spawn* copy = create(copies);
    copyConfigurationTo(*copy);
    return copy;
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    reversed.reserve(m_actions.size());
    for (const auto& action : m_actions) {
        FiniteTimeAction* back = action->reverse();
        if (back == nullptr) {
            return nullptr;
        }
        reversed.push_back(back);
    }
    // The reversed elements all start at once too, so a 1 s element beside a 3 s one plays back
    // during the first second, not the last.
    return create(reversed);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const std::uint32_t run = getRunNumber();
    std::fill(m_isFinished.begin(), m_isFinished.end(), false);
    for (auto& action : m_actions) {
        action->startWithTarget(target);
        if (wasInterrupted(run)) {
            return;
        }
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        // Skips elements that already ended, and those never started because the start loop was
        // cut short.
        if (!m_isFinished[i] && m_actions[i]->isRunning()) {
            m_actions[i]->stop();
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const std::uint32_t run = getRunNumber();
    const float duration = getDuration();
    const bool isEnd = t == 1.f;
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        if (m_isFinished[i]) {
            continue;
        }
        FiniteTimeAction* action = m_actions[i].get();
        const float ownDuration = action->getDuration();
        // In a 4 s spawn at t = 0.25, a 2 s element is at 0.25 * 4 / 2 = 0.5. An instant element
        // gets 1, which avoids dividing by zero.
        const float local = ownDuration > 0.f ? t * duration / ownDuration : 1.f;
        // The longest elements end with the spawn; shorter ones when their own time is up.
        const bool isShorter = ownDuration < duration;
        // Dividing by ownDuration turns the time tolerance into the element's own progress units.
        // An element as long as the spawn gets no tolerance and waits for t to be exactly 1, so
        // rounding can't end it early.
        const bool isReached = isEnd || ownDuration <= 0.f || (isShorter && local >= 1.f - kEndTolerance / ownDuration);
        if (!isReached) {
            action->update(local);
            if (wasInterrupted(run)) {
                return;
            }
            continue;
        }
        m_isFinished[i] = true;
        // Passes exactly 1, because local may lie slightly below or well above it when the end is
        // detected.
        action->update(1.f);
        if (wasInterrupted(run)) {
            return;
        }
        action->stop();
        if (wasInterrupted(run)) {
            return;
        }
    }
}

const Action* Spawn::getNextStepChild() const {
    return m_actions.empty() ? nullptr : m_actions.front().get();
}

} // namespace engine
