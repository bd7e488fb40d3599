/*
 * Loads a designer layout into a scene, turns the command texts in it into behaviour, and routes
 * touches to tagged nodes. While a layout loads, the reader calls back into the scene's hooks,
 * which parse names into command sets and run them. Event commands such as onClick do not fire
 * then: they are stored on their node under a key, and the node is tagged touchable. A later touch
 * runs the hit test, keeps the node it finds in m_touchedNodes until the touch ends, and hands the
 * stored commands to the overridable event callbacks.
 */
#include "framework/GavoScene.h"

#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/core/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/layout/AnimationManager.h"
#include "framework/GavoBuiltinCommands.h"
#include "framework/GavoClipLayer.h"
#include "framework/GavoCommand.h"
#include "framework/GavoCommandAction.h"
#include "framework/GavoCommandSet.h"
#include "framework/GavoUtil.h"
#include "framework/strutil.h"

#include <cmath>

// Index: creation and layouts, keys and switches, layout-reader hooks, touch
// dispatch and the hit test, commands and events, stage.

namespace {

constexpr const char* kLogTag = "GavoScene";
constexpr int kTouchPriority = 1;
constexpr bool kSwallowsTouches = true;
// Must equal the starting value of m_trackedTouchId in the header, which is written there as a
// plain -1; otherwise a new scene in single-touch mode would refuse its first touch.
constexpr int kNoTrackedTouch = -1;

// A release within a sixth of an inch of where the touch began is a click:
// twelve points at 72 points per inch, scaled by the device density.
constexpr float kPointsPerInch = 72.f;
constexpr float kClickDistancePoints = 12.f;

// Design sizes of the layout modes, and the reference the scaling modes divide by.
constexpr float kWideDesignLength = 1366.f;
constexpr float kDesignLength = 1024.f;
constexpr float kDesignShortSide = 768.f;
constexpr float kHalf = 0.5f;

// Each start is joined with the caller's words and kCommandEnd, so "home" becomes
// "@onClick(home)", the same form a layout would carry.
constexpr const char* kOnClickCommand = "@onClick(";
constexpr const char* kOnTouchDownCommand = "@onTouchDown(";
constexpr const char* kOnFlingCommand = "@onFling(";
constexpr const char* kCommandEnd = ")";

// The keyed user object that holds the touchable tag, looked up without
// building the key for every node the hit test passes.
const std::string& touchableTagKey() {
    // Built once, on first use. The hit test finds a node only if addTagStr files the tag under
    // this same prefix and name, so the two must stay in step.
    static const std::string gs_key = std::string(engine::Node::kStringTagPrefix) + GavoScene::kTouchableTag;
    return gs_key;
}

} // namespace

// --- Creation and layouts -------------------------------------------------------

