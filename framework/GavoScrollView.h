#pragma once

#include "engine/actions/ActionTween.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Layer.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class GavoScrollView;

// Told of every movement and every zoom of a scroll view. Implemented by the
// owner of the view; the view does not own it.
class GavoScrollViewDelegate {
public:
    virtual ~GavoScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(GavoScrollView* view) = 0;
    virtual void scrollViewDidZoom(GavoScrollView* view) { (void)view; }
};

// Told when each axis of a scroll view comes to rest after a release or a
// spring-back. Both axes report after every release, an axis that did not
// move on its first step.
class GavoScrollViewScrollFinishedListener {
public:
    virtual ~GavoScrollViewScrollFinishedListener() = default;
    virtual void onScrollViewXScrollFinished(GavoScrollView* view) = 0;
    virtual void onScrollViewYScrollFinished(GavoScrollView* view) = 0;
};

// A window (the view) onto a larger container node. It follows one finger
// once the finger has moved farther than a small physical distance, keeps
// scrolling after release along a deceleration curve, lets the content
// overshoot its ends by the bounce margins and springs back, and can
// pinch-zoom when zoom is enabled.
//
// The container is a child of the view with anchor (0, 0); its position is the
// content offset. Children added to the view go into the container. The view's
// own content size is the view size; `getContentSize`/`setContentSize` read
// and write the container's. Content shorter than the view is pinned to the
// left and to the top.
//
// Touch: a targeted delegate at the layer's priority that does not swallow,
// so the scene's own dispatch still sees the touches. Drawing of the children
// is clipped to the view rectangle through the stencil, so the clip follows
// rotation and scale and nests with the other clipping nodes.
//
// The delegate and the finished listener are not owned. Engine-thread only;
// the deceleration steps are per-frame timers of the view.
class GavoScrollView : public engine::Layer, public engine::ActionTweenDelegate {
public:
    static constexpr int kDirectionNone = -1;
    static constexpr int kDirectionHorizontal = 0;
    static constexpr int kDirectionVertical = 1;
    static constexpr int kDirectionBoth = 2;

    // A 200 × 200 view with an empty container.
    [[nodiscard]] static GavoScrollView* create();
    // `container` may be null: an empty layer is made.
    [[nodiscard]] static GavoScrollView* create(const engine::Size& viewSize, engine::Node* container);
    // With zoom enabled between the two scales.
    [[nodiscard]] static GavoScrollView* create(const engine::Size& viewSize, float minScale, float maxScale,
                                                engine::Node* container);

    // --- View and container ------------------------------------------------

    void setViewSize(const engine::Size& viewSize);
    [[nodiscard]] const engine::Size& getViewSize() const { return m_viewSize; }
    // Null is ignored; otherwise every child is removed (with cleanup) and the
    // node becomes the container.
    void setContainer(engine::Node* container);
    [[nodiscard]] engine::Node* getContainer() const { return m_container; }

    // The child gets anchor (0, 0), honoured for position; any child but the
    // container itself goes into the container.
    using engine::Layer::addChild;
    void addChild(engine::Node* child, int zOrder, int tag) override;

    // The container's content size.
    void setContentSize(const engine::Size& size) override;
    [[nodiscard]] const engine::Size& getContentSize() const override;

    // --- Settings ----------------------------------------------------------

    virtual void setDirection(int direction) { m_direction = direction; }
    [[nodiscard]] int getDirection() const { return m_direction; }
    // How far the content may be pulled past its start (head: left, top) and
    // its end (tail: right, bottom), in points times the container's scale.
    virtual void setHeadBounceHeight(float height) { m_headBounceHeight = height; }
    virtual void setTailBounceHeight(float height) { m_tailBounceHeight = height; }
    virtual void setHeadBounceWidth(float width) { m_headBounceWidth = width; }
    virtual void setTailBounceWidth(float width) { m_tailBounceWidth = width; }
    [[nodiscard]] float getHeadBounceHeight() const { return m_headBounceHeight; }
    [[nodiscard]] float getTailBounceHeight() const { return m_tailBounceHeight; }
    [[nodiscard]] float getHeadBounceWidth() const { return m_headBounceWidth; }
    [[nodiscard]] float getTailBounceWidth() const { return m_tailBounceWidth; }
    virtual void setZoomEnabled(bool isEnabled) { m_isZoomEnabled = isEnabled; }
    [[nodiscard]] bool isZoomEnabled() const { return m_isZoomEnabled; }
    void setClippingToBounds(bool isClipping) { m_isClippingToBounds = isClipping; }
    [[nodiscard]] bool isClippingToBounds() const { return m_isClippingToBounds; }

    void setDelegate(GavoScrollViewDelegate* delegate) { m_delegate = delegate; }
    [[nodiscard]] GavoScrollViewDelegate* getDelegate() const { return m_delegate; }
    void setScrollFinishedListener(GavoScrollViewScrollFinishedListener* listener) {
        m_finishedListener = listener;
    }
    [[nodiscard]] GavoScrollViewScrollFinishedListener* getScrollFinishedListener() const {
        return m_finishedListener;
    }

    [[nodiscard]] bool isDragging() const { return m_isDragging; }
    // Whether the finger has passed the drag threshold.
    [[nodiscard]] bool isTouchMoved() const { return m_isTouchMoved; }

