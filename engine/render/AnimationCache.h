#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/Animation.h"
#include "engine/render/PropertyList.h"

#include <map>
#include <string>

namespace engine {

// Animations by name, added by code or from animation lists (property lists
// with an "animations" dictionary: format 1 with "frames" names and "delay",
// format 2 with frame records, "delayPerUnit", "loops" and
// "restoreOriginalFrame", and "properties/spritesheets" to load first). The
// cache retains its animations. Engine-thread only.
class AnimationCache {
public:
    [[nodiscard]] static AnimationCache& getInstance();

    void addAnimation(Animation* animation, const std::string& name);
    [[nodiscard]] Animation* animationByName(const std::string& name) const;
    void removeAnimationByName(const std::string& name);
    void removeAllAnimations();
    [[nodiscard]] std::size_t getAnimationCount() const { return m_animations.size(); }

    // Returns how many animations were added; 0 (logged) for a broken file.
    std::size_t addAnimationsWithFile(const std::string& plistPath);
    std::size_t addAnimationsWithDictionary(const PlistValue& list, const std::string& nameForLog);

    AnimationCache(const AnimationCache&) = delete;
    AnimationCache& operator=(const AnimationCache&) = delete;

private:
    AnimationCache() = default;
    Animation* animationFromFormat1(const PlistValue& entry, const std::string& name,
                                    const std::string& nameForLog) const;
    Animation* animationFromFormat2(const PlistValue& entry, const std::string& name,
                                    const std::string& nameForLog) const;

    std::map<std::string, RefPtr<Animation>> m_animations;
};

} // namespace engine