GavoScene* GavoScene::create(const std::string& file, int mode) {
    auto* scene = new GavoScene();
    // Fails only when the scene node's own init fails. A layout that cannot be read still gives a
    // scene here, because initWithCCBFile logs that case and returns true.
    if (!scene->initWithCCBFile(file, mode)) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

GavoScene::~GavoScene() = default;

bool GavoScene::init() {
    return engine::Scene::init();
}

bool GavoScene::initWithCCBFile(const std::string& file, int mode) {
    if (!init()) {
        return false;
    }
    if (!setMainCCBFile(file, mode)) {
        engine::log(engine::LogPriority::Error, kLogTag,
                    "the layout \"%s\" could not be loaded; the scene is empty", file.c_str());
    }
    return true;
}

bool GavoScene::setMainCCBFile(const std::string& file, int mode) {
    // Stored before the load because addCCBFile ignores its own mode argument: both the load size
    // and the placement are read from m_layoutMode.
    m_layoutMode = mode;
    if (m_mainRootNode != nullptr) {
        // The root's parent is the clip layer, not the scene. Detaching the root leaves that layer
        // behind, and removeAllChildrenWithCleanup then takes it away with whatever else was
        // added. Without an earlier main root this block is skipped and existing children stay.
        if (m_mainRootNode->getParent() != nullptr) {
            m_mainRootNode->removeFromParentAndCleanup(true);
        }
        m_mainRootNode = nullptr;
        removeAllChildrenWithCleanup(true);
    }
    engine::Node* root = addCCBFile(file, mode);
    if (root == nullptr) {
        return false;
    }
    // Set after the load has finished, so commands that run while the layout is being read still
    // see a null main root.
    m_mainRootNode = root;
    root->addTagStr(kRootTag);
    return true;
}

// The unnamed mode has no effect here: an extra layout is sized and placed by the mode last given
// to setMainCCBFile.
engine::Node* GavoScene::addCCBFile(const std::string& file, int /*mode*/) {
    engine::Node* root = loadCCBFile(file);
    if (root == nullptr) {
        return nullptr;
    }
    // The anchor goes to the lower left corner before placing, since the offsets in
    // placeByLayoutMode are worked out for that corner, and scaling must grow the layout from it.
    root->setAnchorPoint(engine::Vec2(0.f, 0.f));
    placeByLayoutMode(root);
    GavoClipLayer* clip = GavoClipLayer::create();
    if (clip == nullptr) {
        engine::log(engine::LogPriority::Error, kLogTag, "addCCBFile(%s): no clip layer", file.c_str());
        return nullptr;
    }
    // The clip layer takes the scene's size at this moment; a later change of the scene's size
    // does not reach it from here.
    clip->setContentSize(getContentSize());
    clip->addChild(root);
    addChild(clip);
    return root;
}

// Moves or scales the root along one axis per mode and leaves the other coordinate as the layout
// was read. The root must already have its anchor at the lower left.
void GavoScene::placeByLayoutMode(engine::Node* root) const {
    const engine::Size design = engine::Director::getInstance().getWinSize();
    const engine::Size& rootSize = root->getContentSize();
    switch (m_layoutMode) {
    case kLayoutModeCenterWide:
        // A layout wider than the window gets a negative offset and loses the same amount on both
        // sides: 1366 in a window 1024 wide gives (1024 - 1366) / 2 = -171.
        root->setPositionX((design.width - rootSize.width) * kHalf);
        break;
    case kLayoutModeScaleLandscape: {
        // In a window 1366 wide the scale is 1366 / 1024, about 1.334. The height grows from 768
        // to 1024.5, so y becomes (768 - 1024.5) / 2 = -128.25 and the overflow is split between
        // top and bottom.
        const float scale = design.width / kDesignLength;
        root->setScale(scale);
        root->setPositionY((kDesignShortSide - kDesignShortSide * scale) * kHalf);
        break;
    }
    case kLayoutModeCenterTall:
        root->setPositionY((design.height - rootSize.height) * kHalf);
        break;
    case kLayoutModeScalePortrait: {
        // The landscape case turned on its side: the height sets the scale and x takes up the
        // difference, again measured against a short side of 768 and not against the window's
        // width.
        const float scale = design.height / kDesignLength;
        root->setScale(scale);
        root->setPositionX((kDesignShortSide - kDesignShortSide * scale) * kHalf);
        break;
    }
    default:
        // Other modes place the layout as it was read.
        break;
    }
}

// Gives the size a layout is read against. For the scaling modes the long side must be the same
// kDesignLength that placeByLayoutMode divides by, or the scaled layout would no longer match the
// window's length.
engine::Size GavoScene::loadSizeForLayoutMode() const {
    switch (m_layoutMode) {
    case kLayoutModeCenterWide:
        return engine::Size(kWideDesignLength, kDesignShortSide);
    case kLayoutModeScaleLandscape:
        return engine::Size(kDesignLength, kDesignShortSide);
    case kLayoutModeCenterTall:
        return engine::Size(kDesignShortSide, kWideDesignLength);
    case kLayoutModeScalePortrait:
        return engine::Size(kDesignShortSide, kDesignLength);
    default:
        return getContentSize();
    }
}

engine::Node* GavoScene::loadCCBFile(const std::string& file) {
    // Passing the scene as owner is what brings the reader back to onAssignMember and the resolver
    // hooks, so commands can run before this call returns and before the root has a parent.
    return GavoUtil::loadCCB(file, this, loadSizeForLayoutMode());
}

engine::AnimationManager* GavoScene::getRootCCBAnimationManager() const {
    if (m_mainRootNode == nullptr) {
        return nullptr;
    }
    // The cast gives null both when the root has no user object and when it holds something other
    // than an animation manager, so callers must check.
    return dynamic_cast<engine::AnimationManager*>(m_mainRootNode->getUserObject());
}

// --- Keys, touch switches and diagnostics ---------------------------------------

void GavoScene::keyBackClicked() {
    if (!m_isKeypadEnabled) {
        return;
    }
    engine::Director::getInstance().popScene();
}

void GavoScene::showLog(const std::string& text) {
    // The text goes in as an argument and not as the format, so a percent sign in a command text
    // is printed as it stands.
    engine::log(engine::LogPriority::Debug, kLogTag, "%s", text.c_str());
}

void GavoScene::showParseErrors(const std::vector<std::string>& errors) {
    for (const std::string& error : errors) {
        showLog("Failed to parse command : \"" + error + "\"");
    }
}

void GavoScene::setTouchEnabled(bool isEnabled) {
    // Returning on an unchanged value keeps the scene from being added to the dispatcher twice.
    if (m_isTouchEnabled == isEnabled) {
        return;
    }
    m_isTouchEnabled = isEnabled;
    // Off stage only the flag changes; onEnterTransitionDidFinish reads it and registers then.
    // Registering here as well would let a scene still in transition receive touches.
    if (!m_isOnStage) {
        return;
    }
    if (isEnabled) {
        registerWithTouchDispatcher();
    } else {
        unregisterWithTouchDispatcher();
    }
}

// Follows the same rules as setTouchEnabled: no second registration for an unchanged value, and
// off stage the flag alone is kept for the next entry.
void GavoScene::setKeypadEnabled(bool isEnabled) {
    if (m_isKeypadEnabled == isEnabled) {
        return;
    }
    m_isKeypadEnabled = isEnabled;
    if (!m_isOnStage) {
        return;
    }
    if (isEnabled) {
        registerWithKeypadDispatcher();
    } else {
        unregisterWithKeypadDispatcher();
    }
}

void GavoScene::registerWithTouchDispatcher() {
    engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority,
                                                                              kSwallowsTouches);
}

