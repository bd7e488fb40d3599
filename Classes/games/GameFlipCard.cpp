/*
 * Deals eight cards holding four pairs, shows them briefly, then runs tries of two until the pairs
 * are found. A turn is a chain of actions on the card: narrow, swap the picture, widen, then
 * finishFlip, which collects open cards and passes two on to be checked. The sign of a card's x
 * scale tells which side it shows, and string tags tell whether it may be tapped. A try counter
 * and a freeze flag block taps until a try is settled; both outcomes must reset the counter. The
 * opening show turns cards the same way, before the started flag is set.
 */
#include "games/GameFlipCard.h"

#include "core/LocalUtil.h"
#include "core/UserDataManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/core/Director.h"
#include "engine/layout/AnimationManager.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "framework/GavoClipLayer.h"
#include "framework/GavoRandom.h"
#include "framework/GavoSoundManager.h"
#include "framework/GavoUtil.h"
#include "framework/strutil.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <numeric>
#include <utility>

// Index: creation and building, stage hooks and the opening show, touch,
// turning a card, checking a try, helpers.

namespace {

constexpr const char* kTag = "GameFlipCard";
constexpr int kLogPriority = 3;

constexpr const char* kLayoutPattern = "game_touch/12/%02d.ccbi";
constexpr const char* kWideBackground = "game_touch/12/bg_x.png";
constexpr const char* kCardBack = "flashcard/card_game_b.png";
constexpr const char* kCardFacePattern = "flashcard/%s_card_%02d_f.png";
constexpr const char* kEffectLayout = "game_effect/effect.ccbi";
constexpr const char* kBackgroundTag = "spBG";

constexpr const char* kMusic = "sound/flipcard/bgmmatch.mp3";
constexpr const char* kFlipSound = "sound/flipcard/flip.mp3";
constexpr const char* kPairSound = "sound/flipcard/yay_short.mp3";
constexpr const char* kNamePattern = "sound/bone/%02d_%s.mp3";
constexpr const char* kWrongSound = "sound/flipcard/wrong.mp3";
constexpr const char* kTurnSound = "sound/flipcard/turn.mp3";
constexpr const char* kIntroVoice = "sound/dinointro/add_short_6.mp3";

constexpr float kWideScreenRatio = 1.78f;

// Two rows of four.
constexpr int kColumns = 4;
// The columns fall at x -322.5, -107.5, 107.5 and 322.5 and the rows at y 133 and -133, centred on
// the layout's origin. A new step needs a new first value: half the span, as 1.5 * 215 = 322.5.
constexpr float kColumnStep = 215.f;
constexpr float kFirstColumnX = -322.5f;
constexpr float kFirstRowY = 133.f;
constexpr float kRowStep = 266.f;
constexpr int kCardZOrder = 100;
// The sparkles of a found pair show over every card.
constexpr int kEffectZOrder = kCardZOrder + GameFlipCard::kCardCount;
// The size at rest and a state marker in one: a card at +0.5 in x lies face down, one at -0.5 face
// up.
constexpr float kCardScale = 0.5f;

// Shuffles: the dinosaurs 2 + (0..2) times, the places 2 + (0..4) times.
constexpr int kMinShuffles = 2;
constexpr int kExtraDinoShuffles = 3;
constexpr int kExtraPlaceShuffles = 5;

// The opening show.
constexpr float kFirstShowDelay = 0.1f;
constexpr float kShowStep = 0.2f;
constexpr float kIntroDelay = 0.8f;
// The last card starts at 0.1 + 7 * 0.2 = 1.5 seconds and is open at 1.9. This delay must stay
// above that, because flipCard reads the card's side from its scale at the moment of the call.
constexpr float kReadyDelay = 3.f;
// Shorter than the 0.4 seconds of a full turn: touches are registered while the cards are still
// closing, and the missing "card" tag keeps them from being tapped until they lie still.
constexpr float kStartDelay = 0.2f;

constexpr float kHalfTurnSeconds = 0.2f;

// A found pair.
constexpr float kPulseMin = 0.2f;
constexpr float kPulseMax = 0.3f;
constexpr float kPulseScale = 0.55f;
constexpr unsigned kPulseCount = 3;
constexpr float kCompleteDelay = 2.5f;

// A wrong pair shakes, waits, then turns back.
constexpr float kShakeStep = 5.f;
constexpr float kShakeHalfSeconds = 0.035f;
constexpr unsigned kShakeCount = 2;
constexpr float kWrongWait = 0.5f;

// The pattern must take the locale first and the number second. A path longer than 127 characters
// is cut off.
std::string localeText(const char* pattern, int number) {
    char path[128];
    std::snprintf(path, sizeof path, pattern, UserDataManager::it()->getSelectedLocale().c_str(), number);
    return path;
}

// Here the number comes before the locale, so localeText cannot fill this pattern. The caller
// passes a number counted from one: dinosaur 3 is asked for as 4 and gives a path starting
// "sound/bone/04_".
std::string nameSound(int number) {
    char path[128];
    std::snprintf(path, sizeof path, kNamePattern, number,
                  UserDataManager::it()->getSelectedLocale().c_str());
    return path;
}

// A uniform shuffle of the whole list from the framework's random source.
void shuffle(std::vector<int>& values) {
    // Works from the back: with i = 8 one of places 0 to 7 is swapped into place 7, which is then
    // left alone. It relies on random_int(i) giving 0 to i - 1. Lists of zero or one value skip
    // the loop.
    for (std::size_t i = values.size(); i > 1; --i) {
        const auto j = static_cast<std::size_t>(GavoRandom::random_int(static_cast<int>(i)));
        std::swap(values[i - 1], values[j]);
    }
}

void shuffleTimes(std::vector<int>& values, int times) {
    for (int i = 0; i < times; ++i) {
        shuffle(values);
    }
}

} // namespace

