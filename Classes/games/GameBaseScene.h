#pragma once

#include "engine/base/Size.h"
#include "framework/GavoScene.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class LayerColor;
class Node;
class Ref;
class Touch;
} // namespace engine

class GavoCommand;

// The scene every mini-game and the flash cards stand on. It gives them their
// identity (content type and album index), the scene factory, the game menu
// (Home, Previous, Next) with its navigation, the standard completion screen
// followed by the move to the next game, Back as Home, a scale factor for a
// 768-point-high design and the clean-up when the scene leaves.
//
// What a game does:
//  1. `initWithIndex`: call `init(type, index)` first; games with the standard
//     completion screen call `setOnCompleteNode` while building their content;
//     start the looping music guarded by `m_playBgm`.
//  2. `onEnter`: call the base first, preload the game's effects, then call
//     `setOnCompleteSoundEffects`.
//  3. `onEnterTransitionDidFinish`: call the base first (it adds the menu),
//     then start the intro or tutorial.
//  4. `onExit`: call the base (children removed, unused textures dropped).
//  5. To finish: call `onComplete(delay)` once.
//
// Ownership: every node is a child of the scene; the node members are not
// owned. Engine-thread only.
class GameBaseScene : public GavoScene {
public:
    // Content types of the factory.
    enum GameType { kTypeBoneDig = 1, kTypeTouch = 2, kTypeFlashCard = 3 };

    static constexpr int kGameCount = 12;
    static constexpr const char* kGameMenuTag = "game_menu";
    static constexpr const char* kOnCompleteTag = "on_complete";
    static constexpr const char* kHomeButtonTag = "home";
    static constexpr const char* kPrevButtonTag = "prev";
    static constexpr const char* kNextButtonTag = "next";
    static constexpr const char* kButtonSound = "sound/main/button.mp3";
    static constexpr const char* kGameMenuFile = "game_menu/game_menu_ui.ccbi";
    static constexpr const char* kCompleteFile = "game_last/dino_game_last.ccbi";

    // The scene for `type` and `index` (see the table in GameBaseScene.cpp),
    // created by the concrete class's own `create`, with type, index and the
    // music flag set to the arguments. Null, with a log line, for a
    // combination no class is known for or when the game fails to initialise.
    // Autoreleased.
    [[nodiscard]] static GameBaseScene* create(int type, int index, bool playBgm);
    ~GameBaseScene() override;

    // What Previous, Next and the move after completion build the next scene
    // with: `create` unless a test has put its own maker in (an empty maker
    // goes back to `create`).
    using SceneMaker = std::function<GameBaseScene*(int type, int index, bool playBgm)>;
    static void setSceneMakerForTests(SceneMaker maker);

    // 11 for i < 0, 0 for i >= 12, else i.
    [[nodiscard]] static int checkDinoIndex(int index);
    // Stops every sound effect.
    static void stopW5Effect();
    // The home scene's pictures, in loading order, for `locale`.
    [[nodiscard]] static std::vector<std::string> mainSceneImageList(const std::string& locale);

    // --- Initialisation ---------------------------------------------------------

    virtual bool init(int type, int index, bool playBgm);
    virtual bool init(int type, int index);
    virtual bool init(int index);

    // --- Navigation ---------------------------------------------------------------

    virtual void onClickHomeButton(engine::Ref* sender);
    virtual void onClickPreviousButton(engine::Ref* sender);
    virtual void onClickNextButton(engine::Ref* sender);
    // Plays the button sound and goes home as Home does.
    void keyBackClicked() override;

    // --- Completion -----------------------------------------------------------------

    // Builds the hidden completion screen (dim layer and completion layout).
    void setOnCompleteNode();
    // Chooses this visit's completion effect and voice and preloads both.
    void setOnCompleteSoundEffects();
    // Shows the completion screen after `delay` seconds, then moves on.
    void onComplete(float delay);
    void delayOnComplete();
    // Counts `seconds` one-second ticks, then goes to the next game.
    void onCompleteWithTransition(int seconds);
    void timerForAutoTransition(float dt);

    // --- Game menu --------------------------------------------------------------------

    void addGameMenu();
    void removeGameMenu();
    // Moves the Previous and Next buttons down by `dy` points.
    void changeButtonPosition(float dy);
    // Makes the menu button tagged `name` pulse until stopped (empty: the
    // button pulsing now).
    void showButtonEffect(const std::string& name);
    void stopButtonEffect();

    // --- Going home -------------------------------------------------------------------

    void loadMainSceneImageCache();
    void loadImageCache(const std::string& path);
    void loadImageCacheHandler();
    void loadImageComplete();

    // --- Accessors ----------------------------------------------------------------------

    [[nodiscard]] int getGameType() const { return m_gameType; }
    [[nodiscard]] int getGameIndex() const { return m_gameIndex; }
    [[nodiscard]] bool getPlayBgm() const { return m_playBgm; }
    [[nodiscard]] float getScaleFactor() const { return m_scaleFactor; }
    [[nodiscard]] const engine::Size& getScreenSize() const { return m_screenSize; }
    [[nodiscard]] engine::Node* getCompleteNode() const { return m_completeNode; }
    [[nodiscard]] engine::LayerColor* getCompleteDim() const { return m_completeDim; }
    [[nodiscard]] const std::string& getCompleteSoundPath() const { return m_completeSoundPath; }
    [[nodiscard]] const std::string& getCompleteVoicePath() const { return m_completeVoicePath; }
    [[nodiscard]] int getPendingImageCount() const { return m_pendingImageCount; }
    [[nodiscard]] const std::string& getEffectButtonName() const { return m_effectButtonName; }
    [[nodiscard]] int getAutoTransitionTicks() const { return m_autoTransitionTicks; }
    [[nodiscard]] int getAutoTransitionLimit() const { return m_autoTransitionLimit; }

    // --- Engine and layout hooks ---------------------------------------------------------

    [[nodiscard]] engine::LayoutMenuCallback
    onResolveMenuItemSelector(engine::Ref* target, const std::string& selectorName) override;
    void onClickEvent(engine::Node* node, GavoCommand* command, engine::Touch* touch) override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;

protected:
    GameBaseScene() = default;
    using GavoScene::init;

    // The factory's identity, set after the game's own initialisation.
    void setIdentity(int type, int index, bool playBgm);

    engine::Size m_screenSize;
    float m_scaleFactor = 1.f;
    int m_gameIndex = -1;
    bool m_playBgm = false;
    engine::Node* m_completeNode = nullptr;      // not owned
    engine::LayerColor* m_completeDim = nullptr; // not owned
    int m_gameType = -1;
    std::string m_completeSoundPath;
    std::string m_completeVoicePath;
    int m_pendingImageCount = 0;
    std::string m_effectButtonName;
    int m_autoTransitionTicks = 0;
    int m_autoTransitionLimit = 0;

private:
    // Previous (-1) or Next (+1): stops sounds and timers, handles the music
    // by type and slides to the neighbouring game.
    void goToNeighbour(engine::Ref* sender, int step);
    [[nodiscard]] engine::Node* findMenuButton(const std::string& name) const;
    void placeMenuButtons(engine::Node* home, engine::Node* prev, engine::Node* next);

    // Set while the home scene's pictures load, so a second Home waits for
    // the same load instead of starting another.
    bool m_isGoingHome = false;
};
