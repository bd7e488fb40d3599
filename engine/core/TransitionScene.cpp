#include "engine/core/TransitionScene.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {

namespace {
constexpr const char* kLogTag = "TransitionScene";
} // namespace

TransitionScene* TransitionScene::create(float duration, Scene* scene) {
    auto* transition = new TransitionScene();
    if (!transition->initWithDuration(duration, scene)) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

TransitionScene::~TransitionScene() = default;

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    if (scene == nullptr) {
        log(LogPriority::Error, kLogTag, "initWithDuration(): expected an incoming scene");
        return false;
    }
    Director& director = Director::getInstance();
    if (scene == director.getRunningScene()) {
        log(LogPriority::Error, kLogTag, "initWithDuration(): the incoming scene is already running");
        return false;
    }
    if (!Scene::init()) {
        return false;
    }
    m_duration = duration < 0.f ? 0.f : duration;
    m_inScene = scene;
    m_outScene = director.getRunningScene();
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    Director::getInstance().getTouchDispatcher()->setDispatchEvents(false);
    if (m_outScene) {
        m_outScene->onExitTransitionDidStart();
    }
    m_inScene->onEnter();
    onTransitionStarted();
}

void TransitionScene::hideOutShowIn() {
    m_inScene->setVisible(true);
    if (m_outScene) {
        m_outScene->setVisible(false);
    }
}

void TransitionScene::finish() {
    if (m_isFinished) {
        return;
    }
    m_isFinished = true;
    resetSceneShape(m_inScene.get());
    m_inScene->setVisible(true);
    if (m_outScene) {
        resetSceneShape(m_outScene.get());
        m_outScene->setVisible(false);
    }
    // The switch waits for the start of the next scheduler update, so the
    // action that called this finishes its own step first.
    RefPtr<TransitionScene> self(this);
    Director::getInstance().getScheduler()->performFunctionInEngineThread(
        [self] { self->replaceByIncomingScene(); });
}

void TransitionScene::replaceByIncomingScene() {
    Director& director = Director::getInstance();
    // A transition that is no longer shown (the director was reset or moved
    // on) hands over nothing.
    if (director.getRunningScene() != this) {
        return;
    }
    m_isSendCleanupToOutScene = director.isSendCleanupToScene();
    m_isHandingOver = true;
    director.replaceScene(m_inScene.get());
}

void TransitionScene::resetSceneShape(Scene* scene) {
    scene->setPosition(Vec2::zero());
    scene->setScale(1.f);
    scene->setRotation(0.f);
}

void TransitionScene::onExit() {
    Scene::onExit();
    Director::getInstance().getTouchDispatcher()->setDispatchEvents(true);
    if (m_outScene && m_outScene->isRunning()) {
        m_outScene->onExit();
    }
    if (m_hasToldIncomingScene) {
        return;
    }
    m_hasToldIncomingScene = true;
    if (m_isHandingOver) {
        m_inScene->onEnterTransitionDidFinish();
        return;
    }
    // Taken off the stage before handing over (the director was reset or
    // moved on): the incoming scene will never be shown, so it leaves too.
    log(LogPriority::Warn, kLogTag, "transition left before it finished; the incoming scene leaves too");
    if (m_inScene->isRunning()) {
        m_inScene->onExitTransitionDidStart();
        m_inScene->onExit();
    }
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    // A transition that never handed over takes both scenes with it.
    const bool isAbandoned = !m_isHandingOver;
    if ((m_isSendCleanupToOutScene || isAbandoned) && m_outScene) {
        m_outScene->cleanup();
    }
    if (isAbandoned) {
        m_inScene->cleanup();
    }
}

void TransitionScene::draw() {
    Scene::draw();
    Scene* below = isIncomingDrawnOnTop() ? m_outScene.get() : m_inScene.get();
    Scene* above = isIncomingDrawnOnTop() ? m_inScene.get() : m_outScene.get();
    if (below != nullptr) {
        below->visit();
    }
    if (above != nullptr) {
        above->visit();
    }
}

} // namespace engine
