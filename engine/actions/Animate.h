#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrame.h"

#include <vector>

namespace engine {

// Plays an animation's frames on a sprite: each frame is shown from its share
// of the loop's time on, for the animation's loop count. When the animation
// asks to restore the original frame, the sprite shows the frame it had before
// the run again when the run stops (at its end or when removed). On a node
// that is not a sprite it does nothing. Retains its animation and, while
// running, the original frame. Engine-thread only.
class Animate : public ActionInterval {
public:
    // Null (logged) without an animation or with one that has no frames.
    [[nodiscard]] static Animate* create(Animation* animation);

    [[nodiscard]] Animation* getAnimation() const { return m_animation.get(); }

    [[nodiscard]] Animate* clone() const override;
    // The frames in reverse order with the same timing.
    [[nodiscard]] Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    Animate() = default;
    virtual bool initWithAnimation(Animation* animation);

private:
    RefPtr<Animation> m_animation;
    // The start of each frame as a fraction of one loop.
    std::vector<float> m_splitTimes;
    RefPtr<SpriteFrame> m_originalFrame;
    std::size_t m_nextFrame = 0;
    unsigned int m_executedLoops = 0;
};

} // namespace engine
