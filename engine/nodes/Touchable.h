#pragma once

namespace engine {

// Something whose touch handling can be switched off and on as a whole; pop-ups
// switch off everything of this kind beneath them and switch it back on when
// they close. Implementations decide what "enabled" means (a layer registers
// with the touch dispatcher while enabled and running).
class Touchable {
public:
    virtual ~Touchable() = default;

    [[nodiscard]] virtual bool isTouchEnabled() const = 0;
    virtual void setTouchEnabled(bool isEnabled) = 0;

protected:
    Touchable() = default;
    Touchable(const Touchable&) = default;
    Touchable& operator=(const Touchable&) = default;
};

} // namespace engine