void GavoScene::unregisterWithTouchDispatcher() {
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
}

void GavoScene::registerWithKeypadDispatcher() {
    engine::Director::getInstance().getKeypadDispatcher()->addDelegate(this);
}

void GavoScene::unregisterWithKeypadDispatcher() {
    engine::Director::getInstance().getKeypadDispatcher()->removeDelegate(this);
}

// --- Layout-reader hooks ------------------------------------------------------------

engine::LayoutMenuCallback GavoScene::onResolveMenuItemSelector(engine::Ref* /*target*/,
                                                                const std::string& /*selectorName*/) {
    return engine::LayoutMenuCallback();
}

engine::LayoutControlCallback GavoScene::onResolveControlSelector(engine::Ref* /*target*/,
                                                                  const std::string& /*selectorName*/) {
    return engine::LayoutControlCallback();
}

engine::Action* GavoScene::onResolveTimelineCallback(engine::Ref* target, const std::string& callbackName) {
    // A target that is not a node is passed on as a null node, so commands that need one, such as
    // onClick, cannot attach to it.
    return GavoCommandAction::create(this, callbackName, dynamic_cast<engine::Node*>(target));
}

bool GavoScene::onAssignMember(engine::Ref* /*target*/, const std::string& memberName, engine::Node* node) {
    std::vector<std::string> errors;
    GavoCommandSet* set = GavoCommandSet::createFromGavoCommandText(memberName, &errors, node);
    // Shown before the null check, so failures are reported whether or not a set came back. False
    // tells the reader that the name was not taken as a command text.
    showParseErrors(errors);
    if (set == nullptr) {
        return false;
    }
    runGavoCommandSet(set);
    return true;
}

