/*
 * Turns touches, timers and calls into one value, the container's position, and draws the children
 * through a stencil of the view's size. One finger runs from onTouchBegan through dragWith, which
 * records recent moves, to startDeceleration, which gives each axis a release velocity; two
 * fingers set the scale instead. A timer per axis then calls computeScroll until that axis rests,
 * springing back first if it lies outside its range. Direct moves go through setContentOffset,
 * which clamps and tells the delegate, while animated ones run as container actions. m_isDragging
 * is shared by both sides: while it is set, the step timers remove themselves.
 */
#include "framework/GavoScrollView.h"

#include "engine/actions/ActionTween.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Clock.h"
#include "engine/base/Color4F.h"
#include "engine/base/Rect.h"
#include "engine/render/GLView.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/DrawPrimitives.h"
#include "framework/GavoStencil.h"

#include <algorithm>
#include <cmath>

// Index: creation, view and container, scrolling, zoom, touch, deceleration,
// drawing.

namespace {

const engine::Size kDefaultViewSize(200.f, 200.f);
// A finger has to travel this far before the content follows it.
constexpr double kDragThresholdInches = 0.04375;
constexpr float kAnimatedScrollSeconds = 0.15f;
constexpr float kAnimatedZoomSeconds = 0.15f;
// At this cap computeScroll enters the curve before its zero point, at t = 1 − √(4000 / 2000) ≈
// −0.41. Free content therefore travels at most about 666.67 · 2.83 ≈ 1886 points after a release.
constexpr float kMaxReleaseVelocity = 4000.f;
// The release velocity is averaged over this many of the latest moves, so older parts of a long
// drag have no say in it.
constexpr std::size_t kMoveHistoryLength = 3;
// Milliseconds. It keeps the division in startDeceleration away from zero when no time was
// recorded, as after a tap.
constexpr std::int64_t kMinimumReleaseInterval = 1;
// The deceleration curve p(t) = A·(1 − (1 − t)³) travels A points for t from
// 0 to 1 and starts with a slope of 3A points per second.
constexpr float kCurveLength = 666.6667f;
// Overscrolled content that still moves outwards loses this share of its
// speed every frame.
constexpr float kOverscrollDamping = 0.8f;
// A step that moves the content less than this has died out.
constexpr float kSmallestStep = 1.f;
constexpr float kMillisecondsPerSecond = 1000.f;
const char* const kZoomScaleKey = "zoomScale";
const char* const kAnimatedScrollKey = "performedAnimatedScroll";
const engine::Color4F kStencilMaskColor(1.f, 1.f, 1.f, 1.f);

// Returns a reference so that one axis of an offset can be written in place. The const overload
// below serves temporaries such as getContentOffset(), which cannot bind to this one.
float& component(engine::Vec2& point, bool isX) {
    return isX ? point.x : point.y;
}

float component(const engine::Vec2& point, bool isX) {
    return isX ? point.x : point.y;
}

// g(t) = 1 − (1 − t)³, the share of the curve travelled at t.
float curveShare(float t) {
    // The expanded form of the cubic. At t = 0.5 it gives 0.125 − 0.75 + 1.5 = 0.875, so an eighth
    // of the curve is still ahead.
    return t * t * t - 3.f * t * t + 3.f * t;
}

// The curve's slope at t per unit of A.
float curveSlope(float t) {
    // Equals 3(1 − t)², so it is never negative and falls to 0 at t = 1. At t = 0.5 it is 0.75, a
    // speed of 0.75 · 666.67 = 500 points per second.
    return 3.f * t * t - 6.f * t + 3.f;
}

// The velocity whose remaining curve travels exactly `distance` points.
float velocityToTravel(float distance) {
    // From t on, the curve still covers A(1 − t)³ at a speed of 3A(1 − t)²; eliminating t gives
    // this power of 2/3. For 83.33 points the ratio is 0.125, its power 0.25, and the speed 2000 ·
    // 0.25 = 500. The result has no sign, so callers multiply it by the bounce state.
    return 3.f * kCurveLength * std::pow(std::fabs(distance) / kCurveLength, 2.f / 3.f);
}

// A steady clock, so an adjustment of the wall clock during a drag cannot
// give a negative or a huge interval.
std::int64_t steadyMillisecondsNow() {
    return static_cast<std::int64_t>(std::llround(engine::Clock::get().steadySeconds() * 1000.0));
}

} // namespace

