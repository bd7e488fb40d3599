/*
 * Builds a list of frames and a running total of their delay units. The factories all end in
 * `createWithFrames`, and each frame, given at creation or added later, passes through
 * `appendFrame`, which drops it or cleans its delay and keeps the total in step.
 */
#include "engine/render/Animation.h"

#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

#include <cmath>

namespace engine {

namespace {

constexpr const char* kTag = "Animation";

// NaN, infinite and negative values become 0, so one bad value cannot spoil the total. It serves
// for delay units as well as seconds.
float sanitisedSeconds(float seconds) {
    return std::isfinite(seconds) && seconds > 0.f ? seconds : 0.f;
}

} // namespace

Animation* Animation::create() {
    return createWithFrames({}, 0.f, 1);
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned int loops) {
    std::vector<AnimationFrame> entries;
    entries.reserve(frames.size());
    for (SpriteFrame* frame : frames) {
        entries.push_back({frame, 1.f});
    }
    return createWithFrames(std::move(entries), delayPerUnit, loops);
}

Animation* Animation::createWithFrames(std::vector<AnimationFrame> frames, float delayPerUnit, unsigned int loops) {
    auto* animation = new Animation();
    if (!animation->initWithFrames(std::move(frames), delayPerUnit, loops)) {
        // Nothing else owns the object before `autorelease`, so a failed init deletes it here.
        delete animation;
        return nullptr;
    }
    animation->autorelease();
    return animation;
}

bool Animation::initWithFrames(std::vector<AnimationFrame> frames, float delayPerUnit, unsigned int loops) {
    m_delayPerUnit = sanitisedSeconds(delayPerUnit);
    m_loops = loops;
    for (AnimationFrame& frame : frames) {
        appendFrame(std::move(frame));
    }
    return true;
}

void Animation::appendFrame(AnimationFrame frame) {
    if (!frame.spriteFrame) {
        log(LogPriority::Warn, kTag, "a frame without a picture is skipped");
        return;
    }
    frame.delayUnits = sanitisedSeconds(frame.delayUnits);
    // Adds the cleaned value, so the total matches the stored frames: delays of 1, 2 and 0.5 make
    // 3.5 units, or 0.35 seconds at 0.1 seconds per unit.
    m_totalDelayUnits += frame.delayUnits;
    m_frames.push_back(std::move(frame));
}

void Animation::addSpriteFrame(SpriteFrame* frame, float delayUnits) {
    appendFrame({frame, delayUnits});
}

bool Animation::addSpriteFrameWithFileName(const std::string& name) {
    if (SpriteFrame* cached = SpriteFrameCache::getInstance().spriteFrameByName(name)) {
        addSpriteFrame(cached);
        return true;
    }
    Texture2D* texture = TextureCache::getInstance().addImage(name);
    if (texture == nullptr) {
        log(LogPriority::Error, kTag, "no sprite frame or picture named \"%s\"", name.c_str());
        return false;
    }
    addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(Vec2(), texture->getContentSize())));
    return true;
}

void Animation::setDelayPerUnit(float seconds) {
    // Frames store units, not seconds, so this changes the speed of the whole animation without
    // touching them.
    m_delayPerUnit = sanitisedSeconds(seconds);
}

} // namespace engine
