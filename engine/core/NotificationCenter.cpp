/*
 * Delivers named posts to the callbacks registered in one ordered list. Removal only marks an
 * entry, and compactIfIdle erases marked entries once no post is running, so the indices a post
 * walks by stay valid while callbacks add and remove observers. Look-ups skip marked entries, so
 * for callers a removed observer is gone at once.
 */
#include "engine/core/NotificationCenter.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {
constexpr const char* kLogTag = "NotificationCenter";
}

NotificationCenter& NotificationCenter::getInstance() {
    static NotificationCenter* gs_center = new NotificationCenter();
    return *gs_center;
}

void NotificationCenter::addObserver(const void* target, const std::string& name, Callback callback, Ref* object) {
    if (target == nullptr || !callback) {
        log(LogPriority::Warn, kLogTag, "addObserver(): expected a target and a callback for \"%s\"", name.c_str());
        return;
    }
    // The object is not part of the identity, so a second add with a different object is ignored
    // as well. Marked entries do not count: a callback can remove its observer and add it again
    // within the same post.
    if (findLiveObserver(target, name) != nullptr) {
        return;
    }
    m_observers.push_back({target, name, std::move(callback), object, false});
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    if (Observer* observer = findLiveObserver(target, name)) {
        markRemoved(*observer);
        compactIfIdle();
    }
}

std::size_t NotificationCenter::removeAllObservers(const void* target) {
    std::size_t removed = 0;
    for (Observer& observer : m_observers) {
        // The target is compared as an address and never dereferenced.
        if (!observer.isRemoved && observer.target == target) {
            markRemoved(observer);
            ++removed;
        }
    }
    compactIfIdle();
    return removed;
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // A callback may post again, which raises the depth to 2; marked entries are erased only when
    // the outermost post brings it back to 0.
    ++m_postDepth;
    // Observers appended during the post lie beyond `count` and wait for the
    // next post; the vector may grow, so entries are reached by index.
    const std::size_t count = m_observers.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Observer& observer = m_observers[i];
        if (observer.isRemoved || observer.name != name) {
            continue;
        }
        // An observer bound to an object is also skipped when the post carries null.
        if (observer.object != nullptr && observer.object != object) {
            continue;
        }
        // A copy, so the callback survives its own removal.
        Callback callback = observer.callback;
        // The callback may add observers and so move the vector's storage, which is why `observer`
        // must not be read after this call.
        callback(object);
    }
    --m_postDepth;
    compactIfIdle();
}

bool NotificationCenter::hasObserver(const void* target, const std::string& name) const {
    return std::any_of(m_observers.begin(), m_observers.end(), [&](const Observer& observer) {
        return !observer.isRemoved && observer.target == target && observer.name == name;
    });
}

std::size_t NotificationCenter::getObserverCount() const {
    return static_cast<std::size_t>(std::count_if(m_observers.begin(), m_observers.end(),
                                                  [](const Observer& observer) { return !observer.isRemoved; }));
}

void NotificationCenter::removeAllObserversForTests() {
    for (Observer& observer : m_observers) {
        markRemoved(observer);
    }
    compactIfIdle();
}

NotificationCenter::Observer* NotificationCenter::findLiveObserver(const void* target, const std::string& name) {
    for (Observer& observer : m_observers) {
        if (!observer.isRemoved && observer.target == target && observer.name == name) {
            // The pointer holds only until the list grows or is compacted.
            return &observer;
        }
    }
    return nullptr;
}

void NotificationCenter::markRemoved(Observer& observer) {
    observer.isRemoved = true;
    m_hasRemovedObservers = true;
}

void NotificationCenter::compactIfIdle() {
    if (m_postDepth > 0 || !m_hasRemovedObservers) {
        return;
    }
    // remove_if keeps the remaining entries in their relative order, which preserves the order of
    // registration.
    m_observers.erase(std::remove_if(m_observers.begin(), m_observers.end(),
                                     [](const Observer& observer) { return observer.isRemoved; }),
                      m_observers.end());
    m_hasRemovedObservers = false;
}

} // namespace engine
