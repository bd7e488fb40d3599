/*
 * Slides the incoming scene in from the left while the outgoing one moves off to the right.
 * onTransitionStarted() places the incoming scene one window width to the left, then runs a single
 * sequence on it: the eased slide, with the outgoing scene's slide spawned alongside, followed by
 * finish(). That last step puts both scenes back at the origin and hides the outgoing one.
 */
#include "engine/core/TransitionSlideInL.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TargetedAction.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace engine {

namespace {
constexpr const char* kLogTag = "TransitionSlideInL";
constexpr float kSlideEaseRate = 2.f;
} // namespace

TransitionSlideInL* TransitionSlideInL::create(float duration, Scene* scene) {
    auto* transition = new TransitionSlideInL();
    if (!transition->initWithDuration(duration, scene)) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

Vec2 TransitionSlideInL::incomingStartPosition() const {
    return {-Director::getInstance().getWinSize().width, 0.f};
}

// Used for both scenes: in an 800-wide window the incoming one goes from -800 to 0, the outgoing
// one from 0 to 800.
Vec2 TransitionSlideInL::slideDistance() const {
    return {Director::getInstance().getWinSize().width, 0.f};
}

ActionInterval* TransitionSlideInL::createEasedSlide() const {
    return EaseOut::create(MoveBy::create(getDuration(), slideDistance()), kSlideEaseRate);
}

void TransitionSlideInL::onTransitionStarted() {
    Scene* in = getInScene();
    in->setPosition(incomingStartPosition());
    // One action moves both scenes, so both have taken their last step
    // before the finish step resets them.
    FiniteTimeAction* slide = createEasedSlide();
    if (Scene* out = getOutScene(); out != nullptr && slide != nullptr) {
        slide = Spawn::create({slide, TargetedAction::create(out, createEasedSlide())});
    }
    CallFunc* finishStep = CallFunc::create([this] { finish(); });
    Sequence* sequence = slide != nullptr && finishStep != nullptr ? Sequence::create({slide, finishStep}) : nullptr;
    if (sequence == nullptr) {
        log(LogPriority::Error, kLogTag, "could not build the slide; finishing at once");
        // finish() also resets the incoming scene from its off-window start to (0, 0), so it isn't
        // left out of sight.
        finish();
        return;
    }
    in->runAction(sequence);
}

} // namespace engine
