/*
 * Builds a scene of bushes hiding a dinosaur, pops the bushes in, throws each one off as it is
 * touched and plays the reveal after the last. Control passes from initWithIndex, which loads,
 * fits and hides the pieces, to onEnterTransitionDidFinish, which animates them in and delays
 * onGameStart until they stand. From then on touches reach throwBush, and the throw that brings
 * m_remainingBushes to zero calls revealDino. The node pointers are borrowed from the layout tree,
 * so they hold only from a successful initWithIndex until onExit clears them.
 */
#include "games/GameSweep.h"

#include "core/LocalUtil.h"
#include "core/UserDataManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/EaseExponentialOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/base/Vec2.h"
#include "engine/core/Director.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"
#include "framework/GavoClipLayer.h"
#include "framework/GavoSoundManager.h"
#include "framework/GavoUtil.h"
#include "framework/strutil.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

// Index: creation and building, stage hooks and the pop-in, touch and the
// throw, the reveal, helpers.

namespace {

constexpr const char* kTag = "GameSweep";
constexpr int kLogPriority = 3;

// The folder and the file prefix are both the game index plus one, and the last number is the
// variant: index 3 with variant 2 loads game_touch/04/04_2.ccbi.
constexpr const char* kLayoutPattern = "game_touch/%02d/%02d_%i.ccbi";
constexpr const char* kBackgroundTag = "spBG";
constexpr const char* kBackgroundLayerTag = "layerBG";
constexpr const char* kMusic = "sound/sweep/bgmhide.mp3";
constexpr const char* kRustleSound = "sound/sweep/bushes.mp3";
constexpr const char* kBoingPattern = "sound/sweep/boing%i.mp3";
constexpr int kBoingCount = 3;
constexpr const char* kStopTimeline = "stop";
constexpr const char* kMoveTimeline = "mov";

constexpr int kVariantCount = 2;
constexpr int kFirstIndex = 3;
constexpr int kSecondIndex = 8;
constexpr float kPinkAbove = 0.66f;
constexpr float kSkyAbove = 0.33f;
constexpr float kWideScreenRatio = 1.78f;

// The pop-in.
constexpr float kBushStartScale = 0.4f;
constexpr float kBushMaxDelay = 0.1f;
constexpr float kPopSeconds = 0.5f;
constexpr float kDecorationDelay = 0.5f;
// Timed to the latest end of the bushes' pop-in: up to 0.1 s of delay plus 0.5 s of growing makes
// 0.6 s. If either of those grows, this must grow too, because onGameStart stops the bushes'
// actions and would cut their fade short. The decorations need until 1.0 s and simply finish after
// the start.
constexpr float kStartDelay = 0.6f;
constexpr std::uint8_t kOpaque = 255;

// The wobble while bushes wait.
constexpr float kWobbleMin = 0.2f;
constexpr float kWobbleMax = 0.3f;
constexpr float kWobbleScaleY = 0.95f;

// The throw.
constexpr float kStillDistance = 0.001f;
constexpr float kTurnSeconds = 0.5f;
constexpr float kFullTurn = 360.f;
constexpr float kFlySeconds = 0.8f;
constexpr float kCompleteDelay = 3.f;

// One row per game index. Both strings are printf patterns whose single %s takes the locale; first
// belongs to variant 1, second to variant 2.
struct Voices {
    int index;
    const char* first;
    const char* second;
};
constexpr Voices kVoices[] = {
    {kFirstIndex, "sound/sweep/imtricera_%s.mp3", "sound/sweep/imankylo_%s.mp3"},
    {kSecondIndex, "sound/sweep/impteranodon_%s.mp3", "sound/sweep/imstego_%s.mp3"},
};

engine::NodeRGBA* asColoured(engine::Node* node) {
    return dynamic_cast<engine::NodeRGBA*>(node);
}

// Does nothing for a node that is not an NodeRGBA, so a plain node among the pieces keeps its look
// instead of failing.
void setOpacity(engine::Node* node, std::uint8_t opacity) {
    if (engine::NodeRGBA* coloured = asColoured(node); coloured != nullptr) {
        coloured->setOpacity(opacity);
    }
}

// A layout's root carries its AnimationManager as its user object. Null comes back for a null root
// or a user object of another type, so callers can pass m_body unchecked and test just the result.
engine::AnimationManager* timelinesOf(engine::Node* layoutRoot) {
    return layoutRoot != nullptr ? dynamic_cast<engine::AnimationManager*>(layoutRoot->getUserObject())
                                 : nullptr;
}

} // namespace