// --- Creation and building -----------------------------------------------------------

GameFlipCard* GameFlipCard::create(int index) {
    auto* scene = new (std::nothrow) GameFlipCard();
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

// The order of the steps matters: the layout gives the scale, the scale gives the design size, and
// chooseCards must run before the cards and the sounds, which both depend on its numbers.
bool GameFlipCard::initWithIndex(int index) {
    if (!init(kTypeTouch, index)) {
        return false;
    }
    const engine::Size window = engine::Director::getInstance().getVisibleSize();
    char file[64];
    std::snprintf(file, sizeof file, kLayoutPattern, m_gameIndex + 1);
    m_rootNode = loadCCBFile(file);
    if (m_rootNode == nullptr) {
        // The scene still comes up with its menu, with nothing to play.
        engine::log(kLogPriority, kTag, "initWithIndex(): %s could not be loaded; no cards", file);
        setOnCompleteNode();
        return true;
    }
    m_rootNode->setPosition(window.width * 0.5f, window.height * 0.5f);
    engine::Node* background = GavoUtil::findFirstChildByTag(m_rootNode, kBackgroundTag, false);
    const float backgroundHeight =
        background != nullptr ? background->getContentSize().height * background->getScaleY() : 0.f;
    // Fits by height: a window of 2000 x 1000 with a background 800 high gives a scale of 1.25 and
    // a design size of 1600 x 800, the window measured in layout points. Without a usable height
    // the scale stays 1.
    if (backgroundHeight > 0.f) {
        m_layoutScale = window.height / backgroundHeight;
    } else {
        engine::log(kLogPriority, kTag, "initWithIndex(): no \"%s\" with a height; the layout is not fitted",
                    kBackgroundTag);
    }
    m_designSize = engine::Size(window.width / m_layoutScale, window.height / m_layoutScale);

    chooseCards();
    buildCards();

    GavoClipLayer* clip = GavoClipLayer::create();
    m_rootNode->setScale(m_layoutScale);
    if (clip != nullptr) {
        clip->setContentSize(getContentSize());
        addChild(clip);
        clip->addChild(m_rootNode);
    } else {
        addChild(m_rootNode);
    }
    m_openCards.clear();
    if (LocalUtil::getScreenScaleRatio() > kWideScreenRatio) {
        fitWideBackground();
    }

    setOnCompleteNode();
    if (m_playBgm) {
        GavoSoundManager::playBackgroundMusic(kMusic);
    }
    buildPairEffects();
    preloadSounds();
    return true;
}

// Shuffles 0 to 11 and keeps the first four, so no dinosaur can come up for two pairs. Each is
// entered twice, for example 7, 2, 11, 0 as 7, 7, 2, 2, 11, 11, 0, 0, and the second shuffle
// spreads these over the places.
void GameFlipCard::chooseCards() {
    std::vector<int> dinos(kDinoCount);
    std::iota(dinos.begin(), dinos.end(), 0);
    shuffleTimes(dinos, kMinShuffles + GavoRandom::random_int(kExtraDinoShuffles));
    m_chosen.assign(dinos.begin(), dinos.begin() + kPairCount);

    m_cardValues.clear();
    for (int number : m_chosen) {
        engine::TextureCache::getInstance().addImageAsync(facePicture(number));
        m_cardValues.push_back(number);
        m_cardValues.push_back(number);
    }
    shuffleTimes(m_cardValues, kMinShuffles + GavoRandom::random_int(kExtraPlaceShuffles));
}

void GameFlipCard::buildCards() {
    m_cardNodes.clear();
    for (int j = 0; j < kCardCount; ++j) {
        engine::Sprite* card = engine::Sprite::create(kCardBack);
        if (card == nullptr) {
            engine::log(kLogPriority, kTag, "buildCards(): %s is missing; card %d stays away", kCardBack, j);
            continue;
        }
        card->setPosition(static_cast<float>(j % kColumns) * kColumnStep + kFirstColumnX,
                          kFirstRowY - static_cast<float>(j / kColumns) * kRowStep);
        card->setScale(kCardScale);
        card->addTagStr(kCardTag);
        card->setUserObject(
            kCardIndexKey, engine::String::create(std::to_string(m_cardValues[static_cast<std::size_t>(j)])));
        m_rootNode->addChild(card, kCardZOrder + j);
        m_cardNodes.push_back(card);
    }
}

void GameFlipCard::fitWideBackground() {
    engine::Sprite* wide = engine::Sprite::create(kWideBackground);
    if (wide == nullptr || wide->getContentSize().width <= 0.f || wide->getContentSize().height <= 0.f) {
        engine::log(kLogPriority, kTag, "%s is missing; the first background stays", kWideBackground);
        return;
    }
    engine::Node* layer = GavoUtil::findFirstChildByTag(m_rootNode, "layerBG", false);
    if (layer == nullptr) {
        engine::log(kLogPriority, kTag, "the layout has no \"layerBG\"; the first background stays");
        return;
    }
    if (engine::Node* first = GavoUtil::findFirstChildByTag(m_rootNode, kBackgroundTag, false);
        first != nullptr) {
        first->removeFromParent();
    }
    const engine::Size size = wide->getContentSize();
    // Covers the whole design area without distortion. For a design size of 1600 x 800 and a
    // picture of 2000 x 900, the width gives 0.8 and a height of 720, which is too low, so 800 /
    // 900 = 0.89 is used and the sides overhang.
    wide->setScale(m_designSize.width / size.width);
    if (m_designSize.height > size.height * wide->getScaleY()) {
        wide->setScale(m_designSize.height / size.height);
    }
    layer->addChild(wide);
    wide->addTagStr(kBackgroundTag);
}

void GameFlipCard::buildPairEffects() {
    for (engine::Node*& effect : m_pairEffects) {
        effect = GavoUtil::loadCCB(kEffectLayout, m_rootNode);
        if (effect == nullptr) {
            engine::log(kLogPriority, kTag, "%s could not be loaded; pairs show no sparkle", kEffectLayout);
            continue;
        }
        effect->setVisible(false);
        m_rootNode->addChild(effect, kEffectZOrder);
    }
}

void GameFlipCard::preloadSounds() {
    GavoSoundManager::preloadEffect(kFlipSound);
    GavoSoundManager::preloadEffect(kPairSound);
    for (int number : m_chosen) {
        GavoSoundManager::preloadEffect(nameSound(number + 1));
    }
    GavoSoundManager::preloadEffect(kWrongSound);
    GavoSoundManager::preloadEffect(kTurnSound);
}

// --- Stage hooks and the opening show ----------------------------------------------------

void GameFlipCard::onEnter() {
    GameBaseScene::onEnter();
    setOnCompleteSoundEffects();
}

void GameFlipCard::onEnterTransitionDidFinish() {
    GameBaseScene::onEnterTransitionDidFinish();
    // Without cards, for example after a layout that failed to load, neither the show nor the
    // timers start and the game stays unstarted.
    if (m_cardNodes.empty()) {
        return;
    }
    for (std::size_t j = 0; j < m_cardNodes.size(); ++j) {
        engine::Sprite* card = m_cardNodes[j];
        card->runAction(engine::Sequence::create(
            {engine::DelayTime::create(kFirstShowDelay + kShowStep * static_cast<float>(j)),
             engine::CallFuncN::create(this, &GameFlipCard::flipCard)}));
    }
    GavoSoundManager::playEffect(kTurnSound);
    runAction(engine::Sequence::create({engine::DelayTime::create(kIntroDelay),
                                        engine::CallFunc::create(this, &GameFlipCard::playW5Intro)}));
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kReadyDelay), engine::CallFunc::create(this, &GameFlipCard::gameReady)}));
}