// --- Touch dispatch and the hit test ---------------------------------------------------

bool GavoScene::onTouchBegan(engine::Touch* touch) {
    if (!m_isTouchEnabled) {
        return false;
    }
    // With multi-touch off, a second finger is turned away until the first touch has ended or been
    // cancelled.
    if (!m_isMultiTouchEnabled && m_trackedTouchId != kNoTrackedTouch) {
        return false;
    }
    const engine::RefPtr<engine::Node> node(findTouchableTopObject(touch));
    if (node == nullptr) {
        return false;
    }
    // A callback may pop this scene and drop its last outside reference; the members used after
    // the callbacks would then be gone.
    const engine::RefPtr<GavoScene> keepAlive(this);
    // The map holds its own reference, so a node removed from the scene in mid-touch still gets
    // its later events. Entered before the first callback runs.
    m_touchedNodes[touch] = node;
    onTouchEvent(node.get(), touch, kTouchBegan);
    const engine::RefPtr<GavoCommand> touchDown(
        dynamic_cast<GavoCommand*>(node->getUserObject(kOnTouchDownKey)));
    // The command is fetched after the kTouchBegan callback, so one stored or replaced there
    // already counts. Holding a reference keeps it valid if the handler replaces it on the node.
    if (touchDown != nullptr) {
        onTouchDownEvent(node.get(), touchDown.get(), touch);
    }
    // With multi-touch on this is just the id of the latest touch, and neither onTouchBegan nor
    // isFollowing lets it decide anything.
    m_trackedTouchId = touch->getId();
    return true;
}

void GavoScene::onTouchMoved(engine::Touch* touch) {
    if (!m_isTouchEnabled || !isFollowing(touch)) {
        return;
    }
    const engine::RefPtr<engine::Node> node(touchedNodeOf(touch));
    // The event goes to the node the touch began on, even when the finger has since moved off it.
    if (node != nullptr) {
        onTouchEvent(node.get(), touch, kTouchMoved);
    }
}

void GavoScene::onTouchEnded(engine::Touch* touch) {
    if (!isFollowing(touch)) {
        return;
    }
    const engine::RefPtr<GavoScene> keepAlive(this);
    const engine::RefPtr<engine::Node> node(touchedNodeOf(touch));
    if (node != nullptr) {
        if (m_isTouchEnabled) {
            finishTouch(node.get(), touch);
        } else {
            // A release after touch was switched off counts as a cancel.
            onTouchEvent(node.get(), touch, kTouchCancelled);
        }
        // Erased after the callbacks; the local reference keeps the node valid until the function
        // returns.
        m_touchedNodes.erase(touch);
    }
    m_trackedTouchId = kNoTrackedTouch;
}

void GavoScene::onTouchCancelled(engine::Touch* touch) {
    if (!isFollowing(touch)) {
        return;
    }
    const engine::RefPtr<GavoScene> keepAlive(this);
    const engine::RefPtr<engine::Node> node(touchedNodeOf(touch));
    if (node != nullptr) {
        // Delivered even while touch is switched off, unlike a move, so a node that saw the touch
        // begin also learns that it is over.
        onTouchEvent(node.get(), touch, kTouchCancelled);
        m_touchedNodes.erase(touch);
    }
    m_trackedTouchId = kNoTrackedTouch;
}

