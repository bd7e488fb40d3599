/*
 * Keeps animations under names and builds them from property lists. A list's sprite sheets go to
 * the shared sprite frame cache first, because the two format builders then look up every frame
 * there by name. Each entry that yields an Animation is stored under its key in the list. An entry
 * that is not a dictionary, or a frame name that is unknown, is logged and passed over without
 * stopping the rest of the list.
 */
#include "engine/render/AnimationCache.h"

#include "engine/base/Log.h"
#include "engine/render/ResourceFiles.h"
#include "engine/render/SpriteFrameCache.h"

#include <limits>

namespace engine {

namespace {

constexpr const char* kTag = "AnimationCache";

// The count is read as 64 bits so that the range test sees it before it is narrowed. A missing,
// negative or too large count gives 1, while 0 passes through unchanged: -3 becomes 1, 0 stays 0
// and 5 stays 5.
unsigned int loopsFrom(const PlistValue& entry) {
    const std::int64_t loops = entry.integerFor("loops", 1);
    if (loops < 0 || loops > std::numeric_limits<unsigned int>::max()) {
        return 1;
    }
    return static_cast<unsigned int>(loops);
}

} // namespace

AnimationCache& AnimationCache::getInstance() {
    static AnimationCache gs_cache;
    return gs_cache;
}

// Adding under a name already in use replaces the old animation and drops the cache's reference to
// it.
void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (animation == nullptr || name.empty()) {
        log(LogPriority::Warn, kTag, "addAnimation: expected an animation and a name");
        return;
    }
    m_animations[name] = animation;
}

// The pointer is borrowed from the cache, and null for an unknown name. A caller that keeps it
// past a removal or replacement needs a reference of its own.
Animation* AnimationCache::animationByName(const std::string& name) const {
    const auto found = m_animations.find(name);
    return found != m_animations.end() ? found->second.get() : nullptr;
}

void AnimationCache::removeAnimationByName(const std::string& name) {
    m_animations.erase(name);
}

void AnimationCache::removeAllAnimations() {
    m_animations.clear();
}

std::size_t AnimationCache::addAnimationsWithFile(const std::string& plistPath) {
    const std::optional<PlistValue> list = ResourceFiles::readPropertyList(plistPath);
    if (!list) {
        return 0;
    }
    return addAnimationsWithDictionary(*list, plistPath);
}

std::size_t AnimationCache::addAnimationsWithDictionary(const PlistValue& list, const std::string& nameForLog) {
    const PlistValue* animations = list.find("animations");
    if (animations == nullptr || !animations->isDictionary()) {
        log(LogPriority::Error, kTag, "%s: no \"animations\" dictionary", nameForLog.c_str());
        return 0;
    }
    // A list without "properties", or without a "format" in it, is read as format 1.
    std::int64_t format = 1;
    if (const PlistValue* properties = list.find("properties")) {
        format = properties->integerFor("format", 1);
        if (const PlistValue* sheets = properties->find("spritesheets")) {
            for (const PlistValue& sheet : sheets->getItems()) {
                SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet.asString());
            }
        }
    }
    // The sheets have been loaded by this point, even for a list that is refused here. The cast in
    // the log call matches %lld whatever type std::int64_t is on the platform.
    if (format != 1 && format != 2) {
        log(LogPriority::Error, kTag, "%s: unsupported animation format %lld", nameForLog.c_str(),
            static_cast<long long>(format));
        return 0;
    }
    std::size_t added = 0;
    for (const PlistValue::Entry& entry : animations->getEntries()) {
        if (!entry.second.isDictionary()) {
            log(LogPriority::Warn, kTag, "%s: animation \"%s\" is not a dictionary", nameForLog.c_str(),
                entry.first.c_str());
            continue;
        }
        Animation* animation = format == 1 ? animationFromFormat1(entry.second, entry.first, nameForLog)
                                           : animationFromFormat2(entry.second, entry.first, nameForLog);
        // The builder found no usable frame or could not create the animation; the other entries
        // are still tried.
        if (animation == nullptr) {
            continue;
        }
        addAnimation(animation, entry.first);
        ++added;
    }
    return added;
}

// Format 1 has one "delay" for the whole animation, and "loops" and "restoreOriginalFrame" are not
// read. Unknown frames are left out, so three names with one unknown give an animation of two
// frames; the result is null only when no frame remains or creation fails.
Animation* AnimationCache::animationFromFormat1(const PlistValue& entry, const std::string& name,
                                                const std::string& nameForLog) const {
    const PlistValue* frameNames = entry.find("frames");
    if (frameNames == nullptr || frameNames->getItems().empty()) {
        log(LogPriority::Warn, kTag, "%s: animation \"%s\" has no frames", nameForLog.c_str(), name.c_str());
        return nullptr;
    }
    std::vector<SpriteFrame*> frames;
    for (const PlistValue& frameName : frameNames->getItems()) {
        SpriteFrame* frame = SpriteFrameCache::getInstance().spriteFrameByName(frameName.asString());
        if (frame == nullptr) {
            log(LogPriority::Warn, kTag, "%s: animation \"%s\" names the unknown frame \"%s\"", nameForLog.c_str(),
                name.c_str(), frameName.asString().c_str());
            continue;
        }
        frames.push_back(frame);
    }
    if (frames.empty()) {
        return nullptr;
    }
    return Animation::createWithSpriteFrames(frames, static_cast<float>(entry.realFor("delay")), 1);
}

// Format 2 differs in that each frame is a record with its own share of the time, and the entry
// sets the loops and whether the original frame is restored.
Animation* AnimationCache::animationFromFormat2(const PlistValue& entry, const std::string& name,
                                                const std::string& nameForLog) const {
    const PlistValue* records = entry.find("frames");
    if (records == nullptr || records->getItems().empty()) {
        log(LogPriority::Warn, kTag, "%s: animation \"%s\" has no frames", nameForLog.c_str(), name.c_str());
        return nullptr;
    }
    std::vector<AnimationFrame> frames;
    for (const PlistValue& record : records->getItems()) {
        const std::string frameName = record.stringFor("spriteframe");
        SpriteFrame* frame = SpriteFrameCache::getInstance().spriteFrameByName(frameName);
        if (frame == nullptr) {
            log(LogPriority::Warn, kTag, "%s: animation \"%s\" names the unknown frame \"%s\"", nameForLog.c_str(),
                name.c_str(), frameName.c_str());
            continue;
        }
        // A record without "delayUnits" lasts one unit; the length of a unit comes from the
        // entry's "delayPerUnit".
        frames.push_back({frame, static_cast<float>(record.realFor("delayUnits", 1.0))});
    }
    if (frames.empty()) {
        return nullptr;
    }
    Animation* animation = Animation::createWithFrames(std::move(frames),
                                                       static_cast<float>(entry.realFor("delayPerUnit")),
                                                       loopsFrom(entry));
    // Creation may give null, which is handed on for the caller to skip.
    if (animation != nullptr) {
        animation->setRestoreOriginalFrame(entry.booleanFor("restoreOriginalFrame"));
    }
    return animation;
}

} // namespace engine
