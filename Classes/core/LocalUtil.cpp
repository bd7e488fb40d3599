/*
 * Gives scenes shared services: stacked pop-ups, one loading indicator, toasts shown by the host,
 * scene changes and a few small helpers. The pop-up stack and the loading record are static and
 * outlive the scenes they refer to, so hiding first checks them against the running scene. Showing
 * a pop-up switches off the touchables below its parent and remembers them, and hiding it switches
 * that same list on again, last shown first. Scene changes go through one gate that refuses a
 * request while a transition runs.
 */
#include "core/LocalUtil.h"

#include "core/JsonRead.h"
#include "core/PopupLoading.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TargetedAction.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/TransitionScene.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/NodeRGBA.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Touchable.h"
#include "engine/platform/FileUtils.h"
#include "framework/GavoRandom.h"
#include "framework/GavoScene.h"
#include "framework/GavoTransition_CrossFade.h"
#include "framework/GavoUtil.h"
#include "host/HostClientProxy.h"

#include <algorithm>
#include <utility>

namespace {
constexpr int kLogPriority = 3;
constexpr const char* kTag = "LocalUtil";

constexpr int kPopupZOrder = 500;
constexpr std::uint8_t kDimOpacity = 128;
constexpr float kDimSeconds = 0.1f;
constexpr float kEntranceSeconds = 0.3f;
constexpr std::uint8_t kOpaque = 255;
constexpr const char* kTouchableTag = "#touchable#";
constexpr const char* kToastMessage = "toast";

engine::Scene* runningScene() {
    return engine::Director::getInstance().getRunningScene();
}
} // namespace

std::vector<LocalUtil::PopupItem> LocalUtil::g_vecPopups;
LocalUtil::LoadingPopupItem LocalUtil::g_LoadingPopupItem;

// --- Pop-up stack --------------------------------------------------------------

void LocalUtil::showPopup(engine::Node* parent, engine::Node* content, bool centre,
                          PopupAnimation animation) {
    if (parent == nullptr || content == nullptr) {
        engine::log(kLogPriority, kTag, "showPopup(): no %s to show",
                    parent == nullptr ? "parent" : "content");
        return;
    }
    PopupItem item{parent, nullptr, {}};
    // Has to run before the content joins the parent; afterwards the search would find the
    // pop-up's own buttons and switch them off as well.
    for (engine::Touchable* touchable : GavoUtil::findAllTouchEnable(parent, true)) {
        touchable->setTouchEnabled(false);
        // The reference held beside the pointer keeps the touchable alive until the pop-up is
        // hidden, even if its node leaves the scene meanwhile.
        item.frozenTouchables.push_back(
            {touchable, engine::RefPtr<engine::Ref>(dynamic_cast<engine::Ref*>(touchable))});
    }

    const engine::Size window = engine::Director::getInstance().getWinSize();
    engine::LayerColor* layer =
        engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), window.width, window.height);
    if (centre) {
        // Half the window size: in a 1024 x 768 window the content goes to (512, 384). Without
        // centring, the position the caller gave it is kept.
        content->setPosition(engine::Vec2(window.width / 2.f, window.height / 2.f));
    }
    engine::Node* holder = engine::Node::create();
    // The holder takes over the content's position before that is reset to the origin. Scaling or
    // moving the holder then animates the content about its own place and leaves the content's own
    // scale alone.
    holder->setPosition(content->getPosition());
    content->setPosition(engine::Vec2(0.f, 0.f));
    holder->addChild(content);
    layer->addChild(holder);
    parent->addChild(layer, kPopupZOrder);
    // Touches on the dimmed area stop at the layer in a scene's hit test.
    layer->addTagStr(kTouchableTag);

    // The parent's height is the distance a sliding pop-up travels.
    startEntrance(layer, holder, content, animation, parent->getContentSize().height);
    item.dimLayer = layer;
    g_vecPopups.push_back(std::move(item));
}

