/*
 * Keeps an ordered list of delegates and walks it once per key. While a dispatch is running,
 * additions and removals go to a pending list instead, so the walk does not see its own list
 * change. When the outermost dispatch ends, the pending changes are applied, removals first. A
 * delegate that is also a `Ref` is retained on entering the list and released on leaving it.
 */
#include "engine/input/KeypadDispatcher.h"

#include "engine/base/Log.h"
#include "engine/base/Ref.h"

#include <algorithm>

namespace engine {

namespace {
constexpr const char* kLogTag = "KeypadDispatcher";
}

KeypadDispatcher::~KeypadDispatcher() {
    // Clearing the pending list and zeroing the depth makes removeAllDelegates() take its
    // immediate path, which releases the retained delegates instead of queueing removals.
    m_pendingChanges.clear();
    m_dispatchDepth = 0;
    removeAllDelegates();
}

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    if (delegate == nullptr) {
        log(LogPriority::Warn, kLogTag, "addDelegate(): expected a delegate");
        return;
    }
    if (m_dispatchDepth == 0) {
        applyAdd(delegate);
        return;
    }
    // A pending removal means the delegate is still in the list, so dropping that removal keeps
    // both its place and its reference.
    if (hasPendingChange(delegate, false)) {
        // Removed and added again within one dispatch: nothing changes.
        erasePendingChange(delegate, false);
        return;
    }
    if (!isDelegateRegistered(delegate) && !hasPendingChange(delegate, true)) {
        m_pendingChanges.push_back({delegate, true});
    }
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
    if (delegate == nullptr) {
        return;
    }
    if (m_dispatchDepth == 0) {
        applyRemove(delegate);
        return;
    }
    // An addition that is still pending has not reached the list or retained anything, so
    // cancelling it is the whole removal.
    if (hasPendingChange(delegate, true)) {
        erasePendingChange(delegate, true);
        return;
    }
    if (isDelegateRegistered(delegate) && !hasPendingChange(delegate, false)) {
        m_pendingChanges.push_back({delegate, false});
    }
}

void KeypadDispatcher::removeAllDelegates() {
    if (m_dispatchDepth > 0) {
        m_pendingChanges.clear();
        for (const Entry& entry : m_delegates) {
            m_pendingChanges.push_back({entry.delegate, false});
        }
        return;
    }
    // The member list is emptied before the first release, so if a release runs code that calls
    // back here, it finds an empty list and not one being walked.
    std::vector<Entry> entries;
    entries.swap(m_delegates);
    for (const Entry& entry : entries) {
        if (entry.retained != nullptr) {
            entry.retained->release();
        }
    }
}

bool KeypadDispatcher::isDelegateRegistered(const KeypadDelegate* delegate) const {
    return std::any_of(m_delegates.begin(), m_delegates.end(),
                       [delegate](const Entry& entry) { return entry.delegate == delegate; });
}

bool KeypadDispatcher::dispatchBackClicked() {
    return dispatchKey(Key::Back);
}

bool KeypadDispatcher::dispatchMenuClicked() {
    return dispatchKey(Key::Menu);
}

// A key dispatched from inside a key callback only raises the depth further; pending changes wait
// until the outermost call returns.
bool KeypadDispatcher::dispatchKey(Key key) {
    ++m_dispatchDepth;
    // The list does not change during a dispatch, so every delegate registered
    // when the key arrived gets it exactly once.
    const std::size_t count = m_delegates.size();
    for (std::size_t i = 0; i < count && i < m_delegates.size(); ++i) {
        KeypadDelegate* delegate = m_delegates[i].delegate;
        if (key == Key::Back) {
            delegate->keyBackClicked();
        } else {
            delegate->keyMenuClicked();
        }
    }
    --m_dispatchDepth;
    if (m_dispatchDepth == 0) {
        applyPendingChanges();
    }
    // The count was taken before the walk, so a delegate that removes itself while handling the
    // key still counts as a receiver.
    return count > 0;
}

void KeypadDispatcher::applyPendingChanges() {
    std::vector<PendingChange> changes;
    changes.swap(m_pendingChanges);
    for (const PendingChange& change : changes) {
        if (!change.isAdd) {
            applyRemove(change.delegate);
        }
    }
    for (const PendingChange& change : changes) {
        if (change.isAdd) {
            applyAdd(change.delegate);
        }
    }
}

void KeypadDispatcher::applyAdd(KeypadDelegate* delegate) {
    if (isDelegateRegistered(delegate)) {
        return;
    }
    // The cast finds out whether the object is also a `Ref`; the entry keeps the answer, so a
    // removal can release it without casting the delegate again.
    Ref* retained = dynamic_cast<Ref*>(delegate);
    if (retained != nullptr) {
        retained->retain();
    }
    m_delegates.push_back({delegate, retained});
}

void KeypadDispatcher::applyRemove(KeypadDelegate* delegate) {
    auto it = std::find_if(m_delegates.begin(), m_delegates.end(),
                           [delegate](const Entry& entry) { return entry.delegate == delegate; });
    if (it == m_delegates.end()) {
        return;
    }
    // The pointer is copied out because erase() invalidates `it`. The release comes last, as it
    // may destroy the delegate, which by then is out of the list.
    Ref* retained = it->retained;
    m_delegates.erase(it);
    if (retained != nullptr) {
        retained->release();
    }
}

bool KeypadDispatcher::hasPendingChange(const KeypadDelegate* delegate, bool isAdd) const {
    return std::any_of(m_pendingChanges.begin(), m_pendingChanges.end(), [&](const PendingChange& change) {
        return change.delegate == delegate && change.isAdd == isAdd;
    });
}

void KeypadDispatcher::erasePendingChange(const KeypadDelegate* delegate, bool isAdd) {
    m_pendingChanges.erase(std::remove_if(m_pendingChanges.begin(), m_pendingChanges.end(),
                                          [&](const PendingChange& change) {
                                              return change.delegate == delegate && change.isAdd == isAdd;
                                          }),
                           m_pendingChanges.end());
}

} // namespace engine
