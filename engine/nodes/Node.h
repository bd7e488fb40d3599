#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Action;
class ActionManager;
class GLProgram;
class NodeRGBA;
class Scheduler;
class Touch;

// A node of the scene graph: a transform (position, anchor, scale, rotation,
// skew), a content size, visibility, an integer tag, user objects and an
// ordered list of children.
//
// Ownership: a parent retains its children and releases them when they are
// removed or when it is destroyed; the parent pointer is not owned. The plain
// and the keyed user objects are retained by the node. The node does not own
// its actions or timers: the director's action manager and scheduler retain
// the node while they hold any of its actions or timers, and `cleanup()` drops
// them.
//
// Child order: children are always kept in drawing order, sorted by z-order
// and, among equal z-orders, by the order in which they were added or
// reordered. Adding and reordering insert at the sorted place at once, so the
// list code reads is the list that is drawn.
//
// Lifecycle: a node added to a running parent enters (`onEnter`, then
// `onEnterTransitionDidFinish`) inside the add; a node removed from a running
// parent gets `onExitTransitionDidStart`, `onExit`, `cleanup` (when asked) and
// is then detached, so its exit handlers still see the parent. Actions run and
// timers scheduled while the node is not running are held paused and start
// when it enters; leaving pauses them again.
//
// Every upward walk (world transforms, conversions, clipping checks) goes
// through the virtual `getParent()`, so a subclass can cut the walk short.
//
// Drawing: `visit()` runs the steps below, each overridable; `draw()` does
// nothing in a plain node. No GL is touched here.
//
// Engine-thread only. Nodes are not copyable.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;
    // The prefix of the keyed user objects that hold string tags.
    static constexpr const char* kStringTagPrefix = "@@TAG:";

    [[nodiscard]] static Node* create();
    ~Node() override;

    // This node as a colour-and-opacity node, or null when it is not one: a
    // cheaper test than a cast, for the paths that run every frame.
    [[nodiscard]] virtual NodeRGBA* asNodeRGBA() { return nullptr; }
    [[nodiscard]] virtual const NodeRGBA* asNodeRGBA() const { return nullptr; }

    // --- Properties -------------------------------------------------------

    [[nodiscard]] const Vec2& getPosition() const { return m_position; }
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    [[nodiscard]] float getPositionX() const { return m_position.x; }
    [[nodiscard]] float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }

    // The uniform scale; reading it when x and y differ gives the x scale.
    [[nodiscard]] float getScale() const { return m_scaleX; }
    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    [[nodiscard]] float getScaleX() const { return m_scaleX; }
    [[nodiscard]] float getScaleY() const { return m_scaleY; }
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);

    // Degrees, clockwise. The rotation sets both the X and the Y rotation;
    // reading it gives the X rotation. The Y rotation turns the node's x axis,
    // the X rotation its y axis.
    [[nodiscard]] float getRotation() const { return m_rotationX; }
    virtual void setRotation(float degrees);
    [[nodiscard]] float getRotationX() const { return m_rotationX; }
    [[nodiscard]] float getRotationY() const { return m_rotationY; }
    virtual void setRotationX(float degrees);
    virtual void setRotationY(float degrees);

    // Degrees. The skew X adds tan(skewX)·y to x, the skew Y adds tan(skewY)·x to y.
    [[nodiscard]] float getSkewX() const { return m_skewX; }
    [[nodiscard]] float getSkewY() const { return m_skewY; }
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);

    // Normalised (0..1 over the content size).
    [[nodiscard]] const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    virtual void setAnchorPoint(const Vec2& anchorPoint);
    [[nodiscard]] const Vec2& getAnchorPointInPoints() const { return m_anchorPointInPoints; }

    // When the anchor is ignored for position, the position is where the
    // unrotated, unscaled box's origin goes; scale and rotation still pivot
    // around the anchor.
    [[nodiscard]] bool isIgnoreAnchorPointForPosition() const { return m_isIgnoreAnchorPointForPosition; }
    virtual void ignoreAnchorPointForPosition(bool isIgnored);

    [[nodiscard]] virtual const Size& getContentSize() const { return m_contentSize; }
    virtual void setContentSize(const Size& contentSize);

    [[nodiscard]] bool isVisible() const { return m_isVisible; }
    virtual void setVisible(bool isVisible);

    [[nodiscard]] int getZOrder() const { return m_zOrder; }
    // Moves the node to its sorted place in its parent's list (as a reorder).
    virtual void setZOrder(int zOrder);
    // The arrival stamp used to keep equal z-orders stable.
    [[nodiscard]] std::uint64_t getOrderOfArrival() const { return m_orderOfArrival; }

    // Signed 32-bit, -1 (kInvalidTag) means none. The decimal form of the tag
    // is mirrored as a string tag: setting a tag removes the previous one's
    // string tag and adds the new one's (none for -1).
    [[nodiscard]] int getTag() const { return m_tag; }
    virtual void setTag(int tag);

    // --- User objects -----------------------------------------------------

    // Retained; null clears it.
    [[nodiscard]] Ref* getUserObject() const { return m_userObject.get(); }
    void setUserObject(Ref* userObject) { m_userObject = userObject; }
    // Keyed user objects: retained, replacing and releasing an earlier object
    // under the same key; null removes the key. Keys keep their first-set order.
    [[nodiscard]] Ref* getUserObject(const std::string& key) const;
    void setUserObject(const std::string& key, Ref* userObject);
    [[nodiscard]] std::vector<std::string> getUserObjectKeys() const;
    // Not owned; never dereferenced by the engine.
    [[nodiscard]] void* getUserData() const { return m_userData; }
    void setUserData(void* userData) { m_userData = userData; }

    // --- String tags (keyed user objects "@@TAG:" + tag holding a marker) ---

    void addTagStr(const std::string& tag);
    void addTagStr(const std::vector<std::string>& tags);
    [[nodiscard]] bool hasTagStr(const std::string& tag) const;
    void removeTagStr(const std::string& tag);
    // Every tag once, in the order of the keyed user objects.
    [[nodiscard]] std::vector<std::string> getTagStrs() const;
    // Removes every string tag; other keyed user objects stay.
    void clearTagStrs();

    // --- Shader program slot (used by the drawing kinds) -------------------

    // Not owned by the plain node; drawing kinds manage its lifetime.
    [[nodiscard]] GLProgram* getShaderProgram() const { return m_shaderProgram; }
    virtual void setShaderProgram(GLProgram* program) { m_shaderProgram = program; }

    // --- Children ---------------------------------------------------------

    // The parent, or null. Every upward walk goes through this call.
    [[nodiscard]] virtual Node* getParent() const { return m_parent; }

    // Null children and children that already have a parent are refused with a
    // log line. The one- and two-argument forms take the child's own z-order
    // and tag and end in the three-argument form.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);

    // In drawing order.
    [[nodiscard]] const std::vector<Node*>& getChildren() const { return m_children; }
    [[nodiscard]] std::size_t getChildrenCount() const { return m_children.size(); }
    // The first child with this tag, or null.
    [[nodiscard]] Node* getChildByTag(int tag) const;

    // Removal: a node that is not a child is refused with a log line.
    void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup);
    void removeChild(Node* child) { removeChild(child, true); }
    virtual void removeChildByTag(int tag, bool cleanup);
    void removeChildByTag(int tag) { removeChildByTag(tag, true); }
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // Moves the child to its sorted place for `zOrder`, after the children
    // with the same z-order.
    virtual void reorderChild(Node* child, int zOrder);

    // --- Lifecycle --------------------------------------------------------

    [[nodiscard]] bool isRunning() const { return m_isRunning; }
    // Children enter in child order, then the node's timers and actions resume.
    virtual void onEnter();
    // The node first, then its children in child order.
    virtual void onEnterTransitionDidFinish();
    // The node first, then its children in child order.
    virtual void onExitTransitionDidStart();
    // Children leave in child order, then the node's timers and actions pause.
    virtual void onExit();
    // Stops every action and timer of the node and, recursively, its children.
    virtual void cleanup();

    // --- Actions ----------------------------------------------------------

    // Runs `action` on this node (held paused until the node runs). Returns it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    [[nodiscard]] Action* getActionByTag(int tag) const;
    [[nodiscard]] std::size_t getNumberOfRunningActions() const;

    // --- Timers -----------------------------------------------------------

    using TimerCallback = std::function<void(float)>;
    static constexpr unsigned int kRepeatForever = 0xffffffffu;

    // Calls `callback` every `interval` seconds (0: every frame), `repeat`
    // more times after the first call (kRepeatForever: until unscheduled),
    // the first call after `delay` seconds. `key` names the timer on this node;
    // scheduling a key again keeps one timer and takes the new settings.
    void schedule(const std::string& key, TimerCallback callback, float interval = 0.f,
                  unsigned int repeat = kRepeatForever, float delay = 0.f);
    // One call after `delay` seconds.
    void scheduleOnce(const std::string& key, TimerCallback callback, float delay);
    void unschedule(const std::string& key);
    [[nodiscard]] bool isScheduled(const std::string& key) const;
    void unscheduleAllSelectors();
    // `update(dt)` every frame; lower priorities are called first.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);

    // Pauses or resumes this node's own timers and actions (not its children's).
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // --- Transforms and conversions ---------------------------------------

    // Maps points of this node to its parent: position + R·K·S·(p − anchor).
    [[nodiscard]] virtual AffineTransform nodeToParentTransform() const;
    [[nodiscard]] AffineTransform parentToNodeTransform() const;
    [[nodiscard]] AffineTransform nodeToWorldTransform() const;
    [[nodiscard]] AffineTransform worldToNodeTransform() const;
    [[nodiscard]] Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    [[nodiscard]] Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Relative to the anchor instead of the origin of the content.
    [[nodiscard]] Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    [[nodiscard]] Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // The touch's location in GL points, in this node's space.
    [[nodiscard]] Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // The content rectangle in the parent's space (axis-aligned box).
    [[nodiscard]] Rect boundingBox() const;

    // --- Clipping ---------------------------------------------------------

    // True for nodes that clip their children to their own rectangle.
    [[nodiscard]] virtual bool hasClippingArea() const { return false; }
    // True when `point` (in this node's space) is cut away by this node or an
    // ancestor that has a clipping area.
    [[nodiscard]] virtual bool checkClipped(const Vec2& point) const;

    // --- Drawing ----------------------------------------------------------

    // Nothing when invisible; otherwise beginVisit, sortAllChildren, the
    // children with z < 0, draw, the children with z >= 0, endVisit.
    virtual void visit();
    // Draws the node itself (nothing in a plain node).
    virtual void draw() {}

