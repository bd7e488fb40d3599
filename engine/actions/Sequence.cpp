#include "engine/actions/Sequence.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace engine {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* sequence = new Sequence();
    if (!sequence->initWithActions(actions)) {
        delete sequence;
        return nullptr;
    }
    sequence->autorelease();
    return sequence;
}

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    if (std::find(actions.begin(), actions.end(), nullptr) != actions.end()) {
        log(LogPriority::Warn, "engine", "Sequence::create(): an element is null");
        return false;
    }
    float total = 0.f;
    m_actions.reserve(actions.size());
    m_endTimes.reserve(actions.size());
    for (FiniteTimeAction* action : actions) {
        m_actions.emplace_back(action);
        total += action->getDuration();
        m_endTimes.push_back(total);
    }
    setDuration(total);
    return true;
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(m_actions.size());
    for (const auto& action : m_actions) {
        copies.push_back(action->clone());
    }
    Sequence* copy = create(copies);
    copyConfigurationTo(*copy);
    return copy;
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    reversed.reserve(m_actions.size());
    for (auto it = m_actions.rbegin(); it != m_actions.rend(); ++it) {
        FiniteTimeAction* back = (*it)->reverse();
        if (back == nullptr) {
            return nullptr;
        }
        reversed.push_back(back);
    }
    return create(reversed);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_current = 0;
    m_isCurrentStarted = false;
}

void Sequence::stop() {
    if (m_isCurrentStarted && m_current < m_actions.size() && m_actions[m_current]->isRunning()) {
        m_actions[m_current]->stop();
    }
    m_isCurrentStarted = false;
    ActionInterval::stop();
}

float Sequence::startTimeOf(std::size_t index) const {
    return index == 0 ? 0.f : m_endTimes[index - 1];
}

void Sequence::update(float t) {
    const std::uint32_t run = getRunNumber();
    const float now = t * getDuration();
    // Only an exact 1 ends the sequence; eases that overshoot pass values
    // above 1 on to the last element without ending it.
    const bool isEnd = t == 1.f;
    while (m_current < m_actions.size()) {
        FiniteTimeAction* action = m_actions[m_current].get();
        if (!m_isCurrentStarted) {
            m_isCurrentStarted = true;
            action->startWithTarget(getTarget());
            if (wasInterrupted(run)) {
                return;
            }
        }
        const float duration = action->getDuration();
        const float start = startTimeOf(m_current);
        const bool isLast = m_current + 1 == m_actions.size();
        const bool isReached = isEnd || duration <= 0.f || (!isLast && now >= m_endTimes[m_current] - kEndTolerance);
        if (!isReached) {
            float local = (now - start) / duration;
            // Only the first element may see the dip below 0 of an ease that backs up.
            if (m_current > 0) {
                local = std::max(local, 0.f);
            }
            action->update(local);
            return;
        }
        action->update(1.f);
        if (wasInterrupted(run)) {
            return;
        }
        action->stop();
        if (wasInterrupted(run)) {
            return;
        }
        ++m_current;
        m_isCurrentStarted = false;
    }
}

} // namespace engine
