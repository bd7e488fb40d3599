/*
 * Runs the program one frame at a time and decides which scene is on stage. mainLoop turns clock
 * time into a delta for tick, which runs the scheduler, then setNextScene if a switch is pending,
 * then drawScene. The stack methods only edit m_sceneStack and m_nextScene; m_runningScene changes
 * in setNextScene and takeScenesOffStage alone, so a scene is entered from the frame and not from
 * the caller that asked for it. end merely raises a flag, which the next tick turns into purge.
 */
#include "engine/core/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/Scene.h"
#include "engine/render/GLView.h"

namespace engine {

namespace {

constexpr const char* kLogTag = "Director";

} // namespace

Director& Director::getInstance() {
    static Director* gs_instance = new Director();
    return *gs_instance;
}

Director::Director()
    : m_scheduler(Scheduler::create()), m_actionManager(ActionManager::create()),
      m_touchDispatcher(std::make_unique<TouchDispatcher>()),
      m_keypadDispatcher(std::make_unique<KeypadDispatcher>()) {
    registerSystemUpdates();
    // Work finished on other threads (sound preloads, texture decoding) comes
    // back through the scheduler.
    EngineThreadQueue::setInstance(m_scheduler.get());
}

Director::~Director() = default;

void Director::registerSystemUpdates() {
    ActionManager* actionManager = m_actionManager.get();
    // The scheduler retains the action manager as the target of this update, so the captured raw
    // pointer stays valid while the entry exists. Each unscheduleAll drops this entry with the
    // rest, so it has to be registered again afterwards or actions stop advancing.
    m_scheduler->scheduleUpdate([actionManager](float dt) { actionManager->update(dt); }, actionManager,
                                Scheduler::kPrioritySystem, false);
}

// --- Window -----------------------------------------------------------------------

void Director::setOpenGLView(GLView* view) {
    m_openGLView = view;
}

Size Director::getWinSize() const {
    if (m_openGLView != nullptr) {
        const Size design = m_openGLView->getDesignResolutionSize();
        // Both sides must be positive for a size to count: a design size of 0 x 0 with a frame of
        // 1280 x 720 gives 1280 x 720.
        if (design.width > 0.f && design.height > 0.f) {
            return design;
        }
        const Size frame = m_openGLView->getFrameSize();
        if (frame.width > 0.f && frame.height > 0.f) {
            return frame;
        }
    }
    return m_fallbackWinSize;
}

Size Director::getWinSizeInPixels() const {
    if (m_openGLView != nullptr) {
        const Size frame = m_openGLView->getFrameSize();
        if (frame.width > 0.f && frame.height > 0.f) {
            return frame;
        }
    }
    return getWinSize() * getContentScaleFactor();
}

Size Director::getVisibleSize() const {
    if (m_openGLView != nullptr) {
        const Size visible = m_openGLView->getVisibleSize();
        if (visible.width > 0.f && visible.height > 0.f) {
            return visible;
        }
    }
    return getWinSize();
}

Vec2 Director::getVisibleOrigin() const {
    if (m_openGLView != nullptr) {
        return m_openGLView->getVisibleOrigin();
    }
    return Vec2::zero();
}

void Director::setAnimationInterval(double seconds) {
    // The negated comparison also rejects NaN, which a test for seconds <= 0 would let through.
    if (!(seconds > 0.0)) {
        log(LogPriority::Warn, kLogTag, "setAnimationInterval: %f is no interval; ignored", seconds);
        return;
    }
    m_animationInterval = seconds;
}

// --- Scenes -----------------------------------------------------------------------

Scene* Director::topScene() const {
    return m_sceneStack.empty() ? nullptr : m_sceneStack.back().get();
}

void Director::runWithScene(Scene* scene) {
    if (scene == nullptr) {
        log(LogPriority::Warn, kLogTag, "runWithScene: no scene; ignored");
        return;
    }
    // The stack is tested too, because between a push and the next frame it already holds a scene
    // while m_runningScene is still null.
    if (m_runningScene != nullptr || !m_sceneStack.empty()) {
        log(LogPriority::Warn, kLogTag, "runWithScene: a scene is already running; ignored");
        return;
    }
    // An end request still waiting is withdrawn here, so the next tick runs a frame instead of
    // purge.
    m_hasEnded = false;
    m_isEndRequested = false;
    pushScene(scene);
    // Needed after an earlier end, since purge leaves the animation stopped.
    startAnimation();
}

void Director::replaceScene(Scene* scene) {
    if (scene == nullptr) {
        log(LogPriority::Warn, kLogTag, "replaceScene: no scene; ignored");
        return;
    }
    if (m_sceneStack.empty()) {
        log(LogPriority::Warn, kLogTag, "replaceScene: no scene is running; running this one first");
        runWithScene(scene);
        return;
    }
    // The replaced scene leaves the stack for good, so the switch cleans it up; pushScene clears
    // the flag because its outgoing scene stays on the stack and can come back.
    m_isSendCleanupToScene = true;
    m_sceneStack.back() = scene;
    m_nextScene = scene;
}

void Director::pushScene(Scene* scene) {
    if (scene == nullptr) {
        log(LogPriority::Warn, kLogTag, "pushScene: no scene; ignored");
        return;
    }
    m_isSendCleanupToScene = false;
    m_sceneStack.emplace_back(scene);
    m_nextScene = scene;
}

void Director::popScene() {
    if (m_sceneStack.empty()) {
        log(LogPriority::Warn, kLogTag, "popScene: no scene; ignored");
        return;
    }
    // If the popped scene is the running one, m_runningScene still holds it, so it lives on until
    // the switch or purge has sent its exit callbacks.
    m_sceneStack.pop_back();
    if (m_sceneStack.empty()) {
        end();
        return;
    }
    m_isSendCleanupToScene = true;
    m_nextScene = m_sceneStack.back();
}

void Director::setNextScene() {
    // Both are held here: the switch may drop the stack's and the running references.
    RefPtr<Scene> previous = m_runningScene;
    // There must be a pending scene, as next is used without a null check; tick tests for it
    // before calling.
    RefPtr<Scene> next = m_nextScene;
    // Cleared before any callback runs, so a scene that asks for another one while entering or
    // leaving keeps its request pending for the next frame.
    m_nextScene = nullptr;

    const bool isNextTransition = next->isTransition();

    // A transition makes the outgoing scene leave itself.
    if (previous != nullptr && !isNextTransition && previous->isRunning()) {
        previous->onExitTransitionDidStart();
        previous->onExit();
        if (m_isSendCleanupToScene) {
            previous->cleanup();
        }
    }

    // Assigned between the two groups of callbacks: getRunningScene returns the old scene while
    // that one exits and the new scene while it enters.
    m_runningScene = next;

    // The incoming scene of a finishing transition has already entered through
    // it; any other scene, even one that cuts a transition short, enters here.
    if (!next->isRunning()) {
        next->onEnter();
        next->onEnterTransitionDidFinish();
    }
}

void Director::end() {
    m_isEndRequested = true;
}

void Director::takeScenesOffStage() {
    if (m_runningScene != nullptr) {
        // This reference keeps the scene alive through its own callbacks, whatever they do to the
        // director.
        RefPtr<Scene> running = m_runningScene;
        if (running->isRunning()) {
            running->onExitTransitionDidStart();
            running->onExit();
        }
        running->cleanup();
    }
    // Resetting after the callbacks also drops any scene they pushed or asked for.
    m_runningScene = nullptr;
    m_nextScene = nullptr;
    m_sceneStack.clear();
}

void Director::purge() {
    m_isEndRequested = false;
    takeScenesOffStage();

    m_actionManager->removeAllActions();
    m_scheduler->unscheduleAll();
    registerSystemUpdates();
    m_touchDispatcher->removeAllDelegates();
    m_keypadDispatcher->removeAllDelegates();
    // Later ticks now return early until runWithScene starts the animation again.
    m_isAnimating = false;
    m_hasEnded = true;
    AutoreleasePool::getInstance().drain();

    // The handler runs last, so it may call runWithScene: the stack is empty by then, and nothing
    // after it overwrites the flags that call sets.
    if (m_endHandler) {
        m_endHandler();
    }
}

// --- Frames -----------------------------------------------------------------------

void Director::stopAnimation() {
    m_isAnimating = false;
}

void Director::startAnimation() {
    if (m_isAnimating) {
        return;
    }
    m_isAnimating = true;
    // This flag covers hosts that call tick with their own delta, while forgetting the last frame
    // time covers mainLoop, which would otherwise count the whole pause as one frame.
    m_isNextDeltaZero = true;
    m_hasLastFrameTime = false;
}

void Director::tick(float dt) {
    // Tested before m_isAnimating, so the program can also be ended while the animation is
    // stopped.
    if (m_isEndRequested) {
        purge();
        return;
    }
    if (!m_isAnimating) {
        return;
    }
    if (m_isNextDeltaZero) {
        dt = 0.f;
        m_isNextDeltaZero = false;
    }
    if (dt < 0.f) {
        dt = 0.f;
    }
    // Stored before the scheduler runs, so callbacks that ask for getDeltaTime see the corrected
    // delta of this frame.
    m_deltaTime = dt;
    ++m_totalFrames;

    m_scheduler->update(dt);
    // The program may have been ended from inside the update; it ends next frame.
    if (m_nextScene != nullptr) {
        setNextScene();
    }
    drawScene();
    // Draining last keeps objects that were autoreleased during the update alive until the frame
    // has been drawn.
    AutoreleasePool::getInstance().drain();
}

void Director::mainLoop() {
    const double now = Clock::get().steadySeconds();
    float dt = 0.f;
    if (m_hasLastFrameTime) {
        // The subtraction is done in double and only the difference is narrowed. Near 100000
        // seconds a float moves in steps of about 0.008, too coarse for a frame of 0.016.
        dt = static_cast<float>(now - m_lastFrameTime);
    }
    m_lastFrameTime = now;
    m_hasLastFrameTime = true;
    tick(dt);
}

void Director::drawScene() {
    if (m_openGLView == nullptr || !m_openGLView->hasGLContext() || m_runningScene == nullptr) {
        return;
    }
    if (m_drawHook) {
        m_drawHook(m_runningScene.get());
        return;
    }
    m_runningScene->visit();
}

// --- Tests ------------------------------------------------------------------------

void Director::resetForTests() {
    // Shares the teardown with purge, but the end handler is dropped without being called.
    takeScenesOffStage();
    m_isSendCleanupToScene = false;

    m_actionManager->removeAllActions();
    m_scheduler->unscheduleAll();
    registerSystemUpdates();
    m_touchDispatcher->setDispatchEvents(true);
    m_touchDispatcher->removeAllDelegates();
    m_keypadDispatcher->removeAllDelegates();

    m_fallbackWinSize = Size(kDefaultWinWidth, kDefaultWinHeight);
    m_animationInterval = 1.0 / 60.0;
    m_isDepthTestEnabled = false;
    m_isAnimating = true;
    // The first tick of a test therefore keeps the delta it is given, unlike the first one after
    // startAnimation.
    m_isNextDeltaZero = false;
    m_isEndRequested = false;
    m_hasEnded = false;
    m_hasLastFrameTime = false;
    m_deltaTime = 0.f;
    m_totalFrames = 0;
    m_endHandler = nullptr;
    AutoreleasePool::getInstance().drain();
}

} // namespace engine
