#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/layout/LayoutDocument.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Action;
class Node;
class SpriteFrame;

// Told when a timeline of a manager has played to its end.
class AnimationManagerDelegate {
public:
    virtual ~AnimationManagerDelegate() = default;
    virtual void onAnimationCompleted(const std::string& timelineName) = 0;
};

// Plays the named timelines of one layout file. The layout reader attaches it
// to the file's root as the root's plain user object.
//
// A running timeline drives the keyframed properties of its nodes from an
// action on the root node, so it waits while the root is off the stage and
// ends when the root is cleaned up (or its actions are stopped). Values are applied
// relative to the base values: rotations and skews are added, positions are
// added before the conversion to absolute coordinates, scales are multiplied
// and opacity becomes keyframe x base / 255.
//
// Starting a timeline stops only this manager's running timeline (its keyframe
// updates, pending callbacks and completion), never actions that code runs on
// the same nodes. When a timeline ends: it is cleared, the completion action is
// run on the root, the delegate is told the name, then the chained timeline
// starts unless the delegate started one itself.
//
// Lifetime: the manager holds the nodes it animates, except its root; a running
// timeline holds the manager. The delegate is not owned. Engine-thread only.
class AnimationManager : public Ref {
public:
    // The values keyframes are relative to; neutral by default.
    struct BaseValues {
        float rotationX = 0.f;
        float rotationY = 0.f;
        float rotation = 0.f;
        int opacity = 255;
        float positionX = 0.f;
        float positionY = 0.f;
        float scaleX = 1.f;
        float scaleY = 1.f;
        float skewX = 0.f;
        float skewY = 0.f;
    };

    // What the reader knows of an animated node besides its keyframes.
    struct NodeInfo {
        std::int64_t positionType = 0;
        std::int64_t scaleType = 0;
        Size containerSize; // what its relative positions refer to
        float resolutionScale = 1.f;
    };

    [[nodiscard]] static AnimationManager* create();
    ~AnimationManager() override;

    // Set-up by the reader.
    void setSequences(std::vector<LayoutSequence> sequences, std::int64_t autoPlaySequenceId);
    void setRootNode(Node* root);
    // Adds the keyframes of `node` (call after setSequences: keyframes of
    // timelines the file no longer has are dropped, and a node left with none
    // is not animated). `frames` holds, per timeline and track, the sprite
    // frame of each keyframe of "displayFrame" tracks (empty otherwise).
    void addNode(Node* node, const std::vector<LayoutNodeSequence>& timelines, const NodeInfo& info,
                 std::vector<std::vector<std::vector<RefPtr<SpriteFrame>>>> frames);
    // The resolved action of the callback keyframe `index` of timeline `sequenceId`.
    void setCallbackAction(std::uint32_t sequenceId, std::size_t index, Action* action);
    // Whether sound keyframes of this file are played (false when a sound is missing).
    void setSoundPlayable(std::uint32_t sequenceId, std::size_t index, bool isPlayable);

    // Queries.
    [[nodiscard]] Node* getRootNode() const { return m_root; }
    [[nodiscard]] const std::vector<LayoutSequence>& getSequences() const { return m_sequences; }
    [[nodiscard]] std::int64_t getAutoPlaySequenceId() const { return m_autoPlaySequenceId; }
    // The id of the first timeline with that name, or -1.
    [[nodiscard]] int getSequenceId(const std::string& name) const;
    [[nodiscard]] bool hasSequence(const std::string& name) const { return getSequenceId(name) != -1; }
    [[nodiscard]] std::size_t getAnimatedNodeCount() const { return m_nodes.size(); }
    [[nodiscard]] bool isRunning() const { return m_running.sequence != nullptr; }
    // The running timeline's name, or empty.
    [[nodiscard]] std::string getRunningTimelineName() const;
    [[nodiscard]] const BaseValues& getBaseValues() const { return m_base; }
    void setBaseValues(const BaseValues& values) { m_base = values; }

    void setDelegate(AnimationManagerDelegate* delegate) { m_delegate = delegate; }
    [[nodiscard]] AnimationManagerDelegate* getDelegate() const { return m_delegate; }

    // Runs a timeline: its properties take their value at time 0 (reached over
    // `tweenDuration` seconds when that is above 0) and then follow their
    // keyframes; properties only other timelines animate go back to their file
    // values. `completion` (retained) runs on the root when the timeline ends.
    // `flag` is kept for callers and has no effect. An unknown id logs and does nothing.
    void runTimelineById(int sequenceId, float tweenDuration, bool flag = false,
                                                 Action* completion = nullptr);
    void runTimelineByName(const std::string& name, float tweenDuration,
                                                    bool flag = false, Action* completion = nullptr);
    void runTimelineByName(const std::string& name);
    // Stops the running timeline without completing it.
    void stopRunningTimeline();

    // Moves the timelines of the one animated node onto `target` and plays them
    // relative to the target's current values. Returns the id of the timeline
    // started (`name`, or the auto-play timeline when empty), -1 when there is
    // no such timeline, -2 (with an error log) unless exactly one node is animated.
    int setSpecialTarget(Node* target, const std::string& name);

    // Advances the running timeline; the action driving it calls this every frame.
    void update(float dt);

protected:
    AnimationManager() = default;

private:
    class TimelineDriver;
    struct Track;
    struct AnimatedNode;
    struct Running {
        const LayoutSequence* sequence = nullptr;
        double elapsed = 0.0; // seconds, summed in double so keyframe times are met exactly
        float tween = 0.f;
        std::size_t nextCallback = 0;
        std::size_t nextSound = 0;
        RefPtr<Action> completion;
        std::vector<std::vector<float>> tweenStart; // per node, per track: values at the start of the tween
    };

    [[nodiscard]] const LayoutSequence* findSequence(std::int64_t id) const;
    void applyFileValues(AnimatedNode& node, const LayoutSequence& sequence);
    void applyTimeline(float time);
    void applyTrack(AnimatedNode& node, const Track& track, float time, const std::vector<float>* tweenFrom,
                    float tweenProgress);
    void fireCallbacksUpTo(float time);
    void playSoundsUpTo(float time);
    void complete();
    void scheduleOnRoot();
    void unscheduleFromRoot();

    std::vector<LayoutSequence> m_sequences;
    std::int64_t m_autoPlaySequenceId = -1;
    Node* m_root = nullptr;       // not owned
    Action* m_driver = nullptr;   // not owned: the action on the root that runs the timeline
    Node* m_driverRoot = nullptr; // not owned: the node that action runs on
    std::vector<std::unique_ptr<AnimatedNode>> m_nodes;
    std::vector<std::pair<std::uint32_t, std::vector<RefPtr<Action>>>> m_callbackActions;
    std::vector<std::pair<std::uint32_t, std::vector<bool>>> m_soundPlayable;
    AnimationManagerDelegate* m_delegate = nullptr; // not owned
    BaseValues m_base;
    Running m_running;
    std::uint64_t m_runCount = 0;
};

} // namespace engine
