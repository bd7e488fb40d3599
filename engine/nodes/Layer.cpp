/*
 * Keeps a window-sized node's touch and Back key registrations in step with whether it is running.
 * The setters store the wanted state; on a layer that is not running they stop there, and
 * onEnter() registers later with the stored settings. On a running layer changes reach the
 * dispatchers at once, and onExit() takes the layer out again. Touch registration goes through two
 * virtual methods on all these paths, so a subclass can replace how it is done.
 */
#include "engine/nodes/Layer.h"

#include "engine/core/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {

namespace {

// Used in place of m_touchPriority in all-at-once mode, so a priority set there is stored but not
// passed on until the mode is one-by-one.
constexpr int kStandardTouchPriority = 0;

} // namespace

Layer* Layer::create() {
    Layer* layer = new Layer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool Layer::init() {
    if (!NodeRGBA::init()) {
        return false;
    }
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Read once at creation; the layer does not follow later changes of the window size here.
    setContentSize(Director::getInstance().getWinSize());
    return true;
}

// --- Touch ------------------------------------------------------------------------

void Layer::setTouchEnabled(bool isEnabled) {
    // Stops a repeated call from registering the layer a second time.
    if (m_isTouchEnabled == isEnabled) {
        return;
    }
    m_isTouchEnabled = isEnabled;
    if (!isRunning()) {
        return;
    }
    if (isEnabled) {
        registerWithTouchDispatcher();
    } else {
        unregisterWithTouchDispatcher();
    }
}

void Layer::setTouchMode(TouchMode mode) {
    if (m_touchMode == mode) {
        return;
    }
    m_touchMode = mode;
    reregisterIfRegistered();
}

void Layer::setTouchPriority(int priority) {
    if (m_touchPriority == priority) {
        return;
    }
    m_touchPriority = priority;
    reregisterIfRegistered();
}

void Layer::setSwallowsTouches(bool isSwallowing) {
    if (m_isSwallowsTouches == isSwallowing) {
        return;
    }
    m_isSwallowsTouches = isSwallowing;
    reregisterIfRegistered();
}

void Layer::reregisterIfRegistered() {
    // Tests the enabled flag and the running state instead of m_isTouchRegistered, because an
    // overriding registration may not set that flag.
    if (!m_isTouchEnabled || !isRunning()) {
        return;
    }
    // Mode, priority and swallowing are handed over when the delegate is added, so a change takes
    // effect by removing the layer and adding it again.
    unregisterWithTouchDispatcher();
    registerWithTouchDispatcher();
}

void Layer::registerWithTouchDispatcher() {
    TouchDispatcher* dispatcher = Director::getInstance().getTouchDispatcher();
    if (m_touchMode == TouchMode::OneByOne) {
        dispatcher->addTargetedDelegate(this, m_touchPriority, m_isSwallowsTouches);
    } else {
        dispatcher->addStandardDelegate(this, kStandardTouchPriority);
    }
    m_isTouchRegistered = true;
}

void Layer::unregisterWithTouchDispatcher() {
    // The layer inherits from both touch delegate types, so the cast states which base pointer is
    // passed.
    Director::getInstance().getTouchDispatcher()->removeDelegate(static_cast<TargetedTouchDelegate*>(this));
    m_isTouchRegistered = false;
}

bool Layer::onTouchBegan(Touch* touch) {
    (void)touch;
    return false;
}

void Layer::onTouchMoved(Touch* touch) {
    (void)touch;
}

void Layer::onTouchEnded(Touch* touch) {
    (void)touch;
}

void Layer::onTouchCancelled(Touch* touch) {
    (void)touch;
}

void Layer::onTouchesBegan(const TouchList& touches) {
    (void)touches;
}

void Layer::onTouchesMoved(const TouchList& touches) {
    (void)touches;
}

void Layer::onTouchesEnded(const TouchList& touches) {
    (void)touches;
}

void Layer::onTouchesCancelled(const TouchList& touches) {
    (void)touches;
}

// --- Keys -------------------------------------------------------------------------

void Layer::setKeypadEnabled(bool isEnabled) {
    if (m_isKeypadEnabled == isEnabled) {
        return;
    }
    m_isKeypadEnabled = isEnabled;
    if (!isRunning()) {
        return;
    }
    KeypadDispatcher* dispatcher = Director::getInstance().getKeypadDispatcher();
    if (isEnabled) {
        dispatcher->addDelegate(this);
    } else {
        dispatcher->removeDelegate(this);
    }
    // Records what was done with the dispatcher, so onExit() removes the layer only if it was
    // added.
    m_isKeypadRegistered = isEnabled;
}

void Layer::keyBackClicked() {}

// --- Lifecycle --------------------------------------------------------------------

void Layer::onEnter() {
    // Registered before the children enter, so children that register too are
    // newer and offered touches first among equal priorities.
    if (m_isTouchEnabled) {
        registerWithTouchDispatcher();
    }
    if (m_isKeypadEnabled) {
        Director::getInstance().getKeypadDispatcher()->addDelegate(this);
        m_isKeypadRegistered = true;
    }
    NodeRGBA::onEnter();
}

void Layer::onExit() {
    // The enabled flag covers subclasses whose registration override does not call the base and so
    // leaves m_isTouchRegistered false. The registered flag covers a layer that the base
    // registered, whatever the enabled flag says.
    if (m_isTouchRegistered || m_isTouchEnabled) {
        unregisterWithTouchDispatcher();
    }
    if (m_isKeypadRegistered) {
        Director::getInstance().getKeypadDispatcher()->removeDelegate(this);
        m_isKeypadRegistered = false;
    }
    // Runs last, so the layer has left both dispatchers before the base class handles the exit.
    NodeRGBA::onExit();
}

} // namespace engine
