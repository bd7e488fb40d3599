/*
 * Builds a dimmed screen with an endlessly repeating frame animation each time the scene is
 * entered and takes it down on exit, so entering again does not double the children.
 */
#include "core/PopupLoading.h"

#include "engine/actions/Animate.h"
#include "engine/actions/RepeatForever.h"
#include "engine/core/Director.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Animation.h"
#include "framework/strutil.h"

namespace {
constexpr std::uint8_t kDimOpacity = 128;
constexpr const char* kFirstFrame = "popup/loading/loading0001.png";
constexpr const char* kFrameFormat = "popup/loading/loading%04d.png";
constexpr int kFirstAnimatedFrame = 2;
constexpr int kLastAnimatedFrame = 14;
// Frames 2 to 14 are 13 pictures, so one round lasts 13/14 s, about 0.93 s.
constexpr float kSecondsPerFrame = 1.f / 14.f;
constexpr float kDesignHeight = 768.f;
} // namespace

// A popup whose init fails is deleted here because nothing else holds it yet. After success the
// caller must add or retain it before the autorelease pool drains.
PopupLoading* PopupLoading::create() {
    auto* popup = new PopupLoading();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

void PopupLoading::onEnter() {
    GavoPopupScene::onEnter();
    // The dimming layer goes in first so that the picture is drawn over it.
    addDimLayer();
    addTurningPicture();
}

void PopupLoading::addDimLayer() {
    addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, kDimOpacity)));
}

void PopupLoading::addTurningPicture() {
    engine::Animation* animation = engine::Animation::create();
    for (int frame = kFirstAnimatedFrame; frame <= kLastAnimatedFrame; ++frame) {
        animation->addSpriteFrameWithFileName(strutil::format(kFrameFormat, frame));
    }
    animation->setDelayPerUnit(kSecondsPerFrame);
    animation->setRestoreOriginalFrame(true);

    engine::Sprite* picture = engine::Sprite::create(kFirstFrame);
    if (picture == nullptr) {
        // The sprite module has logged the missing picture; the dimmed screen still shows.
        return;
    }
    const engine::Size window = engine::Director::getInstance().getWinSize();
    picture->setPosition(engine::Vec2(window.width / 2.f, window.height / 2.f));
    // Scaling by height alone keeps the picture's proportions: a window 1536 high gives a scale of
    // 2.
    picture->setScale(window.height / kDesignHeight);
    addChild(picture);
    picture->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
}

void PopupLoading::onExit() {
    GavoPopupScene::onExit();
    removeAllChildrenWithCleanup(true);
}

void PopupLoading::keyBackClicked() {
    // The indicator stays until the work it waits for is done.
}