void GavoScene::finishTouch(engine::Node* node, engine::Touch* touch) {
    // The order is fixed: kTouchEnded, then the click, then the fling. A short tap on a node that
    // stores both commands therefore calls onClickEvent and onFlingEvent for one release.
    onTouchEvent(node, touch, kTouchEnded);
    // A release that slid off the node, onto a touchable inside it, or too far
    // from where it began is no click; it is still a fling.
    const engine::Node* top = _findTouchableTopObject(node, node->convertTouchToNodeSpace(touch), node);
    // The search starts at the node itself, so something drawn over it from elsewhere in the scene
    // does not prevent the click. An untagged label inside a button still resolves to the button;
    // a tagged child does not.
    if (top == node && isClickDistance(touch)) {
        const engine::RefPtr<GavoCommand> click(dynamic_cast<GavoCommand*>(node->getUserObject(kOnClickKey)));
        if (click != nullptr) {
            onClickEvent(node, click.get(), touch);
        }
    }
    const engine::RefPtr<GavoCommand> fling(dynamic_cast<GavoCommand*>(node->getUserObject(kOnFlingKey)));
    if (fling != nullptr) {
        onFlingEvent(node, fling.get(), touch);
    }
}

// At 160 dpi the limit is 160 / 72 * 12, about 26.7; a movement of exactly the limit is no longer
// a click. Only the start and release points are compared, so a finger that wanders and comes back
// can still click.
bool GavoScene::isClickDistance(const engine::Touch* touch) const {
    const float limit =
        static_cast<float>(engine::TouchDispatcher::getDeviceDpi()) / kPointsPerInch * kClickDistancePoints;
    const engine::Vec2 moved = touch->getLocationInView() - touch->getStartLocationInView();
    return std::hypot(moved.x, moved.y) < limit;
}

bool GavoScene::isFollowing(const engine::Touch* touch) const {
    return m_isMultiTouchEnabled || m_trackedTouchId == touch->getId();
}

engine::Node* GavoScene::touchedNodeOf(const engine::Touch* touch) const {
    // Touches are matched by address, so the dispatcher must pass the same object from begin to
    // end. The result is owned by the map; callers take their own reference before running
    // callbacks that could change it.
    const auto found = m_touchedNodes.find(touch);
    return found == m_touchedNodes.end() ? nullptr : found->second.get();
}

engine::Node* GavoScene::findTouchableTopObject(const engine::Touch* touch) {
    if (touch == nullptr) {
        return nullptr;
    }
    // The scene is itself the first node tested, so tagging it makes it the fallback for points on
    // nodes with no nearer touchable ancestor.
    return _findTouchableTopObject(this, convertTouchToNodeSpace(touch), nullptr);
}

engine::Node* GavoScene::_findTouchableTopObject(engine::Node* node, const engine::Vec2& point,
                                                 engine::Node* candidate) {
    // The entry without a node marks the top of the path. It lives on the stack, as do the levels
    // below it, so no HitPath may be kept beyond the search.
    const HitPath start{nullptr, nullptr, candidate};
    return findTouchableOnPath(node, point, start);
}

// The hit test walks every visible node, but asks whether a node is touchable
// only once the point has come to rest in a node's rectangle: most nodes of a
// scene never hold the point, so their touchable tag is never looked up. The
// path to the node that holds the point gives the nearest touchable ancestor,
// the node itself included, which is what the candidate of each level is.
engine::Node* GavoScene::HitPath::nearestTouchable() const {
    // Climbs from the node that holds the point. For an untagged label in a tagged button the
    // first step finds nothing and the second returns the button; with no tag on the way up, the
    // starting candidate is the answer.
    for (const HitPath* step = this; step != nullptr; step = step->parent) {
        if (step->node == nullptr) {
            return step->candidate;
        }
        if (step->node->getUserObject(touchableTagKey()) != nullptr) {
            return step->node;
        }
    }
    return nullptr;
}

