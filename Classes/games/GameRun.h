#pragma once

#include "engine/base/Size.h"
#include "games/GameBaseScene.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class Node;
class Sprite;
class Touch;
} // namespace engine

// The run game (touch games 1 and 7): the player's dinosaur runs to the right
// through a side-scrolling landscape with a chaser behind it. Hurdles come in
// from the right; a tap on the background makes it jump. A hurdle met on the
// ground makes it stumble and the chaser roars. After the last stretch of
// scenery the cave scrolls in, the dinosaur runs into it, thanks the child and
// the completion screen follows. No score, no way to lose.
//
// Movement is per tick of a 1/60 s timer, in points of the layout's root,
// whose origin is the middle of the screen.
//
// Ownership: every node is a child of the scene (the hurdle pool too, while a
// hurdle rests); the members are not owned. Engine-thread only.
class GameRun : public GameBaseScene {
public:
    static constexpr const char* kLayoutFile = "game_touch/02/02.ccbi";
    static constexpr const char* kJumpTag = "jump";
    static constexpr const char* kEnableTag = "enable";
    static constexpr int kHurdlePoolSize = 3;
    static constexpr int kSceneryCount = 4;
    static constexpr int kFloorCount = 3;

    // Autoreleased; null when the scene cannot be made.
    [[nodiscard]] static GameRun* create(int index);
    virtual bool initWithIndex(int index);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void onTouchEvent(engine::Node* node, engine::Touch* touch, int type) override;

    // --- The run ------------------------------------------------------------------

    // Starts the next hurdle from the pool unless one is on its way.
    void makeHurdle(float dt);
    // One tick of movement: clouds, hurdle, scenery, floors, cave.
    void moveObj(float dt);
    void jump();
    void jumpFinished();
    void showTutorial();
    void hideTutorial();
    void enemyAction();
    void resumeRun();
    void setCave();
    // The final run into the cave; only the first call does anything.
    void finishRun();
    void lastMotion();
    void gameFinish();
    void playW5Intro();

    // --- State, for the scene's own checks ----------------------------------------

    [[nodiscard]] engine::Node* getRootNode() const { return m_rootNode; }
    [[nodiscard]] float getLayoutScale() const { return m_layoutScale; }
    [[nodiscard]] const engine::Size& getDesignSize() const { return m_designSize; }
    [[nodiscard]] engine::Node* getPlayerDino() const { return m_playerDino; }
    [[nodiscard]] engine::Node* getEnemyDino() const { return m_enemyDino; }
    [[nodiscard]] engine::Node* getCaveLayer() const { return m_caveLayer; }
    [[nodiscard]] engine::Node* getLayerHurdle() const { return m_layerHurdle; }
    [[nodiscard]] engine::Sprite* getActiveHurdle() const { return m_activeHurdle; }
    [[nodiscard]] engine::Node* getActiveStar() const { return m_activeStar; }
    [[nodiscard]] const std::array<engine::Sprite*, kHurdlePoolSize>& getHurdlePool() const {
        return m_hurdlePool;
    }
    [[nodiscard]] const std::vector<engine::Node*>& getClouds() const { return m_clouds; }
    [[nodiscard]] int getHurdleCount() const { return m_hurdleCount; }
    [[nodiscard]] int getCloudIndex() const { return m_cloudIndex; }
    [[nodiscard]] int getBackIndex() const { return m_backIndex; }
    [[nodiscard]] int getFrontIndex() const { return m_frontIndex; }
    [[nodiscard]] bool isTutorialDone() const { return m_tutorialDone; }
    [[nodiscard]] int getJumpCount() const { return m_jumpCount; }
    [[nodiscard]] bool isFinished() const { return m_finished; }
    [[nodiscard]] bool isRunning() const;
    // How many times the final run has started (0 or 1).
    [[nodiscard]] int getFinishRunCount() const { return m_finishRunCount; }

protected:
    GameRun() = default;

private:
    // One parallax layer: its elements "<prefix>0".."<prefix>3", its speed and
    // the index of its first element still on screen.
    struct SceneryLayer {
        engine::Node* layer;
        const char* prefix;
        float speed;
        int* index;
    };

    void buildLayers();
    void buildDinos();
    [[nodiscard]] engine::Node* loadDino(const char* file, engine::Node* placeholder, float widthFactor);
    void buildHurdlePool();
    void placeFloors();
    void fitWideBackground();

    void moveClouds();
    void moveHurdle();
    void meetHurdle();
    void stumble();
    void retireHurdle();
    void moveScenery(const SceneryLayer& scenery);
    void checkCaveStart();
    void moveFloors();
    void moveCave();

    // The chaser runs in (start and stumble), then roars and the run resumes.
    void chaserRunsIn();
    void scheduleRun();
    void unscheduleRun();
    void setPlayerEffectVisible(bool isVisible);
    void playTimeline(engine::Node* layoutRoot, const std::string& name);
    [[nodiscard]] float halfDesignWidth() const { return m_designSize.width * 0.5f; }
    [[nodiscard]] bool isWideScreen() const;

    engine::Node* m_rootNode = nullptr; // not owned
    float m_layoutScale = 1.f;
    engine::Size m_designSize;
    engine::Node* m_layerCloud = nullptr;
    engine::Node* m_layerBack = nullptr;
    engine::Node* m_layerFront = nullptr;
    engine::Node* m_layerHurdle = nullptr;
    engine::Node* m_caveLayer = nullptr;
    engine::Node* m_enemyShadow = nullptr;
    engine::Node* m_playerShadow = nullptr;
    engine::Node* m_playerDino = nullptr;
    engine::Node* m_enemyDino = nullptr;
    engine::Sprite* m_activeHurdle = nullptr;
    engine::Node* m_activeStar = nullptr;
    int m_hurdleCount = 0;
    int m_cloudIndex = 0;
    int m_backIndex = 0;
    int m_frontIndex = 0;
    std::vector<engine::Node*> m_clouds;
    bool m_tutorialDone = false;
    int m_jumpCount = 0;
    bool m_finished = false;
    bool m_starSoundPlayed = false;
    std::array<engine::Sprite*, kHurdlePoolSize> m_hurdlePool{};

    engine::Node* m_layerCaveTemplate = nullptr; // "layerCave", hidden until the cave comes
    engine::Node* m_background = nullptr;        // "spBG"
    std::array<engine::Node*, kFloorCount> m_floors{};
    float m_hurdleY = 0.f;
    int m_finishRunCount = 0;
};
