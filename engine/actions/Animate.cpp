/*
 * Shows the frames of an animation on a sprite as progress passes each frame's start. The starts
 * are worked out once, at creation, as fractions of a single loop. startWithTarget() resets the
 * frame and loop cursors and may save the sprite's current frame, update() moves the cursors
 * forward, and stop() puts the saved frame back. m_splitTimes runs parallel to the animation's
 * frame list, so the two must keep the same length and order.
 */
#include "engine/actions/Animate.h"

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"

#include <cmath>

namespace engine {

namespace {

constexpr const char* kTag = "Animate";

Sprite* spriteOf(Node* node) {
    return dynamic_cast<Sprite*>(node);
}

} // namespace

Animate* Animate::create(Animation* animation) {
    auto* action = new Animate();
    if (!action->initWithAnimation(animation)) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

bool Animate::initWithAnimation(Animation* animation) {
    if (animation == nullptr || animation->getFrames().empty()) {
        log(LogPriority::Error, kTag, "an animation with frames is needed");
        return false;
    }
    m_animation = animation;
    // A loop count of 0 plays once. update() applies the same rule, and the two must agree or the
    // loops would not fill the duration.
    const unsigned int loops = animation->getLoops() > 0 ? animation->getLoops() : 1;
    setDuration(animation->getDuration() * static_cast<float>(loops));
    const float totalUnits = animation->getTotalDelayUnits();
    const std::size_t count = animation->getFrames().size();
    m_splitTimes.reserve(count);
    float accumulated = 0.f;
    for (const AnimationFrame& frame : animation->getFrames()) {
        // Frames without delay units share the loop evenly.
        const float start = totalUnits > 0.f ? accumulated / totalUnits
                                             : static_cast<float>(m_splitTimes.size()) / static_cast<float>(count);
        // The start is stored before the frame's own units are added, so units 1, 2, 1 out of a
        // total of 4 give 0, 0.25 and 0.75.
        m_splitTimes.push_back(start);
        accumulated += frame.delayUnits;
    }
    return true;
}

Animate* Animate::clone() const {
    // The copy shares this animation object; only its split times are built anew.
    Animate* copy = create(m_animation.get());
    if (copy != nullptr) {
        copyConfigurationTo(*copy);
    }
    return copy;
}

Animate* Animate::reverse() const {
    // Copies the frames, so the shared animation keeps its order. create() then computes new
    // starts: units 1, 3 start at 0 and 0.25, reversed at 0 and 0.75.
    std::vector<AnimationFrame> frames(m_animation->getFrames().rbegin(), m_animation->getFrames().rend());
    Animation* reversed =
        Animation::createWithFrames(std::move(frames), m_animation->getDelayPerUnit(), m_animation->getLoops());
    if (reversed == nullptr) {
        return nullptr;
    }
    reversed->setRestoreOriginalFrame(m_animation->isRestoreOriginalFrame());
    return create(reversed);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_nextFrame = 0;
    m_executedLoops = 0;
    m_originalFrame = nullptr;
    Sprite* sprite = spriteOf(target);
    if (sprite != nullptr && m_animation->isRestoreOriginalFrame()) {
        m_originalFrame = sprite->getDisplayFrame();
    }
}

void Animate::stop() {
    Sprite* sprite = spriteOf(getTarget());
    if (sprite != nullptr && m_originalFrame) {
        sprite->setDisplayFrame(m_originalFrame.get());
    }
    m_originalFrame = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t) {
    Sprite* sprite = spriteOf(getTarget());
    if (sprite == nullptr) {
        return;
    }
    const unsigned int loops = m_animation->getLoops() > 0 ? m_animation->getLoops() : 1;
    // From t = 1 on, this is not wrapped back to 0, so the frame loop below runs through to the
    // last frame.
    float loopTime = t;
    if (t < 1.f) {
        const float scaled = t * static_cast<float>(loops);
        const auto loopNumber = static_cast<unsigned int>(std::floor(scaled));
        // A new loop starts again at the first frame. With 3 loops, t = 0.5 scales to 1.5: loop 1,
        // halfway through.
        if (loopNumber > m_executedLoops) {
            m_nextFrame = 0;
            m_executedLoops = loopNumber;
        }
        loopTime = scaled - std::floor(scaled);
    } else if (m_executedLoops + 1 < loops) {
        // A long frame may jump over the last loops; the end shows the last frame.
        m_executedLoops = loops - 1;
    }
    const std::vector<AnimationFrame>& frames = m_animation->getFrames();
    for (std::size_t i = m_nextFrame; i < frames.size(); ++i) {
        // The first frame not yet due ends the step. After a long step several due frames are set
        // in turn and the last one stays; m_nextFrame keeps them from being set again in this
        // loop.
        if (m_splitTimes[i] > loopTime) {
            break;
        }
        sprite->setDisplayFrame(frames[i].spriteFrame.get());
        m_nextFrame = i + 1;
    }
}

} // namespace engine
