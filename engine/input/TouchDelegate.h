#pragma once

#include <vector>

namespace engine {

class Touch;

// The touches of one platform event, in pointer order. Not owned by the receiver.
using TouchList = std::vector<Touch*>;

// The common base of both kinds of touch delegate; the dispatcher identifies a
// delegate by this address. A class may implement both kinds (a layer does); it
// still has one `TouchDelegate` base, so either kind converts to the same key.
class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;

protected:
    TouchDelegate() = default;
    TouchDelegate(const TouchDelegate&) = default;
    TouchDelegate& operator=(const TouchDelegate&) = default;
};

// Receives one touch at a time. A delegate that returns true from
// `onTouchBegan` claims the touch and then receives its moves and its end or
// cancellation. The touch is owned by the dispatcher; retain it to keep it.
class TargetedTouchDelegate : public virtual TouchDelegate {
public:
    virtual bool onTouchBegan(Touch* touch) = 0;
    virtual void onTouchMoved(Touch* touch) { (void)touch; }
    virtual void onTouchEnded(Touch* touch) { (void)touch; }
    virtual void onTouchCancelled(Touch* touch) { (void)touch; }
};

// Receives every touch that no targeted delegate swallowed, all touches of one
// platform event together.
class StandardTouchDelegate : public virtual TouchDelegate {
public:
    virtual void onTouchesBegan(const TouchList& touches) { (void)touches; }
    virtual void onTouchesMoved(const TouchList& touches) { (void)touches; }
    virtual void onTouchesEnded(const TouchList& touches) { (void)touches; }
    virtual void onTouchesCancelled(const TouchList& touches) { (void)touches; }
};

} // namespace engine
