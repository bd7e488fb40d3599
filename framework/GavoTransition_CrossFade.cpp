/*
 * Runs a scene change as a fade between two rendered pictures that hang under one colour layer.
 * Starting the transition takes the outgoing picture, ends that scene and sets up the fade; the
 * incoming picture follows at the next visit or timer tick, whichever comes first, with a pending
 * flag so that it is tried once. The fade's action sequence ends by showing the incoming scene and
 * finishing the transition. Leaving removes the layer and clears the pointers to the pictures,
 * which are valid no longer than the layer is.
 */
#include "framework/GavoTransition_CrossFade.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "framework/GavoStencil.h"

namespace {

constexpr const char* kTag = "GavoTransition_CrossFade";
constexpr int kFadeLayerZOrder = 2;
// The incoming picture lies beneath the outgoing one.
constexpr int kIncomingPictureZOrder = 0;
constexpr int kOutgoingPictureZOrder = 1;
// Key of the one-shot timer: scheduling, the check and the unscheduling in onExit must all use the
// same one.
constexpr const char* kIncomingPictureTimer = "incomingPicture";
constexpr std::uint8_t kOpaque = 255;
constexpr std::uint8_t kFadedOut = 0;
constexpr unsigned int kGlOne = 1;
constexpr float kHalf = 0.5f;
constexpr bool kWithoutCleanup = false;
// The incoming picture is added onto the cleared screen.
constexpr engine::BlendFunc kIncomingBlend{kGlOne, kGlOne};
// The pictures are premultiplied, so this mixes the fading outgoing picture
// linearly with the incoming one beneath it.
constexpr engine::BlendFunc kOutgoingBlend = engine::BlendFunc::alphaPremultiplied();

} // namespace

// A failed init deletes the object directly, because it has not yet been handed to the autorelease
// pool.
GavoTransition_CrossFade* GavoTransition_CrossFade::create(float duration, engine::Scene* scene) {
    auto* transition = new GavoTransition_CrossFade();
    if (!transition->initWithDuration(duration, scene)) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

engine::Sprite* GavoTransition_CrossFade::getOutgoingSnapshot() const {
    return m_outPicture != nullptr ? m_outPicture->getSprite() : nullptr;
}

engine::Sprite* GavoTransition_CrossFade::getIncomingSnapshot() const {
    return m_inPicture != nullptr ? m_inPicture->getSprite() : nullptr;
}

// The order matters: the outgoing scene has to be drawn into its picture before
// letOutgoingSceneGo, which may clean it up and release it.
void GavoTransition_CrossFade::onTransitionStarted() {
    m_fadeLayer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0));
    m_outPicture = getOutScene() != nullptr ? takePicture(getOutScene()) : nullptr;
    letOutgoingSceneGo();
    if (m_outPicture != nullptr) {
        m_outPicture->getSprite()->setBlendFunc(kOutgoingBlend);
        m_outPicture->getSprite()->setOpacity(kOpaque);
        m_fadeLayer->addChild(m_outPicture, kOutgoingPictureZOrder);
    }
    runFade();
    addChild(m_fadeLayer, kFadeLayerZOrder, kFadeLayerTag);
    // The director holds the outgoing scene until it has finished switching
    // scenes; the incoming picture waits until then, at the first drawing or,
    // when nothing is drawn, the first update.
    m_isIncomingPicturePending = true;
    scheduleOnce(
        kIncomingPictureTimer, [this](float) { takeIncomingPicture(); }, 0.f);
}

// Taking the picture before the base visit puts it into the fade layer in time for this same pass.
void GavoTransition_CrossFade::visit() {
    takeIncomingPicture();
    engine::TransitionScene::visit();
}

void GavoTransition_CrossFade::takeIncomingPicture() {
    if (!m_isIncomingPicturePending || m_fadeLayer == nullptr) {
        return;
    }
    // Cleared before the attempt, so whichever of visit and the timer comes second returns early.
    // A failed attempt is not repeated either; draw then shows the scene itself.
    m_isIncomingPicturePending = false;
    // Frames go before textures, since a cached frame can keep its texture in use.
    engine::SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
    engine::TextureCache::getInstance().removeUnusedTextures();
    m_inPicture = takePicture(getInScene());
    if (m_inPicture == nullptr) {
        return;
    }
    m_inPicture->getSprite()->setBlendFunc(kIncomingBlend);
    m_inPicture->getSprite()->setOpacity(kOpaque);
    m_fadeLayer->addChild(m_inPicture, kIncomingPictureZOrder);
}

