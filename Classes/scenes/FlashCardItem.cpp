/*
 * Builds a flash card from a holder node, a sprite that swaps its picture, a star effect and, on
 * the first card until the tutorial is done, an arrow. A tap leads from onTouchBegan through
 * onTouchEnded to flipCard, whose action sequence calls changeCard at zero width and finishFlip at
 * the end. Between turns the sign of the sprite's horizontal scale tells whether a turn has left
 * the back showing; during a turn the back tag tells both callbacks which way it goes. The cards
 * share lastItem, through which a newly turned card cancels the pending speech of the one before.
 */
#include "scenes/FlashCardItem.h"

#include "core/UserDataManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Device.h"
#include "framework/GavoSoundManager.h"
#include "framework/GavoUtil.h"

#include <cmath>
#include <cstdio>
#include <new>

namespace {

constexpr const char* kTag = "FlashCardItem";
constexpr int kLogPriority = 3;

// The card's own size before the list scales it. Touch tests, the centring of the sprite and the
// arrow's place are measured against this holder.
constexpr float kHolderWidth = 375.f;
constexpr float kHolderHeight = 492.f;
constexpr const char* kHolderTag = "bg";
constexpr const char* kRestingTag = "card";
constexpr const char* kBackTag = "back";
constexpr const char* kArrowTag = "arrow";

constexpr const char* kStarEffectFile = "game_effect/star_effect.ccbi";
constexpr const char* kStarTimeline = "touch";
constexpr float kStarScale = 2.5f;
constexpr const char* kArrowFile = "flashcard/arrow.ccbi";
constexpr float kArrowX = 0.6f;
constexpr float kArrowY = 0.4f;
constexpr float kArrowScale = 2.f;

// Two halves make a turn of 0.4 seconds, so the description starts about 0.9 seconds after the
// tap.
constexpr float kHalfTurnSeconds = 0.2f;
constexpr float kDescriptionDelay = 0.5f;
constexpr int kTouchPriority = 0;
// A touch that travels farther than eight points of a 72-dpi screen is no tap.
constexpr float kPointsPerInch = 72.f;
constexpr float kTapSlopPoints = 8.f;

// Index 0 with side "f" and the locale "en" gives flashcard/en_card_01_f.png: the file numbers
// start at 1 and have two digits.
std::string cardImage(int index, const char* side) {
    char path[96];
    std::snprintf(path, sizeof path, "flashcard/%s_card_%02d_%s.png",
                  UserDataManager::it()->getSelectedLocale().c_str(), index + 1, side);
    return path;
}

float distance(const engine::Vec2& a, const engine::Vec2& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

FlashCardItem* FlashCardItem::lastItem = nullptr;

FlashCardItem* FlashCardItem::create(int index) {
    auto* item = new (std::nothrow) FlashCardItem();
    if (item == nullptr) {
        return nullptr;
    }
    if (!item->initWithIdx(index)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

// Other cards call through lastItem when they land on their backs, so a card that is being
// destroyed must not stay in it.
FlashCardItem::~FlashCardItem() {
    if (lastItem == this) {
        lastItem = nullptr;
    }
}

// --- Building ------------------------------------------------------------------------

bool FlashCardItem::initWithIdx(int index) {
    if (!engine::Layer::init()) {
        return false;
    }
    m_index = index;
    setVisible(false);

    m_holder = engine::Node::create();
    m_holder->setContentSize(engine::Size(kHolderWidth, kHolderHeight));
    m_holder->addTagStr(kHolderTag);
    m_holder->setPosition(0.f, 0.f);
    setContentSize(m_holder->getContentSize());
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    addChild(m_holder);

    addStarEffect();
    addCardSprites();
    if (!UserDataManager::it()->getTutorialPlayed(UserDataManager::kTutorialFlashCards) && index == 0) {
        addArrow();
    }
    setVisible(true);
    GavoSoundManager::preloadEffect(kFlipSound);
    return true;
}

void FlashCardItem::addStarEffect() {
    m_starEffect = GavoUtil::loadCCB(kStarEffectFile, m_holder);
    if (m_starEffect == nullptr) {
        engine::log(kLogPriority, kTag, "card %d: %s could not be loaded; turns show no stars", m_index,
                    kStarEffectFile);
        return;
    }
    m_starEffect->setVisible(false);
    m_starEffect->setPosition(GavoUtil::getCenterOfContentSize(m_holder));
    m_starEffect->setScale(kStarScale);
    m_holder->addChild(m_starEffect);
}

void FlashCardItem::addCardSprites() {
    // An odd turn count starts the card with its back picture, a count of 0 with its front.
    const bool showsBack = UserDataManager::it()->getCardFlipIndex(m_index) % 2 == 1;
    const std::string shown = showsBack ? backImage() : frontImage();
    const std::string other = showsBack ? frontImage() : backImage();
    m_card = engine::Sprite::create(shown);
    if (m_card == nullptr) {
        engine::log(kLogPriority, kTag, "card %d: %s is missing; the card shows no picture", m_index,
                    shown.c_str());
        // An empty sprite of the holder's size stands in for the picture, because flipCard and its
        // callbacks use m_card without a null test.
        m_card = engine::Sprite::create();
        m_card->setContentSize(m_holder->getContentSize());
    }
    m_holder->addChild(m_card);
    // Kept hidden so the other side's picture stays loaded.
    if (engine::Sprite* keeper = engine::Sprite::create(other); keeper != nullptr) {
        keeper->setVisible(false);
        m_holder->addChild(keeper);
    }
    m_card->addTagStr(UserDataManager::it()->getCardFlipIndex(m_index) != 0 ? kBackTag : kRestingTag);
    m_card->setPosition(GavoUtil::getCenterOfContentSize(m_holder));
}

void FlashCardItem::addArrow() {
    engine::Node* arrow = GavoUtil::loadCCB(kArrowFile, m_holder);
    if (arrow == nullptr) {
        engine::log(kLogPriority, kTag, "%s could not be loaded; the first card shows no arrow", kArrowFile);
        return;
    }
    const engine::Size size = m_holder->getContentSize();
    // On the 375 by 492 holder this is the point (225, 196.8).
    arrow->setPosition(kArrowX * size.width, kArrowY * size.height);
    arrow->addTagStr(kArrowTag);
    arrow->setScale(kArrowScale);
    m_holder->addChild(arrow);
}

std::string FlashCardItem::frontImage() const {
    return cardImage(m_index, "f");
}

std::string FlashCardItem::backImage() const {
    return cardImage(m_index, "b");
}

std::string FlashCardItem::descriptionSound() const {
    char path[64];
    std::snprintf(path, sizeof path, "sound/dinointro/add_%02d.mp3", m_index + 1);
    return path;
}

// --- Turning -------------------------------------------------------------------------

void FlashCardItem::flipCard() {
    // A second tap during a turn would count another turn and run a second sequence on the same
    // sprite, so it is dropped until finishFlip clears the flag.
    if (m_isFlipping) {
        return;
    }
    m_isFlipping = true;
    UserDataManager::it()->increaseCardFlipIndex(m_index);
    UserDataManager* user = UserDataManager::it();
    if (m_index == 0 && !user->getTutorialPlayed(UserDataManager::kTutorialFlashCards)) {
        user->setTutorialPlayed(UserDataManager::kTutorialFlashCards);
        if (engine::Node* arrow = GavoUtil::findFirstChildByTag(m_holder, kArrowTag, false);
            arrow != nullptr) {
            arrow->removeFromParent();
        }
    }
    m_card->removeTagStr(kRestingTag);
    // finishFlip leaves the scale at -1 on the back and resets it to 1 on the front, so a negative
    // value here means that the back is showing. The stars play only on the other branch.
    if (m_card->getScaleX() < 0.f) {
        // Showing its back: this turn brings the front.
        m_card->addTagStr(kBackTag);
    } else if (m_starEffect != nullptr) {
        m_starEffect->setVisible(true);
        GavoUtil::runAnimationForSequenceName(m_starEffect, kStarTimeline, false);
    }
    // The turn runs on the sprite, the speech on the card itself. That is why the stopAllActions
    // calls in finishFlip can cancel a waiting description without cutting a turn short. The
    // picture changes at width 0, where the swap cannot be seen.
    m_card->runAction(engine::Sequence::create({
        engine::ScaleTo::create(kHalfTurnSeconds, 0.f, 1.f),
        engine::CallFunc::create(this, &FlashCardItem::changeCard),
        engine::ScaleTo::create(kHalfTurnSeconds, -1.f, 1.f),
        engine::CallFunc::create(this, &FlashCardItem::finishFlip),
    }));
    GavoSoundManager::playEffect(kFlipSound);
}

void FlashCardItem::changeCard() {
    const std::string image = m_card->hasTagStr(kBackTag) ? frontImage() : backImage();
    m_card->setTexture(image);
    // The second half of a turn runs at a negative scale: the mirrored picture
    // shows the right way round, on either side.
    m_card->setFlipX(true);
}

void FlashCardItem::finishFlip() {
    m_isFlipping = false;
    m_card->addTagStr(kRestingTag);
    if (m_card->hasTagStr(kBackTag)) {
        // Back on its front: nothing more may speak.
        stopAllActions();
        GavoSoundManager::stopAllEffects();
        // A mirrored picture at scale -1 looks the same as a plain one at scale 1, so this reset
        // does not show. It restores the state from which the next turn heads for the back.
        m_card->setFlipX(false);
        m_card->setScaleX(1.f);
        m_card->removeTagStr(kBackTag);
        return;
    }
    // On its back: only the card turned last speaks.
    if (lastItem != nullptr) {
        // This cancels a description that is still waiting; stopAllEffects below silences one that
        // has already begun.
        lastItem->stopAllActions();
    }
    lastItem = this;
    GavoSoundManager::stopAllEffects();
    // Preloading comes before the delay, so the half second can also serve to load the sound.
    runAction(engine::Sequence::create({
        engine::CallFunc::create(this, &FlashCardItem::preloadW5Sound),
        engine::DelayTime::create(kDescriptionDelay),
        engine::CallFunc::create(this, &FlashCardItem::playAddW5Sound),
    }));
}

void FlashCardItem::preloadW5Sound() {
    GavoSoundManager::preloadEffect(descriptionSound());
}

void FlashCardItem::playAddW5Sound() {
    const std::string sound = descriptionSound();
    engine::log(kLogPriority, kTag, "card %d speaks %s", m_index + 1, sound.c_str());
    m_soundId = GavoSoundManager::playEffect(sound);
}

// --- Touch and stage -----------------------------------------------------------------

bool FlashCardItem::onTouchBegan(engine::Touch* touch) {
    const engine::Vec2 point = m_holder->convertTouchToNodeSpace(touch);
    m_isTouchStartedInside = GavoUtil::isPositionInsideNode(m_holder, point);
    return m_isTouchStartedInside;
}

void FlashCardItem::onTouchMoved(engine::Touch*) {}

void FlashCardItem::onTouchEnded(engine::Touch* touch) {
    // At 144 dpi the limit is 144 / 72 * 8 = 16 view units. The last step is tested as well as the
    // whole distance, so a fast flick that ends near its starting point does not count as a tap.
    const float limit = static_cast<float>(engine::Device::getDPI()) / kPointsPerInch * kTapSlopPoints;
    const float travelled = distance(touch->getStartLocationInView(), touch->getLocationInView());
    const float lastStep = distance(touch->getPreviousLocationInView(), touch->getLocationInView());
    if (travelled > limit || lastStep > limit) {
        m_isTouchStartedInside = false;
    }
    if (m_isTouchStartedInside) {
        m_isTouchStartedInside = false;
        flipCard();
    }
}

void FlashCardItem::onTouchCancelled(engine::Touch*) {
    m_isTouchStartedInside = false;
}

void FlashCardItem::onEnter() {
    // Each card that enters replaces the one before, so lastItem can name a card that was never
    // turned. Stopping the actions of such a card cancels no description.
    lastItem = this;
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    engine::Layer::onEnter();
}

void FlashCardItem::onExit() {
    engine::Layer::onExit();
    if (lastItem == this) {
        lastItem = nullptr;
    }
}
