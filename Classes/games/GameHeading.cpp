/*
 * Runs a head-butting game: creatures walk in from either side, a tap on the background makes the
 * dinosaur butt towards that side, and a creature that gets through bumps it. Each creature
 * carries its walk as an action chain ending in the bump, so a hit has to stop that chain first. A
 * tag marks the creatures that can still be hit. Enough hits or bumps set the game-over flag,
 * which must happen before the creature is sent off, since that step starts the finish. A first
 * play holds one creature still until the child taps.
 */
#include "games/GameHeading.h"

#include "core/DataManager.h"
#include "core/LocalUtil.h"
#include "core/UserDataManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"
#include "framework/GavoClipLayer.h"
#include "framework/GavoSoundManager.h"
#include "framework/GavoUtil.h"

#include <new>

// Index: creation and building, stage hooks, creatures, head-butts, bumps, the
// end, the tutorial, helpers.

namespace {

constexpr const char* kTag = "GameHeading";
constexpr int kLogPriority = 3;

constexpr const char* kLayoutFile = "game_touch/07/07.ccbi";
constexpr const char* kGreenCreature = "game_touch/07/07_green_pac_body_mov.ccbi";
constexpr const char* kRedCreature = "game_touch/07/07_red_pac_body_mov.ccbi";
constexpr const char* kWideBackground = "game_touch/07/bg_x.png";
constexpr const char* kWideFront = "game_touch/07/bg_front_x.png";

constexpr const char* kBackgroundTag = "spBG";
constexpr const char* kBackgroundLayerTag = "layerBG";
constexpr const char* kFrontTag = "bgFront";
constexpr const char* kFrontLayerTag = "layerBGFront";
constexpr const char* kDinoTag = "dinoMe";
constexpr const char* kStopTag = "ccbMeStop";
constexpr const char* kMotionTag = "ccbMeMotion";
constexpr const char* kHitTag = "ccbMeHit";
constexpr const char* kEnemyLayerTag = "layerEnemy";
constexpr const char* kHitEffectTag = "ccbEffect1";
constexpr const char* kBumpEffectTag = "ccbEffect2";
constexpr const char* kArrowTag = "spArrow";
constexpr const char* kShadowTag = "spShadow";
constexpr const char* kHeadingAction = "heading";
constexpr const char* kLeft = "left";
constexpr const char* kRight = "right";

constexpr const char* kMotionTimeline = "o";
constexpr const char* kHitTimeline = "x";
constexpr const char* kEffectTimeline = "effect";
constexpr const char* kPauseTimeline = "pause";

constexpr const char* kMusic = "sound/heading/bgmhit.mp3";
constexpr const char* kIntroVoice = "sound/dinointro/add_short_5.mp3";
constexpr const char* kBaamSound = "sound/heading/baam.mp3";
constexpr const char* kHitSound = "sound/heading/hit.mp3";
constexpr const char* kOuchSound = "sound/heading/ouch2.mp3";

constexpr float kWideScreenRatio = 1.78f;

// Creatures walk in on this line and stop 60 points from the middle.
constexpr float kWalkY = -145.f;
constexpr float kStopX = 60.f;
constexpr float kWalkSeconds = 4.f;
constexpr float kEnemyInterval = 2.f;
constexpr const char* kMakeKey = "makeEnemy";

// A blow-away: up and out, six turns of 60 degrees.
constexpr float kBlowSeconds = 0.8f;
constexpr float kBlowHeight = 0.7f;
// Six turns of 0.2 seconds make one full circle in 1.2, longer than the 0.8 of the flight, so the
// creature is removed after 1.2 seconds. That is still inside the 1.5 of kFinishDelay.
constexpr float kBlowTurnSeconds = 0.2f;
constexpr float kBlowTurnAngle = 60.f;
constexpr unsigned kBlowTurns = 6;
constexpr float kEffectFadeSeconds = 0.1f;
constexpr float kEffectHoldSeconds = 0.3f;

// A bump: the shake, the recovery and the walk away.
constexpr float kShakeStep = 10.f;
constexpr float kShakeHalfSeconds = 0.035f;
constexpr unsigned kShakeCount = 3;
constexpr float kRecoverSeconds = 1.f;
constexpr float kBounceX = 300.f;

constexpr float kFinishDelay = 1.5f;

// The tutorial.
constexpr float kCheckInterval = 0.3f;
constexpr const char* kCheckKey = "checkEnemyPosition";
constexpr float kArrowOffsetX = 50.f;
constexpr float kArrowOffsetY = 160.f;
constexpr float kBobDistance = 30.f;
constexpr float kBobSeconds = 0.3f;

} // namespace

