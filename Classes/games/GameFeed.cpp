/*
 * Runs a feeding game in which pictures of meat and toys fly across the scene and a tap sends one
 * to the dinosaur's mouth. Each launch starts a flight and schedules the next launch until
 * kItemCount is reached. An item ends either by flying off or by being eaten, and both ways go
 * through one counter that triggers the finish. Until the tutorial has been played, the first meat
 * flies alone and is held in mid-air with an arrow beside it. Tapping it marks the tutorial as
 * done and starts the regular chain of launches.
 */
#include "games/GameFeed.h"

#include "core/DataManager.h"
#include "core/LocalUtil.h"
#include "core/UserDataManager.h"
#include "engine/actions/BezierBy.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/core/Director.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/NodeRGBA.h"
#include "engine/nodes/Sprite.h"
#include "framework/GavoClipLayer.h"
#include "framework/GavoSoundManager.h"
#include "framework/GavoUtil.h"
#include "framework/strutil.h"

#include <new>

// Index: creation and building, stage hooks, items, touches, the end, the tutorial.

namespace {

constexpr const char* kTag = "GameFeed";
constexpr int kLogPriority = 3;

constexpr const char* kLayoutFile = "game_touch/01/01.ccbi";
constexpr const char* kWideBackground = "game_touch/01/bg_x.png";
constexpr const char* kBackgroundTag = "spBG";
constexpr const char* kBackgroundLayerTag = "layerBG";
constexpr const char* kDinoAreaTag = "spDinoArea";
constexpr const char* kDinoTag = "spDino";
constexpr const char* kArrowTag = "spArrow";
constexpr const char* kMoveTimeline = "mov";
constexpr const char* kMeat = "o";
constexpr const char* kToy = "x";

constexpr const char* kMeatPicture = "game_touch/01/meat.png";
constexpr const char* kCameraPicture = "game_touch/01/camera.png";
constexpr const char* kCrayonPicture = "game_touch/01/crayon.png";
constexpr const char* kBallPicture = "game_touch/01/ball.png";
constexpr const char* kToolPicture = "game_touch/01/tool.png";

constexpr const char* kMusic = "sound/feed/bgmfeed.mp3";
constexpr const char* kIntroVoice = "sound/dinointro/add_short_1.mp3";
constexpr const char* kShootSound = "sound/feed/shook.mp3";
constexpr const char* kTapSound = "sound/feed/pogak.mp3";
constexpr const char* kMeatSound = "sound/feed/omnomnom.mp3";
constexpr const char* kToySound = "sound/feed/mmm.mp3";
constexpr const char* kBurpSound = "sound/feed/burp.mp3";

// Screens with a larger ratio than this get the separate wide background.
constexpr float kWideScreenRatio = 1.78f;

// Meat unless the draw is at most 0.3 (once the tutorial is done); the toys share that 0.3.
constexpr float kToyChance = 0.3f;
// These are cumulative bounds within the toy share, so each of the four toys takes 0.075 of the
// draw. A draw of 0.1 is past the camera and below 0.15, so it gives the crayon.
constexpr float kCameraBelow = 0.075f;
constexpr float kCrayonBelow = 0.15f;
constexpr float kBallBelow = 0.225f;

// The three paths: start and Bézier offsets in shares of the logical size.
struct Path {
    // Used as a cumulative bound: draws up to 0.3 take the first row, up to 0.7 the second and the
    // rest the third, which is 30, 40 and 30 %. The last row must stay at 1.
    float upTo; // the path's share of the draw
    float startY;
    float control1Low;
    float control1High;
    float control2Low;
    float control2High;
};
constexpr Path kPaths[] = {
    {0.3f, 0.3f, 0.4f, 0.6f, 0.4f, 0.86f},
    {0.7f, 0.4f, 0.5f, 0.6f, 0.6f, 0.7f},
    {1.f, 0.2f, 0.4f, 0.5f, 0.5f, 0.6f},
};
// An absolute position, unlike the control and end values, which are offsets from it. The flight
// runs from -0.6 to -0.6 + 1.2 = 0.6 of the width, symmetric about the root's origin.
constexpr float kStartX = -0.6f;
constexpr float kControl1X = -0.5f;
constexpr float kEndX = 1.2f;
constexpr float kEndLow = 0.2f;
constexpr float kEndHigh = 0.4f;

constexpr float kFlightSeconds = 5.f;
constexpr float kFlightEaseRate = 5.f;
// Four turns of 1.25 seconds last exactly the 5 seconds of the flight and add up to one full
// rotation of -360 degrees. Change these together with kFlightSeconds, because the spawn lasts as
// long as its longer part.
constexpr float kTurnSeconds = 1.25f;
constexpr float kTurnAngle = -90.f;
constexpr unsigned kTurnCount = 4;

// Launch intervals by the shots so far.
constexpr int kFirstShots = 4;
constexpr int kMiddleShots = 6;
constexpr float kFirstInterval = 1.f;
constexpr float kMiddleInterval = 0.8f;
constexpr float kLastInterval = 0.5f;

constexpr float kToMouthSeconds = 0.4f;
constexpr float kFadeSeconds = 0.4f;
constexpr float kFinishExtraDelay = 0.1f;
constexpr float kCompleteDelay = 3.f;

// The tutorial.
constexpr float kCheckInterval = 0.1f;
constexpr const char* kCheckKey = "checkFoodPosition";
constexpr float kTutorialX = -200.f;
constexpr float kArrowOffsetX = 90.f;
constexpr float kWiggleDistance = 30.f;
constexpr float kWiggleSeconds = 0.3f;

// Expects the same draw that chose a toy, so a value of at most 0.3. Anything from 0.225 up gives
// the tool.
const char* toyPicture(float draw) {
    if (draw < kCameraBelow) {
        return kCameraPicture;
    }
    if (draw < kCrayonBelow) {
        return kCrayonPicture;
    }
    return draw < kBallBelow ? kBallPicture : kToolPicture;
}

} // namespace

