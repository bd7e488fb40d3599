#pragma once

#include "engine/base/Color3B.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scale9Sprite.h"

#include <array>
#include <functional>
#include <string>

namespace engine {

// A push button: a nine-slice background and a title label per state
// (normal, highlighted while pressed, disabled; a state without its own value
// uses the normal one). It sizes itself to its preferred size, or larger to
// fit the title. It registers like a menu (targeted, priority -128,
// swallowing) and claims touches that begin on it while it is enabled and it
// and its ancestors are visible. It reports control events to its callback
// for the events it was given: touch down, drag inside/outside/enter/exit,
// touch up inside/outside and cancel. With zoom on touch down it grows by a
// tenth while highlighted. Its state children are not owned beyond being
// children. Engine-thread only.
class ControlButton : public Layer {
public:
    enum class State { Normal = 0, Highlighted = 1, Disabled = 2 };
    enum Event : unsigned int {
        kEventTouchDown = 1u << 0,
        kEventTouchDragInside = 1u << 1,
        kEventTouchDragOutside = 1u << 2,
        kEventTouchDragEnter = 1u << 3,
        kEventTouchDragExit = 1u << 4,
        kEventTouchUpInside = 1u << 5,
        kEventTouchUpOutside = 1u << 6,
        kEventTouchCancel = 1u << 7,
        kEventValueChanged = 1u << 8,
    };
    static constexpr int kHandlerPriority = -128;
    static constexpr float kZoomFactor = 1.1f;
    using Callback = std::function<void(Ref* sender, unsigned int event)>;

    [[nodiscard]] static ControlButton* create();
    [[nodiscard]] static ControlButton* create(const std::string& title, const std::string& fontName, float fontSize);

    void setTitleForState(const std::string& title, State state);
    [[nodiscard]] std::string getTitleForState(State state) const;
    void setTitleColorForState(const Color3B& color, State state);
    [[nodiscard]] Color3B getTitleColorForState(State state) const;
    void setTitleFontForState(const std::string& fontName, State state);
    void setTitleFontSizeForState(float fontSize, State state);
    // Null removes the state's own background.
    void setBackgroundSpriteFrameForState(SpriteFrame* frame, State state);

    void setPreferredSize(const Size& size);
    [[nodiscard]] const Size& getPreferredSize() const { return m_preferredSize; }
    void setLabelAnchorPoint(const Vec2& anchor);
    void setZoomOnTouchDown(bool isZooming) { m_isZoomOnTouchDown = isZooming; }
    [[nodiscard]] bool isZoomOnTouchDown() const { return m_isZoomOnTouchDown; }
    void setEnabled(bool isEnabled);
    [[nodiscard]] bool isEnabled() const { return m_isEnabled; }
    [[nodiscard]] bool isHighlighted() const { return m_isHighlighted; }
    [[nodiscard]] State getState() const;

    // The callback receives the button and the event, for the events in `events`.
    void setCallback(Callback callback, unsigned int events);

    // Not owned: children of the button.
    [[nodiscard]] Label* getTitleLabel() const { return m_titleLabel; }
    [[nodiscard]] Scale9Sprite* getBackgroundForState(State state) const;
    [[nodiscard]] Scale9Sprite* getVisibleBackground() const;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;

protected:
    ControlButton() = default;
    bool init() override;
    virtual bool initWithTitle(const std::string& title, const std::string& fontName, float fontSize);

private:
    struct StateLook {
        std::string title;
        bool hasTitle = false;
        Color3B titleColor = Color3B::white();
        bool hasTitleColor = false;
        std::string fontName;
        float fontSize = 0.f;
        Scale9Sprite* background = nullptr; // not owned: a child
    };

    [[nodiscard]] const StateLook& lookFor(State state) const { return m_looks[static_cast<std::size_t>(state)]; }
    [[nodiscard]] StateLook& lookFor(State state) { return m_looks[static_cast<std::size_t>(state)]; }
    [[nodiscard]] bool isTouchInside(const Touch* touch) const;
    [[nodiscard]] bool isVisibleWithAncestors() const;
    void setHighlighted(bool isHighlighted);
    void send(unsigned int event);
    void refreshLook();

    std::array<StateLook, 3> m_looks;
    Label* m_titleLabel = nullptr; // not owned: a child
    Size m_preferredSize;
    Vec2 m_labelAnchorPoint{0.5f, 0.5f};
    Callback m_callback;
    unsigned int m_events = 0;
    float m_scaleBeforeZoom = 1.f;
    bool m_isZoomOnTouchDown = true;
    bool m_isEnabled = true;
    bool m_isHighlighted = false;
    bool m_isTracking = false;
    bool m_wasInside = false;
};

} // namespace engine
