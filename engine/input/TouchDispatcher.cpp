/*
 * Turns raw pointer events into `Touch` objects and offers each to the targeted delegates, then
 * hands what was not swallowed to the standard delegates as one batch. An event passes through
 * collectTouches(), dispatch() and forgetEndedTouches(); `m_activeTouches` keeps the touches that
 * are down, and the other touch lists point to them. Registration calls become `PendingChange`
 * records, which queueChange() applies at once when idle and otherwise holds until the dispatch
 * ends. Both handler lists are kept in priority order, and each targeted handler remembers the
 * touches it claimed.
 */
#include "engine/input/TouchDispatcher.h"

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/platform/Device.h"
#include "engine/render/GLView.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

constexpr const char* kLogTag = "TouchDispatcher";

// Gives null for a delegate that is not a `Ref`. The handler stores the result, and
// releaseIfHeld() later accepts it either way.
Ref* retainIfRef(TouchDelegate* delegate) {
    auto* ref = dynamic_cast<Ref*>(delegate);
    if (ref != nullptr) {
        ref->retain();
    }
    return ref;
}

void releaseIfHeld(Ref* ref) {
    if (ref != nullptr) {
        ref->release();
    }
}

bool containsTouch(const std::vector<Touch*>& touches, const Touch* touch) {
    return std::find(touches.begin(), touches.end(), touch) != touches.end();
}

bool eraseTouch(std::vector<Touch*>& touches, const Touch* touch) {
    auto it = std::find(touches.begin(), touches.end(), touch);
    if (it == touches.end()) {
        return false;
    }
    touches.erase(it);
    return true;
}

} // namespace

TouchDispatcher::TouchDispatcher() {
    // None of these lists grows beyond `kMaxTouches`: the event lists hold active touches without
    // duplicates, and collectTouches() limits the active ones. Reserving once therefore avoids
    // reallocation during input.
    m_eventTouches.reserve(kMaxTouches);
    m_standardTouches.reserve(kMaxTouches);
    m_activeTouches.reserve(kMaxTouches);
}

TouchDispatcher::~TouchDispatcher() {
    // Additions still queued hold no reference, since only applyAdd() retains, so they can be
    // dropped without a release.
    m_pendingChanges.clear();
    removeAllDelegates();
}

// ---- registration ----------------------------------------------------------

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* delegate, int priority,
                                          bool swallowsTouches) {
    if (delegate == nullptr) {
        log(LogPriority::Warn, kLogTag, "addTargetedDelegate(): expected a delegate");
        return;
    }
    PendingChange change;
    change.type = ChangeType::Add;
    change.kind = Kind::Targeted;
    change.key = delegate;
    // The typed pointer is stored beside the key because a static_cast cannot lead from a virtual
    // base back down to the delegate.
    change.targeted = delegate;
    change.priority = priority;
    change.swallowsTouches = swallowsTouches;
    // The number breaks ties between equal priorities. It advances even if the change is then
    // ignored as a duplicate; only the order of the numbers matters, not gaps.
    change.arrival = m_nextArrival++;
    queueChange(change);
}

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* delegate, int priority) {
    if (delegate == nullptr) {
        log(LogPriority::Warn, kLogTag, "addStandardDelegate(): expected a delegate");
        return;
    }
    PendingChange change;
    change.type = ChangeType::Add;
    change.kind = Kind::Standard;
    change.key = delegate;
    change.standard = delegate;
    change.priority = priority;
    change.arrival = m_nextArrival++;
    queueChange(change);
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    if (delegate == nullptr) {
        return;
    }
    // The caller passes just the shared base, so the removal goes out for both kinds; a kind under
    // which the delegate is neither registered nor pending is unaffected.
    for (Kind kind : {Kind::Targeted, Kind::Standard}) {
        PendingChange change;
        change.type = ChangeType::Remove;
        change.kind = kind;
        change.key = delegate;
        queueChange(change);
    }
}

void TouchDispatcher::setPriority(int priority, TouchDelegate* delegate) {
    if (delegate == nullptr) {
        return;
    }
    // Sent for both kinds as well, so a delegate registered as both keeps a single priority.
    for (Kind kind : {Kind::Targeted, Kind::Standard}) {
        PendingChange change;
        change.type = ChangeType::SetPriority;
        change.kind = kind;
        change.key = delegate;
        change.priority = priority;
        queueChange(change);
    }
}