// --- Creation and building -----------------------------------------------------------

GameSweep* GameSweep::create(int index) {
    auto* scene = new (std::nothrow) GameSweep();
    if (scene == nullptr) {
        return nullptr;
    }
    // Until autorelease() below, this function holds the only reference, which is why a failed
    // init is undone with a plain delete.
    if (!scene->initWithIndex(index)) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool GameSweep::initWithIndex(int index) {
    if (!init(kTypeTouch, index)) {
        return false;
    }
    // Must stay ahead of preloadSounds(), or the effects loaded there would be thrown out again.
    GavoSoundManager::unloadAllEffects();
    m_variant = GavoUtil::random_int(kVariantCount) + 1;

    const engine::Size window = engine::Director::getInstance().getVisibleSize();
    char file[64];
    std::snprintf(file, sizeof file, kLayoutPattern, m_gameIndex + 1, m_gameIndex + 1, m_variant);
    m_rootNode = loadCCBFile(file);
    if (m_rootNode == nullptr) {
        // The scene still comes up with its menu, with nothing to play.
        engine::log(kLogPriority, kTag, "initWithIndex(): %s could not be loaded; no bushes", file);
        setOnCompleteNode();
        return true;
    }
    m_rootNode->setPosition(window.width * 0.5f, window.height * 0.5f);
    engine::Node* background = GavoUtil::findFirstChildByTag(m_rootNode, kBackgroundTag, false);
    const float backgroundHeight =
        background != nullptr ? background->getContentSize().height * background->getScaleY() : 0.f;
    if (backgroundHeight > 0.f) {
        // The background's height is made to fill the window. With a window of 1024 x 768 and a
        // background 1536 high, the scale is 0.5 and the design size below becomes 2048 x 1536:
        // the visible area in the layout's own units.
        m_layoutScale = window.height / backgroundHeight;
    } else {
        engine::log(kLogPriority, kTag, "initWithIndex(): no \"%s\" with a height; the layout is not fitted",
                    kBackgroundTag);
    }
    m_designSize = engine::Size(window.width / m_layoutScale, window.height / m_layoutScale);
    chooseBackground();
    collectPieces();

    GavoClipLayer* clip = GavoClipLayer::create();
    m_rootNode->setScale(m_layoutScale);
    // Without a clip layer the root hangs directly on the scene, so the game can still be played.
    if (clip != nullptr) {
        clip->setContentSize(getContentSize());
        addChild(clip);
        clip->addChild(m_rootNode);
    } else {
        addChild(m_rootNode);
    }
    // Counted after collectPieces() has filled the list, and before playBushSound() below, which
    // stays silent at zero.
    m_remainingBushes = static_cast<int>(m_bushes.size());
    if (LocalUtil::getScreenScaleRatio() > kWideScreenRatio) {
        fitWideBackground();
    }

    setOnCompleteNode();
    preloadSounds();
    if (m_playBgm) {
        GavoSoundManager::playBackgroundMusic(kMusic);
    }
    playBushSound();
    // The key lets revealDino() stop this timer alone. The callback captures this, so onExit()
    // unschedules it as well.
    schedule(
        kRustleKey, [this](float) { playBushSound(); }, kRustleInterval);
    return true;
}

// The throws' boings and the hiding dinosaur's voice, decoded by the sound
// engine's worker before the first swipe needs them.
void GameSweep::preloadSounds() {
    char boing[64];
    for (int choice = 1; choice <= kBoingCount; ++choice) {
        std::snprintf(boing, sizeof boing, kBoingPattern, choice);
        GavoSoundManager::preloadEffectAsync(boing);
    }
    // Built from the same index, variant and locale lookup as in revealDino(), so that the file
    // loaded here is the one played there.
    const std::string voice = dinoVoice(m_gameIndex, m_variant, UserDataManager::it()->getSelectedLocale());
    if (!voice.empty()) {
        GavoSoundManager::preloadEffectAsync(voice);
    }
}

void GameSweep::chooseBackground() {
    // The number is kept, not just the picture's name, so that fitWideBackground() can ask for the
    // same colour in its wide form.
    m_backgroundPick = GavoUtil::random(1.f);
    m_backgroundPicture = backgroundPicture(m_backgroundPick, false);
    auto* background =
        dynamic_cast<engine::Sprite*>(GavoUtil::findFirstChildByTag(m_rootNode, kBackgroundTag, false));
    if (background == nullptr) {
        engine::log(kLogPriority, kTag, "the layout has no \"%s\" sprite; no background colour",
                    kBackgroundTag);
        return;
    }
    background->setTexture(m_backgroundPicture);
}

void GameSweep::fitWideBackground() {
    // The wide twin of the picture chosen for this visit.
    const std::string wideName = backgroundPicture(m_backgroundPick, true);
    engine::Sprite* wide = engine::Sprite::create(wideName);
    // The new picture and its layer are both checked before the first background is removed; a
    // failure on either leaves the screen with a background. The size check also keeps the
    // divisions below away from zero.
    if (wide == nullptr || wide->getContentSize().width <= 0.f || wide->getContentSize().height <= 0.f) {
        engine::log(kLogPriority, kTag, "%s is missing; the first background stays", wideName.c_str());
        return;
    }
    engine::Node* layer = GavoUtil::findFirstChildByTag(m_rootNode, kBackgroundLayerTag, false);
    if (layer == nullptr) {
        engine::log(kLogPriority, kTag, "the layout has no \"%s\"; the first background stays",
                    kBackgroundLayerTag);
        return;
    }
    if (engine::Node* first = GavoUtil::findFirstChildByTag(m_rootNode, kBackgroundTag, false);
        first != nullptr) {
        first->removeFromParent();
    }
    const engine::Size size = wide->getContentSize();
    // Scales the picture to cover the whole design area without distortion: first to the width,
    // then, if that is too low, to the height. For a design area of 2000 x 900 and a picture of
    // 1600 x 600, the width gives 1.25 and a height of just 750, so the scale becomes 1.5 and the
    // sides overhang at 2400.
    wide->setScale(m_designSize.width / size.width);
    if (m_designSize.height > size.height * wide->getScaleY()) {
        wide->setScale(m_designSize.height / size.height);
    }
    layer->addChild(wide);
    // The wide picture takes over the tag of the one removed, so a later search by that tag finds
    // it.
    wide->addTagStr(kBackgroundTag);
    m_backgroundPicture = wideName;
}

// Finds the pieces and puts them in the state popInPieces() starts from: bushes small and
// transparent, decorations transparent. The dinosaur is made invisible here, and onGameStart()
// shows it once the bushes cover it.
void GameSweep::collectPieces() {
    m_bushes.clear();
    GavoUtil::findAllChildsByTag(m_rootNode, kBushTag, m_bushes);
    for (engine::Node* bush : m_bushes) {
        bush->setScale(kBushStartScale);
        setOpacity(bush, 0);
    }
    m_decorations.clear();
    GavoUtil::findAllChildsByTag(m_rootNode, kDecorationTag, m_decorations);
    for (engine::Node* decoration : m_decorations) {
        setOpacity(decoration, 0);
    }
    m_body = GavoUtil::findFirstChildByTag(m_rootNode, kBodyTag, true);
    if (m_body == nullptr) {
        engine::log(kLogPriority, kTag, "the layout has no \"%s\"; no dinosaur hides", kBodyTag);
        return;
    }
    m_body->setVisible(false);
    if (engine::AnimationManager* timelines = timelinesOf(m_body); timelines != nullptr) {
        timelines->setDelegate(this);
    }
}

// --- Stage hooks and the pop-in ----------------------------------------------------------

void GameSweep::onEnter() {
    GameBaseScene::onEnter();
    setOnCompleteSoundEffects();
}

void GameSweep::onEnterTransitionDidFinish() {
    GameBaseScene::onEnterTransitionDidFinish();
    if (m_rootNode == nullptr) {
        return;
    }
    // Waiting for the transition to end keeps the pop-in from playing while the scene is still
    // being brought in.
    popInPieces();
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kStartDelay), engine::CallFunc::create(this, &GameSweep::onGameStart)}));
}

