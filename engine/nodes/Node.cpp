/*
 * Implements the scene tree: ownership and order of children, enter and exit events, coordinate
 * conversion and drawing. A parent holds one reference per child and keeps m_children sorted by
 * z-order, then arrival; drawing and tag look-up rely on that order. Being on stage (m_isRunning)
 * spreads from parent to child through onEnter() and onExit(), which also resume and pause the
 * node's timers and actions. Setters for geometry just mark the cached transform dirty, and it is
 * computed when next asked for. visit() multiplies these transforms down the tree, while the
 * conversion methods walk up the parents.
 */
#include "engine/nodes/Node.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/input/Touch.h"
#include "engine/render/MatrixStack.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr const char* kLogTag = "Node";
constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.f;

// Stamps adds and reorders so that equal z-orders keep their arrival order.
std::uint64_t g_nextOrderOfArrival = 1;

// The one object every string tag holds: presence of the key is what counts.
class TagMarker final : public Ref {};

Ref* sharedTagMarker() {
    // The reference from creation is never given up here, so a node that drops its tag cannot
    // destroy the shared marker.
    static Ref* gs_marker = new TagMarker();
    return gs_marker;
}

std::string stringTagKey(const std::string& tag) {
    // String tags live in the same list as user objects; the prefix tells them apart.
    return std::string(Node::kStringTagPrefix) + tag;
}

bool isStringTagKey(const std::string& key) {
    // compare() shortens the range for a key shorter than the prefix, so such a key simply does
    // not match.
    return key.compare(0, std::char_traits<char>::length(Node::kStringTagPrefix), Node::kStringTagPrefix) == 0;
}

// Whether `key` is the key of string tag `tag`, compared in place: look-ups
// by tag run over whole scenes on every tap, and a built key would allocate.
bool isKeyOfStringTag(const std::string& key, const std::string& tag) {
    const std::size_t prefixLength = std::char_traits<char>::length(Node::kStringTagPrefix);
    // The size test comes first for speed and because the last compare() would throw if the prefix
    // were longer than the key.
    return key.size() == prefixLength + tag.size() && key.compare(0, prefixLength, Node::kStringTagPrefix) == 0 &&
           key.compare(prefixLength, std::string::npos, tag) == 0;
}

} // namespace

Node* Node::create() {
    Node* node = new Node();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

Node::Node() = default;

Node::~Node() {
    // Children may outlive the parent if someone else holds them, so their parent pointer is
    // cleared, and cleared before release() because that may delete the child. No exit, cleanup or
    // parent-change call is made from here.
    for (Node* child : m_children) {
        child->m_parent = nullptr;
        child->release();
    }
    m_children.clear();
}

bool Node::init() {
    return true;
}

// --- Properties ---------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    if (m_position == position) {
        return;
    }
    m_position = position;
    markTransformDirty();
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) {
    m_scaleX = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY) {
    m_scaleY = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    // Equal angles give a plain rotation; different ones turn the two axes apart and so slant the
    // node.
    setRotationX(degrees);
    setRotationY(degrees);
}

void Node::setRotationX(float degrees) {
    m_rotationX = degrees;
    markTransformDirty();
}

void Node::setRotationY(float degrees) {
    m_rotationY = degrees;
    markTransformDirty();
}

void Node::setSkewX(float degrees) {
    m_skewX = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees) {
    m_skewY = degrees;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchorPoint) {
    if (m_anchorPoint == anchorPoint) {
        return;
    }
    m_anchorPoint = anchorPoint;
    updateAnchorPointInPoints();
}

void Node::ignoreAnchorPointForPosition(bool isIgnored) {
    // Stopping here when nothing changes keeps the cached transform valid.
    if (m_isIgnoreAnchorPointForPosition == isIgnored) {
        return;
    }
    m_isIgnoreAnchorPointForPosition = isIgnored;
    markTransformDirty();
}

void Node::setContentSize(const Size& contentSize) {
    if (m_contentSize == contentSize) {
        return;
    }
    m_contentSize = contentSize;
    updateAnchorPointInPoints();
}