engine::Node* GavoScene::findTouchableOnPath(engine::Node* node, const engine::Vec2& point,
                                             const HitPath& parentPath) {
    // A hidden node takes its whole subtree out of the search, even children that are visible
    // themselves.
    if (node == nullptr || !node->isVisible()) {
        return nullptr;
    }
    const HitPath path{node, &parentPath, nullptr};
    // The topmost drawn child first.
    const std::vector<engine::Node*>& children = node->getChildren();
    // Children are tried before the node's own rectangle, and without asking whether the point
    // lies inside it, so a child that sticks out of its parent can still be hit.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (*child == nullptr) {
            break;
        }
        // Each level works in its own space, so the point is converted once per child on the way
        // down.
        const engine::Vec2 childPoint = (*child)->parentToNodeTransform().apply(point);
        if (engine::Node* hit = findTouchableOnPath(*child, childPoint, path)) {
            return hit;
        }
    }
    if (!GavoUtil::isPositionInsideNode(node, point)) {
        return nullptr;
    }
    engine::Node* candidate = path.nearestTouchable();
    // Returning null lets the search go on to the nodes beneath. A picture with no touchable
    // ancestor that covers a button therefore does not block it. The clipping check comes last,
    // when there is a candidate to lose.
    if (candidate == nullptr || node->checkClipped(point)) {
        return nullptr;
    }
    return candidate;
}

// --- Commands and events -------------------------------------------------------------------

void GavoScene::runGavoCommand(GavoCommand* command) {
    if (command == nullptr) {
        showLog("!!! runGavoCommand : pCmd is null!!");
        return;
    }
    struct BuiltIn {
        const char* name;
        EventHandler handler;
    };
    // These point to virtual methods, so the call below reaches a subclass's override. The table
    // itself is fixed: a subclass with commands of its own has to override runGavoCommand and pass
    // the remaining names on to this one.
    static const BuiltIn kBuiltIns[] = {
        {"onClick", &GavoScene::_gavocmd_onclick},         {"onFling", &GavoScene::_gavocmd_onfling},
        {"onTouchDown", &GavoScene::_gavocmd_ontouchdown}, {"tag", &GavoScene::_gavocmd_tag},
        {"motion", &GavoScene::_gavocmd_motion},           {"play", &GavoScene::_gavocmd_play},
        {"removeself", &GavoScene::_gavocmd_removeself},
    };
    for (const BuiltIn& builtIn : kBuiltIns) {
        if (strutil::equalsIgnoreCase(command->getName(), builtIn.name)) {
            (this->*builtIn.handler)(command);
            return;
        }
    }
    showLog("Unknown command : " + command->getName());
}

void GavoScene::runGavoCommandSet(GavoCommandSet* set) {
    if (set == nullptr) {
        showLog("!!! runGavoCommandSet : pCmdSet is null!!");
        return;
    }
    // A command may change the set (or drop it) while the others wait.
    const std::vector<engine::RefPtr<GavoCommand>> commands = set->getCommands();
    for (const engine::RefPtr<GavoCommand>& command : commands) {
        runGavoCommand(command.get());
    }
}

void GavoScene::onTouchEvent(engine::Node* /*node*/, engine::Touch* /*touch*/, int /*type*/) {}

void GavoScene::onTouchDownEvent(engine::Node* /*node*/, GavoCommand* /*command*/, engine::Touch* /*touch*/) {
}

void GavoScene::onClickEvent(engine::Node* /*node*/, GavoCommand* /*command*/, engine::Touch* /*touch*/) {}

void GavoScene::onFlingEvent(engine::Node* /*node*/, GavoCommand* /*command*/, engine::Touch* /*touch*/) {}

void GavoScene::registerTouchableNode(engine::Node* node) {
    if (node != nullptr) {
        node->addTagStr(kTouchableTag);
    }
}

void GavoScene::registerClickEvent(engine::Node* node, const std::string& text) {
    registerEvent(node, kOnClickCommand, text, &GavoScene::_gavocmd_onclick);
}

void GavoScene::registerTouchDownEvent(engine::Node* node, const std::string& text) {
    registerEvent(node, kOnTouchDownCommand, text, &GavoScene::_gavocmd_ontouchdown);
}

void GavoScene::registerFlingEvent(engine::Node* node, const std::string& text) {
    registerEvent(node, kOnFlingCommand, text, &GavoScene::_gavocmd_onfling);
}

