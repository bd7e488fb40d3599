/*
 * Assembles the flash card screen from a background picture and the card strip, and lowers the
 * music volume. The normal background goes in first; on wide screens another picture takes its
 * place once the strip exists. Fixed z orders keep the strip above either one. A missing picture
 * or strip is logged and the scene still opens, while a failure of the base init makes create
 * return null.
 */
#include "scenes/FlashCardScene.h"

#include "core/LocalUtil.h"
#include "core/UserDataManager.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/nodes/Sprite.h"
#include "framework/GavoSoundManager.h"
#include "framework/GavoUtil.h"
#include "scenes/FlashCardList.h"

#include <new>

namespace {

constexpr const char* kTag = "FlashCardScene";
constexpr int kLogPriority = 3;

constexpr const char* kBackground = "flashcard/bg.jpg";
constexpr const char* kWideBackground = "flashcard/bg_x.png";
constexpr const char* kBackgroundTag = "bg";
constexpr int kBackgroundZOrder = 0;
constexpr int kListZOrder = 1;
// The test is strictly greater, so a ratio of 16:9, about 1.778, keeps the normal background.
constexpr float kWideScreenRatio = 1.78f;
constexpr float kMusicVolume = 0.65f;

} // namespace

FlashCardScene* FlashCardScene::create(int index) {
    auto* scene = new (std::nothrow) FlashCardScene();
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

bool FlashCardScene::initWithIndex(int index) {
    if (!init(kTypeFlashCard, index)) {
        return false;
    }
    m_index = index;
    addBackground();
    // The cards read their turn counts while they are being built, so the reset has to come before
    // the strip is created.
    UserDataManager::it()->resetCardFlipIndexes(FlashCardList::kCardCount);
    m_list = FlashCardList::create(0);
    if (m_list != nullptr) {
        m_list->setPosition(0.f, 0.f);
        addChild(m_list, kListZOrder);
    } else {
        engine::log(kLogPriority, kTag, "initWithIndex(): the card strip could not be made");
    }
    if (LocalUtil::getScreenScaleRatio() > kWideScreenRatio) {
        addWideBackground();
    }
    // The music that is playing goes on, a little quieter.
    GavoSoundManager::setBackgroundMusicVolume(kMusicVolume);
    return true;
}

void FlashCardScene::addBackground() {
    const engine::Size window = engine::Director::getInstance().getVisibleSize();
    engine::Sprite* background = engine::Sprite::create(kBackground);
    if (background == nullptr || background->getContentSize().height <= 0.f) {
        engine::log(kLogPriority, kTag, "addBackground(): %s is missing; no background", kBackground);
        return;
    }
    // The picture is fitted by height alone: one 768 high at scale 1 gets a scale of 2 in a window
    // 1536 high. Its width follows from its own proportions.
    m_backgroundScale = window.height / (background->getContentSize().height * background->getScaleY());
    background->setScale(m_backgroundScale);
    background->setPosition(window.width * 0.5f, window.height * 0.5f);
    background->addTagStr(kBackgroundTag);
    addChild(background, kBackgroundZOrder);
}

void FlashCardScene::addWideBackground() {
    const engine::Size window = engine::Director::getInstance().getVisibleSize();
    engine::Sprite* background = engine::Sprite::create(kWideBackground);
    if (background == nullptr || background->getContentSize().width <= 0.f ||
        background->getContentSize().height <= 0.f) {
        engine::log(kLogPriority, kTag, "addWideBackground(): %s is missing; the first background stays",
                    kWideBackground);
        return;
    }
    // The new picture has passed its checks and is not yet a child, so this search can only meet
    // the old background. When the new one is missing, the early return above leaves the old one
    // in place.
    if (engine::Node* first = GavoUtil::findFirstChildByTag(this, kBackgroundTag, false); first != nullptr) {
        first->removeFromParent();
    }
    const engine::Size size = background->getContentSize();
    // The larger of the two scales wins, so the window is filled and the excess hangs over the
    // edges. For a 2436 by 1125 window, a 2000 by 800 picture would be only 974 high at 1.218, so
    // 1125 / 800 = 1.406 is used.
    float scale = window.width / size.width;
    // A picture too short for the window at that scale is fitted by height instead.
    if (window.height > size.height * scale) {
        scale = window.height / size.height;
    }
    m_backgroundScale = scale;
    background->setScale(scale);
    background->setPosition(window.width * 0.5f, window.height * 0.5f);
    background->addTagStr(kBackgroundTag);
    addChild(background, kBackgroundZOrder);
}