void Node::updateAnchorPointInPoints() {
    // Depends on both the size and the anchor, so both setters must come through here. Size 200 by
    // 100 with anchor (0.5, 0.5) gives (100, 50).
    m_anchorPointInPoints = Vec2(m_contentSize.width * m_anchorPoint.x, m_contentSize.height * m_anchorPoint.y);
    markTransformDirty();
}

void Node::setVisible(bool isVisible) {
    m_isVisible = isVisible;
}

void Node::setZOrder(int zOrder) {
    // With a parent, the list has to be re-sorted as well, so the parent makes the change. This
    // also renews the arrival stamp: setting the same z-order moves the node behind its equals in
    // the list, and so in front of them on screen.
    if (m_parent != nullptr) {
        m_parent->reorderChild(this, zOrder);
        return;
    }
    m_zOrder = zOrder;
}

void Node::setTag(int tag) {
    if (tag == m_tag) {
        return;
    }
    // The number is mirrored as a string tag, so look-ups by text find it too. Changing 5 to 7
    // removes "5" and adds "7"; a "5" added by hand goes as well, since both are the same entry.
    if (m_tag != kInvalidTag) {
        removeTagStr(std::to_string(m_tag));
    }
    m_tag = tag;
    if (m_tag != kInvalidTag) {
        addTagStr(std::to_string(m_tag));
    }
}

// --- User objects ---------------------------------------------------------------

Ref* Node::getUserObject(const std::string& key) const {
    for (const KeyedObject& entry : m_keyedObjects) {
        if (entry.first == key) {
            return entry.second.get();
        }
    }
    return nullptr;
}

void Node::setUserObject(const std::string& key, Ref* userObject) {
    auto found = std::find_if(m_keyedObjects.begin(), m_keyedObjects.end(),
                              [&key](const KeyedObject& entry) { return entry.first == key; });
    // Null means remove, so this method stores no empty entries, and a key occurs at most once.
    if (userObject == nullptr) {
        if (found != m_keyedObjects.end()) {
            m_keyedObjects.erase(found);
        }
        return;
    }
    if (found != m_keyedObjects.end()) {
        found->second = userObject;
        return;
    }
    m_keyedObjects.emplace_back(key, RefPtr<Ref>(userObject));
}

std::vector<std::string> Node::getUserObjectKeys() const {
    std::vector<std::string> keys;
    keys.reserve(m_keyedObjects.size());
    for (const KeyedObject& entry : m_keyedObjects) {
        keys.push_back(entry.first);
    }
    return keys;
}

// --- String tags ------------------------------------------------------------------

void Node::addTagStr(const std::string& tag) {
    const std::string key = stringTagKey(tag);
    if (getUserObject(key) != nullptr) {
        return;
    }
    setUserObject(key, sharedTagMarker());
}

void Node::addTagStr(const std::vector<std::string>& tags) {
    for (const std::string& tag : tags) {
        addTagStr(tag);
    }
}

bool Node::hasTagStr(const std::string& tag) const {
    for (const KeyedObject& entry : m_keyedObjects) {
        if (isKeyOfStringTag(entry.first, tag)) {
            return entry.second != nullptr;
        }
    }
    return false;
}

void Node::removeTagStr(const std::string& tag) {
    setUserObject(stringTagKey(tag), nullptr);
}

std::vector<std::string> Node::getTagStrs() const {
    const std::size_t prefixLength = std::char_traits<char>::length(kStringTagPrefix);
    std::vector<std::string> tags;
    for (const KeyedObject& entry : m_keyedObjects) {
        if (isStringTagKey(entry.first)) {
            tags.push_back(entry.first.substr(prefixLength));
        }
    }
    return tags;
}

void Node::clearTagStrs() {
    // remove_if() keeps the other user objects in their order.
    m_keyedObjects.erase(std::remove_if(m_keyedObjects.begin(), m_keyedObjects.end(),
                                        [](const KeyedObject& entry) { return isStringTagKey(entry.first); }),
                         m_keyedObjects.end());
}

// --- Children ---------------------------------------------------------------------

void Node::addChild(Node* child) {
    // Checked here as well because the child's own z-order and tag are read for the call below.
    if (child == nullptr) {
        log(LogPriority::Warn, kLogTag, "addChild: ignoring a null child");
        return;
    }
    addChild(child, child->m_zOrder, child->m_tag);
}