void TouchDispatcher::removeAllDelegates() {
    if (isDispatching()) {
        // The handler lists must stay intact while they are being walked.
        m_pendingChanges.clear();
        // One removal per handler replaces whatever was pending, including additions requested
        // earlier in this dispatch.
        for (const TargetedHandler& handler : m_targetedHandlers) {
            m_pendingChanges.push_back({ChangeType::Remove, Kind::Targeted, handler.key});
        }
        for (const StandardHandler& handler : m_standardHandlers) {
            m_pendingChanges.push_back({ChangeType::Remove, Kind::Standard, handler.key});
        }
        // Claims held at this point are dropped at once, so those touches bring no further move,
        // end or cancellation, although the handlers stay listed until the dispatch ends.
        for (TargetedHandler& handler : m_targetedHandlers) {
            handler.claimedTouches.clear();
        }
        return;
    }
    // Both lists are moved aside first, so a release that calls back into the dispatcher meets
    // empty lists. Claims vanish with their handlers here, without an onTouchCancelled().
    std::deque<TargetedHandler> targeted = std::move(m_targetedHandlers);
    std::deque<StandardHandler> standard = std::move(m_standardHandlers);
    m_targetedHandlers.clear();
    m_standardHandlers.clear();
    for (TargetedHandler& handler : targeted) {
        releaseIfHeld(handler.retained);
    }
    for (StandardHandler& handler : standard) {
        releaseIfHeld(handler.retained);
    }
}

bool TouchDispatcher::isDelegateRegistered(const TouchDelegate* delegate) const {
    return findTargeted(delegate) != nullptr || findStandard(delegate) != nullptr;
}

int TouchDispatcher::getPriority(const TouchDelegate* delegate, int fallback) const {
    // For a delegate registered as both kinds, the targeted handler answers.
    if (const TargetedHandler* handler = findTargeted(delegate)) {
        return handler->priority;
    }
    if (const StandardHandler* handler = findStandard(delegate)) {
        return handler->priority;
    }
    return fallback;
}

// ---- host entry points -----------------------------------------------------

void TouchDispatcher::touchesBegan(std::size_t count, const int* ids, const float* xs, const float* ys) {
    handleEvent(Phase::Began, count, ids, xs, ys);
}

void TouchDispatcher::touchesMoved(std::size_t count, const int* ids, const float* xs, const float* ys) {
    handleEvent(Phase::Moved, count, ids, xs, ys);
}

void TouchDispatcher::touchesEnded(std::size_t count, const int* ids, const float* xs, const float* ys) {
    handleEvent(Phase::Ended, count, ids, xs, ys);
}

void TouchDispatcher::touchesCancelled(std::size_t count, const int* ids, const float* xs, const float* ys) {
    handleEvent(Phase::Cancelled, count, ids, xs, ys);
}

// Ids are unique among the active touches, because collectTouches() skips a `Began` for an id that
// is already down; the first match is therefore the only one.
Touch* TouchDispatcher::findTouch(int id) const {
    for (const RefPtr<Touch>& touch : m_activeTouches) {
        if (touch->getId() == id) {
            return touch.get();
        }
    }
    return nullptr;
}

int TouchDispatcher::getDeviceDpi() {
    const int dpi = Device::getDPI();
    return dpi > 0 ? dpi : kDefaultDeviceDpi;
}

// ---- dispatch --------------------------------------------------------------

void TouchDispatcher::handleEvent(Phase phase, std::size_t count, const int* ids, const float* xs,
                                  const float* ys) {
    // A count of zero may come with null arrays: it passes this check, collects nothing and ends
    // at the empty test below.
    if (count > 0 && (ids == nullptr || xs == nullptr || ys == nullptr)) {
        log(LogPriority::Warn, kLogTag, "touch event without ids or positions ignored");
        return;
    }
    // The event lists are members reused by each event, so a nested event would overwrite the list
    // that the outer dispatch is still walking.
    if (isDispatching()) {
        log(LogPriority::Warn, kLogTag, "touch event arriving inside a touch handler ignored");
        return;
    }
    collectTouches(phase, count, ids, xs, ys);
    if (m_eventTouches.empty()) {
        return;
    }
    // With dispatching off, touches are still collected and forgotten, so the active list keeps
    // matching the pointers that are down.
    if (m_isDispatchEvents) {
        dispatch(phase);
    }
    // Must follow the dispatch: it drops the active list's references to ended touches, which
    // delegates were being handed until now. The bare pointers in `m_eventTouches` may dangle
    // afterwards, so that list is cleared next.
    forgetEndedTouches(phase);
    m_eventTouches.clear();
}

