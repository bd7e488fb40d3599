#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/input/KeypadDelegate.h"
#include "engine/input/TouchDelegate.h"
#include "engine/layout/LayoutReader.h"
#include "engine/nodes/Keypadable.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Touchable.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class AnimationManager;
class Touch;
} // namespace engine

class GavoCommand;
class GavoCommandSet;

// The base of every scene of the app. It loads designer layouts into itself
// (inside a clip layer the size of the scene, optionally scaled to a design
// size), runs the command texts written into them (member-variable names and
// timeline callback names, such as "@onClick(home)"), dispatches touches to
// the nodes tagged "#touchable#" itself, and leaves the scene on the Back key.
//
// Subclasses override the event callbacks (`onTouchEvent`, `onTouchDownEvent`,
// `onClickEvent`, `onFlingEvent`), the Back-key handler and, to see the
// framework's messages, `showLog`.
//
// Touch and keys: while running (from the end of its entering transition to
// the start of its exit transition) and enabled, the scene is a targeted touch
// delegate of priority 1 that swallows the touches it claims, and a keypad
// delegate. A touch is claimed only when it begins on a touchable node.
//
// Ownership: the scene graph owns the layout nodes; the scene keeps the main
// layout's root and the nodes touches began on alive while it refers to them.
// Engine-thread only.
class GavoScene : public engine::Scene,
                  public engine::LayoutSelectorResolver,
                  public engine::LayoutMemberAssigner,
                  public engine::TargetedTouchDelegate,
                  public engine::Touchable,
                  public engine::KeypadDelegate,
                  public engine::Keypadable {
public:
    // Codes of `onTouchEvent`.
    enum TouchEventType { kTouchBegan = 0, kTouchMoved = 1, kTouchEnded = 2, kTouchCancelled = 3 };

    // Design-size modes of the main layout.
    enum LayoutMode {
        kLayoutModeNone = 0,
        kLayoutModeCenterWide = 1,     // designed at 1366 x 768, centred horizontally
        kLayoutModeScaleLandscape = 2, // designed at 1024 x 768, scaled to the width
        kLayoutModeCenterTall = 3,     // designed at 768 x 1366, centred vertically
        kLayoutModeScalePortrait = 4,  // designed at 768 x 1024, scaled to the height
    };

    // The string tag of the nodes the hit test considers.
    static constexpr const char* kTouchableTag = "#touchable#";
    // The string tag of the main layout's root.
    static constexpr const char* kRootTag = "#root#";
    // Keyed user objects of touchable nodes.
    static constexpr const char* kOnTouchDownKey = "#onTouchDown";
    static constexpr const char* kOnClickKey = "#onClick";
    static constexpr const char* kOnFlingKey = "#onFling";
    static constexpr const char* kSelectorCommandKey = "#Selector2GavoCmd";
    // The motion layout last applied to a node, kept for as long as the node
    // so that the layout's timeline callbacks still find their nodes.
    static constexpr const char* kMotionLayoutKey = "#motionLayout";

    // A scene showing `file` (see `initWithCCBFile`). Autoreleased; null only
    // when the scene node itself cannot be made.
    [[nodiscard]] static GavoScene* create(const std::string& file, int mode);
    ~GavoScene() override;

    // --- Layouts ----------------------------------------------------------------

    // Initialises the scene and shows `file` as its main layout. A layout that
    // cannot be read leaves the scene empty with a log line: the scene still
    // comes up, so callers never hand a null scene on.
    virtual bool initWithCCBFile(const std::string& file, int mode);
    // Replaces the main layout (every child of the scene goes) with `file`
    // in design-size `mode`. False, with the scene left empty, when the file
    // cannot be read.
    virtual bool setMainCCBFile(const std::string& file, int mode);
    // Loads `file`, places it by the layout mode and adds it to the scene in a
    // clip layer of the scene's size. Returns the layout's root, or null.
    virtual engine::Node* addCCBFile(const std::string& file, int mode);
    // Loads `file` with this scene as owner (its commands run) against the
    // scene's size, or the design size of the layout mode. The root comes back
    // autoreleased and unattached, or null.
    virtual engine::Node* loadCCBFile(const std::string& file);

    // The main layout's root, or null.
    [[nodiscard]] engine::Node* getMainRootCCBNode() const { return m_mainRootNode.get(); }
    // The main layout's timelines, or null.
    [[nodiscard]] engine::AnimationManager* getRootCCBAnimationManager() const;
    [[nodiscard]] int getLayoutMode() const { return m_layoutMode; }

    // --- Keys, touch switches and diagnostics ---------------------------------

    // Back: leaves the scene (pops it from the director's stack) while keys are on.
    void keyBackClicked() override;
    // The sink of the framework's messages (unknown commands, parse failures).
    // The base writes them to the log at debug priority.
    virtual void showLog(const std::string& text);
    // Each command text that did not parse, as one message.
    void showParseErrors(const std::vector<std::string>& errors);

    [[nodiscard]] bool isTouchEnabled() const override { return m_isTouchEnabled; }
    void setTouchEnabled(bool isEnabled) override;
    [[nodiscard]] bool isKeypadEnabled() const override { return m_isKeypadEnabled; }
    void setKeypadEnabled(bool isEnabled) override;
    virtual void setMultiTouchEnabled(bool isEnabled) { m_isMultiTouchEnabled = isEnabled; }
    [[nodiscard]] virtual bool isMultiTouchEnabled() const { return m_isMultiTouchEnabled; }

    // --- Layout-reader hooks ----------------------------------------------------

    // The base resolves no menu or control selector.
    [[nodiscard]] engine::LayoutMenuCallback
    onResolveMenuItemSelector(engine::Ref* target, const std::string& selectorName) override;
    [[nodiscard]] engine::LayoutControlCallback
    onResolveControlSelector(engine::Ref* target, const std::string& selectorName) override;
    // A callback keyframe's name is a command-set text run when the keyframe is reached.
    [[nodiscard]] engine::Action* onResolveTimelineCallback(engine::Ref* target,
                                                            const std::string& callbackName) override;
    // A member-variable name is a command-set text, run at once. True when it was one.
    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;

    // --- Touch dispatch -----------------------------------------------------------

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    // The touchable node a touch at this location hits, or null.
    [[nodiscard]] engine::Node* findTouchableTopObject(const engine::Touch* touch);
    // The hit test below `node` for `point` in `node`'s space: the nearest
    // touchable ancestor (or `candidate`) of the topmost visible node whose
    // rectangle holds the point and which no clipping ancestor cuts away.
    [[nodiscard]] engine::Node* _findTouchableTopObject(engine::Node* node, const engine::Vec2& point,
                                                        engine::Node* candidate);

    // --- Commands -----------------------------------------------------------------

    // Runs the built-in command of that name (any case); others are reported.
    virtual void runGavoCommand(GavoCommand* command);
    // Runs every command of the set in order; null is reported.
    virtual void runGavoCommandSet(GavoCommandSet* set);

    // Event callbacks: empty here. `command` is the one stored on the node.
    virtual void onTouchEvent(engine::Node* node, engine::Touch* touch, int type);
    virtual void onTouchDownEvent(engine::Node* node, GavoCommand* command, engine::Touch* touch);
    virtual void onClickEvent(engine::Node* node, GavoCommand* command, engine::Touch* touch);
    virtual void onFlingEvent(engine::Node* node, GavoCommand* command, engine::Touch* touch);

    // Marks `node` for the hit test (null is ignored).
    virtual void registerTouchableNode(engine::Node* node);
    // Make `node` a button whose events carry the comma-separated words of `text`.
    virtual void registerClickEvent(engine::Node* node, const std::string& text);
    virtual void registerTouchDownEvent(engine::Node* node, const std::string& text);
    virtual void registerFlingEvent(engine::Node* node, const std::string& text);

    // Runs `object` when it is a command set (else reports a null set).
    virtual void onCallBackRunGavoCommand(engine::Ref* object);
    // A menu item's callback: runs the command-set text the sender keeps under
    // "#Selector2GavoCmd", through an action on the scene.
    virtual void onMenuItemSector2GavoCommandAction(engine::Ref* sender);

    // The built-in commands.
    virtual void _gavocmd_tag(GavoCommand* command);
    virtual void _gavocmd_motion(GavoCommand* command);
    virtual void _gavocmd_onclick(GavoCommand* command);
    virtual void _gavocmd_onfling(GavoCommand* command);
    virtual void _gavocmd_ontouchdown(GavoCommand* command);
    virtual void _gavocmd_play(GavoCommand* command);
    virtual void _gavocmd_removeself(GavoCommand* command);

    // --- Stage ----------------------------------------------------------------------

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;

protected:
    GavoScene() = default;
    // Only the scene node's own initialisation.
    bool init() override;

private:
    using EventHandler = void (GavoScene::*)(GavoCommand*);

    // One level of the hit test's way down: the node, the level above, and at
    // the top the candidate the search was started with.
    struct HitPath {
        engine::Node* node;      // null at the top
        const HitPath* parent;   // null at the top
        engine::Node* candidate; // the starting candidate, at the top only
        [[nodiscard]] engine::Node* nearestTouchable() const;
    };
    static engine::Node* findTouchableOnPath(engine::Node* node, const engine::Vec2& point,
                                             const HitPath& parentPath);

    void registerEvent(engine::Node* node, const char* commandStart, const std::string& text,
                       EventHandler handler);
    void storeEventCommand(GavoCommand* command, const char* key);
    void placeByLayoutMode(engine::Node* root) const;
    [[nodiscard]] engine::Size loadSizeForLayoutMode() const;
    void registerWithTouchDispatcher();
    void unregisterWithTouchDispatcher();
    void registerWithKeypadDispatcher();
    void unregisterWithKeypadDispatcher();
    [[nodiscard]] bool isFollowing(const engine::Touch* touch) const;
    [[nodiscard]] engine::Node* touchedNodeOf(const engine::Touch* touch) const;
    void finishTouch(engine::Node* node, engine::Touch* touch);
    [[nodiscard]] bool isClickDistance(const engine::Touch* touch) const;

    engine::RefPtr<engine::Node> m_mainRootNode;
    std::unordered_map<const engine::Touch*, engine::RefPtr<engine::Node>> m_touchedNodes;
    int m_layoutMode = kLayoutModeNone;
    bool m_isTouchEnabled = true;
    bool m_isKeypadEnabled = true;
    bool m_isMultiTouchEnabled = false;
    int m_trackedTouchId = -1;
    // From the end of the entering transition to the start of the exit
    // transition: only then is the scene registered with the dispatchers, so
    // a switch turned on while the scene leaves registers nothing.
    bool m_isOnStage = false;
};
