#pragma once

#include "core/PopupLoading.h"
#include "engine/base/RefPtr.h"

#include <json/value.h>

#include <string>
#include <vector>

namespace engine {
class LayerColor;
class Node;
class Ref;
class Scene;
class Touchable;
} // namespace engine

// Helpers every scene uses: a stack of lightweight pop-ups (any node shown
// modally over a scene on a dimming layer, with everything touchable beneath it
// switched off until it closes), the loading indicator, toasts, scene
// replacement that freezes the outgoing scene, the screen's aspect ratio,
// reading a JSON file and shuffling.
//
// The stack holds a reference to each pop-up's dimming layer and to everything
// it switched off; the parent is kept only to tell whether the pop-up belongs to
// the running scene (an entry whose scene has been replaced stays until the
// next hidePopup drops it). Engine-thread only; the state is process-wide.
class LocalUtil {
public:
    LocalUtil() = delete;

    enum PopupAnimation { PopupAnimationScale = 0, PopupAnimationFade = 1, PopupAnimationSlideUp = 2 };

    // One touchable switched off by a pop-up, held while it is off.
    struct FrozenTouchable {
        engine::Touchable* touchable;     // not owned
        engine::RefPtr<engine::Ref> hold; // the same object when it is reference-counted
    };

    // One shown pop-up.
    struct PopupItem {
        engine::Node* parent; // not owned; compared with the running scene only
        engine::RefPtr<engine::LayerColor> dimLayer;
        std::vector<FrozenTouchable> frozenTouchables;
    };

    // The loading indicator and the scene it was shown on.
    struct LoadingPopupItem {
        engine::Scene* scene = nullptr; // not owned; compared with the running scene only
        PopupLoading* popup = nullptr;  // not owned; the scene graph holds it
    };

    // The pop-up stack, top at the end.
    static std::vector<PopupItem> g_vecPopups;
    static LoadingPopupItem g_LoadingPopupItem;

    // --- Pop-up stack ------------------------------------------------------------

    // Shows `content` over `parent` (z-order 500) on a black layer that fades to
    // half opacity in 0.1 s, then lets it enter by `animation` in 0.3 s. With
    // `centre` the content is placed at the centre of the screen. Every touchable
    // under the parent (the parent included) whose touch is on is switched off
    // until the pop-up closes. Touches on the dimmed area stop at the layer.
    static void showPopup(engine::Node* parent, engine::Node* content, bool centre, PopupAnimation animation);
    static void showPopup(engine::Node* parent, engine::Node* content, bool centre);
    // Over the running scene.
    static void showPopup(engine::Node* content, bool centre);
    // Closes the topmost pop-up of the running scene at once and switches on
    // what it switched off; entries of scenes that are gone are dropped first.
    // True when a pop-up was closed (a Back key handler then stops there).
    static bool hidePopup();
    [[nodiscard]] static bool isShowingPopup();

    // --- Loading indicator and toasts ---------------------------------------------

    // At most one indicator per scene: a second call on the same scene does nothing.
    static void showLoading();
    // Closes the indicator of the running scene; one shown on a replaced scene
    // went away with it.
    static void hideLoading();
    // Asks the host to show `text` as a toast (host message "toast"); the host
    // decides how and for how long, so the scene and duration are not used.
    static void showToast(engine::Scene* scene, const std::string& text, float duration);
    static void showToast(const std::string& text, float duration);

    // --- Scenes --------------------------------------------------------------------

    // Replaces the running scene, switching off the touch and key handling of
    // everything in an outgoing scripted scene so nothing reacts during the
    // change. Ignored while a transition runs.
    static void replaceScene(engine::Scene* scene);
    // The same with a cross-fade of `duration` seconds.
    static void replaceSceneByDefaultTransition(float duration, engine::Scene* scene);

    // Window width / window height (about 1.33 on 4:3, 1.78 on 16:9 screens).
    [[nodiscard]] static float getScreenScaleRatio();

    // Reads the file (through the file look-up) and parses it as JSON into
    // `value`, without comments. False when it cannot be read or does not parse.
    static bool parseJson(const std::string& path, Json::Value& value);

    // Puts the first `count` elements in a uniformly random order.
    static void shuffle(int* array, int count);

private:
    static void startEntrance(engine::LayerColor* layer, engine::Node* holder, engine::Node* content,
                              PopupAnimation animation, float parentHeight);
    static void dropPopupsOfOtherScenes(engine::Scene* runningScene);
    [[nodiscard]] static bool isLoadingShownOn(engine::Scene* scene);
};