void TouchDispatcher::collectTouches(Phase phase, std::size_t count, const int* ids, const float* xs,
                                     const float* ys) {
    m_eventTouches.clear();
    const GLView& view = GLView::getInstance();
    for (std::size_t i = 0; i < count; ++i) {
        const Vec2 locationInView(xs[i], ys[i]);
        const Vec2 location = view.convertViewToGL(locationInView);
        Touch* touch = findTouch(ids[i]);
        if (phase == Phase::Began) {
            // A pointer that is already down, or one beyond the limit, is not a new touch.
            if (touch != nullptr || m_activeTouches.size() >= kMaxTouches) {
                continue;
            }
            touch = Touch::create();
            touch->begin(ids[i], locationInView, location);
            // This `RefPtr` keeps the touch alive until it ends; the event and claim lists hold
            // plain pointers and rely on it.
            m_activeTouches.emplace_back(touch);
        } else {
            // Pointers that never began (or were ignored) are not followed.
            if (touch == nullptr) {
                continue;
            }
            touch->moveTo(locationInView, location);
        }
        // An id listed twice in one move event is delivered once, with both positions applied:
        // moves to x = 10 and then x = 14 leave a current x of 14 and a previous x of 10.
        if (!containsTouch(m_eventTouches, touch)) {
            m_eventTouches.push_back(touch);
        }
    }
}

void TouchDispatcher::dispatch(Phase phase) {
    beginDispatch();
    m_standardTouches.clear();
    // With three touches of which the second is swallowed, the standard delegates get one list
    // holding the first and the third.
    for (Touch* touch : m_eventTouches) {
        bool isSwallowed = false;
        dispatchToTargeted(phase, touch, isSwallowed);
        if (!isSwallowed) {
            m_standardTouches.push_back(touch);
        }
    }
    dispatchToStandard(phase);
    endDispatch();
}

void TouchDispatcher::dispatchToTargeted(Phase phase, Touch* touch, bool& isSwallowed) {
    // The list does not change during a dispatch; indexes keep that true even
    // if a delegate breaks the rule.
    for (std::size_t i = 0; i < m_targetedHandlers.size(); ++i) {
        TargetedTouchDelegate* delegate = m_targetedHandlers[i].delegate;
        bool isClaimedHere = false;
        if (phase == Phase::Began) {
            // A claim alone does not end the walk, so several delegates that do not swallow can
            // claim the same touch.
            isClaimedHere = delegate->onTouchBegan(touch);
            if (isClaimedHere && i < m_targetedHandlers.size()) {
                m_targetedHandlers[i].claimedTouches.push_back(touch);
            }
        } else if (containsTouch(m_targetedHandlers[i].claimedTouches, touch)) {
            isClaimedHere = true;
            if (phase == Phase::Moved) {
                delegate->onTouchMoved(touch);
            } else {
                // The claim has to go here, not just in forgetEndedTouches(), which runs after
                // endDispatch() has applied queued removals. A delegate that removes itself while
                // handling the end would otherwise also be sent a cancellation for that touch.
                eraseTouch(m_targetedHandlers[i].claimedTouches, touch);
                if (phase == Phase::Ended) {
                    delegate->onTouchEnded(touch);
                } else {
                    delegate->onTouchCancelled(touch);
                }
            }
        }
        // This also holds for moves and ends of a touch claimed earlier, so a swallowed touch
        // stays hidden from later handlers and from the standard delegates. A claimant at priority
        // -1 that swallows leaves nothing for one at 0.
        if (isClaimedHere && i < m_targetedHandlers.size() && m_targetedHandlers[i].swallowsTouches) {
            isSwallowed = true;
            return;
        }
    }
}