protected:
    Node();
    virtual bool init();

    // Saves the drawing state (pushes the model-view) and applies this node's
    // transform.
    virtual void beginVisit();
    // Applies nodeToParentTransform to the current model-view.
    virtual void transform();
    // Children are always sorted; kept as a step for subclasses.
    virtual void sortAllChildren() {}
    virtual void visitChildrenBelowZero();
    virtual void visitChildrenFromZero();
    // Restores the drawing state saved by beginVisit (pops the model-view).
    virtual void endVisit();

    // Called after the node got a new parent or lost its parent.
    virtual void onParentChanged() {}

    // Marks the cached transform stale after a change of any of its inputs.
    void markTransformDirty() { m_isTransformDirty = true; }

private:
    using KeyedObject = std::pair<std::string, RefPtr<Ref>>;

    void insertChildSorted(Node* child);
    void detachChild(Node* child, bool cleanup);
    [[nodiscard]] std::vector<Node*>::iterator findChild(const Node* child);
    [[nodiscard]] std::vector<Node*> retainedChildrenSnapshot() const;
    static void releaseSnapshot(const std::vector<Node*>& snapshot);
    void updateAnchorPointInPoints();
    [[nodiscard]] AffineTransform computeNodeToParentTransform() const;
    [[nodiscard]] ActionManager* actionManager() const;
    [[nodiscard]] Scheduler* scheduler() const;

    // What the actions of every frame read and write comes first, so that it
    // shares the cache lines of the object's start.
    mutable bool m_isTransformDirty = true;
    Vec2 m_position;
    float m_scaleX = 1.f;
    float m_scaleY = 1.f;
    float m_rotationX = 0.f;
    float m_rotationY = 0.f;
    Node* m_parent = nullptr;               // not owned
    std::vector<Node*> m_children;          // retained
    float m_skewX = 0.f;
    float m_skewY = 0.f;
    Vec2 m_anchorPoint;
    Vec2 m_anchorPointInPoints;
    bool m_isIgnoreAnchorPointForPosition = false;
    Size m_contentSize;
    bool m_isVisible = true;
    int m_zOrder = 0;
    std::uint64_t m_orderOfArrival = 0;
    int m_tag = kInvalidTag;

    RefPtr<Ref> m_userObject;
    std::vector<KeyedObject> m_keyedObjects;
    void* m_userData = nullptr;             // not owned
    GLProgram* m_shaderProgram = nullptr;   // not owned

    bool m_isRunning = false;
    bool m_hasFinishedEnterTransition = false;

    mutable AffineTransform m_transform;
};

} // namespace engine
