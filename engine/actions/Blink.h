#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Blinks a node `times` times over the duration: in each of the equal slices
// the node is hidden for the first half and shown for the second. When the
// action stops, finished or not, the node gets back the visibility it had
// when the action started.
class Blink : public ActionInterval {
public:
    [[nodiscard]] static Blink* create(float duration, unsigned int times);

    [[nodiscard]] Blink* clone() const override;
    // Blinking backwards is blinking: a copy.
    [[nodiscard]] Blink* reverse() const override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    Blink() = default;

    virtual bool initWithDuration(float duration, unsigned int times);

private:
    unsigned int m_times = 1;
    bool m_wasVisible = true;
};

} // namespace engine
