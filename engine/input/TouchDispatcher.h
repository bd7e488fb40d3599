#pragma once

#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDelegate.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace engine {

class Ref;

// Hands platform touches to the registered delegates.
//
// Order: every targeted delegate comes before every standard one; a lower
// priority number is offered a touch first, and among equal priorities the
// delegate registered most recently comes first. A targeted delegate that
// claims a touch in `onTouchBegan` receives its moves and its end; a swallowing
// claimant keeps the touch from every later delegate. Touches nobody swallowed
// go to the standard delegates together.
//
// Changes made while an event is being dispatched (from inside a delegate) take
// effect when that dispatch ends, removals first: a delegate removed meanwhile
// still receives the event being dispatched, one added meanwhile does not.
// Removing a targeted delegate that holds claimed touches sends it a cancelled
// event for each of them (right after the current dispatch when removed inside
// one) and nothing more of those touches.
//
// Delegates are not owned; a delegate that is also a `Ref` is retained while it
// is registered, so it stays alive until it is removed. The director owns the
// dispatcher. Engine-thread only.
class TouchDispatcher {
public:
    // Pointers beyond this many at once are ignored.
    static constexpr std::size_t kMaxTouches = 10;
    // The density used when the platform does not report one.
    static constexpr int kDefaultDeviceDpi = 160;

    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // Registering a delegate that is already registered as that kind is ignored.
    void addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(StandardTouchDelegate* delegate, int priority);
    // Removes the delegate in both kinds; unknown delegates are ignored.
    void removeDelegate(TouchDelegate* delegate);
    // Drops every delegate and every claim without telling anyone (used when the
    // director is purged or reset).
    void removeAllDelegates();
    void setPriority(int priority, TouchDelegate* delegate);

    // True when the delegate is registered now (changes pending in a running
    // dispatch are not counted yet).
    [[nodiscard]] bool isDelegateRegistered(const TouchDelegate* delegate) const;
    // The registered priority, or `fallback` for an unknown delegate.
    [[nodiscard]] int getPriority(const TouchDelegate* delegate, int fallback = 0) const;

    // While off, events reach no delegate; touch objects still follow the
    // pointers, and claims on touches that end meanwhile lapse.
    [[nodiscard]] bool isDispatchEvents() const { return m_isDispatchEvents; }
    void setDispatchEvents(bool isDispatchEvents) { m_isDispatchEvents = isDispatchEvents; }

    // Host-facing entry points: `count` pointers with their ids and positions in
    // view pixels (origin top-left), converted to GL points through the shared
    // GL view. Pointers are handled one by one in the order given.
    void touchesBegan(std::size_t count, const int* ids, const float* xs, const float* ys);
    void touchesMoved(std::size_t count, const int* ids, const float* xs, const float* ys);
    void touchesEnded(std::size_t count, const int* ids, const float* xs, const float* ys);
    void touchesCancelled(std::size_t count, const int* ids, const float* xs, const float* ys);

    // The touch currently following pointer `id`, or nullptr.
    [[nodiscard]] Touch* findTouch(int id) const;
    [[nodiscard]] std::size_t getActiveTouchCount() const { return m_activeTouches.size(); }

    // The display density in dots per inch (`kDefaultDeviceDpi` when unknown).
    [[nodiscard]] static int getDeviceDpi();

private:
    enum class Phase : std::uint8_t { Began, Moved, Ended, Cancelled };
    enum class Kind : std::uint8_t { Targeted, Standard };
    enum class ChangeType : std::uint8_t { Add, Remove, SetPriority };

    struct TargetedHandler {
        TargetedTouchDelegate* delegate = nullptr; // not owned
        TouchDelegate* key = nullptr;
        Ref* retained = nullptr;
        int priority = 0;
        bool swallowsTouches = false;
        std::uint64_t arrival = 0;
        std::vector<Touch*> claimedTouches; // not owned; held by the active touches
    };
    struct StandardHandler {
        StandardTouchDelegate* delegate = nullptr; // not owned
        TouchDelegate* key = nullptr;
        Ref* retained = nullptr;
        int priority = 0;
        std::uint64_t arrival = 0;
    };
    struct PendingChange {
        ChangeType type = ChangeType::Add;
        Kind kind = Kind::Targeted;
        TouchDelegate* key = nullptr;
        TargetedTouchDelegate* targeted = nullptr;
        StandardTouchDelegate* standard = nullptr;
        int priority = 0;
        bool swallowsTouches = false;
        std::uint64_t arrival = 0;
    };

    void handleEvent(Phase phase, std::size_t count, const int* ids, const float* xs, const float* ys);
    void collectTouches(Phase phase, std::size_t count, const int* ids, const float* xs, const float* ys);
    void dispatch(Phase phase);
    void dispatchToTargeted(Phase phase, Touch* touch, bool& isSwallowed);
    void dispatchToStandard(Phase phase);
    void forgetEndedTouches(Phase phase);

    void beginDispatch() { ++m_dispatchDepth; }
    void endDispatch();
    [[nodiscard]] bool isDispatching() const { return m_dispatchDepth > 0; }

    void queueChange(const PendingChange& change);
    void applyPendingChanges();
    void applyAdd(const PendingChange& change);
    void applyRemove(Kind kind, TouchDelegate* key);
    void applySetPriority(TouchDelegate* key, int priority);
    void cancelClaims(TargetedHandler& handler);
    void sortHandlers();
    // Puts the handler just added at the end of its ordered list in its place.
    void placeNewestHandler(Kind kind);

    [[nodiscard]] TargetedHandler* findTargeted(const TouchDelegate* key);
    [[nodiscard]] StandardHandler* findStandard(const TouchDelegate* key);
    [[nodiscard]] const TargetedHandler* findTargeted(const TouchDelegate* key) const;
    [[nodiscard]] const StandardHandler* findStandard(const TouchDelegate* key) const;

    // Ordered by priority, newest first among equals. Double-ended, so switching a
    // whole scene's delegates off and on again moves none of the others.
    std::deque<TargetedHandler> m_targetedHandlers;
    std::deque<StandardHandler> m_standardHandlers;
    std::vector<PendingChange> m_pendingChanges;
    // Pointers being followed, in the order they began.
    std::vector<RefPtr<Touch>> m_activeTouches;
    // The touches of the event being dispatched and the ones left for the
    // standard delegates; kept as members so a frame's events allocate nothing.
    TouchList m_eventTouches;
    TouchList m_standardTouches;
    std::uint64_t m_nextArrival = 0;
    int m_dispatchDepth = 0;
    bool m_isDispatchEvents = true;
};

} // namespace engine
