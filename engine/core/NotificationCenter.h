#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Ref;

// Named broadcasts inside the engine thread ("come_to_foreground" and the
// like). Observers are called synchronously, in registration order. The centre
// retains neither targets nor objects: a target removes its observers before it
// goes away. An observer removed during a post and not yet called is skipped;
// one added during a post is first called by the next post. The shared centre
// is created on first use and never destroyed. Engine-thread only.
class NotificationCenter {
public:
    // Receives the object the post carries (may be null).
    using Callback = std::function<void(Ref* object)>;

    [[nodiscard]] static NotificationCenter& getInstance();

    NotificationCenter() = default;
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // `target` identifies the observer for removal. With a non-null `object`
    // only posts carrying that object are delivered. Adding the same target
    // and name twice is ignored.
    void addObserver(const void* target, const std::string& name, Callback callback, Ref* object = nullptr);
    void removeObserver(const void* target, const std::string& name);
    // Removes every observer of `target`; returns how many there were.
    std::size_t removeAllObservers(const void* target);

    void postNotification(const std::string& name, Ref* object = nullptr);

    [[nodiscard]] bool hasObserver(const void* target, const std::string& name) const;
    [[nodiscard]] std::size_t getObserverCount() const;

    // Forgets every observer (tests and a purged director).
    void removeAllObserversForTests();

private:
    struct Observer {
        const void* target = nullptr; // not owned
        std::string name;
        Callback callback;
        Ref* object = nullptr; // not owned
        bool isRemoved = false;
    };

    [[nodiscard]] Observer* findLiveObserver(const void* target, const std::string& name);
    void markRemoved(Observer& observer);
    void compactIfIdle();

    std::vector<Observer> m_observers;
    int m_postDepth = 0;
    bool m_hasRemovedObservers = false;
};

} // namespace engine