void GameFlipCard::onExit() {
    GameBaseScene::onExit();
    // The base removed every child: the cards and effects are gone.
    m_rootNode = nullptr;
    m_cardNodes.clear();
    m_openCards.clear();
    m_pairEffects.fill(nullptr);
}

void GameFlipCard::playW5Intro() {
    GavoSoundManager::playEffect(kIntroVoice);
}

void GameFlipCard::gameReady() {
    for (engine::Sprite* card : m_cardNodes) {
        flipCard(card);
    }
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kStartDelay), engine::CallFunc::create(this, &GameFlipCard::gameStart)}));
}

void GameFlipCard::gameStart() {
    m_flipCount = 0;
    // From here on finishFlip records cards that turn face up. During the opening show it ignored
    // them, or the first two shown would have been checked as a try.
    m_started = true;
    for (engine::Sprite* card : m_cardNodes) {
        registerTouchDownEvent(card, "");
    }
}

// --- Touch -------------------------------------------------------------------------------

void GameFlipCard::onTouchEvent(engine::Node* node, engine::Touch*, int type) {
    // The counter goes up when a turn starts, not when it ends, so a third card cannot be opened
    // while the second is still turning. showPair and wrongFreeze set it back to zero.
    if (type != kTouchEnded || !isCard(node) || m_frozen || m_flipCount > 1) {
        return;
    }
    if (m_openCards.size() == 1 && m_openCards.front() == node) {
        return;
    }
    // Without the tag the card is in the middle of a turn or belongs to a found pair.
    if (!node->hasTagStr(kCardTag)) {
        return;
    }
    ++m_flipCount;
    flipCard(node);
    GavoSoundManager::playEffect(kFlipSound);
}