// --- Creation -----------------------------------------------------------------

GavoScrollView* GavoScrollView::create() {
    auto* view = new GavoScrollView();
    if (!view->init()) {
        // Deleted directly, because the view reaches autorelease only after a successful init.
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

GavoScrollView* GavoScrollView::create(const engine::Size& viewSize, engine::Node* container) {
    auto* view = new GavoScrollView();
    if (!view->initWithViewSize(viewSize, container)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

GavoScrollView* GavoScrollView::create(const engine::Size& viewSize, float minScale, float maxScale,
                                       engine::Node* container) {
    auto* view = new GavoScrollView();
    if (!view->initWithViewSize(viewSize, minScale, maxScale, container)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool GavoScrollView::init() {
    return initWithViewSize(kDefaultViewSize, nullptr);
}

bool GavoScrollView::initWithViewSize(const engine::Size& viewSize, engine::Node* container) {
    if (!engine::Layer::init()) {
        return false;
    }
    m_container = container;
    if (m_container == nullptr) {
        engine::Layer* layer = engine::Layer::create();
        if (layer == nullptr) {
            return false;
        }
        layer->ignoreAnchorPointForPosition(false);
        layer->setAnchorPoint(engine::Vec2(0.f, 0.f));
        m_container = layer;
    }
    setViewSize(viewSize);
    // Targeted and not swallowing, so the scene's own hit test still sees the touches.
    setTouchMode(TouchMode::OneByOne);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    m_touches.clear();
    m_delegate = nullptr;
    m_isClippingToBounds = true;
    m_container->setPosition(engine::Vec2(0.f, 0.f));
    m_touchLength = 0.f;
    // m_container is set by now, so the overriding addChild attaches this node to the view itself.
    // With the pointer set, other children are passed on into the container.
    addChild(m_container);
    return true;
}

bool GavoScrollView::initWithViewSize(const engine::Size& viewSize, float minScale, float maxScale,
                                      engine::Node* container) {
    if (!initWithViewSize(viewSize, container)) {
        return false;
    }
    m_minScale = minScale;
    m_maxScale = maxScale;
    m_isZoomEnabled = true;
    setZoomScale(m_container->getScale());
    return true;
}

// --- View and container -------------------------------------------------------

void GavoScrollView::setViewSize(const engine::Size& viewSize) {
    m_viewSize = viewSize;
    // The qualified call sizes the view. The class's own setContentSize would resize the container
    // instead.
    engine::Layer::setContentSize(viewSize);
}

void GavoScrollView::setContainer(engine::Node* container) {
    if (container == nullptr) {
        return;
    }
    // Held while the old children go, in case it is one of them.
    const engine::RefPtr<engine::Node> held(container);
    // The old container goes with the other children, and m_container does not own it. The pointer
    // therefore has to be replaced before anything reads it again, and before addChild, which
    // compares the child with it.
    removeAllChildrenWithCleanup(true);
    m_container = container;
    addChild(m_container);
    setViewSize(m_viewSize);
}

void GavoScrollView::addChild(engine::Node* child, int zOrder, int tag) {
    if (child != nullptr) {
        child->ignoreAnchorPointForPosition(false);
        child->setAnchorPoint(engine::Vec2(0.f, 0.f));
    }
    if (child == m_container || m_container == nullptr) {
        engine::Layer::addChild(child, zOrder, tag);
        return;
    }
    m_container->addChild(child, zOrder, tag);
}

void GavoScrollView::setContentSize(const engine::Size& size) {
    // The layer's own initialisation sets a size before there is a container.
    if (m_container == nullptr) {
        engine::Layer::setContentSize(size);
        return;
    }
    m_container->setContentSize(size);
}

const engine::Size& GavoScrollView::getContentSize() const {
    if (m_container == nullptr) {
        return engine::Layer::getContentSize();
    }
    return m_container->getContentSize();
}

// --- Scrolling ----------------------------------------------------------------

engine::Vec2 GavoScrollView::getContentOffset() const {
    return m_container != nullptr ? m_container->getPosition() : engine::Vec2();
}

void GavoScrollView::setContentOffset(const engine::Vec2& offset, bool animated) {
    if (animated) {
        // The animated path passes the offset on as it is. Only the direct path below clamps, so a
        // caller who needs the limits has to clamp an animated target beforehand, as
        // relocateContainer does.
        setContentOffsetInDuration(offset, kAnimatedScrollSeconds);
        return;
    }
    if (m_container == nullptr) {
        return;
    }
    m_container->setPosition(clampOffset(offset));
    if (m_delegate != nullptr) {
        m_delegate->scrollViewDidScroll(this);
    }
}

void GavoScrollView::setContentOffsetInDuration(const engine::Vec2& offset, float seconds) {
    if (m_container == nullptr) {
        return;
    }
    // The finishing call holds the view until the move has ended or was stopped.
    engine::RefPtr<GavoScrollView> self(this);
    // The move action writes the container's position without going through setContentOffset. The
    // timer scheduled below exists to tell the delegate about the frames in between, and the
    // closing call ends that timer.
    m_container->runAction(
        engine::Sequence::create({engine::MoveTo::create(seconds, offset),
                                  engine::CallFunc::create([self]() { self->stoppedAnimatedScroll(); })}));
    schedule(kAnimatedScrollKey, [this](float dt) { performedAnimatedScroll(dt); });
}

// The lowest offset without bounce. A view 200 high over content 500 high gives y = −300, where
// the content's top meets the view's top. Content only 120 high gives y = 80, which is also the
// maximum, so it stays at the top. For x the cap at 0 makes both limits 0 for narrow content,
// which keeps it at the left.
engine::Vec2 GavoScrollView::minContainerOffset() const {
    if (m_container == nullptr) {
        return engine::Vec2();
    }
    const engine::Size& size = m_container->getContentSize();
    return engine::Vec2(std::min(0.f, m_viewSize.width - size.width * m_container->getScaleX()),
                        m_viewSize.height - size.height * m_container->getScaleY());
}

engine::Vec2 GavoScrollView::maxContainerOffset() const {
    if (m_container == nullptr) {
        return engine::Vec2();
    }
    const engine::Size& size = m_container->getContentSize();
    return engine::Vec2(0.f, std::max(0.f, m_viewSize.height - size.height * m_container->getScaleY()));
}

// Allows the bounce margins beyond the plain range. The y axis points up, so the content's top
// shows at the minimum offset: the head height widens the low end in y, whereas the head width
// widens the high end in x. With y from −300 to 0, a head height of 50 and scale 1, the offset may
// fall to −350.
engine::Vec2 GavoScrollView::clampOffset(const engine::Vec2& offset) const {
    const float scaleX = m_container != nullptr ? m_container->getScaleX() : 1.f;
    const float scaleY = m_container != nullptr ? m_container->getScaleY() : 1.f;
    const engine::Vec2 low =
        minContainerOffset() - engine::Vec2(scaleX * m_tailBounceWidth, scaleY * m_headBounceHeight);
    const engine::Vec2 high =
        maxContainerOffset() + engine::Vec2(scaleX * m_headBounceWidth, scaleY * m_tailBounceHeight);
    return engine::Vec2(std::max(low.x, std::min(offset.x, high.x)),
                        std::max(low.y, std::min(offset.y, high.y)));
}

void GavoScrollView::relocateContainer(bool animated) {
    const engine::Vec2 current = getContentOffset();
    const engine::Vec2 low = minContainerOffset();
    const engine::Vec2 high = maxContainerOffset();
    engine::Vec2 clamped = current;
    if (m_direction == kDirectionHorizontal || m_direction == kDirectionBoth) {
        clamped.x = std::max(low.x, std::min(clamped.x, high.x));
    }
    if (m_direction == kDirectionVertical || m_direction == kDirectionBoth) {
        clamped.y = std::max(low.y, std::min(clamped.y, high.y));
    }
    // Content already in range causes no call, so the delegate hears nothing and no animation
    // starts. With kDirectionNone neither axis is clamped and this is always the case.
    if (clamped != current) {
        setContentOffset(clamped, animated);
    }
}

// Leaves the content where it is, even outside its range; checkAndDoUnOverScroll is what brings it
// back. The finished listener is not told, since finishAxis is not reached. Other actions running
// on the container end as well.
void GavoScrollView::stopScrollAnimation() {
    unscheduleIfScheduled(stepKey(Axis::X));
    unscheduleIfScheduled(stepKey(Axis::Y));
    unscheduleIfScheduled(kAnimatedScrollKey);
    if (m_container != nullptr) {
        m_container->stopAllActions();
    }
}

void GavoScrollView::checkAndDoUnOverScroll() {
    startSpringBack(Axis::Y);
    startSpringBack(Axis::X);
}

// Starts the return without waiting for computeScroll to find the overscroll. The state doubles as
// the sign of the velocity: 1 raises the offset to the minimum, −1 lowers it to the maximum. An
// axis within its range keeps its motion untouched.
void GavoScrollView::startSpringBack(Axis axis) {
    const bool isX = axis == Axis::X;
    const float current = component(getContentOffset(), isX);
    const float low = component(minContainerOffset(), isX);
    const float high = component(maxContainerOffset(), isX);
    int state = 0;
    float target = current;
    // Below the range the content returns to the minimum, above it to the maximum.
    if (current < low) {
        state = 1;
        target = low;
    } else if (current > high) {
        state = -1;
        target = high;
    } else {
        return;
    }
    AxisMotion& axisMotion = motion(axis);
    axisMotion.bounceState = state;
    axisMotion.velocity = velocityToTravel(target - current) * static_cast<float>(state);
    axisMotion.initialVelocity = axisMotion.velocity;
    scheduleDecelerationStep(axis);
}

// Works on the container and its direct children. The deceleration and delegate timers are
// scheduled on the view itself, so they are not paused here.
void GavoScrollView::pause(engine::Ref* sender) {
    (void)sender;
    if (m_container == nullptr) {
        return;
    }
    m_container->pauseSchedulerAndActions();
    for (engine::Node* child : m_container->getChildren()) {
        child->pauseSchedulerAndActions();
    }
}

void GavoScrollView::resume(engine::Ref* sender) {
    (void)sender;
    if (m_container == nullptr) {
        return;
    }
    for (engine::Node* child : m_container->getChildren()) {
        child->resumeSchedulerAndActions();
    }
    m_container->resumeSchedulerAndActions();
}

void GavoScrollView::performedAnimatedScroll(float dt) {
    (void)dt;
    // A drag reports its own movement through setContentOffset, so this timer is no longer needed
    // once a finger is down.
    if (m_isDragging) {
        unschedule(kAnimatedScrollKey);
        return;
    }
    if (m_delegate != nullptr) {
        m_delegate->scrollViewDidScroll(this);
    }
}

void GavoScrollView::stoppedAnimatedScroll() {
    // A drag may have removed the timer already, hence the check. The delegate call that follows
    // reports the final position.
    unscheduleIfScheduled(kAnimatedScrollKey);
    if (m_delegate != nullptr) {
        m_delegate->scrollViewDidScroll(this);
    }
}

// --- Zoom ---------------------------------------------------------------------

float GavoScrollView::getZoomScale() const {
    return m_container != nullptr ? m_container->getScale() : 1.f;
}

void GavoScrollView::setZoomScale(float scale) {
    if (!m_isZoomEnabled || m_container == nullptr || m_container->getScale() == scale) {
        return;
    }
    // The centre in the view's space: the view's middle, or the pinch's midpoint.
    const engine::Vec2 centre =
        m_touchLength == 0.f ? engine::Vec2(m_viewSize.width * 0.5f, m_viewSize.height * 0.5f) : m_touchPoint;
    // The content point under the centre has to be read before the scale changes. Going from scale
    // 1 to 2 in a 200 × 200 view at offset (0, 0), the point (100, 100) moves to (200, 200), and
    // the offset becomes (−100, −100) to bring it back. The clamp in setContentOffset can still
    // shift it near the edges.
    const engine::Vec2 contentPoint = m_container->parentToNodeTransform().apply(centre);
    m_container->setScale(std::max(m_minScale, std::min(scale, m_maxScale)));
    const engine::Vec2 moved = m_container->nodeToParentTransform().apply(contentPoint);
    if (m_delegate != nullptr) {
        m_delegate->scrollViewDidZoom(this);
    }
    setContentOffset(getContentOffset() + (centre - moved), false);
}

void GavoScrollView::setZoomScale(float scale, bool animated) {
    if (animated) {
        setZoomScaleInDuration(scale, kAnimatedZoomSeconds);
        return;
    }
    setZoomScale(scale);
}

void GavoScrollView::setZoomScaleInDuration(float scale, float seconds) {
    if (!m_isZoomEnabled || scale == getZoomScale()) {
        return;
    }
    // The tween runs on the view, not on the container, so stopScrollAnimation does not end it.
    // Each value arrives in updateTweenAction under this key.
    runAction(engine::ActionTween::create(seconds, kZoomScaleKey, getZoomScale(), scale));
}

void GavoScrollView::updateTweenAction(float value, const std::string& key) {
    if (key == kZoomScaleKey) {
        setZoomScale(value);
    }
}

// --- Clipping and touch -------------------------------------------------------

bool GavoScrollView::checkClipped(const engine::Vec2& point) const {
    if (m_isClippingToBounds && !isInsideView(point)) {
        return true;
    }
    const engine::Node* parent = getParent();
    if (parent == nullptr) {
        return false;
    }
    // Each ancestor expects the point in its own space, so it is converted one level up before the
    // question is passed on.
    return parent->checkClipped(nodeToParentTransform().apply(point));
}

bool GavoScrollView::isInsideView(const engine::Vec2& pointInView) const {
    return engine::Rect(0.f, 0.f, m_viewSize.width, m_viewSize.height).containsPoint(pointInView);
}

bool GavoScrollView::hasPassedDragThreshold(const engine::Vec2& move) const {
    // The distance the finger travelled on the screen, whatever the scales of
    // the view and of its ancestors.
    const engine::Vec2 onScreen = nodeToWorldTransform().applyToVector(move);
    const engine::GLView& glView = engine::GLView::getInstance();
    const double pixels =
        static_cast<double>(onScreen.length()) * (glView.getScaleX() + glView.getScaleY()) / 2.0;
    // At 160 dots per inch the threshold is 0.04375 · 160 = 7 pixels, or 3.5 points when both
    // factors of the GL view are 2. The caller has already zeroed the locked axes, so a sideways
    // move never starts a vertical drag.
    return pixels / engine::TouchDispatcher::getDeviceDpi() >= kDragThresholdInches;
}

bool GavoScrollView::isFollowed(const engine::Touch* touch) const {
    return std::any_of(
        m_touches.begin(), m_touches.end(),
        [touch](const engine::RefPtr<engine::Touch>& followed) { return followed.get() == touch; });
}

void GavoScrollView::forgetTouch(engine::Touch* touch) {
    m_touches.erase(std::remove_if(m_touches.begin(), m_touches.end(),
                                   [touch](const engine::RefPtr<engine::Touch>& followed) {
                                       return followed.get() == touch;
                                   }),
                    m_touches.end());
    // After a pinch loses one finger, m_isDragging stays false, so the remaining finger does not
    // scroll. A new second finger begins a fresh pinch.
    if (m_touches.empty()) {
        m_isDragging = false;
        m_isTouchMoved = false;
    }
}

void GavoScrollView::setTouchEnabled(bool isEnabled) {
    engine::Layer::setTouchEnabled(isEnabled);
    if (!isEnabled) {
        m_isDragging = false;
        m_isTouchMoved = false;
        m_touches.clear();
    }
}

bool GavoScrollView::onTouchBegan(engine::Touch* touch) {
    // At most two fingers are followed. Once a drag has passed its threshold, a second finger is
    // refused too, so a scroll cannot turn into a pinch midway.
    if (touch == nullptr || !isVisible() || m_touches.size() >= 2 || m_isTouchMoved) {
        return false;
    }
    if (!isInsideView(convertTouchToNodeSpace(touch))) {
        return false;
    }
    if (!isFollowed(touch)) {
        m_touches.emplace_back(touch);
    }
    if (m_touches.size() == 1) {
        beginDrag(touch);
    } else if (m_touches.size() == 2) {
        beginPinch();
    }
    return true;
}

void GavoScrollView::beginDrag(const engine::Touch* touch) {
    m_touchPoint = convertTouchToNodeSpace(touch);
    m_isTouchMoved = false;
    // Any step timer still running sees this flag on its next call and removes itself, so a finger
    // put down catches content that is still gliding.
    m_isDragging = true;
    m_scrollDistance = engine::Vec2();
    m_touchLength = 0.f;
    m_lastMoveTime = steadyMillisecondsNow();
    m_moveHistory.clear();
    m_lastMoveInterval = 0;
    m_horizontal.velocity = 0.f;
    m_vertical.velocity = 0.f;
}

void GavoScrollView::beginPinch() {
    m_touchPoint =
        convertTouchToNodeSpace(m_touches[0].get()).midpoint(convertTouchToNodeSpace(m_touches[1].get()));
    // Measured in the container's space and kept for the whole pinch, as is the midpoint;
    // pinchWith relies on this fixed length.
    m_touchLength = pinchDistance();
    m_isDragging = false;
}

float GavoScrollView::pinchDistance() const {
    if (m_container == nullptr || m_touches.size() < 2) {
        return 0.f;
    }
    return m_container->convertTouchToNodeSpace(m_touches[0].get())
        .distance(m_container->convertTouchToNodeSpace(m_touches[1].get()));
}

void GavoScrollView::onTouchMoved(engine::Touch* touch) {
    if (touch == nullptr || !isFollowed(touch)) {
        return;
    }
    if (m_touches.size() == 1 && m_isDragging) {
        dragWith(touch);
    } else if (m_touches.size() == 2 && !m_isDragging) {
        pinchWith();
    }
}

void GavoScrollView::dragWith(const engine::Touch* touch) {
    const engine::Vec2 newPoint = convertTouchToNodeSpace(touch);
    engine::Vec2 move = newPoint - m_touchPoint;
    if (m_direction == kDirectionVertical || m_direction == kDirectionNone) {
        move.x = 0.f;
    }
    if (m_direction == kDirectionHorizontal || m_direction == kDirectionNone) {
        move.y = 0.f;
    }
    if (!m_isTouchMoved) {
        // m_touchPoint still holds the starting point here, so small moves add up until together
        // they pass the threshold.
        if (!hasPassedDragThreshold(move)) {
            return;
        }
        // The content starts following from here, without jumping by the threshold.
        move = engine::Vec2();
    }
    m_touchPoint = newPoint;
    m_isTouchMoved = true;
    // The reference point has already moved on, so a finger that leaves the view and returns does
    // not make the content jump.
    if (!isInsideView(newPoint)) {
        return;
    }
    m_moveHistory.push_back({move, m_lastMoveInterval});
    if (m_moveHistory.size() > kMoveHistoryLength) {
        m_moveHistory.pop_front();
    }
    m_scrollDistance = move;
    setContentOffset(getContentOffset() + move, false);
    const std::int64_t now = steadyMillisecondsNow();
    m_lastMoveInterval = now - m_lastMoveTime;
    m_lastMoveTime = now;
}

void GavoScrollView::pinchWith() {
    const float distance = pinchDistance();
    // Two fingers that began on the same point give no ratio to zoom by.
    if (m_touchLength <= 0.f) {
        return;
    }
    // The distance shrinks as the container grows, which makes the result absolute rather than
    // cumulative. Fingers 100 apart at scale 1 and then 150 apart give 1 · 150 / 100 = 1.5. A
    // further event at the same spread measures 150 / 1.5 = 100 and gives 1.5 again.
    setZoomScale(getZoomScale() * distance / m_touchLength);
}

void GavoScrollView::onTouchEnded(engine::Touch* touch) {
    if (touch == nullptr || !isFollowed(touch)) {
        return;
    }
    if (m_touches.size() == 1) {
        // Runs for the last finger even after a tap or a pinch. The history is empty then, so the
        // velocity is zero, and the first step either finishes each axis or springs it back.
        startDeceleration();
    }
    forgetTouch(touch);
}

void GavoScrollView::onTouchCancelled(engine::Touch* touch) {
    if (touch == nullptr || !isFollowed(touch)) {
        return;
    }
    forgetTouch(touch);
}

// --- Deceleration -------------------------------------------------------------

void GavoScrollView::startDeceleration() {
    engine::Vec2 distance;
    std::int64_t interval = 0;
    for (const MoveRecord& record : m_moveHistory) {
        distance += record.move;
        interval += record.intervalMilliseconds;
    }
    m_moveHistory.clear();
    interval = std::max(interval, kMinimumReleaseInterval);
    // Moves of 10, 12 and 8 points with intervals adding up to 48 ms give 30 · 1000 / 48 = 625
    // points per second.
    const engine::Vec2 velocity = distance * (kMillisecondsPerSecond / static_cast<float>(interval));
    const float velocityX = std::max(-kMaxReleaseVelocity, std::min(velocity.x, kMaxReleaseVelocity));
    const float velocityY = std::max(-kMaxReleaseVelocity, std::min(velocity.y, kMaxReleaseVelocity));
    m_vertical = AxisMotion{velocityY, velocityY, 0};
    m_horizontal = AxisMotion{velocityX, velocityX, 0};
    scheduleDecelerationStep(Axis::Y);
    scheduleDecelerationStep(Axis::X);
}

const char* GavoScrollView::stepKey(Axis axis) {
    return axis == Axis::X ? "computeScrollX" : "computeScrollY";
}

void GavoScrollView::scheduleDecelerationStep(Axis axis) {
    if (axis == Axis::X) {
        schedule(stepKey(axis), [this](float dt) { computeScrollX(dt); });
    } else {
        schedule(stepKey(axis), [this](float dt) { computeScrollY(dt); });
    }
}

void GavoScrollView::computeScrollX(float dt) {
    computeScroll(Axis::X, dt);
}

void GavoScrollView::computeScrollY(float dt) {
    computeScroll(Axis::Y, dt);
}

// One frame of motion on one axis. No curve time is stored: it is recovered from the velocity each
// frame. At 500 points per second t is 1 − √(500 / 2000) = 0.5; a frame of 1/60 s moves the
// content about 8.06 points and leaves a velocity of about 467.
void GavoScrollView::computeScroll(Axis axis, float dt) {
    if (m_isDragging) {
        unschedule(stepKey(axis));
        return;
    }
    const bool isX = axis == Axis::X;
    const float low = component(minContainerOffset(), isX);
    const float high = component(maxContainerOffset(), isX);
    const float current = component(getContentOffset(), isX);
    const bool isOverscrolled = current < low || current > high;
    AxisMotion& axisMotion = motion(axis);

    // Follow the curve from the point whose slope is the current velocity.
    const float curve = axisMotion.initialVelocity >= 0.f ? kCurveLength : -kCurveLength;
    const float start = 1.f - std::sqrt(std::max(0.f, axisMotion.velocity / (3.f * curve)));
    // Past t = 1 the cubic would speed up again, so the step ends there. An axis with zero
    // velocity starts at 1 and does not move.
    const float end = std::min(start + dt, 1.f);
    const float damping = isOverscrolled && axisMotion.bounceState == 0 ? kOverscrollDamping : 1.f;
    engine::Vec2 offset = getContentOffset();
    component(offset, isX) += curve * (curveShare(end) - curveShare(start));
    setContentOffset(offset, false);

    // Measured after the clamp in setContentOffset, so content held at the end of its bounce
    // margin counts as stopped, whatever its velocity.
    const float moved = component(getContentOffset(), isX) - current;
    if (std::fabs(moved) >= kSmallestStep) {
        axisMotion.velocity = curveSlope(end) * curve * damping;
        return;
    }
    // The motion has died out: at rest inside, springing back from outside,
    // or landing on the edge after the spring-back.
    if (axisMotion.bounceState == 0 && !isOverscrolled) {
        finishAxis(axis);
        return;
    }
    if (axisMotion.bounceState == 0) {
        // The timer stays scheduled, and the return begins on the next frame with exactly the
        // speed that reaches the edge.
        const bool isBelow = current < low;
        axisMotion.bounceState = isBelow ? 1 : -1;
        axisMotion.velocity =
            velocityToTravel((isBelow ? low : high) - current) * static_cast<float>(axisMotion.bounceState);
        axisMotion.initialVelocity = axisMotion.velocity;
        return;
    }
    engine::Vec2 landed = getContentOffset();
    // The last steps of the return are shorter than a point, so the offset is set to the edge
    // itself. This comes before finishAxis so that the listener reads the final position.
    component(landed, isX) = axisMotion.bounceState == 1 ? low : high;
    setContentOffset(landed, false);
    finishAxis(axis);
}

void GavoScrollView::unscheduleIfScheduled(const char* key) {
    if (isScheduled(key)) {
        unschedule(key);
    }
}

void GavoScrollView::finishAxis(Axis axis) {
    // Removed before the listener is called, so a new scroll that the listener starts on this axis
    // keeps its timer.
    unschedule(stepKey(axis));
    if (m_finishedListener == nullptr) {
        return;
    }
    if (axis == Axis::X) {
        m_finishedListener->onScrollViewXScrollFinished(this);
    } else {
        m_finishedListener->onScrollViewYScrollFinished(this);
    }
}

// --- Drawing ------------------------------------------------------------------

void GavoScrollView::visit() {
    if (!isVisible()) {
        return;
    }
    beginVisit();
    if (m_isClippingToBounds) {
        visitClipped();
    } else {
        visitContent();
    }
    // Also reached when visitClipped gives up early, so each beginVisit has its endVisit.
    endVisit();
}

void GavoScrollView::visitClipped() {
    GavoStencil stencil;
    // Without a free stencil level nothing of the content is drawn.
    if (!stencil.beginBeforeDrawMask()) {
        return;
    }
    // The mask is the same rectangle that isInsideView tests, so what is drawn and what accepts a
    // touch agree. It has to be drawn between beginBeforeDrawMask and processBeforeDrawChild,
    // ahead of any content.
    engine::DrawPrimitives::drawSolidRect(
        engine::Vec2(0.f, 0.f), engine::Vec2(m_viewSize.width, m_viewSize.height), kStencilMaskColor);
    stencil.processBeforeDrawChild();
    visitContent();
    stencil.end();
}

void GavoScrollView::visitContent() {
    // Sorting comes first because the two passes split the children by z-order, with the view's
    // own drawing in between.
    sortAllChildren();
    visitChildrenBelowZero();
    draw();
    visitChildrenFromZero();
}