void LocalUtil::startEntrance(engine::LayerColor* layer, engine::Node* holder, engine::Node* content,
                              PopupAnimation animation, float parentHeight) {
    // Stays null when there is nothing to animate; the layer then only dims.
    engine::FiniteTimeAction* entrance = nullptr;
    switch (animation) {
    case PopupAnimationScale:
        holder->setScale(0.f);
        // The action runs on the layer but acts on the holder, which lets it follow the dimming in
        // one sequence.
        entrance = engine::TargetedAction::create(
            holder, engine::EaseBackOut::create(engine::ScaleTo::create(kEntranceSeconds, 1.f)));
        break;
    case PopupAnimationFade:
        // Content without an opacity has no entrance.
        if (engine::NodeRGBA* faded = content->asNodeRGBA()) {
            // Hidden at once and not when the fade begins, otherwise the content would show in
            // full during the dimming before it.
            faded->setOpacity(0);
            entrance =
                engine::TargetedAction::create(content, engine::FadeTo::create(kEntranceSeconds, kOpaque));
        }
        break;
    case PopupAnimationSlideUp: {
        const engine::Vec2 place = holder->getPosition();
        // Starts one parent height below its place: for y 384 and a height of 768 it rises from
        // -384. The place is saved first because the move needs it as its goal.
        holder->setPosition(engine::Vec2(place.x, place.y - parentHeight));
        entrance = engine::TargetedAction::create(
            holder, engine::EaseBackOut::create(engine::MoveTo::create(kEntranceSeconds, place)));
        break;
    }
    }
    engine::FiniteTimeAction* dim = engine::FadeTo::create(kDimSeconds, kDimOpacity);
    // Dimming comes first and the entrance after it, 0.1 + 0.3 = 0.4 seconds in all.
    layer->runAction(entrance != nullptr ? engine::Sequence::create({dim, entrance}) : dim);
}

void LocalUtil::showPopup(engine::Node* parent, engine::Node* content, bool centre) {
    showPopup(parent, content, centre, PopupAnimationScale);
}

void LocalUtil::showPopup(engine::Node* content, bool centre) {
    // Without a running scene the parent is null, which the full overload logs and refuses.
    showPopup(runningScene(), content, centre, PopupAnimationScale);
}

bool LocalUtil::hidePopup() {
    // Entries left by a scene that is gone must go before the top one is used, since their nodes
    // and touchables belong to that scene. When nothing else remains, the answer is false.
    dropPopupsOfOtherScenes(runningScene());
    if (g_vecPopups.empty()) {
        return false;
    }
    // Taken off the stack before any node is touched, so code that runs during the removal already
    // sees the pop-up as gone.
    PopupItem item = std::move(g_vecPopups.back());
    g_vecPopups.pop_back();
    item.dimLayer->removeFromParentAndCleanup(true);
    // Only what this pop-up recorded is switched on; a pop-up further down keeps its own list for
    // its own closing.
    for (const FrozenTouchable& frozen : item.frozenTouchables) {
        frozen.touchable->setTouchEnabled(true);
    }
    return true;
}

void LocalUtil::dropPopupsOfOtherScenes(engine::Scene* scene) {
    // Parents are compared by address and not used, as they may no longer exist. The loop stops at
    // the first entry of the given scene; a null scene empties the stack, because showPopup()
    // accepts no null parent.
    while (!g_vecPopups.empty() && g_vecPopups.back().parent != scene) {
        g_vecPopups.pop_back();
    }
}

bool LocalUtil::isShowingPopup() {
    return !g_vecPopups.empty();
}

// --- Loading indicator and toasts -------------------------------------------------

void LocalUtil::showLoading() {
    engine::Scene* scene = runningScene();
    // A repeated call while the indicator stands does nothing, so one hideLoading() is enough
    // however often it was shown.
    if (scene == nullptr || isLoadingShownOn(scene)) {
        return;
    }
    PopupLoading* popup = PopupLoading::create();
    if (popup == nullptr) {
        engine::log(kLogPriority, kTag, "showLoading(): the loading indicator could not be made");
        return;
    }
    g_LoadingPopupItem.scene = scene;
    g_LoadingPopupItem.popup = popup;
    popup->showPopup(scene, kPopupZOrder);
}

void LocalUtil::hideLoading() {
    // A request made while another scene runs leaves the record untouched.
    if (g_LoadingPopupItem.scene == nullptr || g_LoadingPopupItem.scene != runningScene()) {
        return;
    }
    // An indicator that went with a replaced scene at the same address is not touched.
    if (!isLoadingShownOn(g_LoadingPopupItem.scene)) {
        g_LoadingPopupItem = {};
        return;
    }
    // The local reference keeps the indicator alive while it closes, and the record is emptied
    // first, so a nested call to hideLoading() finds nothing to close.
    const engine::RefPtr<PopupLoading> popup = std::move(g_LoadingPopupItem.popup);
    g_LoadingPopupItem = {};
    if (popup && popup->getParent() != nullptr) {
        popup->closePopup();
    }
}