// --- Creation and building -----------------------------------------------------------

GameHeading* GameHeading::create(int index) {
    auto* scene = new (std::nothrow) GameHeading();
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

bool GameHeading::initWithIndex(int index) {
    if (!init(kTypeTouch, index)) {
        return false;
    }
    // Has to come before preloadSounds, or the effects just loaded would be thrown out again.
    GavoSoundManager::unloadAllEffects();
    const engine::Size window = engine::Director::getInstance().getVisibleSize();
    m_isTutorialDone = UserDataManager::it()->getTutorialPlayed(UserDataManager::kTutorialHeadingGame);
    m_rootNode = loadCCBFile(kLayoutFile);
    if (m_rootNode == nullptr) {
        // The scene still comes up with its menu, with nothing to play.
        engine::log(kLogPriority, kTag, "initWithIndex(): %s could not be loaded; no creatures", kLayoutFile);
        setOnCompleteNode();
        return true;
    }
    m_rootNode->setPosition(window.width * 0.5f, window.height * 0.5f);
    engine::Node* background = layoutChild(kBackgroundTag);
    const float backgroundHeight =
        background != nullptr ? background->getContentSize().height * background->getScaleY() : 0.f;
    if (backgroundHeight > 0.f) {
        m_layoutScale = window.height / backgroundHeight;
    } else {
        engine::log(kLogPriority, kTag, "the layout has no \"%s\" with a height; it is not fitted",
                    kBackgroundTag);
    }
    m_designSize = engine::Size(window.width / m_layoutScale, window.height / m_layoutScale);
    m_rootNode->setScale(m_layoutScale);
    if (GavoClipLayer* clip = GavoClipLayer::create(); clip != nullptr) {
        clip->setContentSize(getContentSize());
        addChild(clip);
        clip->addChild(m_rootNode);
    } else {
        addChild(m_rootNode);
    }
    if (engine::Node* dino = layoutChild(kDinoTag); dino != nullptr) {
        // An x scale of -1 makes the dinosaur face right, the side the tutorial's creature comes
        // from; setDinoMe uses +1 for left.
        dino->setScaleX(-1.f);
    }
    if (LocalUtil::getScreenScaleRatio() > kWideScreenRatio) {
        fitWideScreen();
    }
    setOnCompleteNode();
    if (m_playBgm) {
        GavoSoundManager::playBackgroundMusic(kMusic);
    }
    preloadSounds();
    return true;
}

// Swaps the background and the front independently: a missing piece leaves the old one of its kind
// in place and does not hold up the other. Needs the design size, and has to run before the
// background is registered for touches, as it replaces that node.
void GameHeading::fitWideScreen() {
    engine::Node* layer = layoutChild(kBackgroundLayerTag);
    engine::Sprite* wide = engine::Sprite::create(kWideBackground);
    if (layer != nullptr && wide != nullptr && wide->getContentSize().width > 0.f &&
        wide->getContentSize().height > 0.f) {
        if (engine::Node* first = layoutChild(kBackgroundTag); first != nullptr) {
            first->removeFromParent();
        }
        const engine::Size size = wide->getContentSize();
        wide->setScale(m_designSize.width / size.width);
        if (m_designSize.height > size.height * wide->getScaleY()) {
            wide->setScale(m_designSize.height / size.height);
        }
        layer->addChild(wide);
        // The new picture takes over the tag because the tap target is looked up by it; without
        // the tag onTouchEvent would recognise no tap on the background.
        wide->addTagStr(kBackgroundTag);
    } else {
        engine::log(kLogPriority, kTag, "no \"%s\" or no %s; the first background stays", kBackgroundLayerTag,
                    kWideBackground);
    }
    engine::Node* frontLayer = layoutChild(kFrontLayerTag);
    engine::Sprite* front = engine::Sprite::create(kWideFront);
    if (frontLayer == nullptr || front == nullptr) {
        engine::log(kLogPriority, kTag, "no \"%s\" or no %s; the first front stays", kFrontLayerTag,
                    kWideFront);
        return;
    }
    if (engine::Node* first = layoutChild(kFrontTag); first != nullptr) {
        first->removeFromParent();
    }
    // Anchored at its lower left corner and set half the design size left of and below the layer's
    // origin. With the layer at the layout's middle, that is the lower left corner of the screen.
    front->setAnchorPoint(engine::Vec2(0.f, 0.f));
    front->setPosition(-0.5f * m_designSize.width, -0.5f * m_designSize.height);
    frontLayer->addChild(front);
}

void GameHeading::preloadSounds() {
    for (const char* path : {kIntroVoice, kBaamSound, kHitSound, kOuchSound}) {
        GavoSoundManager::preloadEffect(path);
    }
}

// --- Stage hooks -----------------------------------------------------------------------

void GameHeading::onEnter() {
    GameBaseScene::onEnter();
    setOnCompleteSoundEffects();
}

void GameHeading::onEnterTransitionDidFinish() {
    GameBaseScene::onEnterTransitionDidFinish();
    if (m_rootNode == nullptr) {
        return;
    }
    if (DataManager::shareInstance()->getAlbumDataFromZeroIdx(m_gameIndex) == nullptr) {
        engine::log(kLogPriority, kTag, "album %d is not in the catalogue; no creatures", m_gameIndex + 1);
        return;
    }
    makeEnemy();
    playW5Intro();
    // With the tutorial already seen, touches and the stream of creatures start at once. On a
    // first play there is one creature and no touch target yet: checkEnemyPosition waits until it
    // is within reach, showTutorial then registers the background, and hideTutorial starts the
    // stream.
    if (m_isTutorialDone) {
        registerTouchDownEvent(layoutChild(kBackgroundTag), "");
        scheduleEnemies();
    } else {
        schedule(
            kCheckKey, [this](float dt) { checkEnemyPosition(dt); }, kCheckInterval);
    }
}

void GameHeading::onExit() {
    GameBaseScene::onExit();
    // The base removed every child: the creatures are gone.
    m_rootNode = nullptr;
    m_tutorialEnemy = nullptr;
}

void GameHeading::playW5Intro() {
    GavoSoundManager::playEffect(kIntroVoice);
}

// --- Creatures -----------------------------------------------------------------------------

void GameHeading::scheduleEnemies() {
    // A walk takes 4 seconds and new creatures come every 2, so walks overlap and oldestEnemy has
    // to pick one.
    schedule(
        kMakeKey, [this](float) { makeEnemy(); }, kEnemyInterval);
}

void GameHeading::stopMakingEnemies() {
    if (isScheduled(kMakeKey)) {
        unschedule(kMakeKey);
    }
}

void GameHeading::makeEnemy() {
    engine::Node* layer = getEnemyLayer();
    if (layer == nullptr) {
        return;
    }
    engine::Node* creature =
        GavoUtil::loadCCB(GavoUtil::random(1.f) > 0.5f ? kGreenCreature : kRedCreature, this);
    if (creature == nullptr) {
        engine::log(kLogPriority, kTag, "makeEnemy(): the creature could not be loaded");
        return;
    }
    // The anchor is also the point the creature is mirrored about, so from either side its
    // position marks the end nearer the dinosaur, and x can be compared with kReach directly.
    creature->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    creature->addTagStr(kEnemyTag);
    const float halfWidth = 0.5f * m_designSize.width;
    // A creature made before the tutorial is done always comes from the right, because
    // checkEnemyPosition waits for an x above 0.
    const bool fromRight = GavoUtil::random(1.f) > 0.5f || !m_isTutorialDone;
    creature->setPosition(fromRight ? halfWidth : -halfWidth, kWalkY);
    if (!fromRight) {
        creature->setScaleX(-1.f);
    }
    // Both walks end 60 points short of the middle. With a design width of 1500 the right one
    // covers 60 - 750 = -690, from x 750 to 60, and the left one +690, from -750 to -60.
    const float walk = fromRight ? kStopX - halfWidth : halfWidth - kStopX;
    // The order counts: damageEffect reads where the creature stands and may set the game-over
    // flag, then removeEnemy moves the creature and acts on that flag. Both belong to the walk's
    // chain, so stopping the creature's actions cancels the bump as well.
    creature->runAction(
        engine::Sequence::create({engine::MoveBy::create(kWalkSeconds, engine::Vec2(walk, 0.f)),
                                  engine::CallFuncN::create(this, &GameHeading::damageEffect),
                                  engine::CallFuncN::create(this, &GameHeading::removeEnemy)}));
    layer->addChild(creature);
    ++m_madeCount;
}

// --- Head-butts ----------------------------------------------------------------------------

void GameHeading::onTouchEvent(engine::Node* node, engine::Touch* touch, int type) {
    if (m_rootNode != nullptr && node != nullptr && node == layoutChild(kBackgroundTag)) {
        if (!m_isTutorialDone) {
            // Must come before setDinoMe: it releases the held creature, so the same tap can hit
            // it and its flight is not left paused. It also sets the tutorial flag, so later
            // touches skip this.
            hideTutorial();
        }
        if (type == kTouchBegan && touch != nullptr) {
            const engine::Vec2 at = m_rootNode->convertToNodeSpace(touch->getLocation());
            // The root sits in the middle of the window, so an x below 0 is the left half; a tap
            // exactly on the middle counts as right.
            setDinoMe(kHeadingAction, at.x < 0.f ? kLeft : kRight);
        }
    }
    GameBaseScene::onTouchEvent(node, touch, type);
}

// Turns the dinosaur and, for "heading", plays the butt and tests one creature; another action
// name just turns it and shows the motion part. Once the game is over the call does nothing, so
// the hit count cannot pass the winning number.
void GameHeading::setDinoMe(const std::string& action, const std::string& side) {
    if (m_isGameOver || m_rootNode == nullptr) {
        return;
    }
    show(kStopTag, false);
    show(kHitTag, false);
    show(kMotionTag, true);
    const bool isLeft = side == kLeft;
    if (engine::Node* dino = layoutChild(kDinoTag); dino != nullptr) {
        dino->setScaleX(isLeft ? 1.f : -1.f);
    }
    if (action != kHeadingAction) {
        return;
    }
    GavoUtil::runAnimationForSequenceName(dinoPart(kMotionTag), kMotionTimeline, false);
    // One creature is tested per butt, the first that still has the tag. If it is on the other
    // side or out of reach the butt misses, wherever the others are.
    engine::Node* creature = oldestEnemy();
    if (creature == nullptr) {
        return;
    }
    const float x = creature->getPosition().x;
    const bool isHit = isLeft ? (x > -kReach && x < 0.f) : (x > 0.f && x < kReach);
    if (!isHit) {
        return;
    }
    ++m_hitCount;
    engine::log(engine::LogPriority::Debug, kTag, "hit %d", m_hitCount);
    // True once the count reaches kHitsToWin. The flag has to be set before blowEnemy, which
    // starts the finish when it finds it set.
    if (m_hitCount > kHitsToWin - 1) {
        stopMakingEnemies();
        m_isGameOver = true;
    }
    if (engine::Node* effect = layoutChild(kHitEffectTag); effect != nullptr) {
        effect->setPosition(creature->getPosition());
        effect->setVisible(true);
        GavoUtil::runAnimationForSequenceName(effect, kEffectTimeline, false);
        effect->runAction(engine::Sequence::create({engine::FadeIn::create(kEffectFadeSeconds),
                                                    engine::DelayTime::create(kEffectHoldSeconds),
                                                    engine::FadeOut::create(kEffectFadeSeconds)}));
    }
    // Ends the walk together with the bump and the removal waiting behind it. After blowEnemy it
    // would stop the flight instead.
    creature->stopAllActions();
    blowEnemy(creature);
    GavoSoundManager::playEffect(kBaamSound);
}

void GameHeading::blowEnemy(engine::Node* creature) {
    if (creature == nullptr) {
        return;
    }
    // From now on oldestEnemy passes over this creature, so it cannot be hit twice while it flies.
    creature->removeTagStr(kEnemyTag);
    GavoUtil::runAnimationForSequenceName(creature, kPauseTimeline, false);
    if (engine::Node* shadow = GavoUtil::findFirstChildByTag(creature, kShadowTag, false);
        shadow != nullptr) {
        shadow->setVisible(false);
    }
    // Blown outwards, away from the middle: from x 100 with a design size of 1500 x 750 it flies
    // 750 to the right and 0.7 * 750 = 525 up, ending at x 850, beyond the edge at 750.
    const float side = creature->getPosition().x < 0.f ? -1.f : 1.f;
    creature->runAction(engine::Sequence::create(
        {engine::Spawn::create(
             {engine::MoveBy::create(kBlowSeconds, engine::Vec2(side * 0.5f * m_designSize.width,
                                                                kBlowHeight * m_designSize.height)),
              engine::Repeat::create(engine::RotateBy::create(kBlowTurnSeconds, side * kBlowTurnAngle),
                                     kBlowTurns)}),
         engine::RemoveSelf::create()}));
    if (m_isGameOver) {
        gameFinish(kFinishDelay);
    }
}

// --- Bumps -----------------------------------------------------------------------------------

void GameHeading::damageEffect(engine::Node* creature) {
    // A creature already walking when the game ended still arrives here; it must not count or
    // shake the dinosaur.
    if (m_isGameOver || creature == nullptr) {
        return;
    }
    ++m_bumpCount;
    engine::log(engine::LogPriority::Debug, kTag, "bump %d", m_bumpCount);
    show(kMotionTag, false);
    show(kStopTag, false);
    show(kHitTag, true);
    if (engine::Node* hit = dinoPart(kHitTag); hit != nullptr) {
        GavoUtil::runAnimationForSequenceName(hit, kHitTimeline, false);
        std::vector<engine::FiniteTimeAction*> shake = {
            engine::MoveBy::create(kShakeHalfSeconds, engine::Vec2(-kShakeStep, 0.f))};
        // The swings add up to zero: -10, three times +20 and -20, then +10. They take 0.49
        // seconds, inside the recovery time of 1 second after which reverseDamageEffect stops this
        // part's actions; a swing cut short would leave it shifted.
        for (unsigned i = 0; i < kShakeCount; ++i) {
            shake.push_back(
                engine::MoveBy::create(2.f * kShakeHalfSeconds, engine::Vec2(2.f * kShakeStep, 0.f)));
            shake.push_back(
                engine::MoveBy::create(2.f * kShakeHalfSeconds, engine::Vec2(-2.f * kShakeStep, 0.f)));
        }
        shake.push_back(engine::MoveBy::create(kShakeHalfSeconds, engine::Vec2(kShakeStep, 0.f)));
        hit->runAction(engine::Sequence::create(shake));
    }
    if (engine::Node* motion = dinoPart(kMotionTag); motion != nullptr) {
        motion->runAction(
            engine::Sequence::create({engine::DelayTime::create(kRecoverSeconds),
                                      engine::CallFunc::create(this, &GameHeading::reverseDamageEffect)}));
    }
    GavoSoundManager::playEffect(kHitSound);
    GavoSoundManager::playEffect(kOuchSound);
    if (engine::Node* effect = layoutChild(kBumpEffectTag); effect != nullptr) {
        effect->setPosition(creature->getPosition());
        effect->setVisible(true);
        GavoUtil::runAnimationForSequenceName(effect, kEffectTimeline, false);
    }
    // Set before removeEnemy, the next step of the creature's chain, which then calls gameFinish.
    if (m_bumpCount >= kBumpsToEnd) {
        stopMakingEnemies();
        m_isGameOver = true;
    }
}

void GameHeading::reverseDamageEffect() {
    show(kMotionTag, false);
    show(kHitTag, false);
    if (engine::Node* hit = dinoPart(kHitTag); hit != nullptr) {
        hit->stopAllActions();
    }
    show(kStopTag, true);
}

void GameHeading::removeEnemy(engine::Node* creature) {
    if (creature == nullptr) {
        return;
    }
    // Takes the creature out of reach of later butts while it walks away.
    creature->removeTagStr(kEnemyTag);
    if (m_isGameOver) {
        gameFinish(kFinishDelay);
    }
    // The side is read from where the creature stopped. It is then set to 300 on that side,
    // mirrored, and walks on by half the design width: with a width of 1500 from 300 to 1050, past
    // the edge at 750, where it is removed.
    const bool wasLeft = creature->getPosition().x < 0.f;
    creature->setPositionX(wasLeft ? -kBounceX : kBounceX);
    creature->setScaleX(-creature->getScaleX());
    const float away = (wasLeft ? -0.5f : 0.5f) * m_designSize.width;
    creature->runAction(engine::Sequence::create(
        {engine::MoveBy::create(kWalkSeconds, engine::Vec2(away, 0.f)), engine::RemoveSelf::create()}));
}

void GameHeading::gameFinish(float delay) {
    // Creatures still on their way when the game ends call this again as they arrive; the flag
    // lets onComplete run once.
    if (m_isFinished || !m_isGameOver) {
        return;
    }
    m_isFinished = true;
    engine::log(engine::LogPriority::Debug, kTag, "the game is over after %d hits and %d bumps", m_hitCount,
                m_bumpCount);
    onComplete(delay);
}

// --- The tutorial ------------------------------------------------------------------------------

void GameHeading::checkEnemyPosition(float) {
    engine::Node* creature = oldestEnemy();
    if (creature == nullptr) {
        return;
    }
    const float x = creature->getPosition().x;
    if (x > 0.f && x < kReach) {
        // The watch has done its work; left running, it would call showTutorial again at the next
        // check and add a second bob to the arrow.
        unschedule(kCheckKey);
        m_tutorialEnemy = creature;
        showTutorial();
    }
}

void GameHeading::showTutorial() {
    if (m_tutorialEnemy == nullptr) {
        return;
    }
    if (engine::Node* arrow = layoutChild(kArrowTag); arrow != nullptr) {
        arrow->setPosition(m_tutorialEnemy->getPosition().x + kArrowOffsetX,
                           m_tutorialEnemy->getPosition().y + kArrowOffsetY);
        arrow->setVisible(true);
        // The bob goes 30 down and 30 up, so the arrow does not drift however long it repeats.
        arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::MoveBy::create(kBobSeconds, engine::Vec2(0.f, -kBobDistance)),
             engine::MoveBy::create(kBobSeconds, engine::Vec2(0.f, kBobDistance))})));
    }
    registerTouchDownEvent(layoutChild(kBackgroundTag), "");
    m_tutorialEnemy->pauseSchedulerAndActions();
    engine::log(engine::LogPriority::Debug, kTag, "the tutorial holds a creature at x %.0f",
                static_cast<double>(m_tutorialEnemy->getPosition().x));
}

