#pragma once

#include "engine/actions/ActionInterval.h"

#include <string>

namespace engine {

// Implemented by nodes that let an action tween one of their values by key
// (a scroll view's "zoomScale").
class ActionTweenDelegate {
public:
    virtual ~ActionTweenDelegate() = default;
    // Sets the value named `key` to `value`.
    virtual void updateTweenAction(float value, const std::string& key) = 0;
};

// Tweens a keyed value of its node from `from` to `to` over the duration: each
// step calls the node's `updateTweenAction(from + (to − from)·f, key)`. On a
// node that is no tween delegate it does nothing.
class ActionTween : public ActionInterval {
public:
    [[nodiscard]] static ActionTween* create(float duration, const std::string& key, float from, float to);

    [[nodiscard]] ActionTween* clone() const override;
    // Tweens from `to` back to `from`.
    [[nodiscard]] ActionTween* reverse() const override;

    void update(float t) override;

protected:
    ActionTween() = default;

    virtual bool initWithDuration(float duration, const std::string& key, float from, float to);

private:
    std::string m_key;
    float m_from = 0.f;
    float m_to = 0.f;
};

} // namespace engine