bool LocalUtil::isLoadingShownOn(engine::Scene* scene) {
    // The indicator must still stand on the scene: a scene made at the address
    // of a replaced one has none yet. The indicator of a replaced scene has
    // gone with it, so it is looked for among the scene's children rather
    // than asked for its parent.
    if (g_LoadingPopupItem.scene != scene || g_LoadingPopupItem.popup == nullptr) {
        return false;
    }
    const std::vector<engine::Node*>& children = scene->getChildren();
    return std::find(children.begin(), children.end(), static_cast<engine::Node*>(g_LoadingPopupItem.popup)) !=
           children.end();
}

void LocalUtil::showToast(engine::Scene* /*scene*/, const std::string& text, float /*duration*/) {
    // The host draws the toast, and only the text is sent; scene and duration have no effect.
    HostClientProxy::sharedInstance()->sendMessageToHost(kToastMessage, text.c_str());
}

void LocalUtil::showToast(const std::string& text, float duration) {
    engine::Scene* scene = runningScene();
    // During a scene change the running scene is the transition itself, so the scene coming in is
    // passed on. The cast relies on isTransition() being true for transition scenes only.
    if (scene != nullptr && scene->isTransition()) {
        scene = static_cast<engine::TransitionScene*>(scene)->getInScene();
    }
    showToast(scene, text, duration);
}

// --- Scenes ------------------------------------------------------------------------

void LocalUtil::replaceScene(engine::Scene* scene) {
    engine::Scene* running = runningScene();
    // The request is dropped, not queued: the scene passed in will not be shown later, and the
    // caller has to ask again.
    if (running != nullptr && running->isTransition()) {
        engine::log(kLogPriority, kTag, "replaceScene(): a scene change is under way; request ignored");
        return;
    }
    if (dynamic_cast<GavoScene*>(running) != nullptr) {
        // Input goes off before the change is requested, so a second tap or key press on the old
        // scene cannot start another one.
        GavoUtil::setAllTouchEnable(GavoUtil::findAllTouchEnable(running, true), false);
        GavoUtil::setAllKeyPadEnable(GavoUtil::findAllKeyPadEnable(running, true), false);
    }
    engine::Director::getInstance().replaceScene(scene);
}

void LocalUtil::replaceSceneByDefaultTransition(float duration, engine::Scene* scene) {
    GavoTransition_CrossFade* transition = GavoTransition_CrossFade::create(duration, scene);
    if (transition == nullptr) {
        // The transition has logged why.
        return;
    }
    // The transition is a scene that wraps the target, so it passes the same gate as a direct
    // change.
    replaceScene(transition);
}

float LocalUtil::getScreenScaleRatio() {
    const engine::Size window = engine::Director::getInstance().getWinSize();
    // Width over height: 1024 x 768 gives about 1.33.
    return window.width / window.height;
}

bool LocalUtil::parseJson(const std::string& path, Json::Value& value) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::vector<unsigned char> bytes = files.getFileData(files.fullPathForFilename(path));
    // A missing file and one of zero length look alike here. In this case the caller's value stays
    // as it was, whereas a file that does not parse leaves it null.
    if (bytes.empty()) {
        engine::log(kLogPriority, kTag, "parseJson(): %s cannot be read", path.c_str());
        return false;
    }
    const char* begin = reinterpret_cast<const char*>(bytes.data());
    std::string error;
    if (!JsonRead::parse(begin, begin + bytes.size(), value, error)) {
        engine::log(kLogPriority, kTag, "parseJson(): %s is not JSON: %s", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

void LocalUtil::shuffle(int* array, int count) {
    if (array == nullptr) {
        return;
    }
    // Each element in turn swaps with one drawn from those not yet placed.
    for (int last = count - 1; last > 0; --last) {
        // The bound is last + 1 so that an element may also stay where it is; without that, some
        // orders could not occur.
        const int drawn = GavoRandom::random_int(last + 1);
        std::swap(array[last], array[drawn]);
    }
}
