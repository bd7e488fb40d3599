#pragma once

namespace engine {

// Receives the device's Back key. Registered with the keypad dispatcher, which
// does not own it.
class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;

    virtual void keyBackClicked() {}
    // The menu key; the platform does not send it today.
    virtual void keyMenuClicked() {}

protected:
    KeypadDelegate() = default;
    KeypadDelegate(const KeypadDelegate&) = default;
    KeypadDelegate& operator=(const KeypadDelegate&) = default;
};

} // namespace engine