void GameSweep::popInPieces() {
    for (engine::Node* bush : m_bushes) {
        // A separate random delay for each bush keeps the heap from growing as one block. The
        // back-out easing overshoots full size a little before settling at 1.
        bush->runAction(engine::Sequence::create(
            {engine::DelayTime::create(GavoUtil::random(0.f, kBushMaxDelay)),
             engine::Spawn::create(
                 {engine::EaseBackOut::create(engine::ScaleTo::create(kPopSeconds, 1.f)),
                  engine::EaseExponentialOut::create(engine::FadeTo::create(kPopSeconds, kOpaque))})}));
    }
    for (engine::Node* decoration : m_decorations) {
        decoration->runAction(engine::Sequence::create(
            {engine::DelayTime::create(kDecorationDelay),
             engine::EaseExponentialOut::create(engine::FadeTo::create(kPopSeconds, kOpaque))}));
    }
}

void GameSweep::onExit() {
    // Done before the base class removes the children, while the dinosaur and its manager can
    // still be reached. The delegate is cleared only if it is still this scene.
    if (engine::AnimationManager* timelines = timelinesOf(m_body);
        timelines != nullptr && timelines->getDelegate() == this) {
        timelines->setDelegate(nullptr);
    }
    unscheduleAllSelectors();
    // Also cancels the delayed onGameStart() if the scene is left during the pop-in.
    stopAllActions();
    GameBaseScene::onExit();
    // The base removed every child: the bushes and the dinosaur are gone.
    m_rootNode = nullptr;
    // These pointers do not keep their nodes alive, so they are dropped with the tree.
    // m_touchedNode does hold a reference, and clearing it releases the last touched bush.
    m_body = nullptr;
    m_bushes.clear();
    m_decorations.clear();
    m_touchedNode = nullptr;
}