void TouchDispatcher::dispatchToStandard(Phase phase) {
    // If every touch was swallowed, the standard delegates are not called, so none is handed an
    // empty list.
    if (m_standardTouches.empty()) {
        return;
    }
    for (std::size_t i = 0; i < m_standardHandlers.size(); ++i) {
        // Each delegate gets the same member list by reference, and the next dispatch rebuilds it;
        // a receiver must copy what it wants to keep.
        StandardTouchDelegate* delegate = m_standardHandlers[i].delegate;
        switch (phase) {
        case Phase::Began:
            delegate->onTouchesBegan(m_standardTouches);
            break;
        case Phase::Moved:
            delegate->onTouchesMoved(m_standardTouches);
            break;
        case Phase::Ended:
            delegate->onTouchesEnded(m_standardTouches);
            break;
        case Phase::Cancelled:
            delegate->onTouchesCancelled(m_standardTouches);
            break;
        }
    }
}

void TouchDispatcher::forgetEndedTouches(Phase phase) {
    if (phase != Phase::Ended && phase != Phase::Cancelled) {
        return;
    }
    // Claims that were not delivered (dispatch off, or a swallowing delegate
    // ahead of the claimant) lapse with the touch.
    for (Touch* touch : m_eventTouches) {
        // Claims are bare pointers, so they must go before the active list lets go of the touch. A
        // new touch created at the same address could otherwise match an old claim.
        for (TargetedHandler& handler : m_targetedHandlers) {
            eraseTouch(handler.claimedTouches, touch);
        }
    }
    m_activeTouches.erase(std::remove_if(m_activeTouches.begin(), m_activeTouches.end(),
                                         [this](const RefPtr<Touch>& touch) {
                                             return containsTouch(m_eventTouches, touch.get());
                                         }),
                          m_activeTouches.end());
}

void TouchDispatcher::endDispatch() {
    --m_dispatchDepth;
    if (m_dispatchDepth == 0 && !m_pendingChanges.empty()) {
        applyPendingChanges();
    }
}

// ---- changes ---------------------------------------------------------------

void TouchDispatcher::queueChange(const PendingChange& change) {
    if (!isDispatching()) {
        // Adding a registered delegate again while idle changes nothing, not even its priority or
        // swallow flag.
        if (change.type == ChangeType::Add &&
            (change.kind == Kind::Targeted ? findTargeted(change.key) != nullptr
                                           : findStandard(change.key) != nullptr)) {
            return;
        }
        // With the depth raised, calls that come back from a cancellation or a release are queued
        // and do not alter the lists in mid-change; endDispatch() then applies them.
        beginDispatch();
        switch (change.type) {
        case ChangeType::Add:
            applyAdd(change);
            break;
        case ChangeType::Remove:
            applyRemove(change.kind, change.key);
            break;
        case ChangeType::SetPriority:
            applySetPriority(change.key, change.priority);
            break;
        }
        // A removal keeps the order and one addition only needs its own place, so
        // switching many delegates one by one (a pop-up freezing a scene) costs no sort each.
        if (change.type == ChangeType::Add) {
            placeNewestHandler(change.kind);
        } else if (change.type == ChangeType::SetPriority) {
            // One priority change can misplace a handler in each list, so both are sorted.
            sortHandlers();
        }
        endDispatch();
        return;
    }

    // The cases below keep at most one pending change for each combination of type, kind and key,
    // so the first match is enough.
    const auto findPending = [this, &change](ChangeType type) {
        return std::find_if(
            m_pendingChanges.begin(), m_pendingChanges.end(), [&](const PendingChange& pending) {
                return pending.type == type && pending.kind == change.kind && pending.key == change.key;
            });
    };
    const bool isRegistered = change.kind == Kind::Targeted ? findTargeted(change.key) != nullptr
                                                            : findStandard(change.key) != nullptr;
    // These iterators are good only until the vector changes, so each case makes at most one
    // change through them and searches anew after that.
    auto pendingAdd = findPending(ChangeType::Add);
    auto pendingRemove = findPending(ChangeType::Remove);
    switch (change.type) {
    case ChangeType::Add:
        if (pendingRemove != m_pendingChanges.end()) {
            // Removed and added again within one dispatch: the delegate stays,
            // keeps its claims, and takes the new priority.
            m_pendingChanges.erase(pendingRemove);
            m_pendingChanges.push_back(change);
        } else if (!isRegistered && pendingAdd == m_pendingChanges.end()) {
            m_pendingChanges.push_back(change);
        }
        break;
    case ChangeType::Remove:
        // Cancelling the addition is not always enough: after a removal and an addition in the
        // same dispatch the delegate is still registered, so this case goes on to queue a removal
        // again.
        if (pendingAdd != m_pendingChanges.end()) {
            m_pendingChanges.erase(pendingAdd);
        }
        // Priorities are applied after additions, so a stale change would win over a later
        // registration: setPriority() with 5, a removal and an addition with 1 must end at 1.
        m_pendingChanges.erase(std::remove_if(m_pendingChanges.begin(), m_pendingChanges.end(),
                                              [&](const PendingChange& pending) {
                                                  return pending.type == ChangeType::SetPriority &&
                                                         pending.kind == change.kind &&
                                                         pending.key == change.key;
                                              }),
                               m_pendingChanges.end());
        if (isRegistered && findPending(ChangeType::Remove) == m_pendingChanges.end()) {
            m_pendingChanges.push_back(change);
        }
        break;
    case ChangeType::SetPriority:
        // An addition that has not been applied takes the new priority directly. A delegate that
        // is unknown or about to be removed is left alone.
        if (pendingAdd != m_pendingChanges.end()) {
            pendingAdd->priority = change.priority;
        } else if (isRegistered && pendingRemove == m_pendingChanges.end()) {
            auto pendingPriority = findPending(ChangeType::SetPriority);
            if (pendingPriority != m_pendingChanges.end()) {
                pendingPriority->priority = change.priority;
            } else {
                m_pendingChanges.push_back(change);
            }
        }
        break;
    }
}