bool GameFlipCard::isCard(const engine::Node* node) const {
    return node != nullptr && std::find(m_cardNodes.begin(), m_cardNodes.end(), node) != m_cardNodes.end();
}

// --- Turning a card ----------------------------------------------------------------------

void GameFlipCard::flipCard(engine::Node* card) {
    if (card == nullptr) {
        return;
    }
    card->removeTagStr(kCardTag);
    // A negative x scale means face up, so this turn goes to the back. The direction has to be
    // noted now, as the scale has shrunk to zero by the time changeCard asks for it.
    if (card->getScaleX() < 0.f) {
        card->addTagStr(kBackTag);
    }
    // One chain serves both directions and ends at an x scale of -0.5 either way; after a turn to
    // the back finishFlip moves the card to +0.5.
    card->runAction(
        engine::Sequence::create({engine::ScaleTo::create(kHalfTurnSeconds, 0.f, kCardScale),
                                  engine::CallFuncN::create(this, &GameFlipCard::changeCard),
                                  engine::ScaleTo::create(kHalfTurnSeconds, -kCardScale, kCardScale),
                                  engine::CallFuncN::create(this, &GameFlipCard::finishFlip)}));
}

void GameFlipCard::changeCard(engine::Node* node) {
    auto* card = dynamic_cast<engine::Sprite*>(node);
    if (card == nullptr) {
        return;
    }
    card->setTexture(card->hasTagStr(kBackTag) ? std::string(kCardBack) : facePicture(cardNumber(card)));
    // At negative scale the mirrored picture reads the right way round.
    card->setFlipX(true);
}

void GameFlipCard::finishFlip(engine::Node* node) {
    auto* card = dynamic_cast<engine::Sprite*>(node);
    if (card == nullptr) {
        return;
    }
    // Has to come before checkCards, since showPair takes the tag off again for a found pair.
    card->addTagStr(kCardTag);
    if (card->hasTagStr(kBackTag)) {
        // Mirroring off and the x scale going from -0.5 to +0.5 cancel out: the picture looks the
        // same, but the next flipCard now takes the card as face down. One without the other would
        // show the back mirrored.
        card->setFlipX(false);
        card->setScaleX(kCardScale);
        card->removeTagStr(kBackTag);
        return;
    }
    if (!m_started) {
        return;
    }
    m_openCards.push_back(card);
    if (m_openCards.size() == 2) {
        checkCards();
    }
}

// --- Checking a try ----------------------------------------------------------------------