void GameHeading::hideTutorial() {
    if (m_tutorialEnemy != nullptr) {
        // The walk goes on from where it was held, so after a tap on the left half, which misses,
        // the creature keeps coming.
        m_tutorialEnemy->resumeSchedulerAndActions();
        m_tutorialEnemy = nullptr;
    }
    scheduleEnemies();
    if (engine::Node* arrow = layoutChild(kArrowTag); arrow != nullptr) {
        arrow->stopAllActions();
        arrow->removeFromParent();
    }
    m_isTutorialDone = true;
    UserDataManager::it()->setTutorialPlayed(UserDataManager::kTutorialHeadingGame);
    engine::log(engine::LogPriority::Debug, kTag, "the tutorial is over");
}

// --- Helpers -----------------------------------------------------------------------------------

void GameHeading::show(const char* tag, bool isVisible) {
    if (engine::Node* part = dinoPart(tag); part != nullptr) {
        part->setVisible(isVisible);
    }
}

engine::Node* GameHeading::layoutChild(const std::string& tag) const {
    // Searches the layout anew at each call, so a node that was replaced or removed, such as the
    // old background or the arrow, is not held on to. The result is null after onExit or when the
    // tag is missing.
    return m_rootNode != nullptr ? GavoUtil::findFirstChildByTag(m_rootNode, tag, false) : nullptr;
}

engine::Node* GameHeading::dinoPart(const std::string& tag) const {
    engine::Node* dino = layoutChild(kDinoTag);
    return dino != nullptr ? GavoUtil::findFirstChildByTag(dino, tag, false) : nullptr;
}

engine::Node* GameHeading::getEnemyLayer() const {
    return layoutChild(kEnemyLayerTag);
}

engine::Node* GameHeading::oldestEnemy() const {
    engine::Node* layer = getEnemyLayer();
    // Creatures join the layer in the order they are made and lose the tag when hit or after a
    // bump, so the first tagged child is the one that has been walking longest.
    return layer != nullptr ? GavoUtil::findFirstChildByTag(layer, kEnemyTag, false) : nullptr;
}
