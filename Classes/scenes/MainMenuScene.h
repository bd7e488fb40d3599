#pragma once

#include "engine/layout/AnimationManager.h"
#include "framework/GavoScene.h"
#include "host/HostClientProxy.h"
#include "popups/PopupKidsLockResultListener.h"

#include <string>
#include <vector>

namespace engine {
class Node;
class Ref;
class Touch;
} // namespace engine

struct AppLaunchInfo;
class MainMenuItem;
class MainMenuList;

// The home scene: a sky with drifting clouds, crawling bugs and a walking
// dinosaur that jumps when touched, the top bar (title, settings and
// flash-card buttons) and the scrolling album list. Album tiles open the
// album's video or one of its two games; banner tiles open or install another
// app, behind the parental lock when the list configuration asks for it.
// Every return from a video, a game or the flash cards builds a new home scene
// scrolled to the album that was played.
//
// Ownership: the scene graph owns every node; the members pointing at nodes
// are not owned. Engine-thread only.
class MainMenuScene : public GavoScene,
                      public engine::AnimationManagerDelegate,
                      public HostClientProxyHandler,
                      public PopupKidsLockResultListener {
public:
    // Content types of the game factory.
    static constexpr int kGameTypeBoneDig = 1;
    static constexpr int kGameTypeTouch = 2;

    // Set by the first double Back press of the process, which leaves the app;
    // later ones do nothing.
    static bool g_hasLeftByBack;

    // `albumIndex` is the 0-based tile to scroll to (0 to 11); `fromIntro` is
    // true only when the intro leads here (the count of returns home and the
    // music are then left alone). Autoreleased; null when the scene cannot be made.
    [[nodiscard]] static MainMenuScene* create(int albumIndex, bool fromIntro);
    ~MainMenuScene() override;

    virtual bool initWithIndex(int albumIndex, bool fromIntro);

    // --- Tiles --------------------------------------------------------------------

    // An album tile's picture was tapped: `kind` is "video", "bonedig" or "game".
    virtual void listItemHandler(MainMenuItem* item, const std::string& kind, int albumIndex);
    // A banner tile of the app with configuration prefix `prefix` was tapped.
    virtual void bannerHandler(const std::string& prefix);
    // The parental lock's answer for `key` ("banner_" + prefix).
    void onPopupKidsLockResult(const std::string& key, bool success, bool cancelled) override;

    // The album indices 0 to 11 that the catalogue holds, in order, and the
    // place of `albumIndex` in such a list (0 when it is not there).
    [[nodiscard]] static std::vector<int> makePlayList();
    [[nodiscard]] static int playListPosition(const std::vector<int>& playList, int albumIndex);

    // The launch record of the app with configuration prefix `prefix`.
    [[nodiscard]] static AppLaunchInfo makeAppLaunchInfo(const std::string& prefix);
    [[nodiscard]] static bool isAppInstalled(const std::string& prefix);
    // Starts the app when it is installed, else opens its store page.
    static void runOrInstallOtherApp(const std::string& prefix);

    // --- Buttons, keys and notifications -------------------------------------------

    void onClickSettings(engine::Ref* sender);
    void onClickCard(engine::Ref* sender);
    void onClickHome(engine::Ref* sender);
    void onClickMoreapps(engine::Ref* sender);
    void keyBackClicked() override;

    // A content patch run completed: every tile shows its album's state.
    virtual void onKdPatcherPatchComplete();
    // Back from the background, or the language changed: tiles, title and
    // the tiles' language pictures are refreshed.
    virtual void onComeToForeground();
    virtual void onComeToBackground();
    // Host messages are received while the scene is on the stage; none has an effect.
    void onHostClientProxy_OnMessageFromHost(const char* name, const char* data) override;

    [[nodiscard]] MainMenuList* getMainMenuList() const { return m_mainMenuList; }
    [[nodiscard]] engine::Node* getDinosaur() const { return m_dinosaur; }
    [[nodiscard]] bool isBusy() const { return m_isBusy; }

    // --- Layout and engine hooks -----------------------------------------------------

    [[nodiscard]] engine::LayoutMenuCallback
    onResolveMenuItemSelector(engine::Ref* target, const std::string& selectorName) override;
    void onTouchEvent(engine::Node* node, engine::Touch* touch, int type) override;
    void onAnimationCompleted(const std::string& timelineName) override;
    void onEnter() override;
    void onExit() override;

protected:
    MainMenuScene() = default;

private:
    void loadTopBar();
    void placeBackground();
    void placeTopBarNodes(engine::Node* topBar);
    void showTitle();
    void showLanguageHint();
    void startDinosaurWalk();
    void jumpDinosaur();
    void startBugs();
    void startClouds();
    void moveCloudAcross(engine::Node* cloud);
    [[nodiscard]] bool isDinosaurJumping() const;
    void openVideo(int albumIndex);
    void openGame(int type, int albumIndex);
    void openScene(engine::Scene* scene);
    void showKidsLock(const std::string& key);
    void showSettings();

    engine::Size m_windowSize;
    float m_layoutFactor = 1.f;
    engine::Size m_designSize;
    MainMenuList* m_mainMenuList = nullptr; // not owned
    engine::Node* m_topBar = nullptr;       // not owned
    engine::Node* m_background = nullptr;   // not owned
    engine::Node* m_dinosaur = nullptr;     // not owned
    engine::Node* m_bugs = nullptr;         // not owned
    bool m_isBusy = false;
    double m_lastBackTime = 0.0;
    int m_jumpCount = 0;
};
