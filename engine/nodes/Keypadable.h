#pragma once

namespace engine {

// Something whose key handling (the Back key) can be switched off and on as a
// whole; pop-ups switch off everything of this kind beneath them and switch it
// back on when they close. A layer registers with the keypad dispatcher while
// enabled and running.
class Keypadable {
public:
    virtual ~Keypadable() = default;

    [[nodiscard]] virtual bool isKeypadEnabled() const = 0;
    virtual void setKeypadEnabled(bool isEnabled) = 0;

protected:
    Keypadable() = default;
    Keypadable(const Keypadable&) = default;
    Keypadable& operator=(const Keypadable&) = default;
};

} // namespace engine