void TouchDispatcher::applyPendingChanges() {
    // Cancellations sent to removed delegates may queue further changes; they
    // are applied in the next round.
    while (!m_pendingChanges.empty()) {
        // The raised depth sends changes made by callbacks into the freshly emptied member list,
        // where the loop condition finds them.
        beginDispatch();
        std::vector<PendingChange> changes;
        changes.swap(m_pendingChanges);
        for (const PendingChange& change : changes) {
            if (change.type == ChangeType::Remove) {
                applyRemove(change.kind, change.key);
            }
        }
        for (const PendingChange& change : changes) {
            if (change.type == ChangeType::Add) {
                applyAdd(change);
            }
        }
        for (const PendingChange& change : changes) {
            if (change.type == ChangeType::SetPriority) {
                applySetPriority(change.key, change.priority);
            }
        }
        sortHandlers();
        // Lowered directly, because endDispatch() would call this method again from inside its own
        // loop.
        --m_dispatchDepth;
    }
}

void TouchDispatcher::applyAdd(const PendingChange& change) {
    if (change.kind == Kind::Targeted) {
        // Reached when a removal and an addition met within one dispatch. The arrival number
        // stays, so among equal priorities the delegate keeps its old rank.
        if (TargetedHandler* existing = findTargeted(change.key)) {
            existing->priority = change.priority;
            existing->swallowsTouches = change.swallowsTouches;
            return;
        }
        TargetedHandler handler;
        handler.delegate = change.targeted;
        handler.key = change.key;
        handler.retained = retainIfRef(change.key);
        handler.priority = change.priority;
        handler.swallowsTouches = change.swallowsTouches;
        handler.arrival = change.arrival;
        m_targetedHandlers.push_back(std::move(handler));
        return;
    }
    if (StandardHandler* existing = findStandard(change.key)) {
        existing->priority = change.priority;
        return;
    }
    StandardHandler handler;
    handler.delegate = change.standard;
    handler.key = change.key;
    handler.retained = retainIfRef(change.key);
    handler.priority = change.priority;
    handler.arrival = change.arrival;
    m_standardHandlers.push_back(handler);
}

void TouchDispatcher::applyRemove(Kind kind, TouchDelegate* key) {
    if (kind == Kind::Standard) {
        auto it = std::find_if(m_standardHandlers.begin(), m_standardHandlers.end(),
                               [key](const StandardHandler& handler) { return handler.key == key; });
        if (it == m_standardHandlers.end()) {
            return;
        }
        Ref* retained = it->retained;
        m_standardHandlers.erase(it);
        releaseIfHeld(retained);
        return;
    }
    auto it = std::find_if(m_targetedHandlers.begin(), m_targetedHandlers.end(),
                           [key](const TargetedHandler& handler) { return handler.key == key; });
    if (it == m_targetedHandlers.end()) {
        return;
    }
    // Taken out of the list before the cancellations go out, so callbacks see the delegate as
    // unregistered. The release comes last because cancelClaims() still calls the delegate.
    TargetedHandler removed = std::move(*it);
    m_targetedHandlers.erase(it);
    cancelClaims(removed);
    releaseIfHeld(removed.retained);
}

