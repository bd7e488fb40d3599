/*
 * Runs a push button: a title label over a 9-slice background, with a separate look for each
 * state. Setters change a look and call refreshLook, which picks the current state, falls back to
 * the normal look for gaps, and lays out the children again. Touch handlers track one press from
 * began to ended or cancelled, switch the highlight and report events through send. The label must
 * exist before a refresh has any effect.
 */
#include "engine/nodes/ControlButton.h"

#include "engine/input/Touch.h"

#include <algorithm>

namespace engine {

namespace {

// Room around the title when the button grows to fit it.
constexpr float kTitleMarginX = 12.f;
constexpr float kTitleMarginY = 4.f;
// The negative order puts backgrounds below the title, which uses a positive one.
constexpr int kBackgroundZ = -1;
constexpr int kTitleZ = 1;

} // namespace

ControlButton* ControlButton::create() {
    auto* button = new ControlButton();
    if (!button->init()) {
        // A button that failed to initialise has not been autoreleased yet, so it is deleted
        // directly.
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

ControlButton* ControlButton::create(const std::string& title, const std::string& fontName, float fontSize) {
    auto* button = new ControlButton();
    if (!button->initWithTitle(title, fontName, fontSize)) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

bool ControlButton::init() {
    return initWithTitle("", "", 12.f);
}

bool ControlButton::initWithTitle(const std::string& title, const std::string& fontName, float fontSize) {
    if (!Layer::init()) {
        return false;
    }
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kHandlerPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setCascadeColorEnabled(true);
    m_titleLabel = Label::create(title, fontName, fontSize);
    if (m_titleLabel == nullptr) {
        return false;
    }
    addChild(m_titleLabel, kTitleZ);
    // The normal look is filled completely because the other states borrow from it.
    StateLook& normal = lookFor(State::Normal);
    normal.title = title;
    normal.hasTitle = true;
    normal.hasTitleColor = true;
    normal.fontName = fontName;
    normal.fontSize = fontSize;
    refreshLook();
    return true;
}

void ControlButton::setTitleForState(const std::string& title, State state) {
    lookFor(state).title = title;
    // The flag tells an empty title set on purpose from one that was not set, so a state can show
    // no text.
    lookFor(state).hasTitle = true;
    refreshLook();
}

std::string ControlButton::getTitleForState(State state) const {
    return lookFor(state).hasTitle ? lookFor(state).title : lookFor(State::Normal).title;
}

void ControlButton::setTitleColorForState(const Color3B& color, State state) {
    lookFor(state).titleColor = color;
    lookFor(state).hasTitleColor = true;
    refreshLook();
}

Color3B ControlButton::getTitleColorForState(State state) const {
    return lookFor(state).hasTitleColor ? lookFor(state).titleColor : lookFor(State::Normal).titleColor;
}

void ControlButton::setTitleFontForState(const std::string& fontName, State state) {
    // An empty name makes this state use the normal font.
    lookFor(state).fontName = fontName;
    refreshLook();
}

void ControlButton::setTitleFontSizeForState(float fontSize, State state) {
    // Zero or a negative size makes this state use the normal size.
    lookFor(state).fontSize = fontSize;
    refreshLook();
}

void ControlButton::setBackgroundSpriteFrameForState(SpriteFrame* frame, State state) {
    StateLook& look = lookFor(state);
    // The old sprite leaves the tree before a new one is made, and a null frame just clears the
    // background.
    if (look.background != nullptr) {
        removeChild(look.background, true);
        look.background = nullptr;
    }
    if (frame != nullptr) {
        look.background = Scale9Sprite::createWithSpriteFrame(frame);
        if (look.background != nullptr) {
            addChild(look.background, kBackgroundZ);
        }
    }
    refreshLook();
}

void ControlButton::setPreferredSize(const Size& size) {
    m_preferredSize = size;
    refreshLook();
}

void ControlButton::setLabelAnchorPoint(const Vec2& anchor) {
    m_labelAnchorPoint = anchor;
    refreshLook();
}

void ControlButton::setEnabled(bool isEnabled) {
    // Set before the highlight is dropped, so the refresh inside setHighlighted already sees the
    // disabled state.
    m_isEnabled = isEnabled;
    if (!isEnabled) {
        // Later moves and the end of a press in progress are then ignored, and no cancel event is
        // sent.
        m_isTracking = false;
        setHighlighted(false);
    }
    // Still needed, as setHighlighted returns early when the highlight does not change.
    refreshLook();
}

ControlButton::State ControlButton::getState() const {
    // Disabled wins over highlighted.
    if (!m_isEnabled) {
        return State::Disabled;
    }
    return m_isHighlighted ? State::Highlighted : State::Normal;
}

void ControlButton::setCallback(Callback callback, unsigned int events) {
    // One callback serves all events; the mask chooses which of them reach it.
    m_callback = std::move(callback);
    m_events = events;
}

Scale9Sprite* ControlButton::getBackgroundForState(State state) const {
    return lookFor(state).background;
}

Scale9Sprite* ControlButton::getVisibleBackground() const {
    Scale9Sprite* own = lookFor(getState()).background;
    return own != nullptr ? own : lookFor(State::Normal).background;
}

void ControlButton::refreshLook() {
    if (m_titleLabel == nullptr) {
        return;
    }
    const State state = getState();
    const StateLook& look = lookFor(state);
    const StateLook& normal = lookFor(State::Normal);
    m_titleLabel->setFontName(!look.fontName.empty() ? look.fontName : normal.fontName);
    m_titleLabel->setFontSize(look.fontSize > 0.f ? look.fontSize : normal.fontSize);
    m_titleLabel->setString(getTitleForState(state));
    m_titleLabel->setColor(getTitleColorForState(state));

    // Measured after the font, size and text are set, since the layout below depends on the
    // result.
    const Size title = m_titleLabel->getContentSize();
    // The larger of the preferred and fitted size wins on each axis. A 100 by 20 title with a
    // preferred size of 80 by 50 gives 124 by 50.
    const Size size(std::max(m_preferredSize.width, title.width + 2.f * kTitleMarginX),
                    std::max(m_preferredSize.height, title.height + 2.f * kTitleMarginY));
    setContentSize(size);
    m_titleLabel->setPosition(size.width * m_labelAnchorPoint.x, size.height * m_labelAnchorPoint.y);
    Scale9Sprite* shown = getVisibleBackground();
    // Hidden backgrounds are resized too. With no background for the current state, the normal one
    // is shown.
    for (const StateLook& each : m_looks) {
        if (each.background == nullptr) {
            continue;
        }
        each.background->setVisible(each.background == shown);
        each.background->setPreferredSize(size);
        each.background->setPosition(size.width / 2.f, size.height / 2.f);
    }
}

bool ControlButton::isVisibleWithAncestors() const {
    for (const Node* node = this; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

bool ControlButton::isTouchInside(const Touch* touch) const {
    // The touch is converted to the button's own space, where its area starts at the origin.
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    return Rect(Vec2(), getContentSize()).containsPoint(local);
}

void ControlButton::setHighlighted(bool isHighlighted) {
    // Without this check, a repeated highlight would save the zoomed scale as the original and
    // zoom again.
    if (isHighlighted == m_isHighlighted) {
        return;
    }
    m_isHighlighted = isHighlighted;
    if (m_isZoomOnTouchDown) {
        if (isHighlighted) {
            m_scaleBeforeZoom = getScale();
            setScale(m_scaleBeforeZoom * kZoomFactor);
        } else {
            setScale(m_scaleBeforeZoom);
        }
    }
    refreshLook();
}

void ControlButton::send(unsigned int event) {
    if ((m_events & event) == 0 || !m_callback) {
        return;
    }
    // The callback may remove the button; keep it alive meanwhile.
    retain();
    m_callback(this, event);
    release();
}

bool ControlButton::onTouchBegan(Touch* touch) {
    // A second touch is refused while one is tracked, as are touches on a button hidden by itself
    // or by an ancestor.
    if (m_isTracking || !m_isEnabled || !isVisibleWithAncestors() || !isTouchInside(touch)) {
        return false;
    }
    m_isTracking = true;
    m_wasInside = true;
    setHighlighted(true);
    send(kEventTouchDown);
    return true;
}

void ControlButton::onTouchMoved(Touch* touch) {
    if (!m_isTracking) {
        return;
    }
    const bool isInside = isTouchInside(touch);
    // Crossing the edge sends enter or exit and switches the highlight; staying on one side sends
    // the inside or outside event.
    if (isInside && !m_wasInside) {
        setHighlighted(true);
        send(kEventTouchDragEnter);
    } else if (isInside) {
        send(kEventTouchDragInside);
    } else if (m_wasInside) {
        setHighlighted(false);
        send(kEventTouchDragExit);
    } else {
        send(kEventTouchDragOutside);
    }
    m_wasInside = isInside;
}

void ControlButton::onTouchEnded(Touch* touch) {
    if (!m_isTracking) {
        return;
    }
    // Cleared before the callback runs, so the callback finds the press already finished.
    m_isTracking = false;
    // Tested before the highlight is dropped, because that can change the scale and size the test
    // relies on.
    const bool isInside = isTouchInside(touch);
    setHighlighted(false);
    send(isInside ? kEventTouchUpInside : kEventTouchUpOutside);
}

void ControlButton::onTouchCancelled(Touch* /*touch*/) {
    if (!m_isTracking) {
        return;
    }
    m_isTracking = false;
    setHighlighted(false);
    send(kEventTouchCancel);
}

void ControlButton::onExit() {
    // Leaving the scene ends a press without an event, and dropping the highlight restores the
    // scale saved before the zoom.
    m_isTracking = false;
    setHighlighted(false);
    Layer::onExit();
}

} // namespace engine
