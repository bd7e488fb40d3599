#pragma once

#include <string>

// Receives the one answer of a parental lock: success (the three digits were
// typed), failure (three wrong attempts) or cancellation (close button or
// Back), with the key the caller passed in, so one listener can serve several
// gated actions. Engine-thread only.
class PopupKidsLockResultListener {
public:
    virtual ~PopupKidsLockResultListener() = default;
    virtual void onPopupKidsLockResult(const std::string& key, bool success, bool cancelled) = 0;
};