void Node::addChild(Node* child, int zOrder) {
    if (child == nullptr) {
        log(LogPriority::Warn, kLogTag, "addChild: ignoring a null child");
        return;
    }
    addChild(child, zOrder, child->m_tag);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (child == nullptr) {
        log(LogPriority::Warn, kLogTag, "addChild: ignoring a null child");
        return;
    }
    // The refusals come before the first change, so a refused child is left as it was. To move a
    // node, remove it from its old parent first.
    if (child->m_parent != nullptr) {
        log(LogPriority::Warn, kLogTag, "addChild: the child already has a parent; refused");
        return;
    }
    if (child == this) {
        log(LogPriority::Warn, kLogTag, "addChild: a node cannot be its own child; refused");
        return;
    }
    // A child that gets this far has no parent, so it can match only at the root of this tree.
    // Accepting it would close a loop, and walks up the parents such as nodeToWorldTransform()
    // would not end.
    for (const Node* ancestor = this; ancestor != nullptr; ancestor = ancestor->m_parent) {
        if (ancestor == child) {
            log(LogPriority::Warn, kLogTag, "addChild: the child is an ancestor of the parent; refused");
            return;
        }
    }
    // This is the parent's own reference; detachChild() or the destructor gives it back.
    child->retain();
    // Must be set before insertChildSorted(), which places the child by it.
    child->m_zOrder = zOrder;
    child->setTag(tag);
    insertChildSorted(child);
    child->m_parent = this;
    child->onParentChanged();

    // Under a parent that is not on stage the child just waits; the parent's onEnter() will reach
    // it.
    if (m_isRunning) {
        // Held for the handlers, which may remove the child again.
        child->retain();
        child->onEnter();
        // onEnter() may have taken the child out again, and then the second event must not follow.
        if (child->m_parent == this && child->m_isRunning) {
            child->onEnterTransitionDidFinish();
        }
        child->release();
    }
}

void Node::insertChildSorted(Node* child) {
    child->m_orderOfArrival = g_nextOrderOfArrival++;
    // The new stamp is the largest, so the child goes after every child with the same z-order.
    auto position = std::upper_bound(m_children.begin(), m_children.end(), child->m_zOrder,
                                     [](int zOrder, const Node* other) { return zOrder < other->m_zOrder; });
    // With z-orders -1, 0, 0, 2 a new child of 0 goes to index 3, just before the 2.
    m_children.insert(position, child);
}

Node* Node::getChildByTag(int tag) const {
    if (tag == kInvalidTag) {
        log(LogPriority::Warn, kLogTag, "getChildByTag: -1 is no tag");
        return nullptr;
    }
    // Looks at direct children only; if several share the tag, the first in drawing order is
    // returned.
    for (Node* child : m_children) {
        if (child->m_tag == tag) {
            return child;
        }
    }
    return nullptr;
}

std::vector<Node*>::iterator Node::findChild(const Node* child) {
    return std::find(m_children.begin(), m_children.end(), child);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent == nullptr) {
        return;
    }
    // The parent may hold the last reference, so the node may be gone when this returns.
    m_parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child == nullptr) {
        log(LogPriority::Warn, kLogTag, "removeChild: ignoring a null child");
        return;
    }
    if (child->m_parent != this || findChild(child) == m_children.end()) {
        log(LogPriority::Warn, kLogTag, "removeChild: the node is not a child; ignored");
        return;
    }
    detachChild(child, cleanup);
}