void GavoScene::registerEvent(engine::Node* node, const char* commandStart, const std::string& text,
                              EventHandler handler) {
    // The words go through the same parser as layout text, so a click registered in code and one
    // written in a layout end up stored alike.
    GavoCommand* command = GavoCommand::createFromCommandText(commandStart + text + kCommandEnd, node);
    if (command == nullptr) {
        // The message repeats the full command text, since nothing is stored and the node is left
        // without its event.
        showLog(std::string("Failed to register ") + commandStart + text + kCommandEnd);
        return;
    }
    (this->*handler)(command);
}

void GavoScene::onCallBackRunGavoCommand(engine::Ref* object) {
    runGavoCommandSet(dynamic_cast<GavoCommandSet*>(object));
}

void GavoScene::onMenuItemSector2GavoCommandAction(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (node == nullptr) {
        return;
    }
    // Senders that are not nodes, or that keep no string under this key, are ignored without a
    // message. The text is parsed again at each activation, so every run gets a newly made set.
    const auto* text = dynamic_cast<const engine::String*>(node->getUserObject(kSelectorCommandKey));
    if (text == nullptr) {
        return;
    }
    std::vector<std::string> errors;
    GavoCommandSet* set = GavoCommandSet::createFromGavoCommandText(text->getText(), &errors, node);
    showParseErrors(errors);
    // Parse errors have been shown by now; when no action comes back, nothing is run.
    if (GavoCommandAction* action = GavoCommandAction::create(this, set)) {
        runAction(action);
    }
}

// Expects a command that is not null, which runGavoCommand and registerEvent both check first. The
// key decides which touch handler will later find the command.
void GavoScene::storeEventCommand(GavoCommand* command, const char* key) {
    engine::Node* node = command->getNode();
    if (node == nullptr) {
        showLog("error: " + command->getName() + " needs a node");
        return;
    }
    // Storing a command is not enough: without the tag the hit test would pass the node over and
    // the event would never arrive.
    registerTouchableNode(node);
    node->setUserObject(key, command);
}

void GavoScene::_gavocmd_tag(GavoCommand* command) {
    GavoBuiltinCommands::tag(*this, command);
}

void GavoScene::_gavocmd_motion(GavoCommand* command) {
    GavoBuiltinCommands::motion(*this, command);
}

void GavoScene::_gavocmd_onclick(GavoCommand* command) {
    // Running the command only prepares the node. onClickEvent is called later, from finishTouch,
    // with this same command.
    storeEventCommand(command, kOnClickKey);
}

void GavoScene::_gavocmd_onfling(GavoCommand* command) {
    // Read back in finishTouch at each release handled while touch is on, however far the finger
    // has moved.
    storeEventCommand(command, kOnFlingKey);
}

void GavoScene::_gavocmd_ontouchdown(GavoCommand* command) {
    // Read back in onTouchBegan, right after the kTouchBegan callback.
    storeEventCommand(command, kOnTouchDownKey);
}

void GavoScene::_gavocmd_play(GavoCommand* command) {
    GavoBuiltinCommands::play(*this, command);
}

void GavoScene::_gavocmd_removeself(GavoCommand* command) {
    GavoBuiltinCommands::removeSelf(command);
}

// --- Stage ------------------------------------------------------------------------------------

void GavoScene::onEnter() {
    engine::Scene::onEnter();
}

void GavoScene::onEnterTransitionDidFinish() {
    engine::Scene::onEnterTransitionDidFinish();
    // Set before the switches are read, so from here on a change of either switch goes straight to
    // its dispatcher.
    m_isOnStage = true;
    if (m_isTouchEnabled) {
        registerWithTouchDispatcher();
    }
    if (m_isKeypadEnabled) {
        registerWithKeypadDispatcher();
    }
}

void GavoScene::onExitTransitionDidStart() {
    engine::Scene::onExitTransitionDidStart();
    // Cleared first, so a switch turned on from now on only changes its flag. Both removals then
    // run whatever the switches say.
    m_isOnStage = false;
    unregisterWithTouchDispatcher();
    unregisterWithKeypadDispatcher();
}

void GavoScene::onExit() {
    engine::Scene::onExit();
}