void GameSweep::onGameStart() {
    for (engine::Node* bush : m_bushes) {
        // Ends what may remain of the pop-in before the endless wobble takes over the scale. Each
        // bush draws its own half-period of 0.2 to 0.3 s, so they drift out of step.
        bush->stopAllActions();
        registerTouchDownEvent(bush, "");
        const float d = GavoUtil::random(kWobbleMin, kWobbleMax);
        bush->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::ScaleTo::create(d, 1.f, kWobbleScaleY), engine::ScaleTo::create(d, 1.f, 1.f)})));
    }
    // The resting timeline is started before the dinosaur is made visible, so it appears already
    // in that pose.
    playBodyTimeline(kStopTimeline);
    if (m_body != nullptr) {
        m_body->setVisible(true);
    }
    m_started = true;
}

void GameSweep::playBushSound() {
    if (m_remainingBushes > 0) {
        GavoSoundManager::playEffect(kRustleSound);
    }
}

// --- Touch and the throw ------------------------------------------------------------------

void GameSweep::onTouchDownEvent(engine::Node* node, GavoCommand* command, engine::Touch* touch) {
    GameBaseScene::onTouchDownEvent(node, command, touch);
    // onTouchEvent() compares against this node. Because the reference is counted, the comparison
    // stays valid even if the bush has flown off and left the tree while the finger is still down.
    m_touchedNode = node;
}

void GameSweep::onTouchEvent(engine::Node* node, engine::Touch* touch, int type) {
    if (node == nullptr || touch == nullptr || node != m_touchedNode.get()) {
        return;
    }
    if (type != kTouchMoved && type != kTouchEnded) {
        return;
    }
    // A release counts as a move that went nowhere.
    const engine::Vec2 delta =
        type == kTouchEnded ? engine::Vec2(0.f, 0.f) : touch->getLocation() - touch->getStartLocation();
    // The tag serves as the "not yet thrown" mark. Further moves and the final release still
    // arrive for a thrown bush and stop here, so one stroke lowers the count only once.
    if (!node->hasTagStr(kBushTag)) {
        return;
    }
    node->removeTagStr(kBushTag);
    // The list keeps the bushes still standing: a thrown one leaves the tree when it is off screen.
    m_bushes.erase(std::remove(m_bushes.begin(), m_bushes.end(), node), m_bushes.end());
    throwBush(node, delta);
}

