/*
 * Draws each scene once into a texture on entering, then fades the outgoing picture away over the
 * incoming one. The base class's onEnter() calls onTransitionStarted(), which builds the pictures
 * and starts the fade; the action sequence ends in finish(), which queues the scene switch for a
 * later scheduler update. When a needed picture can't be made, m_hasSnapshots is false, draw()
 * falls back to the live scenes and the same duration is waited out. onExit() stops the actions,
 * removes the layer and clears the raw pointers.
 */
#include "engine/core/TransitionCrossFade.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"

#include <cmath>

namespace engine {

namespace {
constexpr const char* kLogTag = "TransitionCrossFade";
constexpr int kFadeLayerZOrder = 2;
constexpr std::uint8_t kFadedOut = 0;
} // namespace

TransitionCrossFade* TransitionCrossFade::create(float duration, Scene* scene) {
    auto* transition = new TransitionCrossFade();
    if (!transition->initWithDuration(duration, scene)) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

Sprite* TransitionCrossFade::getIncomingSnapshot() const {
    return m_inSnapshot != nullptr ? m_inSnapshot->getSprite() : nullptr;
}

Sprite* TransitionCrossFade::getOutgoingSnapshot() const {
    return m_outSnapshot != nullptr ? m_outSnapshot->getSprite() : nullptr;
}

void TransitionCrossFade::onTransitionStarted() {
    m_fadeLayer = Node::create();
    m_inSnapshot = createSnapshot(getInScene());
    m_outSnapshot = getOutScene() != nullptr ? createSnapshot(getOutScene()) : nullptr;
    // A missing outgoing scene is fine and leaves its picture null; only a failed picture of an
    // existing scene counts as failure, and then neither picture is used.
    m_hasSnapshots = m_inSnapshot != nullptr && (getOutScene() == nullptr || m_outSnapshot != nullptr);
    if (!m_hasSnapshots) {
        log(LogPriority::Warn, kLogTag, "no render target for the pictures; showing both scenes instead");
        m_inSnapshot = nullptr;
        m_outSnapshot = nullptr;
    } else {
        // The incoming picture lies under the outgoing one.
        m_fadeLayer->addChild(m_inSnapshot);
        if (m_outSnapshot != nullptr) {
            m_fadeLayer->addChild(m_outSnapshot);
        }
    }
    addChild(m_fadeLayer, kFadeLayerZOrder, kFadeLayerTag);
    runFade();
}

RenderTexture* TransitionCrossFade::createSnapshot(Scene* scene) const {
    const Size winSize = Director::getInstance().getWinSize();
    // Rounded up so that a fractional window size is still covered: a width of 800.5 gives 801.
    RenderTexture* target =
        RenderTexture::create(static_cast<int>(std::ceil(winSize.width)), static_cast<int>(std::ceil(winSize.height)),
                              Texture2D::PixelFormat::RGBA8888, RenderTexture::DepthStencilFormat::Depth24Stencil8);
    if (target == nullptr || target->getSprite() == nullptr) {
        return nullptr;
    }
    target->setPosition(winSize.width * 0.5f, winSize.height * 0.5f);
    target->beginWithClear(0.f, 0.f, 0.f, 0.f);
    scene->visit();
    target->end();
    return target;
}

void TransitionCrossFade::runFade() {
    // Both callbacks capture a bare `this`, so the sequence must not outlive the transition;
    // onExit() stops it on whichever node it runs.
    CallFunc* showIn = CallFunc::create([this] { hideOutShowIn(); });
    CallFunc* finishStep = CallFunc::create([this] { finish(); });
    if (Sprite* outPicture = getOutgoingSnapshot()) {
        outPicture->runAction(Sequence::create({FadeTo::create(getDuration(), kFadedOut), showIn, finishStep}));
        return;
    }
    // Nothing to fade: wait the duration all the same.
    m_fadeLayer->runAction(Sequence::create({DelayTime::create(getDuration()), showIn, finishStep}));
}

void TransitionCrossFade::onExit() {
    if (m_fadeLayer != nullptr) {
        // A fade cut short must not keep running on a detached picture.
        if (Sprite* outPicture = getOutgoingSnapshot()) {
            outPicture->stopAllActions();
        }
        m_fadeLayer->stopAllActions();
        removeChildByTag(kFadeLayerTag, false);
        // These pointers hold no reference, so they are cleared once the layer is detached; the
        // snapshot getters then return null.
        m_fadeLayer = nullptr;
        m_inSnapshot = nullptr;
        m_outSnapshot = nullptr;
    }
    TransitionScene::onExit();
}

void TransitionCrossFade::draw() {
    // In the fallback the base class draws the outgoing scene first and the incoming one over it,
    // with no fade between them.
    if (!m_hasSnapshots) {
        TransitionScene::draw();
    }
}

} // namespace engine