// Ends the claims of a delegate being removed, so it is not left waiting while the pointer is
// still down. The handler is already out of the list, so a callback cannot change the vector
// walked here.
void TouchDispatcher::cancelClaims(TargetedHandler& handler) {
    // The touches stay alive: the active list holds them until they end.
    for (Touch* touch : handler.claimedTouches) {
        handler.delegate->onTouchCancelled(touch);
    }
    handler.claimedTouches.clear();
}

void TouchDispatcher::applySetPriority(TouchDelegate* key, int priority) {
    // Updates both kinds, whichever one the change named, and leaves the lists possibly out of
    // order; callers sort afterwards.
    if (TargetedHandler* handler = findTargeted(key)) {
        handler->priority = priority;
    }
    if (StandardHandler* handler = findStandard(key)) {
        handler->priority = priority;
    }
}

namespace {
// Lower priorities first; among equal ones the later arrival first.
const auto kComesFirst = [](const auto& a, const auto& b) {
    if (a.priority != b.priority) {
        return a.priority < b.priority;
    }
    // Arrival numbers differ between handlers, so nothing ties and std::sort(), which is not
    // stable, still gives one fixed order. Priorities 0, 0, -1 with arrivals 1, 2, 3 come out as
    // arrivals 3, 2, 1.
    return a.arrival > b.arrival;
};

// Moves the last handler of an ordered list to its place.
template <typename Handlers> void placeLast(Handlers& handlers) {
    if (handlers.size() < 2) {
        return;
    }
    const auto last = handlers.end() - 1;
    // The part before `last` must already be in order for this search. A new 0 added to -1, 0, 0,
    // 5 goes to index 1, ahead of the older zeros.
    const auto place = std::upper_bound(handlers.begin(), last, *last, kComesFirst);
    if (place == last) {
        return;
    }
    // Inserting shifts the shorter side only: at the front, nothing.
    auto newest = std::move(*last);
    // `place` lies before the last element here, so it stays valid when that element is popped
    // from the deque.
    handlers.pop_back();
    handlers.insert(place, std::move(newest));
}
} // namespace

void TouchDispatcher::sortHandlers() {
    std::sort(m_targetedHandlers.begin(), m_targetedHandlers.end(), kComesFirst);
    std::sort(m_standardHandlers.begin(), m_standardHandlers.end(), kComesFirst);
}

// Relies on applyAdd() having appended the handler; queueChange() returns earlier for a delegate
// already registered, so the last entry is the new one.
void TouchDispatcher::placeNewestHandler(Kind kind) {
    if (kind == Kind::Targeted) {
        placeLast(m_targetedHandlers);
    } else {
        placeLast(m_standardHandlers);
    }
}

// The result points into the list, so it must not be kept across an addition, a removal or a sort.
TouchDispatcher::TargetedHandler* TouchDispatcher::findTargeted(const TouchDelegate* key) {
    for (TargetedHandler& handler : m_targetedHandlers) {
        if (handler.key == key) {
            return &handler;
        }
    }
    return nullptr;
}

TouchDispatcher::StandardHandler* TouchDispatcher::findStandard(const TouchDelegate* key) {
    for (StandardHandler& handler : m_standardHandlers) {
        if (handler.key == key) {
            return &handler;
        }
    }
    return nullptr;
}

const TouchDispatcher::TargetedHandler* TouchDispatcher::findTargeted(const TouchDelegate* key) const {
    // The other overload changes nothing, so the cast just shares its loop, and the result is
    // const again on return.
    return const_cast<TouchDispatcher*>(this)->findTargeted(key);
}

const TouchDispatcher::StandardHandler* TouchDispatcher::findStandard(const TouchDelegate* key) const {
    return const_cast<TouchDispatcher*>(this)->findStandard(key);
}

} // namespace engine