// A window-size picture with depth and stencil, centred on the window.
engine::RenderTexture* GavoTransition_CrossFade::takePicture(engine::Scene* scene) {
    // The size is cut to whole pixels for the target, while the centre uses the uncut one: a 960 x
    // 640 window puts the picture at (480, 320).
    const engine::Size window = engine::Director::getInstance().getWinSize();
    engine::RenderTexture* target = engine::RenderTexture::create(
        static_cast<int>(window.width), static_cast<int>(window.height),
        engine::Texture2D::PixelFormat::RGBA8888, engine::RenderTexture::DepthStencilFormat::Depth24Stencil8);
    if (target == nullptr || target->getSprite() == nullptr) {
        engine::log(engine::LogPriority::Error, kTag, "cannot make a %d x %d picture of a scene",
                    static_cast<int>(window.width), static_cast<int>(window.height));
        return nullptr;
    }
    target->getSprite()->setAnchorPoint(engine::Vec2(kHalf, kHalf));
    target->setPosition(window.width * kHalf, window.height * kHalf);
    // A scoped object: it lives until the function returns, so it spans the whole drawing between
    // begin and end.
    GavoStencil::OffscreenPass offscreen;
    target->begin();
    scene->visit();
    target->end();
    return target;
}

// Exits the scene if it is still running, so one that has already left is not exited twice. The
// local pointer must not be used after releaseOutScene.
void GavoTransition_CrossFade::letOutgoingSceneGo() {
    engine::Scene* outgoing = getOutScene();
    if (outgoing == nullptr) {
        return;
    }
    if (outgoing->isRunning()) {
        outgoing->onExit();
    }
    if (engine::Director::getInstance().isSendCleanupToScene()) {
        outgoing->cleanup();
        releaseOutScene();
    }
}

// Opacity falls from 255 to 0 over the duration. Halfway it is about 128, so the outgoing picture
// and the incoming one beneath it each count for about half. Both callbacks capture this, which is
// why onExit stops the actions; showing the incoming scene comes before finish.
void GavoTransition_CrossFade::runFade() {
    engine::CallFunc* showIn = engine::CallFunc::create([this] { hideOutShowIn(); });
    engine::CallFunc* finishStep = engine::CallFunc::create([this] { finish(); });
    if (engine::Sprite* outgoing = getOutgoingSnapshot()) {
        outgoing->runAction(
            engine::Sequence::create({engine::FadeTo::create(getDuration(), kFadedOut), showIn, finishStep}));
        return;
    }
    // Nothing to fade: the transition takes its time all the same.
    m_fadeLayer->runAction(
        engine::Sequence::create({engine::DelayTime::create(getDuration()), showIn, finishStep}));
}

// Without a fade layer, as on a second call, just the base class runs.
void GavoTransition_CrossFade::onExit() {
    if (m_fadeLayer != nullptr) {
        // A fade cut short must not keep its hold on the picture.
        if (engine::Sprite* outgoing = getOutgoingSnapshot()) {
            outgoing->stopAllActions();
        }
        m_fadeLayer->stopAllActions();
        if (isScheduled(kIncomingPictureTimer)) {
            unschedule(kIncomingPictureTimer);
        }
        m_isIncomingPicturePending = false;
        // The layer is removed without cleanup, so its actions and the timer had to be stopped by
        // hand above. The three pointers are cleared next because the layer may be gone after
        // this.
        removeChildByTag(kFadeLayerTag, kWithoutCleanup);
        m_fadeLayer = nullptr;
        m_outPicture = nullptr;
        m_inPicture = nullptr;
    }
    engine::TransitionScene::onExit();
}

void GavoTransition_CrossFade::draw() {
    // The pending check limits this to a failed attempt: while the picture is still to be taken,
    // nothing is drawn here.
    if (m_fadeLayer != nullptr && m_inPicture == nullptr && !m_isIncomingPicturePending &&
        getInScene() != nullptr) {
        getInScene()->visit();
    }
}
