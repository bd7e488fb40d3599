/*
 * Plays actions one after another along a shared timeline. Building the sequence gives each
 * element a start and end time; update() turns progress into a time, finishes every element that
 * time has passed and hands the rest to the current one. Elements are started only when their turn
 * comes, so each captures the state its predecessors left. As element calls can stop or restart
 * the sequence, update() checks the run number after those that precede further state changes.
 */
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
    // Checked before anything is stored, so later code can use every element without a null test.
    // An empty list is accepted and gives a sequence of duration 0 with no current action.
    if (std::find(actions.begin(), actions.end(), nullptr) != actions.end()) {
        log(LogPriority::Warn, "engine", "Sequence::create(): an element is null");
        return false;
    }
    float total = 0.f;
    m_elements.reserve(actions.size());
    for (FiniteTimeAction* action : actions) {
        // Durations 1, 0 and 2 give the spans 0–1, 1–1 and 1–3 and a total of 3. Each start is the
        // very value of the previous end, so there are no gaps from rounding.
        const float start = total;
        total += action->getDuration();
        m_elements.push_back(Element{RefPtr<FiniteTimeAction>(action), start, total});
    }
    setDuration(total);
    selectElement(0);
    return true;
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(m_elements.size());
    for (const Element& element : m_elements) {
        // Elements are cloned too, so the copy shares no running state with this sequence.
        copies.push_back(element.action->clone());
    }
    Sequence* copy = create(copies);
    copyConfigurationTo(*copy);
    return copy;
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    reversed.reserve(m_elements.size());
    // Undoing A then B means undoing B first. A single element without a reverse makes the whole
    // result nullptr.
    for (auto it = m_elements.rbegin(); it != m_elements.rend(); ++it) {
        FiniteTimeAction* back = it->action->reverse();
        if (back == nullptr) {
            return nullptr;
        }
        reversed.push_back(back);
    }
    return create(reversed);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    selectElement(0);
    // The first element is started by the first update(), not here.
    m_isCurrentStarted = false;
}

void Sequence::selectElement(std::size_t index) {
    m_current = index;
    if (index < m_elements.size()) {
        const Element& element = m_elements[index];
        m_currentAction = element.action.get();
        m_currentStartTime = element.startTime;
        m_currentEndTime = element.endTime;
    } else {
        // A null current action marks the end of the list and is what ends the loop in update().
        m_currentAction = nullptr;
    }
}

void Sequence::stop() {
    // Only an element that was started and is still running is stopped; one still waiting for its
    // turn is left alone.
    if (m_isCurrentStarted && m_currentAction != nullptr && m_currentAction->isRunning()) {
        m_currentAction->stop();
    }
    m_isCurrentStarted = false;
    ActionInterval::stop();
}

// With spans 0–1, 1–1 and 1–3, a first update at now = 2 finishes the first element, starts and
// finishes the zero-length one, then starts the third and gives it (2 − 1) / 2 = 0.5.
void Sequence::update(float t) {
    const std::uint32_t run = getRunNumber();
    const float now = t * getDuration();
    // Only an exact 1 ends the sequence; eases that overshoot pass values
    // above 1 on to the last element without ending it.
    const bool isEnd = t == 1.f;
    while (m_currentAction != nullptr) {
        FiniteTimeAction* action = m_currentAction;
        if (!m_isCurrentStarted) {
            // Set before the start call, so that a stop() arriving from inside it also stops this
            // element.
            m_isCurrentStarted = true;
            action->startWithTarget(getTarget());
            if (wasInterrupted(run)) {
                return;
            }
        }
        const float duration = m_currentEndTime - m_currentStartTime;
        const bool isLast = m_current + 1 == m_elements.size();
        // The tolerance keeps a rounding error in the time from holding an element back for
        // another step. It can leave the time just below the next element's start, which the clamp
        // to 0 below absorbs. Zero-length elements count as reached at once, so the division is
        // reached only with a positive duration.
        const bool isReached = isEnd || duration <= 0.f || (!isLast && now >= m_currentEndTime - kEndTolerance);
        if (!isReached) {
            float local = (now - m_currentStartTime) / duration;
            // Only the first element may see the dip below 0 of an ease that backs up.
            if (m_current > 0) {
                local = std::max(local, 0.f);
            }
            action->update(local);
            return;
        }
        // Brings the element to its exact end state even when the frame jumped well past its end.
        action->update(1.f);
        if (wasInterrupted(run)) {
            return;
        }
        action->stop();
        if (wasInterrupted(run)) {
            return;
        }
        // Advances only after the element has been stopped and the run is known to be the same,
        // since a restart would already have selected element 0.
        selectElement(m_current + 1);
        m_isCurrentStarted = false;
    }
}

} // namespace engine