// --- Creation and building -----------------------------------------------------------

GameFeed* GameFeed::create(int index) {
    // Until autorelease() is called the new scene belongs to this function, so a failed init can
    // delete it directly.
    auto* scene = new (std::nothrow) GameFeed();
    if (scene == nullptr) {
        return nullptr;
    }
    if (!scene->initWithIndex(index)) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

// Fails only if the base init fails. The layout is scaled so that its background fills the window
// height, and positions are afterwards expressed in m_designSize, the window measured in layout
// units.
bool GameFeed::initWithIndex(int index) {
    if (!init(kTypeTouch, index)) {
        return false;
    }
    GavoSoundManager::unloadAllEffects();
    const engine::Size window = engine::Director::getInstance().getVisibleSize();
    m_rootNode = loadCCBFile(kLayoutFile);
    m_isTutorialDone = UserDataManager::it()->getTutorialPlayed(UserDataManager::kTutorialFeedGame);
    if (m_rootNode == nullptr) {
        // The scene still comes up with its menu, with nothing to play.
        engine::log(kLogPriority, kTag, "initWithIndex(): %s could not be loaded; nothing flies",
                    kLayoutFile);
        setOnCompleteNode();
        return true;
    }
    // The root's origin sits at the middle of the bottom edge, which is why the x positions of
    // flying items run from negative to positive.
    m_rootNode->setPosition(window.width * 0.5f, 0.f);
    if (engine::Node* area = layoutChild(kDinoAreaTag); area != nullptr) {
        if (auto* coloured = dynamic_cast<engine::NodeRGBA*>(area); coloured != nullptr) {
            // The area serves as a touch target and as the point items fly to, so its picture is
            // made transparent while the node stays in place.
            coloured->setOpacity(0);
        }
        registerTouchDownEvent(area, "");
    }
    engine::Node* background = layoutChild(kBackgroundTag);
    const float backgroundHeight =
        background != nullptr ? background->getContentSize().height * background->getScaleY() : 0.f;
    // A missing or flat background would make the division invalid. The scale then keeps its
    // earlier value and the design size is derived from that.
    if (backgroundHeight > 0.f) {
        m_layoutScale = window.height / backgroundHeight;
    } else {
        engine::log(kLogPriority, kTag, "the layout has no \"%s\" with a height; it is not fitted",
                    kBackgroundTag);
    }
    m_designSize = engine::Size(window.width / m_layoutScale, window.height / m_layoutScale);
    m_rootNode->setScale(m_layoutScale);
    // The clip layer cuts off whatever is drawn outside the scene's size, such as items waiting
    // beyond the edge. If it cannot be made, the root goes straight into the scene and the game
    // still runs.
    if (GavoClipLayer* clip = GavoClipLayer::create(); clip != nullptr) {
        clip->setContentSize(getContentSize());
        addChild(clip);
        clip->addChild(m_rootNode);
    } else {
        addChild(m_rootNode);
    }
    m_shotCount = 0;
    setOnCompleteNode();
    if (m_playBgm) {
        GavoSoundManager::playBackgroundMusic(kMusic);
    }
    if (LocalUtil::getScreenScaleRatio() > kWideScreenRatio) {
        fitWideBackground();
    }
    preloadSounds();
    return true;
}

// Replaces the normal background with the wide one. The new picture and the layer are checked
// before the old background is removed, so a failure leaves the first background in place.
void GameFeed::fitWideBackground() {
    engine::Node* layer = layoutChild(kBackgroundLayerTag);
    engine::Sprite* wide = engine::Sprite::create(kWideBackground);
    if (layer == nullptr || wide == nullptr || wide->getContentSize().width <= 0.f ||
        wide->getContentSize().height <= 0.f) {
        engine::log(kLogPriority, kTag, "no \"%s\" or no %s; the first background stays", kBackgroundLayerTag,
                    kWideBackground);
        return;
    }
    if (engine::Node* first = layoutChild(kBackgroundTag); first != nullptr) {
        first->removeFromParent();
    }
    wide->setAnchorPoint(engine::Vec2(0.5f, 0.f));
    const engine::Size size = wide->getContentSize();
    // Fits the width first and switches to the height if the picture would be too short, so it
    // always covers the design area. For a 1200 x 640 area and a 1000 x 500 picture, 1.2 gives
    // only 600 in height, so 1.28 is used and the width becomes 1280.
    wide->setScale(m_designSize.width / size.width);
    if (m_designSize.height > size.height * wide->getScaleY()) {
        wide->setScale(m_designSize.height / size.height);
    }
    layer->addChild(wide);
    // The replacement takes over the tag, so later lookups of the background find it.
    wide->addTagStr(kBackgroundTag);
}

void GameFeed::preloadSounds() {
    for (const char* path : {kIntroVoice, kShootSound, kTapSound, kMeatSound, kToySound, kBurpSound}) {
        GavoSoundManager::preloadEffect(path);
    }
}

// --- Stage hooks -----------------------------------------------------------------------

void GameFeed::onEnter() {
    GameBaseScene::onEnter();
    setOnCompleteSoundEffects();
}

// Launching waits until the scene transition is over, so no item flies while the scene is still
// coming in. An index without album data gets the dinosaur's animation but no items.
void GameFeed::onEnterTransitionDidFinish() {
    GameBaseScene::onEnterTransitionDidFinish();
    if (m_rootNode == nullptr) {
        return;
    }
    GavoUtil::runAnimationForSequenceName(layoutChild(kDinoTag), kMoveTimeline, false);
    if (DataManager::shareInstance()->getAlbumDataFromZeroIdx(m_gameIndex) == nullptr) {
        engine::log(kLogPriority, kTag, "album %d is not in the catalogue; nothing flies", m_gameIndex + 1);
        return;
    }
    shootFood();
    playW5Intro();
}

void GameFeed::onExit() {
    GameBaseScene::onExit();
    // The base removed every child: the items are gone.
    m_rootNode = nullptr;
}

void GameFeed::playW5Intro() {
    m_introEffectId = GavoSoundManager::playEffect(kIntroVoice);
}

// --- Items -------------------------------------------------------------------------------

void GameFeed::shootFood() {
    if (m_rootNode == nullptr) {
        return;
    }
    const float kind = GavoUtil::random(1.f);
    // One draw decides both the kind and the toy: 0.5 is meat, 0.2 is the ball. Before the
    // tutorial is done the result is always meat, so the first lesson shows something to eat.
    const bool isMeat = kind > kToyChance || !m_isTutorialDone;
    engine::Sprite* item = engine::Sprite::create(isMeat ? kMeatPicture : toyPicture(kind));
    if (item == nullptr) {
        engine::log(kLogPriority, kTag, "shootFood(): the item's picture is missing");
        return;
    }
    item->setUserObject(kFoodKey, engine::String::create(isMeat ? kMeat : kToy));
    // The tag marks an item as still catchable. It is removed on a tap or when the item leaves,
    // and the tutorial uses it to find its meat.
    item->addTagStr(kFoodTag);
    registerTouchDownEvent(item, "");
    launch(item);
    GavoSoundManager::playEffect(kShootSound);
}

void GameFeed::launch(engine::Node* item) {
    const float w = m_designSize.width;
    const float h = m_designSize.height;
    const float pathDraw = GavoUtil::random(1.f);
    const Path* path = &kPaths[0];
    // Stops at the first row whose bound covers the draw, so the rows must stay in rising order. A
    // draw of 0.5 fails at 0.3 and stops at 0.7.
    for (const Path& candidate : kPaths) {
        path = &candidate;
        if (pathDraw <= candidate.upTo) {
            break;
        }
    }
    item->setPosition(kStartX * w, path->startY * h);
    engine::BezierConfig curve;
    // The curve is relative to the start position. On a height of 640, a draw of 0.5 puts the
    // first control point 320 above the start.
    curve.controlPoint1 =
        engine::Vec2(kControl1X * w, h * GavoUtil::random(path->control1Low, path->control1High));
    curve.controlPoint2 = engine::Vec2(0.f, h * GavoUtil::random(path->control2Low, path->control2High));
    curve.endPosition = engine::Vec2(kEndX * w, h * GavoUtil::random(kEndLow, kEndHigh));
    engine::FiniteTimeAction* flight = engine::Spawn::create(
        {engine::EaseOut::create(engine::BezierBy::create(kFlightSeconds, curve), kFlightEaseRate),
         engine::Repeat::create(engine::RotateBy::create(kTurnSeconds, kTurnAngle), kTurnCount)});
    m_rootNode->addChild(item);
    ++m_shotCount;
    // During the tutorial no removal and no next launch are attached. The item is going to be held
    // in place, and hideTutorial() starts the series after the tap. This item still counts as the
    // first shot.
    if (!m_isTutorialDone) {
        item->runAction(flight);
        schedule(
            kCheckKey, [this](float dt) { checkFoodPosition(dt); }, kCheckInterval);
        return;
    }
    item->runAction(
        engine::Sequence::create({flight, engine::CallFuncN::create(this, &GameFeed::removeFood)}));
    // The counter already includes this item, so the last launch is the one that brings it to
    // kItemCount. Shots 1 to 3 are followed by a 1 second wait, shots 4 and 5 by 0.8, and later
    // ones by 0.5.
    if (m_shotCount <= kItemCount - 1) {
        const float interval = m_shotCount < kFirstShots    ? kFirstInterval
                               : m_shotCount < kMiddleShots ? kMiddleInterval
                                                            : kLastInterval;
        // The timer runs on the root, not on the item, because a tap stops all of the item's
        // actions and would otherwise break the chain of launches.
        m_rootNode->runAction(engine::Sequence::create(
            {engine::DelayTime::create(interval), engine::CallFunc::create(this, &GameFeed::shootFood)}));
    }
}

// Reached only by items that were not tapped, since a tap cancels the sequence that ends in this
// call. It counts the item as ended but not eaten.
void GameFeed::removeFood(engine::Node* item) {
    // An item that flew off is gone for good.
    if (item != nullptr) {
        item->removeTagStr(kFoodTag);
        item->removeFromParent();
    }
    countEnding(0);
}

// Called when a tapped item arrives at the mouth. The text stored at launch selects the dinosaur's
// reaction and sound; an item whose text is missing is treated as a toy.
void GameFeed::foodComplete(engine::Node* item) {
    if (item == nullptr) {
        return;
    }
    const auto* food = dynamic_cast<const engine::String*>(item->getUserObject(kFoodKey));
    const bool isMeat = food != nullptr && strutil::equalsIgnoreCase(food->getText(), kMeat);
    GavoUtil::runAnimationForSequenceName(layoutChild(kDinoTag), isMeat ? kMeat : kToy, false);
    GavoSoundManager::playEffect(isMeat ? kMeatSound : kToySound);
    item->stopAllActions();
    // The item fades before it removes itself, but it is counted straight away, so the end of the
    // game does not depend on the fade.
    item->runAction(
        engine::Sequence::create({engine::FadeTo::create(kFadeSeconds, 0), engine::RemoveSelf::create()}));
    countEnding(1);
}

// The argument has two uses: 1 marks the item as eaten and also becomes the extra wait before the
// finish, while 0 means it flew off.
void GameFeed::countEnding(int finishDelay) {
    ++m_endedCount;
    if (finishDelay == 1) {
        ++m_eatenCount;
    }
    // Tests for equality, so the finish is scheduled once, by whichever item ends last. This
    // depends on each item being counted exactly once.
    if (m_endedCount == kItemCount) {
        engine::log(engine::LogPriority::Debug, kTag, "all %d items have ended, %d of them eaten", kItemCount,
                    m_eatenCount);
        showFinishDelay(finishDelay);
    }
}

// --- Touches -------------------------------------------------------------------------------

void GameFeed::onTouchEvent(engine::Node* node, engine::Touch*, int type) {
    if (type != kTouchBegan || node == nullptr || m_rootNode == nullptr) {
        return;
    }
    if (node->hasTagStr(kFoodTag)) {
        // Dropping the tag makes a second tap on the same item do nothing. Stopping its actions
        // also cancels the pending removeFood(), so the item cannot be counted both as eaten and
        // as flown off.
        node->removeTagStr(kFoodTag);
        node->stopAllActions();
        engine::Node* area = layoutChild(kDinoAreaTag);
        // Without the mouth area the item moves to where it already is, so foodComplete() still
        // runs and the count stays right.
        const engine::Vec2 mouth = area != nullptr ? area->getPosition() : node->getPosition();
        node->runAction(engine::Sequence::create({engine::MoveTo::create(kToMouthSeconds, mouth),
                                                  engine::CallFuncN::create(this, &GameFeed::foodComplete)}));
        if (!m_isTutorialDone) {
            hideTutorial();
        }
        GavoSoundManager::playEffect(kTapSound);
        return;
    }
    if (node == layoutChild(kDinoAreaTag)) {
        GavoUtil::runAnimationForSequenceName(layoutChild(kDinoTag), kMoveTimeline, false);
    }
}

// --- The end ---------------------------------------------------------------------------------

void GameFeed::showFinishDelay(int delay) {
    if (m_rootNode == nullptr) {
        return;
    }
    m_rootNode->runAction(
        engine::Sequence::create({engine::DelayTime::create(static_cast<float>(delay) + kFinishExtraDelay),
                                  engine::CallFunc::create(this, &GameFeed::showFinish)}));
}

// Plays the eating animation once more with a burp, whatever the last item was, then asks the base
// scene to complete after three seconds.
void GameFeed::showFinish() {
    GavoUtil::runAnimationForSequenceName(layoutChild(kDinoTag), kMeat, false);
    GavoSoundManager::playEffect(kBurpSound);
    engine::log(engine::LogPriority::Debug, kTag, "burp");
    onComplete(kCompleteDelay);
}

// --- The tutorial ------------------------------------------------------------------------------

void GameFeed::checkFoodPosition(float) {
    // If the meat is tapped before it reaches the holding point, the tutorial is already over and
    // the polling only has to stop itself, without showing the arrow.
    if (m_isTutorialDone) {
        unschedule(kCheckKey);
        return;
    }
    engine::Node* item = layoutChild(kFoodTag);
    // The meat enters from the left, so its x rises. With a design width of 1000 it starts at -600
    // and is held at the first check past -200. The check is removed before the tutorial shows, so
    // it happens once.
    if (item != nullptr && item->getPosition().x > kTutorialX) {
        unschedule(kCheckKey);
        showTutorial();
    }
}

void GameFeed::showTutorial() {
    engine::Node* item = layoutChild(kFoodTag);
    engine::Node* arrow = layoutChild(kArrowTag);
    if (item == nullptr) {
        return;
    }
    // The meat is held even if the layout has no arrow. It stays tappable, and the tap is what
    // lets the game go on.
    item->pauseSchedulerAndActions();
    if (arrow == nullptr) {
        engine::log(kLogPriority, kTag, "showTutorial(): the layout has no \"%s\"", kArrowTag);
        return;
    }
    engine::log(engine::LogPriority::Debug, kTag, "the tutorial holds the meat at (%.0f, %.0f)",
                static_cast<double>(item->getPosition().x), static_cast<double>(item->getPosition().y));
    arrow->setPosition(item->getPosition().x + kArrowOffsetX, item->getPosition().y);
    arrow->setVisible(true);
    // The two moves cancel out, so the arrow swings 30 units to the left and back every 0.6
    // seconds without drifting.
    arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(kWiggleSeconds, engine::Vec2(-kWiggleDistance, 0.f)),
         engine::MoveBy::create(kWiggleSeconds, engine::Vec2(kWiggleDistance, 0.f))})));
}

void GameFeed::hideTutorial() {
    if (engine::Node* arrow = layoutChild(kArrowTag); arrow != nullptr) {
        arrow->stopAllActions();
        arrow->removeFromParent();
    }
    // The flag must be set before shootFood() below. Otherwise the next item would again be forced
    // to meat, and launch() would treat it as a tutorial item and not continue the series.
    m_isTutorialDone = true;
    UserDataManager::it()->setTutorialPlayed(UserDataManager::kTutorialFeedGame);
    engine::log(engine::LogPriority::Debug, kTag, "the tutorial is over");
    shootFood();
}

// --- Helpers -----------------------------------------------------------------------------------

engine::Node* GameFeed::layoutChild(const std::string& tag) const {
    // Returns null both for a missing tag and after onExit() has cleared the root, so callers have
    // one case to check.
    return m_rootNode != nullptr ? GavoUtil::findFirstChildByTag(m_rootNode, tag, false) : nullptr;
}