void GameFlipCard::checkCards() {
    if (m_openCards.size() != 2) {
        m_openCards.clear();
        return;
    }
    engine::Sprite* first = m_openCards[0];
    engine::Sprite* second = m_openCards[1];
    // Emptied here so that the next try starts afresh; cards turning back leave finishFlip early
    // and are not taken out there.
    m_openCards.clear();
    const int number = cardNumber(first);
    if (number == cardNumber(second)) {
        showPair(first, second, number);
        return;
    }
    engine::log(kLogPriority, kTag, "a wrong pair: dinosaurs %d and %d", number + 1, cardNumber(second) + 1);
    m_frozen = true;
    m_freezeCount = 2;
    shake(first);
    shake(second);
    GavoSoundManager::playEffect(kWrongSound);
}

void GameFlipCard::showPair(engine::Sprite* first, engine::Sprite* second, int number) {
    const float pulse = GavoRandom::random(kPulseMin, kPulseMax);
    const std::array<engine::Sprite*, 2> pair = {first, second};
    for (std::size_t i = 0; i < pair.size(); ++i) {
        engine::Sprite* card = pair[i];
        // For good: nothing turns a found card again, so the tag does not come back and
        // onTouchEvent refuses the card from now on.
        card->removeTagStr(kCardTag);
        // The negative x scale keeps the card face up; a positive one would swing it through zero
        // and show it mirrored.
        card->runAction(engine::Repeat::create(
            engine::Sequence::create({engine::ScaleTo::create(pulse, -kPulseScale, kPulseScale),
                                      engine::ScaleTo::create(pulse, -kCardScale, kCardScale)}),
            kPulseCount));
        engine::Node* effect = m_pairEffects[i];
        if (effect == nullptr) {
            continue;
        }
        effect->setPosition(card->getPosition());
        effect->setVisible(true);
        auto* timelines = dynamic_cast<engine::AnimationManager*>(effect->getUserObject());
        if (timelines != nullptr && timelines->getAutoPlaySequenceId() >= 0) {
            timelines->runTimelineById(static_cast<int>(timelines->getAutoPlaySequenceId()), 0.f, false,
                                       engine::Hide::create());
        }
    }
    ++m_matchedPairs;
    m_flipCount = 0;
    const std::string name = nameSound(number + 1);
    GavoSoundManager::playEffect(kPairSound);
    GavoSoundManager::playEffect(name);
    engine::log(kLogPriority, kTag, "pair %d of %d: %s", m_matchedPairs, kPairCount, name.c_str());
    if (m_matchedPairs == kPairCount) {
        onComplete(kCompleteDelay);
    }
}

// The moves -5, +10, -10, +10, -10 and +5 add up to 0, so the card ends where it stood. They take
// 0.35 seconds, and after the wait of 0.5 the card turns back at 0.85.
void GameFlipCard::shake(engine::Sprite* card) {
    std::vector<engine::FiniteTimeAction*> steps;
    steps.push_back(engine::MoveBy::create(kShakeHalfSeconds, engine::Vec2(-kShakeStep, 0.f)));
    for (unsigned i = 0; i < kShakeCount; ++i) {
        steps.push_back(engine::MoveBy::create(kShakeHalfSeconds * 2.f, engine::Vec2(2.f * kShakeStep, 0.f)));
        steps.push_back(
            engine::MoveBy::create(kShakeHalfSeconds * 2.f, engine::Vec2(-2.f * kShakeStep, 0.f)));
    }
    steps.push_back(engine::MoveBy::create(kShakeHalfSeconds, engine::Vec2(kShakeStep, 0.f)));
    steps.push_back(engine::DelayTime::create(kWrongWait));
    steps.push_back(engine::CallFuncN::create(this, &GameFlipCard::wrongFreeze));
    card->runAction(engine::Sequence::create(steps));
}

// Runs once for each card of the wrong pair. At the second call the count reaches 0 and the next
// try is allowed; these two cards are still turning then and stay untouchable until finishFlip
// restores their tag.
void GameFlipCard::wrongFreeze(engine::Node* card) {
    flipCard(card);
    --m_freezeCount;
    if (m_freezeCount <= 0) {
        m_freezeCount = 0;
        m_flipCount = 0;
        m_frozen = false;
    }
}

// --- Helpers -----------------------------------------------------------------------------

int GameFlipCard::cardNumber(const engine::Node* card) {
    // The number was stored as text by buildCards; a null node or one without that text gives -1.
    const auto* text =
        card != nullptr ? dynamic_cast<const engine::String*>(card->getUserObject(kCardIndexKey)) : nullptr;
    return text != nullptr ? strutil::parseString<int>(text->getText()) : -1;
}

std::string GameFlipCard::facePicture(int number) const {
    return localeText(kCardFacePattern, number + 1);
}