// Common end of the removal methods. The order is exit events, cleanup, then leaving the list, so
// handlers still see the parent. A child held by its parent alone goes from one reference to two
// here, back to one when it leaves the list, and is destroyed by the last release().
void Node::detachChild(Node* child, bool cleanup) {
    // Held for the exit handlers, which may drop the last other reference.
    child->retain();
    // A node that is not on stage has had no matching enter, so it gets no exit.
    if (m_isRunning && child->m_isRunning) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the child keeps its timers and actions, paused by onExit(), and can go on
    // with them when added again.
    if (cleanup) {
        child->cleanup();
    }
    // An exit handler may already have moved the child elsewhere.
    auto found = findChild(child);
    // The parent's reference may be given back just once, so this is skipped if a handler has
    // already removed the child.
    if (found != m_children.end() && child->m_parent == this) {
        m_children.erase(found);
        // Cleared before onParentChanged(), so that the child sees its new state there.
        child->m_parent = nullptr;
        child->onParentChanged();
        child->release();
    }
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    Node* child = getChildByTag(tag);
    if (child == nullptr) {
        log(LogPriority::Warn, kLogTag, "removeChildByTag: no child with tag %d", tag);
        return;
    }
    detachChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Detaching changes m_children, so the loop needs its own copy. Children that handlers add
    // meanwhile are not in the copy and stay.
    const std::vector<Node*> snapshot = retainedChildrenSnapshot();
    for (Node* child : snapshot) {
        if (child->m_parent == this) {
            detachChild(child, cleanup);
        }
    }
    releaseSnapshot(snapshot);
}

void Node::reorderChild(Node* child, int zOrder) {
    if (child == nullptr) {
        log(LogPriority::Warn, kLogTag, "reorderChild: ignoring a null child");
        return;
    }
    auto found = findChild(child);
    if (found == m_children.end()) {
        log(LogPriority::Warn, kLogTag, "reorderChild: the node is not a child; ignored");
        return;
    }
    // A move within the list, with no exit, enter or reference change. The new stamp puts the
    // child after others of the same z-order.
    m_children.erase(found);
    child->m_zOrder = zOrder;
    insertChildSorted(child);
}

// The copy must go back to releaseSnapshot(), or its children keep an extra reference.
std::vector<Node*> Node::retainedChildrenSnapshot() const {
    std::vector<Node*> snapshot = m_children;
    for (Node* child : snapshot) {
        child->retain();
    }
    return snapshot;
}

void Node::releaseSnapshot(const std::vector<Node*>& snapshot) {
    for (Node* child : snapshot) {
        child->release();
    }
}

// --- Lifecycle --------------------------------------------------------------------

// Each walk below runs over a retained copy of the child list and skips
// children that left meanwhile or already had the moment, so that handlers may
// add and remove children while it runs and nobody gets a moment twice.

