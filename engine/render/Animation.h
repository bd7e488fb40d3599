#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"

#include <string>
#include <vector>

namespace engine {

// One frame of an animation: the picture and how many delay units it shows.
struct AnimationFrame {
    RefPtr<SpriteFrame> spriteFrame;
    float delayUnits = 1.f;
};

// A frame-by-frame animation: frames (retained), seconds per delay unit, a loop
// count and whether the sprite shows its own frame again when a run ends. The
// frame-animation action plays it; several actions may share one animation.
// Engine-thread only.
class Animation : public Ref {
public:
    [[nodiscard]] static Animation* create();
    [[nodiscard]] static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                                           float delayPerUnit, unsigned int loops = 1);
    [[nodiscard]] static Animation* createWithFrames(std::vector<AnimationFrame> frames, float delayPerUnit,
                                                     unsigned int loops = 1);

    void addSpriteFrame(SpriteFrame* frame, float delayUnits = 1.f);
    // A frame by name: the sprite-frame cache's frame of that name, otherwise
    // the whole picture of the file of that name. Returns false (logged) when
    // neither exists.
    bool addSpriteFrameWithFileName(const std::string& name);

    [[nodiscard]] const std::vector<AnimationFrame>& getFrames() const { return m_frames; }
    [[nodiscard]] float getDelayPerUnit() const { return m_delayPerUnit; }
    void setDelayPerUnit(float seconds);
    [[nodiscard]] float getTotalDelayUnits() const { return m_totalDelayUnits; }
    // One loop's length in seconds.
    [[nodiscard]] float getDuration() const { return m_totalDelayUnits * m_delayPerUnit; }
    [[nodiscard]] unsigned int getLoops() const { return m_loops; }
    void setLoops(unsigned int loops) { m_loops = loops; }
    [[nodiscard]] bool isRestoreOriginalFrame() const { return m_isRestoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { m_isRestoreOriginalFrame = restore; }

protected:
    Animation() = default;
    virtual bool initWithFrames(std::vector<AnimationFrame> frames, float delayPerUnit, unsigned int loops);

private:
    void appendFrame(AnimationFrame frame);

    std::vector<AnimationFrame> m_frames;
    float m_delayPerUnit = 0.f;
    float m_totalDelayUnits = 0.f;
    unsigned int m_loops = 1;
    bool m_isRestoreOriginalFrame = false;
};

} // namespace engine
