#pragma once

#include "engine/input/KeypadDelegate.h"
#include "engine/input/TouchDelegate.h"
#include "engine/nodes/Keypadable.h"
#include "engine/nodes/NodeRGBA.h"
#include "engine/nodes/Touchable.h"

namespace engine {

// A full-window node that can take touches and the Back key.
//
// Touch: off by default. While touch is enabled and the layer is running, it
// is registered with the director's touch dispatcher through
// `registerWithTouchDispatcher()`: by default as a targeted delegate with its
// priority and swallow flag in one-by-one mode, or as a standard delegate with
// priority 0 in all-at-once mode. It registers when it enters (before its
// children, so children registered later are offered touches first among
// equal priorities) and when touch is switched on while running; it
// unregisters when it leaves or touch is switched off. Changing the mode or
// the priority while registered registers again.
//
// Keys: off by default; while enabled and running the layer is a keypad
// delegate and `keyBackClicked()` gets the Back key.
//
// Content size: the window; anchor (0.5, 0.5) ignored for position. Opacity
// cascades to the children. The dispatchers retain the layer while it is
// registered. Engine-thread only.
class Layer : public NodeRGBA,
              public TargetedTouchDelegate,
              public StandardTouchDelegate,
              public KeypadDelegate,
              public Touchable,
              public Keypadable {
public:
    enum class TouchMode { AllAtOnce, OneByOne };

    [[nodiscard]] static Layer* create();

    [[nodiscard]] bool isTouchEnabled() const override { return m_isTouchEnabled; }
    void setTouchEnabled(bool isEnabled) override;
    [[nodiscard]] TouchMode getTouchMode() const { return m_touchMode; }
    virtual void setTouchMode(TouchMode mode);
    [[nodiscard]] int getTouchPriority() const { return m_touchPriority; }
    virtual void setTouchPriority(int priority);
    // Whether a touch claimed in one-by-one mode is kept from later delegates
    // (default true).
    [[nodiscard]] bool isSwallowsTouches() const { return m_isSwallowsTouches; }
    virtual void setSwallowsTouches(bool isSwallowing);

    [[nodiscard]] bool isKeypadEnabled() const override { return m_isKeypadEnabled; }
    void setKeypadEnabled(bool isEnabled) override;

    // The one registration step, used on entering and when touch is switched
    // on while running. Overridable (priority, swallowing, kind).
    virtual void registerWithTouchDispatcher();
    // Removes the layer from the touch dispatcher (all kinds).
    virtual void unregisterWithTouchDispatcher();

    // One-by-one handlers. `onTouchBegan` returns whether the touch is claimed
    // (false unless a subclass claims it).
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    // All-at-once handlers.
    void onTouchesBegan(const TouchList& touches) override;
    void onTouchesMoved(const TouchList& touches) override;
    void onTouchesEnded(const TouchList& touches) override;
    void onTouchesCancelled(const TouchList& touches) override;

    void keyBackClicked() override;

    void onEnter() override;
    void onExit() override;

protected:
    Layer() = default;
    bool init() override;

private:
    void reregisterIfRegistered();

    bool m_isTouchEnabled = false;
    bool m_isKeypadEnabled = false;
    bool m_isSwallowsTouches = true;
    TouchMode m_touchMode = TouchMode::AllAtOnce;
    int m_touchPriority = 0;
    // Whether this layer is registered with the touch dispatcher by us now.
    bool m_isTouchRegistered = false;
    bool m_isKeypadRegistered = false;
};

} // namespace engine
