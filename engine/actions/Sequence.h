#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

// Runs its elements one after the other; its duration is the sum of theirs.
// Each element starts when the one before is done and captures its start
// values then, so a shake of relative moves returns exactly to its start.
// Instant elements run exactly once, when the sequence's time reaches them;
// when one frame spans several elements, each is started, brought to its end
// and stopped, in order. A sequence stopped from inside one of its own
// elements (a call-back stopping its node's actions) runs none of the rest.
// The elements are retained.
class Sequence : public ActionInterval {
public:
    // Null (with a log line) when an element is null.
    [[nodiscard]] static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    [[nodiscard]] static Sequence* create(const std::vector<FiniteTimeAction*>& actions);

    [[nodiscard]] Sequence* clone() const override;
    // The reversed elements in reverse order; nullptr when an element has no reverse.
    [[nodiscard]] Sequence* reverse() const override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    [[nodiscard]] const Action* getNextStepChild() const override { return m_currentAction; }

protected:
    Sequence() = default;

    virtual bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

private:
    struct Element {
        RefPtr<FiniteTimeAction> action;
        float startTime = 0.f;  // from the sequence's start
        float endTime = 0.f;
    };

    // Makes element `index` (or none, past the end) the running one.
    void selectElement(std::size_t index);

    std::vector<Element> m_elements;
    // The running element's action and times, kept here so that a step reads
    // the sequence alone and not its list.
    FiniteTimeAction* m_currentAction = nullptr;  // not owned (held by m_elements); nullptr past the end
    float m_currentStartTime = 0.f;
    float m_currentEndTime = 0.f;
    std::size_t m_current = 0;
    bool m_isCurrentStarted = false;
};

} // namespace engine