void GameSweep::throwBush(engine::Node* bush, engine::Vec2 delta) {
    // A release arrives with a zero delta and takes this path, which sends a tapped bush off at
    // random.
    if (std::hypot(delta.x, delta.y) < kStillDistance) {
        delta = engine::Vec2(GavoUtil::random(-1.f, 1.f), GavoUtil::random(-1.f, 1.f));
    }
    const float length = std::hypot(delta.x, delta.y);
    // Only the direction of the swipe matters, not its length: (30, 40) has length 50, becomes
    // (0.6, 0.8) and then a flight of (614.4, 819.2). The fallback to the right avoids dividing by
    // zero if both random numbers come out as zero.
    delta = length > 0.f ? engine::Vec2(delta.x / length, delta.y / length) : engine::Vec2(1.f, 0.f);
    delta = engine::Vec2(delta.x * kThrowDistance, delta.y * kThrowDistance);

    bush->stopAllActions();
    const engine::Vec2 anchor = bush->getAnchorPoint();
    bush->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The bush turns about its middle and stays where it stood.
    bush->setPosition(bush->getPosition() +
                      engine::Vec2(0.f, bush->getContentSize().height * (0.5f - anchor.y)));
    // The spin has no end of its own and runs beside the flight until RemoveSelf takes the bush
    // away. In 0.8 s at half a second per turn, that is 1.6 turns.
    bush->runAction(engine::RepeatForever::create(engine::RotateBy::create(kTurnSeconds, kFullTurn)));
    bush->runAction(
        engine::Sequence::create({engine::MoveBy::create(kFlySeconds, delta), engine::RemoveSelf::create()}));

    char boing[64];
    std::snprintf(boing, sizeof boing, kBoingPattern, GavoUtil::random_int(kBoingCount) + 1);
    GavoSoundManager::playEffect(boing);

    // The count drops when the throw begins, not when the bush is gone, so the reveal starts while
    // the last bush is still in the air.
    --m_remainingBushes;
    engine::log(kLogPriority, kTag, "a bush thrown, %d left", m_remainingBushes);
    if (m_remainingBushes == 0) {
        revealDino();
    }
}

// --- The reveal ---------------------------------------------------------------------------

void GameSweep::revealDino() {
    // The timer would otherwise keep firing to no effect, as playBushSound() is silent once no
    // bushes remain.
    unschedule(kRustleKey);
    for (engine::Node* decoration : m_decorations) {
        // A quick player can get here while the decorations are still fading in, so their actions
        // are stopped before they are hidden.
        decoration->stopAllActions();
        decoration->setVisible(false);
    }
    playBodyTimeline(kMoveTimeline);
    const std::string voice = dinoVoice(m_gameIndex, m_variant, UserDataManager::it()->getSelectedLocale());
    engine::log(kLogPriority, kTag, "the dinosaur shows itself: %s", voice.c_str());
    if (!voice.empty()) {
        GavoSoundManager::playEffect(voice);
    }
    onComplete(kCompleteDelay);
}

void GameSweep::onAnimationCompleted(const std::string& timelineName) {
    // Restarting the timeline each time it ends keeps the dinosaur moving until onExit() removes
    // the delegate. The end of the resting timeline is ignored, so that one plays once.
    if (strutil::equalsIgnoreCase(timelineName, kMoveTimeline)) {
        playBodyTimeline(kMoveTimeline);
    }
}

void GameSweep::playBodyTimeline(const char* name) {
    engine::AnimationManager* timelines = timelinesOf(m_body);
    // A missing dinosaur, manager or timeline is only logged; the voice and the completion in
    // revealDino() do not depend on the animation.
    if (timelines == nullptr || !timelines->hasSequence(name)) {
        engine::log(kLogPriority, kTag, "no timeline \"%s\" on the dinosaur", name);
        return;
    }
    timelines->setDelegate(this);
    timelines->runTimelineByName(name, 0.f);
}

// --- Helpers ------------------------------------------------------------------------------

std::string GameSweep::dinoVoice(int index, int variant, const std::string& locale) {
    for (const Voices& voices : kVoices) {
        if (voices.index != index) {
            continue;
        }
        char path[96];
        // Index 8, variant 2 and locale "en" give sound/sweep/imstego_en.mp3. Any variant other
        // than 2 takes the first voice.
        std::snprintf(path, sizeof path, variant == 2 ? voices.second : voices.first, locale.c_str());
        return path;
    }
    return {};
}

std::string GameSweep::backgroundPicture(float pick, bool wide) {
    // Both comparisons are strict, so a pick equal to a limit falls to the colour below it. A pick
    // of 0.5 gives game_touch/04/bg_sky.jpg, or bg_sky_x.png when wide; both game indices share
    // this folder.
    const char* colour = pick > kPinkAbove ? "pink" : (pick > kSkyAbove ? "sky" : "orange");
    return std::string("game_touch/04/bg_") + colour + (wide ? "_x.png" : ".jpg");
}