    // --- Scrolling ---------------------------------------------------------

    // The container's position.
    [[nodiscard]] engine::Vec2 getContentOffset() const;
    // Not animated: clamped into the range and the bounce margins, applied at
    // once and reported to the delegate. Animated: moves there in 0.15 s.
    void setContentOffset(const engine::Vec2& offset, bool animated);
    void setContentOffsetInDuration(const engine::Vec2& offset, float seconds);
    [[nodiscard]] engine::Vec2 minContainerOffset() const;
    [[nodiscard]] engine::Vec2 maxContainerOffset() const;
    // Clamps the offset into [min, max] on the axes of the direction.
    void relocateContainer(bool animated);
    // Ends the deceleration, the spring-back and any animated scroll.
    virtual void stopScrollAnimation();
    // Springs back every axis whose offset lies outside [min, max].
    virtual void checkAndDoUnOverScroll();
    // Pause or resume the timers and actions of the container and its children.
    void pause(engine::Ref* sender);
    void resume(engine::Ref* sender);

    // --- Zoom (only when zoom is enabled) ----------------------------------

    [[nodiscard]] float getZoomScale() const;
    // Keeps the view's centre (or the pinch's midpoint) on the same content point.
    void setZoomScale(float scale);
    void setZoomScale(float scale, bool animated);
    void setZoomScaleInDuration(float scale, float seconds);
    void updateTweenAction(float value, const std::string& key) override;

    // --- Clipping, touch and drawing ----------------------------------------

    [[nodiscard]] bool hasClippingArea() const override { return m_isClippingToBounds; }
    // True when clipping is on and the point (in the view's space) lies
    // outside the view, otherwise the ancestors decide.
    [[nodiscard]] bool checkClipped(const engine::Vec2& point) const override;

    // Switching touch off also drops the followed touches and the drag.
    void setTouchEnabled(bool isEnabled) override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    void visit() override;

protected:
    GavoScrollView() = default;
    // The 200 × 200 view without container.
    bool init() override;
    virtual bool initWithViewSize(const engine::Size& viewSize, engine::Node* container);
    virtual bool initWithViewSize(const engine::Size& viewSize, float minScale, float maxScale,
                                  engine::Node* container);

    // The per-frame deceleration steps of each axis.
    void computeScrollX(float dt);
    void computeScrollY(float dt);
    void performedAnimatedScroll(float dt);
    void stoppedAnimatedScroll();

    // The number of touches followed now.
    [[nodiscard]] std::size_t getFollowedTouchCount() const { return m_touches.size(); }
    // Whether a point of the view's space lies in the view rectangle (edges included).
    [[nodiscard]] bool isInsideView(const engine::Vec2& pointInView) const;

private:
    enum class Axis { X, Y };
    // State of one axis's deceleration: 0 free, 1 springing back to the
    // minimum offset, -1 springing back to the maximum offset.
    struct AxisMotion {
        float velocity = 0.f;
        float initialVelocity = 0.f;
        int bounceState = 0;
    };
    struct MoveRecord {
        engine::Vec2 move;
        std::int64_t intervalMilliseconds = 0;
    };

    [[nodiscard]] engine::Vec2 clampOffset(const engine::Vec2& offset) const;
    [[nodiscard]] bool hasPassedDragThreshold(const engine::Vec2& move) const;
    [[nodiscard]] bool isFollowed(const engine::Touch* touch) const;
    void forgetTouch(engine::Touch* touch);
    void beginDrag(const engine::Touch* touch);
    void beginPinch();
    void dragWith(const engine::Touch* touch);
    void pinchWith();
    void startDeceleration();
    void scheduleDecelerationStep(Axis axis);
    void computeScroll(Axis axis, float dt);
    void finishAxis(Axis axis);
    void unscheduleIfScheduled(const char* key);
    void startSpringBack(Axis axis);
    [[nodiscard]] AxisMotion& motion(Axis axis) { return axis == Axis::X ? m_horizontal : m_vertical; }
    [[nodiscard]] static const char* stepKey(Axis axis);
    [[nodiscard]] float pinchDistance() const;
    void visitClipped();
    void visitContent();

    GavoScrollViewDelegate* m_delegate = nullptr; // not owned
    bool m_isDragging = false;
    engine::Node* m_container = nullptr; // not owned: the scene graph holds it as our child
    bool m_isTouchMoved = false;
    bool m_isClippingToBounds = false;
    engine::Vec2 m_scrollDistance;
    engine::Vec2 m_touchPoint;
    float m_touchLength = 0.f;
    std::vector<engine::RefPtr<engine::Touch>> m_touches;
    float m_minScale = 0.f;
    float m_maxScale = 0.f;
    engine::Size m_viewSize;
    float m_headBounceWidth = 0.f;
    float m_tailBounceWidth = 0.f;
    float m_headBounceHeight = 0.f;
    float m_tailBounceHeight = 0.f;
    std::int64_t m_lastMoveTime = 0;
    std::int64_t m_lastMoveInterval = 0;
    AxisMotion m_vertical;
    AxisMotion m_horizontal;
    bool m_isZoomEnabled = false;
    std::deque<MoveRecord> m_moveHistory;
    int m_direction = kDirectionVertical;
    GavoScrollViewScrollFinishedListener* m_finishedListener = nullptr; // not owned
};
