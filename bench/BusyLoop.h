#pragma once

#include "engine/actions/EaseBackOut.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/EaseInOut.h"
#include "engine/actions/EaseSineOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"

namespace bench_support {

// The endless, eased sequence of a move, a scale, a fade and a turn that every
// node of the tick benchmarks runs. Lengths differ per node so the elements
// switch on different frames.
inline engine::ActionInterval* makeBusyLoop(int index) {
    using namespace engine;
    const float stretch = 1.f + static_cast<float>(index % 7) * 0.1f;
    return RepeatForever::create(Sequence::create({
        EaseInOut::create(MoveBy::create(0.4f * stretch, Vec2(30.f, -10.f)), 2.f),
        EaseSineOut::create(ScaleTo::create(0.3f * stretch, 1.5f)),
        EaseIn::create(FadeTo::create(0.3f * stretch, 60), 3.f),
        EaseBackOut::create(RotateBy::create(0.5f * stretch, 90.f)),
        EaseSineOut::create(ScaleTo::create(0.2f * stretch, 1.f)),
        FadeTo::create(0.2f * stretch, 255),
    }));
}

} // namespace bench_support
