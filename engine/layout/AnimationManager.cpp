/*
 * Plays keyframed timelines on the nodes of a layout. Setup comes first: the sequences, then the
 * nodes with their keyframe tracks, callback actions and sound flags. Starting a timeline puts
 * back what other timelines changed, optionally records a tween start, and places a driver action
 * on the root whose steps call update(). From there a time is turned into keyframe values, eased,
 * converted to node units and written through the channel helpers, after which due callbacks,
 * sounds and the completion follow. m_running holds the state of the current run, and m_runCount
 * tells code that called out to an action or delegate whether another timeline has been started
 * meanwhile.
 */
#include "engine/layout/AnimationManager.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionInstant.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutUnits.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/NodeRGBA.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/AudioEngine.h"
#include "engine/render/SpriteFrame.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

constexpr const char* kLogTag = "AnimationManager";
constexpr float kPi = 3.14159265358979323846f;
// How far the Back curves swing past their ends: BackIn at t = 0.5 gives 0.25 * (1.35079 -
// 1.70158), about -0.088, so the value first moves backwards.
constexpr float kBackOvershoot = 1.70158f;
// Keyframe and end times count as reached this close before them.
constexpr double kTimeTolerance = 1e-5;

// Four parabolas joined end to end. The first reaches 1 at t = 1 / 2.75, and the later ones dip to
// 0.75, 0.9375 and 0.984375 before returning to 1. Each branch shifts t so that its own parabola
// is centred on 0.
float bounceOut(float t) {
    if (t < 1.f / 2.75f) {
        return 7.5625f * t * t;
    }
    if (t < 2.f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// The designer's easing curves, t in 0...1.
float ease(std::uint32_t easing, float option, float t) {
    // The number comes straight from the layout data and may match no enumerator; such a value
    // leaves the switch and is treated as linear by the final return.
    switch (static_cast<LayoutEasing>(easing)) {
    case LayoutEasing::Instant:
        // Progress stays at 0, so the value holds at the current keyframe and jumps once
        // applyTrack selects the next one.
        return 0.f;
    case LayoutEasing::Linear:
        return t;
    case LayoutEasing::EaseIn:
        return std::pow(t, option);
    case LayoutEasing::EaseOut:
        // A zero option would divide by zero, so it jumps straight to the end value. With option
        // 2, t = 0.25 gives 0.5.
        return option != 0.f ? std::pow(t, 1.f / option) : 1.f;
    case LayoutEasing::EaseInOut: {
        const float u = 2.f * t;
        // Two mirrored halves that meet at 0.5. With option 2, t = 0.25 gives 0.125 and t = 0.75
        // gives 0.875.
        return u < 1.f ? 0.5f * std::pow(u, option) : 1.f - 0.5f * std::pow(2.f - u, option);
    }
    case LayoutEasing::ElasticIn: {
        // The option is the period of the oscillation and is divided by below, so zero has to be
        // caught here. The ends are pinned because the sine formula does not land exactly on 0 and
        // 1.
        if (t <= 0.f || t >= 1.f || option == 0.f) {
            return t <= 0.f ? 0.f : 1.f;
        }
        const float s = option / 4.f;
        const float u = t - 1.f;
        return -std::pow(2.f, 10.f * u) * std::sin((u - s) * 2.f * kPi / option);
    }
    case LayoutEasing::ElasticOut: {
        if (t <= 0.f || t >= 1.f || option == 0.f) {
            return t <= 0.f ? 0.f : 1.f;
        }
        const float s = option / 4.f;
        return std::pow(2.f, -10.f * t) * std::sin((t - s) * 2.f * kPi / option) + 1.f;
    }
    case LayoutEasing::ElasticInOut: {
        if (t <= 0.f || t >= 1.f) {
            return t <= 0.f ? 0.f : 1.f;
        }
        // Unlike the other two elastic curves, a zero option here selects a default period instead
        // of a jump.
        const float period = option == 0.f ? 0.45f : option;
        const float s = period / 4.f;
        const float u = 2.f * t - 1.f;
        if (u < 0.f) {
            return -0.5f * std::pow(2.f, 10.f * u) * std::sin((u - s) * 2.f * kPi / period);
        }
        return 0.5f * std::pow(2.f, -10.f * u) * std::sin((u - s) * 2.f * kPi / period) + 1.f;
    }
    case LayoutEasing::BounceIn:
        return 1.f - bounceOut(1.f - t);
    case LayoutEasing::BounceOut:
        return bounceOut(t);
    case LayoutEasing::BounceInOut:
        return t < 0.5f ? 0.5f * (1.f - bounceOut(1.f - 2.f * t)) : 0.5f * bounceOut(2.f * t - 1.f) + 0.5f;
    case LayoutEasing::BackIn:
        return t * t * ((kBackOvershoot + 1.f) * t - kBackOvershoot);
    case LayoutEasing::BackOut: {
        const float u = t - 1.f;
        return u * u * ((kBackOvershoot + 1.f) * u + kBackOvershoot) + 1.f;
    }
    case LayoutEasing::BackInOut: {
        // The widened overshoot is used in both halves, which still meet at 0.5: u = 1 gives 0.5 *
        // 1 from the first formula, and w = -1 gives 0.5 * -1 + 1 from the second.
        const float overshoot = kBackOvershoot * 1.525f;
        const float u = 2.f * t;
        if (u < 1.f) {
            return 0.5f * u * u * ((overshoot + 1.f) * u - overshoot);
        }
        const float w = u - 2.f;
        return 0.5f * (w * w * ((overshoot + 1.f) * w + overshoot)) + 1.f;
    }
    }
    return t;
}

// The animatable properties, by the names the files use.
enum class Channel {
    // The order matters: Position to Visible are numbered 0 to 8 and index
    // AnimatedNode::fileValues. A new channel with numeric values belongs before DisplayFrame, and
    // the array size and the loop in captureFileValues must grow with it.
    Position,
    Scale,
    Rotation,
    RotationX,
    RotationY,
    Skew,
    Opacity,
    Color,
    Visible,
    DisplayFrame,
    Unknown
};

// Names must match exactly, including case. Anything else becomes Unknown, which addNode reports
// and drops.
Channel channelOf(const std::string& name) {
    static const std::array<std::pair<const char*, Channel>, 10> gs_names{{
        {"position", Channel::Position},
        {"scale", Channel::Scale},
        {"rotation", Channel::Rotation},
        {"rotationX", Channel::RotationX},
        {"rotationY", Channel::RotationY},
        {"skew", Channel::Skew},
        {"opacity", Channel::Opacity},
        {"color", Channel::Color},
        {"visible", Channel::Visible},
        {"displayFrame", Channel::DisplayFrame},
    }};
    for (const auto& entry : gs_names) {
        if (name == entry.first) {
            return entry.second;
        }
    }
    return Channel::Unknown;
}

// Visibility and sprite frames have no in-between values: they switch at their keyframe and take
// no part in easing or tweening.
bool isContinuous(Channel channel) {
    return channel != Channel::Visible && channel != Channel::DisplayFrame && channel != Channel::Unknown;
}

// The keyframe value slots a channel interpolates.
std::array<float, 3> slotsOf(Channel channel, const LayoutValue& value) {
    // Opacity, colour and visibility live in the integer slots, the other channels in the float
    // slots. Single-value channels may carry a second float here, which writeChannel ignores.
    if (channel == Channel::Opacity) {
        return {static_cast<float>(value.integers[0]), 0.f, 0.f};
    }
    if (channel == Channel::Color) {
        return {static_cast<float>(value.integers[0]), static_cast<float>(value.integers[1]),
                static_cast<float>(value.integers[2])};
    }
    if (channel == Channel::Visible) {
        return {static_cast<float>(value.integers[0]), 0.f, 0.f};
    }
    return {value.floats[0], value.floats[1], 0.f};
}

std::uint8_t roundedByte(float value) {
    // Back and elastic curves go outside 0...1, so a colour or opacity can leave the byte range.
    // Clamping turns 260 into 255, where a bare cast would wrap it to 4.
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

// The absolute state of a channel on a node, for tweens.
std::array<float, 3> readChannel(Channel channel, const Node& node) {
    // A node without colour support reads as opaque white, which gives tweens and file values a
    // neutral start; writeChannel then skips such a node for these channels.
    const auto* rgba = dynamic_cast<const NodeRGBA*>(&node);
    switch (channel) {
    case Channel::Position:
        return {node.getPosition().x, node.getPosition().y, 0.f};
    case Channel::Scale:
        return {node.getScaleX(), node.getScaleY(), 0.f};
    case Channel::Rotation:
    case Channel::RotationX:
        // Plain rotation shares the X angle, so a tween of "rotation" starts from that one.
        return {node.getRotationX(), 0.f, 0.f};
    case Channel::RotationY:
        return {node.getRotationY(), 0.f, 0.f};
    case Channel::Skew:
        return {node.getSkewX(), node.getSkewY(), 0.f};
    case Channel::Opacity:
        return {rgba != nullptr ? static_cast<float>(rgba->getOpacity()) : 255.f, 0.f, 0.f};
    case Channel::Color:
        if (rgba != nullptr) {
            return {static_cast<float>(rgba->getColor().r), static_cast<float>(rgba->getColor().g),
                    static_cast<float>(rgba->getColor().b)};
        }
        return {255.f, 255.f, 255.f};
    default:
        // Visible lands here too and reads as 0. It is not tweened, and captureFileValues stores
        // the real visibility separately.
        return {0.f, 0.f, 0.f};
    }
}

// The counterpart of readChannel, taking absolute node values. DisplayFrame does nothing here
// because its value is a sprite frame, which the callers set themselves.
void writeChannel(Channel channel, Node& node, const std::array<float, 3>& v) {
    auto* rgba = dynamic_cast<NodeRGBA*>(&node);
    switch (channel) {
    case Channel::Position:
        node.setPosition(v[0], v[1]);
        break;
    case Channel::Scale:
        node.setScaleX(v[0]);
        node.setScaleY(v[1]);
        break;
    case Channel::Rotation:
        node.setRotation(v[0]);
        break;
    case Channel::RotationX:
        node.setRotationX(v[0]);
        break;
    case Channel::RotationY:
        node.setRotationY(v[0]);
        break;
    case Channel::Skew:
        node.setSkewX(v[0]);
        node.setSkewY(v[1]);
        break;
    case Channel::Opacity:
        if (rgba != nullptr) {
            rgba->setOpacity(roundedByte(v[0]));
        }
        break;
    case Channel::Color:
        if (rgba != nullptr) {
            rgba->setColor({roundedByte(v[0]), roundedByte(v[1]), roundedByte(v[2])});
        }
        break;
    case Channel::Visible:
        node.setVisible(v[0] != 0.f);
        break;
    default:
        break;
    }
}

} // namespace

// Drives a manager's running timeline from the action manager: an action on
// the root, so the timeline waits while the root is off the stage, stops when
// the root is cleaned up, and holds the manager while it runs.
class AnimationManager::TimelineDriver : public Action {
public:
    static TimelineDriver* create(AnimationManager* manager) {
        auto* driver = new TimelineDriver(manager);
        driver->autorelease();
        return driver;
    }
    // A clone is not the manager's m_driver, so it reports itself done and its steps have no
    // effect.
    [[nodiscard]] Action* clone() const override { return create(m_manager.get()); }
    void step(float dt) override {
        // Stopping and restarting a timeline within one frame can leave the old driver and a new
        // one on the root together. This check lets just the current one advance the clock, which
        // would otherwise run twice as fast.
        if (m_manager->m_driver == this) {
            m_manager->update(dt);
        }
    }
    [[nodiscard]] bool isDone() const override { return m_manager->m_driver != this; }

private:
    explicit TimelineDriver(AnimationManager* manager) : m_manager(manager) {}

    RefPtr<AnimationManager> m_manager;
};

// One animated property within one timeline. `frames` runs parallel to `keyframes` by index; it
// may be shorter or hold nulls, and applyTrack then leaves the sprite's frame alone.
struct AnimationManager::Track {
    std::string name;
    Channel channel = Channel::Unknown;
    std::vector<LayoutKeyframe> keyframes;
    std::vector<RefPtr<SpriteFrame>> frames;
};

// A node with its tracks for the timelines that touch it. The root is left out of `holder` because
// the driver running on the root holds the manager, and a strong reference back would tie the two
// together.
struct AnimationManager::AnimatedNode {
    Node* node = nullptr; // not owned when it is the root
    RefPtr<Node> holder;  // holds every animated node except the root
    NodeInfo info;
    // Sequence id and tracks. addNode stores just ids found in m_sequences, and no empty track
    // lists.
    std::vector<std::pair<std::uint32_t, std::vector<Track>>> timelines;
    // The node's values as the file set them, per channel.
    std::array<std::array<float, 3>, 9> fileValues{};
    // Null when the node is not a sprite or had no frame; applyFileValues then keeps whatever
    // frame is showing.
    RefPtr<SpriteFrame> fileFrame;

    // Returns nullptr when the timeline does not animate this node.
    [[nodiscard]] const std::vector<Track>* tracksOf(std::uint32_t sequenceId) const {
        for (const auto& timeline : timelines) {
            if (timeline.first == sequenceId) {
                return &timeline.second;
            }
        }
        return nullptr;
    }

    // Has to run before a timeline writes to the node, since these values are what applyFileValues
    // later restores. addNode takes them at load time, and setSpecialTarget takes them again for
    // the new target.
    void captureFileValues() {
        for (int channel = 0; channel < 9; ++channel) {
            fileValues[static_cast<std::size_t>(channel)] = readChannel(static_cast<Channel>(channel), *node);
        }
        // Replaces the 0 that readChannel gives for visibility; without this, restoring the file
        // values would hide the node.
        fileValues[static_cast<std::size_t>(Channel::Visible)] = {node->isVisible() ? 1.f : 0.f, 0.f, 0.f};
        auto* sprite = dynamic_cast<Sprite*>(node);
        fileFrame = sprite != nullptr ? sprite->getDisplayFrame() : nullptr;
    }
};

AnimationManager* AnimationManager::create() {
    auto* manager = new AnimationManager();
    manager->autorelease();
    return manager;
}

// Defined here because m_nodes owns AnimatedNode objects, and destroying them needs the complete
// type, which exists in this file.
AnimationManager::~AnimationManager() = default;

// Call this before addNode, which discards keyframes whose sequence is not known yet, and while no
// timeline runs, because m_running.sequence points into m_sequences.
void AnimationManager::setSequences(std::vector<LayoutSequence> sequences, std::int64_t autoPlaySequenceId) {
    m_sequences = std::move(sequences);
    // An id without a sequence is stored as -1, the value setSpecialTarget takes to mean that
    // there is nothing to play.
    m_autoPlaySequenceId = findSequence(autoPlaySequenceId) != nullptr ? autoPlaySequenceId : -1;
}

void AnimationManager::setRootNode(Node* root) {
    m_root = root;
    for (auto& node : m_nodes) {
        // Recomputed for the whole list, so a node that becomes the root loses its strong
        // reference and a former root gains one.
        node->holder = node->node == root ? nullptr : RefPtr<Node>(node->node);
    }
}

// `frames` is indexed by timeline, property and keyframe, in the order of `timelines`. The node's
// current values are captured here as its file values, so its properties must already be set.
void AnimationManager::addNode(Node* node, const std::vector<LayoutNodeSequence>& timelines,
                               const NodeInfo& info,
                               std::vector<std::vector<std::vector<RefPtr<SpriteFrame>>>> frames) {
    if (node == nullptr) {
        return;
    }
    auto animated = std::make_unique<AnimatedNode>();
    animated->node = node;
    animated->holder = node == m_root ? nullptr : RefPtr<Node>(node);
    animated->info = info;
    for (std::size_t s = 0; s < timelines.size(); ++s) {
        // Files keep keyframes of deleted timelines; they animate nothing.
        if (findSequence(timelines[s].sequenceId) == nullptr) {
            continue;
        }
        std::vector<Track> tracks;
        for (std::size_t p = 0; p < timelines[s].properties.size(); ++p) {
            const LayoutAnimatedProperty& property = timelines[s].properties[p];
            Track track;
            track.name = property.name;
            track.channel = channelOf(property.name);
            if (track.channel == Channel::Unknown) {
                log(LogPriority::Warn, kLogTag, "keyframes of unknown property \"%s\" ignored",
                    property.name.c_str());
                continue;
            }
            track.keyframes = property.keyframes;
            // s and p count the original lists, so skipped timelines and properties do not shift
            // the frames. Missing entries simply leave the track without frames.
            if (s < frames.size() && p < frames[s].size()) {
                track.frames = std::move(frames[s][p]);
            }
            tracks.push_back(std::move(track));
        }
        if (!tracks.empty()) {
            animated->timelines.emplace_back(timelines[s].sequenceId, std::move(tracks));
        }
    }
    // Nodes without a usable track are not kept. setSpecialTarget relies on this when it counts
    // m_nodes to check that a single node is animated.
    if (animated->timelines.empty()) {
        return;
    }
    animated->captureFileValues();
    m_nodes.push_back(std::move(animated));
}

// `index` is the position of the callback in the sequence's own list. Slots may be filled in any
// order: setting index 2 first makes three slots, with 0 and 1 null, and fireCallbacksUpTo skips
// null slots.
void AnimationManager::setCallbackAction(std::uint32_t sequenceId, std::size_t index, Action* action) {
    auto entry = std::find_if(m_callbackActions.begin(), m_callbackActions.end(),
                              [sequenceId](const auto& e) { return e.first == sequenceId; });
    if (entry == m_callbackActions.end()) {
        m_callbackActions.emplace_back(sequenceId, std::vector<RefPtr<Action>>{});
        entry = m_callbackActions.end() - 1;
    }
    if (entry->second.size() <= index) {
        entry->second.resize(index + 1);
    }
    entry->second[index] = action;
}

void AnimationManager::setSoundPlayable(std::uint32_t sequenceId, std::size_t index, bool isPlayable) {
    auto entry = std::find_if(m_soundPlayable.begin(), m_soundPlayable.end(),
                              [sequenceId](const auto& e) { return e.first == sequenceId; });
    if (entry == m_soundPlayable.end()) {
        m_soundPlayable.emplace_back(sequenceId, std::vector<bool>{});
        entry = m_soundPlayable.end() - 1;
    }
    if (entry->second.size() <= index) {
        // Gaps are filled with true, in line with playSoundsUpTo, which plays a sound that has no
        // flag at all.
        entry->second.resize(index + 1, true);
    }
    entry->second[index] = isPlayable;
}

// Returns the first sequence with that name, or -1 when there is none.
int AnimationManager::getSequenceId(const std::string& name) const {
    for (const LayoutSequence& sequence : m_sequences) {
        if (sequence.name == name) {
            return static_cast<int>(sequence.id);
        }
    }
    return -1;
}

std::string AnimationManager::getRunningTimelineName() const {
    return m_running.sequence != nullptr ? m_running.sequence->name : std::string();
}

// The id is 64 bits wide so that -1 can be looked up and match nothing; narrowed to 32 unsigned
// bits it would equal 4294967295. The result points into m_sequences.
const LayoutSequence* AnimationManager::findSequence(std::int64_t id) const {
    for (const LayoutSequence& sequence : m_sequences) {
        if (static_cast<std::int64_t>(sequence.id) == id) {
            return &sequence;
        }
    }
    return nullptr;
}

void AnimationManager::runTimelineByName(const std::string& name) {
    runTimelineByName(name, 0.f);
}

void AnimationManager::runTimelineByName(const std::string& name,
                                                                  float tweenDuration, bool flag,
                                                                  Action* completion) {
    const int id = getSequenceId(name);
    if (id < 0) {
        log(LogPriority::Warn, kLogTag, "no timeline named \"%s\"", name.c_str());
        return;
    }
    runTimelineById(id, tweenDuration, flag, completion);
}

// Starts the timeline at its beginning: it clears the old run, restores file values, then either
// records the tween start or shows time 0 at once. Callbacks and sounds at time 0 wait for the
// first update.
void AnimationManager::runTimelineById(int sequenceId, float tweenDuration, bool,
                                                               Action* completion) {
    const RefPtr<AnimationManager> self(this);
    // Resetting m_running below releases the previous completion, which may be the very action
    // passed in, so it needs its own reference first.
    const RefPtr<Action> keptCompletion(completion);
    const LayoutSequence* sequence = findSequence(sequenceId);
    // An unknown id returns before anything is reset, so a timeline already running carries on.
    if (sequence == nullptr) {
        log(LogPriority::Warn, kLogTag, "no timeline with id %d", sequenceId);
        return;
    }
    // Only this manager's own timeline stops; its update stays scheduled.
    m_running = Running{};
    // Lets update, fireCallbacksUpTo and complete notice that code they called has started another
    // timeline.
    ++m_runCount;
    for (auto& node : m_nodes) {
        applyFileValues(*node, *sequence);
    }
    m_running.sequence = sequence;
    // Negative, infinite and NaN durations all become 0, meaning no tween.
    m_running.tween = std::isfinite(tweenDuration) ? std::max(tweenDuration, 0.f) : 0.f;
    m_running.completion = keptCompletion;
    if (m_running.tween > 0.f) {
        // Remember where each property starts, then where the timeline begins.
        m_running.tweenStart.clear();
        for (auto& node : m_nodes) {
            std::vector<float> start;
            if (const std::vector<Track>* tracks = node->tracksOf(sequence->id)) {
                for (const Track& track : *tracks) {
                    // Three floats are stored per track, even for channels that do not tween,
                    // because applyTimeline walks this list in steps of three.
                    const std::array<float, 3> value = readChannel(track.channel, *node->node);
                    start.insert(start.end(), value.begin(), value.end());
                }
            }
            // Nodes outside this timeline get an empty entry, which keeps the list index equal to
            // the index in m_nodes.
            m_running.tweenStart.push_back(std::move(start));
        }
    } else {
        // Shows the first frame straight away instead of leaving the old pose until the driver's
        // first step.
        applyTimeline(0.f);
    }
    scheduleOnRoot();
}

// Nodes keep the values last written to them, and neither the completion action nor the delegate
// is told.
void AnimationManager::stopRunningTimeline() {
    m_running = Running{};
    unscheduleFromRoot();
}

// Undoes what other timelines left behind. If one timeline faded the node to 0 and the next just
// moves it, the opacity returns to the file's value. Channels the new timeline animates are
// skipped, so a tween can start from what is on screen.
void AnimationManager::applyFileValues(AnimatedNode& node, const LayoutSequence& sequence) {
    const std::vector<Track>* current = node.tracksOf(sequence.id);
    for (const auto& timeline : node.timelines) {
        for (const Track& track : timeline.second) {
            const bool isAnimatedNow =
                current != nullptr && std::any_of(current->begin(), current->end(), [&track](const Track& t) {
                    return t.channel == track.channel;
                });
            if (isAnimatedNow) {
                continue;
            }
            if (track.channel == Channel::DisplayFrame) {
                if (auto* sprite = dynamic_cast<Sprite*>(node.node); sprite != nullptr && node.fileFrame) {
                    sprite->setDisplayFrame(node.fileFrame.get());
                }
            } else {
                writeChannel(track.channel, *node.node,
                             node.fileValues[static_cast<std::size_t>(track.channel)]);
            }
        }
    }
}

void AnimationManager::applyTimeline(float time) {
    if (m_running.sequence == nullptr) {
        return;
    }
    // Share of the tween that has passed: 0.1 s into a 0.4 s tween gives 0.25. Without a tween it
    // is 1, and the recorded start values are not used.
    const float progress =
        m_running.tween > 0.f ? std::min(static_cast<float>(m_running.elapsed) / m_running.tween, 1.f) : 1.f;
    for (std::size_t i = 0; i < m_nodes.size(); ++i) {
        AnimatedNode& node = *m_nodes[i];
        const std::vector<Track>* tracks = node.tracksOf(m_running.sequence->id);
        if (tracks == nullptr) {
            continue;
        }
        const std::vector<float>* start =
            progress < 1.f && i < m_running.tweenStart.size() ? &m_running.tweenStart[i] : nullptr;
        std::size_t offset = 0;
        for (const Track& track : *tracks) {
            std::vector<float> from;
            if (start != nullptr && offset + 3 <= start->size()) {
                from.assign(start->begin() + static_cast<std::ptrdiff_t>(offset),
                            start->begin() + static_cast<std::ptrdiff_t>(offset + 3));
            }
            applyTrack(node, track, time, from.empty() ? nullptr : &from, progress);
            // Advances for each track, including those applyTrack ignores, to stay in step with
            // the layout of tweenStart.
            offset += 3;
        }
    }
}

void AnimationManager::applyTrack(AnimatedNode& node, const Track& track, float time,
                                  const std::vector<float>* tweenFrom, float tweenProgress) {
    if (track.keyframes.empty()) {
        return;
    }
    // The keyframe at or before `time` and the way to the next one.
    std::size_t index = 0;
    // Relies on keyframes sorted by time. With keyframes at 0, 1 and 2, a time of exactly 1
    // selects the second. A time before the first keyframe also selects index 0.
    while (index + 1 < track.keyframes.size() && track.keyframes[index + 1].time <= time) {
        ++index;
    }
    const LayoutKeyframe& current = track.keyframes[index];
    if (track.channel == Channel::DisplayFrame) {
        auto* sprite = dynamic_cast<Sprite*>(node.node);
        if (sprite != nullptr && index < track.frames.size() && track.frames[index]) {
            sprite->setDisplayFrame(track.frames[index].get());
        }
        return;
    }
    std::array<float, 3> value = slotsOf(track.channel, current.value);
    const bool isBeforeFirst = time < current.time;
    // Before the first keyframe and after the last one the value is held without interpolation.
    if (isContinuous(track.channel) && !isBeforeFirst && index + 1 < track.keyframes.size()) {
        const LayoutKeyframe& next = track.keyframes[index + 1];
        const float span = next.time - current.time;
        // Two keyframes at the same time would divide by zero, so the later one is taken at once.
        const float t = span > 0.f ? std::clamp((time - current.time) / span, 0.f, 1.f) : 1.f;
        const float f = ease(current.easing, current.easingOption, t);
        const std::array<float, 3> to = slotsOf(track.channel, next.value);
        for (std::size_t k = 0; k < 3; ++k) {
            // For values 10 at 1 s and 30 at 3 s, EaseIn with option 2 at 2 s has t = 0.5 and f =
            // 0.25, giving 15.
            value[k] += (to[k] - value[k]) * f;
        }
    }
    // From keyframe units to what the node takes, relative to the base values.
    std::array<float, 3> absolute = value;
    switch (track.channel) {
    case Channel::Position: {
        // The base offset is added in the file's units, before the position type and container
        // size turn the sum into points.
        const Vec2 p = layoutAbsolutePosition(value[0] + m_base.positionX, value[1] + m_base.positionY,
                                              node.info.positionType, node.info.containerSize,
                                              node.info.resolutionScale);
        absolute = {p.x, p.y, 0.f};
        break;
    }
    case Channel::Scale: {
        const float factor = node.info.scaleType == 1 ? node.info.resolutionScale : 1.f;
        absolute = {value[0] * m_base.scaleX * factor, value[1] * m_base.scaleY * factor, 0.f};
        break;
    }
    case Channel::Rotation:
        absolute[0] = value[0] + m_base.rotation;
        break;
    case Channel::RotationX:
        absolute[0] = value[0] + m_base.rotationX;
        break;
    case Channel::RotationY:
        absolute[0] = value[0] + m_base.rotationY;
        break;
    case Channel::Skew:
        absolute = {value[0] + m_base.skewX, value[1] + m_base.skewY, 0.f};
        break;
    case Channel::Opacity:
        // Opacities multiply as fractions of 255: a keyframe of 128 on a base of 128 comes to
        // about 64. Overshoot is clamped later, in writeChannel.
        absolute[0] = static_cast<float>(static_cast<int>(std::lround(value[0])) * m_base.opacity / 255);
        break;
    default:
        break;
    }
    // Blended after the conversion because the start values were read from the node and are
    // already absolute. From 100 towards 200 at progress 0.25 gives 125.
    if (tweenFrom != nullptr && isContinuous(track.channel)) {
        for (std::size_t k = 0; k < 3; ++k) {
            absolute[k] = (*tweenFrom)[k] + (absolute[k] - (*tweenFrom)[k]) * tweenProgress;
        }
    }
    writeChannel(track.channel, *node.node, absolute);
}

// One step of the clock: finish the tween, apply the pose, then fire callbacks, play sounds and
// complete, in that order. The pose comes first so that callbacks see the nodes as they are at
// this time.
void AnimationManager::update(float dt) {
    // Callbacks and the delegate may release the last outside reference while this method is still
    // running.
    const RefPtr<AnimationManager> self(this);
    if (m_running.sequence == nullptr) {
        unscheduleFromRoot();
        return;
    }
    const std::uint64_t run = m_runCount;
    m_running.elapsed += std::max(dt, 0.f);
    if (m_running.tween > 0.f) {
        if (m_running.elapsed + kTimeTolerance < m_running.tween) {
            // During the tween the target is the pose at time 0, and elapsed time just moves the
            // blend; callbacks and sounds wait.
            applyTimeline(0.f);
            return;
        }
        // The tween is over: the timeline's own clock starts at 0 here, so its
        // keyframes, callbacks and sounds keep their times after the tween.
        m_running.elapsed -= m_running.tween;
        m_running.tween = 0.f;
    }
    const float duration = m_running.sequence->duration;
    // The tolerance can end a tween slightly early: 0.299995 s of a 0.3 s tween leaves about
    // -0.000005 after the subtraction, which is raised to 0 here.
    const float time = static_cast<float>(std::max(m_running.elapsed, 0.0));
    // Capped at the duration so that a long frame still ends on the exact final pose.
    applyTimeline(std::min(time, duration));
    const float reached = static_cast<float>(m_running.elapsed + kTimeTolerance);
    fireCallbacksUpTo(reached);
    // m_running now describes the timeline a callback started, so the old one must not go on to
    // play its sounds or complete it.
    if (run != m_runCount) {
        return;
    }
    playSoundsUpTo(reached);
    if (reached >= duration) {
        complete();
    }
}

// Works through callbacks in time order, so a frame from 0.4 s to 0.7 s fires those at 0.5 s and
// 0.6 s, both in this call.
void AnimationManager::fireCallbacksUpTo(float time) {
    const LayoutSequence& sequence = *m_running.sequence;
    const std::uint64_t run = m_runCount;
    const auto actions = std::find_if(m_callbackActions.begin(), m_callbackActions.end(),
                                      [&sequence](const auto& e) { return e.first == sequence.id; });
    // The run count is checked first because, after a restart, nextCallback counts the callbacks
    // of a different sequence.
    while (run == m_runCount && m_running.nextCallback < sequence.callbacks.size() &&
           sequence.callbacks[m_running.nextCallback].time <= time) {
        // Advanced before the action runs, so a nested call does not fire the same callback again.
        const std::size_t index = m_running.nextCallback++;
        if (actions == m_callbackActions.end() || index >= actions->second.size() ||
            !actions->second[index]) {
            continue;
        }
        // The stored action is a template. Running a copy lets the timeline play again, even while
        // an earlier copy is still going.
        RefPtr<Action> copy(actions->second[index]->clone());
        if (!copy || m_root == nullptr) {
            continue;
        }
        if (dynamic_cast<ActionInstant*>(copy.get()) != nullptr) {
            // An instant action does its work now, at the keyframe's time.
            copy->startWithTarget(m_root);
            copy->step(0.f);
            copy->stop();
        } else {
            m_root->runAction(copy.get());
        }
    }
}

// Like the callbacks, sounds are expected in time order, and several can start in one frame. Muted
// ones are still counted as passed.
void AnimationManager::playSoundsUpTo(float time) {
    const LayoutSequence& sequence = *m_running.sequence;
    const auto playable = std::find_if(m_soundPlayable.begin(), m_soundPlayable.end(),
                                       [&sequence](const auto& e) { return e.first == sequence.id; });
    while (m_running.nextSound < sequence.sounds.size() &&
           sequence.sounds[m_running.nextSound].time <= time) {
        const std::size_t index = m_running.nextSound++;
        const bool isPlayable =
            playable == m_soundPlayable.end() || index >= playable->second.size() || playable->second[index];
        if (isPlayable) {
            AudioEngine::getInstance().playEffect(sequence.sounds[index].file);
        }
    }
}

void AnimationManager::complete() {
    // Name, chained id and completion are copied out because m_running is cleared before outside
    // code runs. The delegate thus sees no running timeline, and one it starts is not wiped
    // afterwards.
    const std::string name = m_running.sequence->name;
    const std::int64_t chainedId = m_running.sequence->chainedId;
    const RefPtr<Action> completion = m_running.completion;
    m_running = Running{};
    const std::uint64_t run = m_runCount;
    if (completion && m_root != nullptr) {
        m_root->runAction(completion.get());
    }
    if (m_delegate != nullptr) {
        m_delegate->onAnimationCompleted(name);
    }
    // A timeline the delegate started wins over the chained one.
    if (run == m_runCount && chainedId >= 0 && findSequence(chainedId) != nullptr) {
        // A timeline chained to its own id loops this way, starting again at 0 without a tween.
        runTimelineById(static_cast<int>(chainedId), 0.f);
    }
    // With nothing following, the driver is let go. When another timeline has started,
    // scheduleOnRoot found the driver still in place and kept it.
    if (m_running.sequence == nullptr) {
        unscheduleFromRoot();
    }
}

// Moves a layout's single animation onto another node, so that its keyframes act relative to that
// node's present state. Returns -2 when the layout does not animate exactly one node or the target
// is null, -1 when there is no timeline to play, and otherwise the id of the timeline started.
int AnimationManager::setSpecialTarget(Node* target, const std::string& name) {
    if (m_nodes.size() != 1 || target == nullptr) {
        log(LogPriority::Error, kLogTag, "a motion layout must have only one child (it animates %zu nodes)",
            m_nodes.size());
        return -2;
    }
    const RefPtr<AnimationManager> self(this);
    // Ends the current run before the node is swapped.
    stopRunningTimeline();
    AnimatedNode& animated = *m_nodes.front();
    // The old node is still kept by `holder` until setRootNode below clears it, as the target
    // becomes the root.
    animated.node = target;
    if (Node* parent = target->getParent()) {
        // Relative positions must be measured against the target's own parent. A target without a
        // parent keeps the size from the file.
        animated.info.containerSize = parent->getContentSize();
    }
    animated.captureFileValues();
    BaseValues base;
    base.rotationX = target->getRotationX();
    base.rotationY = target->getRotationY();
    base.rotation = target->getRotation();
    if (const auto* rgba = dynamic_cast<const NodeRGBA*>(target)) {
        base.opacity = rgba->getOpacity();
    }
    base.positionX = target->getPositionX();
    base.positionY = target->getPositionY();
    base.scaleX = target->getScaleX();
    base.scaleY = target->getScaleY();
    base.skewX = target->getSkewX();
    base.skewY = target->getSkewY();
    // From here keyframes are offsets and factors on the target's state: a target at (100, 50)
    // with a keyframe of (20, 0) gives (120, 50) before unit conversion. The base is read before
    // the timeline starts, since its first pose overwrites these properties.
    m_base = base;
    setRootNode(target);
    const std::int64_t id = name.empty() ? m_autoPlaySequenceId : getSequenceId(name);
    // The target stays in place as the animated root even when nothing is played, so a timeline
    // can be started on it later.
    if (id < 0 || findSequence(id) == nullptr) {
        return -1;
    }
    runTimelineById(static_cast<int>(id), 0.f);
    return static_cast<int>(id);
}

void AnimationManager::scheduleOnRoot() {
    // A driver already on this root serves the next timeline too; a second one would be redundant.
    if (m_root == nullptr || (m_driver != nullptr && m_driverRoot == m_root)) {
        return;
    }
    TimelineDriver* driver = TimelineDriver::create(this);
    // Set before the action runs, because a driver that is not m_driver reports itself done.
    m_driver = driver;
    m_driverRoot = m_root;
    m_root->runAction(driver);
}

// Removes nothing from the root, so update and complete can call it from inside the driver's own
// step.
void AnimationManager::unscheduleFromRoot() {
    // The driver sees it is no longer wanted and ends at its next step.
    m_driver = nullptr;
    m_driverRoot = nullptr;
}

} // namespace engine