void Node::onEnter() {
    // Set before the walk, so a child added by a handler enters at once through addChild(); the
    // test below then skips children that are already running.
    m_isRunning = true;
    const std::vector<Node*> snapshot = retainedChildrenSnapshot();
    for (Node* child : snapshot) {
        if (child->m_parent == this && !child->m_isRunning) {
            child->onEnter();
        }
    }
    releaseSnapshot(snapshot);
    // Comes after the children, so they are all entered before this node's own timers and actions
    // resume.
    resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish() {
    // Guards against a second delivery: addChild() may already have given a child this event.
    // onExit() clears it for the next entry.
    m_hasFinishedEnterTransition = true;
    const std::vector<Node*> snapshot = retainedChildrenSnapshot();
    for (Node* child : snapshot) {
        if (child->m_parent == this && child->m_isRunning && !child->m_hasFinishedEnterTransition) {
            child->onEnterTransitionDidFinish();
        }
    }
    releaseSnapshot(snapshot);
}

void Node::onExitTransitionDidStart() {
    const std::vector<Node*> snapshot = retainedChildrenSnapshot();
    for (Node* child : snapshot) {
        // Children that are not on stage are passed over, as in onExit().
        if (child->m_parent == this && child->m_isRunning) {
            child->onExitTransitionDidStart();
        }
    }
    releaseSnapshot(snapshot);
}

void Node::onExit() {
    const std::vector<Node*> snapshot = retainedChildrenSnapshot();
    for (Node* child : snapshot) {
        if (child->m_parent == this && child->m_isRunning) {
            child->onExit();
        }
    }
    releaseSnapshot(snapshot);
    pauseSchedulerAndActions();
    // Last, so the node still counts as running while its children leave. A child added later
    // waits for the next onEnter().
    m_isRunning = false;
    m_hasFinishedEnterTransition = false;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    const std::vector<Node*> snapshot = retainedChildrenSnapshot();
    for (Node* child : snapshot) {
        // Goes to the whole copy, running or not, since nodes off stage can hold paused timers and
        // actions too.
        child->cleanup();
    }
    releaseSnapshot(snapshot);
}

// --- Actions ----------------------------------------------------------------------

ActionManager* Node::actionManager() const {
    return Director::getInstance().getActionManager();
}

Scheduler* Node::scheduler() const {
    return Director::getInstance().getScheduler();
}

Action* Node::runAction(Action* action) {
    if (action == nullptr) {
        log(LogPriority::Warn, kLogTag, "runAction: ignoring a null action");
        return nullptr;
    }
    // An action started off stage is added paused; onEnter() resumes it. A node can therefore be
    // prepared before it joins a scene.
    actionManager()->addAction(action, this, !m_isRunning);
    return action;
}

void Node::stopAllActions() {
    actionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (action == nullptr) {
        return;
    }
    actionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    actionManager()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actionManager()->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return actionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- Timers -----------------------------------------------------------------------

void Node::schedule(const std::string& key, TimerCallback callback, float interval, unsigned int repeat,
                    float delay) {
    // Follows the same rule as runAction(): off stage the timer is added paused and waits for
    // onEnter().
    scheduler()->schedule(std::move(callback), this, key, interval, repeat, delay, !m_isRunning);
}

void Node::scheduleOnce(const std::string& key, TimerCallback callback, float delay) {
    scheduler()->scheduleOnce(std::move(callback), this, key, delay, !m_isRunning);
}

void Node::unschedule(const std::string& key) {
    scheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler()->isScheduled(key, this);
}

void Node::unscheduleAllSelectors() {
    scheduler()->unscheduleAllForTarget(this);
}

void Node::scheduleUpdateWithPriority(int priority) {
    // The lambda holds a bare pointer, so it does not keep the node alive and must not run after
    // the node is gone.
    scheduler()->scheduleUpdate([this](float dt) { update(dt); }, this, priority, !m_isRunning);
}

void Node::unscheduleUpdate() {
    scheduler()->unscheduleUpdate(this);
}

void Node::update(float dt) {
    (void)dt;
}

void Node::pauseSchedulerAndActions() {
    // Timers and actions are paused together, and resumed together by the counterpart below, so
    // neither runs on without the other.
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    scheduler()->resumeTarget(this);
    actionManager()->resumeTarget(this);
}

// --- Transforms -------------------------------------------------------------------

AffineTransform Node::nodeToParentTransform() const {
    // Computed on demand: many setter calls between two reads cost one computation. A new setter
    // that affects the matrix must call markTransformDirty(), or this keeps returning the old one.
    if (m_isTransformDirty) {
        m_transform = computeNodeToParentTransform();
        m_isTransformDirty = false;
    }
    return m_transform;
}

AffineTransform Node::computeNodeToParentTransform() const {
    // Rotation is clockwise: the Y rotation turns the x axis, the X rotation the y axis.
    const float rotationY = m_rotationY * kDegreesToRadians;
    const float rotationX = m_rotationX * kDegreesToRadians;
    const float tanSkewX = std::tan(m_skewX * kDegreesToRadians);
    const float tanSkewY = std::tan(m_skewY * kDegreesToRadians);

    // R·K·S with R = [cos ry, sin rx; -sin ry, cos rx], K = [1, tan kx; tan ky, 1].
    const float cosY = std::cos(rotationY);
    const float sinY = std::sin(rotationY);
    const float cosX = std::cos(rotationX);
    const float sinX = std::sin(rotationX);
    // (a, b) is where the x axis goes and (c, d) the y axis. At 90 degrees with scale 1 and no
    // skew they are (0, -1) and (1, 0): x points down, which is clockwise with y up.
    const float a = (cosY + sinX * tanSkewY) * m_scaleX;
    const float b = (-sinY + cosX * tanSkewY) * m_scaleX;
    const float c = (cosY * tanSkewX + sinX) * m_scaleY;
    const float d = (-sinY * tanSkewX + cosX) * m_scaleY;

    Vec2 origin = m_position;
    // Adding the anchor offset here cancels the one subtracted below for an unscaled, unrotated
    // node: its bottom-left corner then sits on the position, while turning and scaling still
    // pivot on the anchor.
    if (m_isIgnoreAnchorPointForPosition) {
        origin += m_anchorPointInPoints;
    }
    const Vec2& anchor = m_anchorPointInPoints;
    // The translation makes the anchor land on `origin`. With position (100, 100), anchor offset
    // (20, 10) and scale 2 it is (100 - 40, 100 - 20) = (60, 80), and the local point (20, 10)
    // maps back to (100, 100).
    return AffineTransform::make(a, b, c, d, origin.x - (a * anchor.x + c * anchor.y),
                                 origin.y - (b * anchor.x + d * anchor.y));
}

AffineTransform Node::parentToNodeTransform() const {
    return nodeToParentTransform().inverted();
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform transform = nodeToParentTransform();
    // Works outwards from the node, so the nearest parent is applied first; swapping the operands
    // of concat() would change the result. The product is not cached, so the cost grows with
    // depth.
    for (const Node* ancestor = getParent(); ancestor != nullptr; ancestor = ancestor->getParent()) {
        transform = transform.concat(ancestor->nodeToParentTransform());
    }
    return transform;
}

AffineTransform Node::worldToNodeTransform() const {
    // Inverts the whole chain on each call; to convert many points, fetch this once and apply it
    // to them.
    return nodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // Measures from the anchor instead of the bottom-left corner: in a 40 by 20 node with a
    // centred anchor, the middle is (0, 0) here and (20, 10) in convertToNodeSpace().
    return convertToNodeSpace(worldPoint) - m_anchorPointInPoints;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    // The anchor offset is added before the transform because it is in the node's own units.
    return convertToWorldSpace(nodePoint + m_anchorPointInPoints);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    if (touch == nullptr) {
        log(LogPriority::Warn, kLogTag, "convertTouchToNodeSpace: no touch");
        return Vec2::zero();
    }
    return convertToNodeSpace(touch->getLocation());
}

Rect Node::boundingBox() const {
    // Built from this node's own size; children that stick out are not counted.
    const Size& size = getContentSize();
    return nodeToParentTransform().apply(Rect(0.f, 0.f, size.width, size.height));
}

// --- Clipping ---------------------------------------------------------------------

bool Node::checkClipped(const Vec2& point) const {
    // The point is in this node's space. Nodes without a clipping area let it through to the
    // parent, so the answer is true as soon as one node on the way to the root cuts it off.
    if (hasClippingArea()) {
        const Size& size = getContentSize();
        if (!Rect(0.f, 0.f, size.width, size.height).containsPoint(point)) {
            return true;
        }
    }
    const Node* parent = getParent();
    if (parent == nullptr) {
        return false;
    }
    // Converted to the parent's space first, as the parent tests against its own rectangle.
    return parent->checkClipped(nodeToParentTransform().apply(point));
}

// --- Drawing ----------------------------------------------------------------------

void Node::visit() {
    // Returning here skips the children as well, so hiding a node hides its whole subtree.
    if (!m_isVisible) {
        return;
    }
    beginVisit();
    sortAllChildren();
    // Children with a negative z-order are drawn before the node itself and so lie beneath it; the
    // others follow. These walks use the live list, so drawing code must not add, remove or
    // reorder this node's children.
    visitChildrenBelowZero();
    draw();
    visitChildrenFromZero();
    endVisit();
}

void Node::beginVisit() {
    // Saves the parent's matrix before this node's is multiplied in. endVisit() must follow, or
    // siblings would inherit this node's transform.
    MatrixStack::getInstance().pushModelView();
    transform();
}

void Node::transform() {
    MatrixStack::getInstance().multiplyModelView(nodeToParentTransform());
}

void Node::endVisit() {
    MatrixStack::getInstance().popModelView();
}

void Node::visitChildrenBelowZero() {
    for (Node* child : m_children) {
        // The list is sorted, so the first child at zero or above ends this part.
        if (child->m_zOrder >= 0) {
            break;
        }
        child->visit();
    }
}

void Node::visitChildrenFromZero() {
    for (Node* child : m_children) {
        if (child->m_zOrder >= 0) {
            child->visit();
        }
    }
}

} // namespace engine
