#pragma once

#include "engine/input/KeypadDelegate.h"

#include <cstdint>
#include <vector>

namespace engine {

class Ref;

// Broadcasts the device keys to every registered delegate, in registration
// order. Changes made while a key is being dispatched take effect when that
// dispatch ends: a delegate removed meanwhile still gets the key when its turn
// comes, one added meanwhile does not get that key.
//
// Delegates are not owned; a delegate that is also a `Ref` is retained while it
// is registered. The director owns the dispatcher. Engine-thread only.
class KeypadDispatcher {
public:
    KeypadDispatcher() = default;
    ~KeypadDispatcher();
    KeypadDispatcher(const KeypadDispatcher&) = delete;
    KeypadDispatcher& operator=(const KeypadDispatcher&) = delete;

    // Registering a delegate twice is ignored.
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    // Drops every delegate without telling them.
    void removeAllDelegates();

    // True when the delegate is registered now (changes pending in a running
    // dispatch are not counted yet).
    [[nodiscard]] bool isDelegateRegistered(const KeypadDelegate* delegate) const;
    [[nodiscard]] std::size_t getDelegateCount() const { return m_delegates.size(); }

    // Sends Back to every registered delegate. Returns whether any received it.
    bool dispatchBackClicked();
    bool dispatchMenuClicked();

private:
    enum class Key : std::uint8_t { Back, Menu };
    struct Entry {
        KeypadDelegate* delegate = nullptr; // not owned
        Ref* retained = nullptr;
    };
    struct PendingChange {
        KeypadDelegate* delegate = nullptr;
        bool isAdd = false;
    };

    bool dispatchKey(Key key);
    void applyPendingChanges();
    void applyAdd(KeypadDelegate* delegate);
    void applyRemove(KeypadDelegate* delegate);
    [[nodiscard]] bool hasPendingChange(const KeypadDelegate* delegate, bool isAdd) const;
    void erasePendingChange(const KeypadDelegate* delegate, bool isAdd);

    std::vector<Entry> m_delegates;
    std::vector<PendingChange> m_pendingChanges;
    int m_dispatchDepth = 0;
};

} // namespace engine
