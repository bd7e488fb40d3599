#pragma once

#include "engine/base/Size.h"
#include "games/GameBaseScene.h"

#include <string>

namespace engine {
class Node;
class Touch;
} // namespace engine

// The head-butt game (touch game 6). The player's dinosaur stands in the
// middle; small creatures walk in from both sides. A tap on the left or right
// half makes it head-butt to that side, and the oldest creature still coming,
// when it is on that side within 250 points, is sent flying. A creature that
// reaches the dinosaur bumps it (a shake and "ouch") and walks away. Seven
// hits or ten bumps end the game, always with the completion screen, 1.5 s
// after the next blow-away or bounce-off. On the first play the first
// creature stops close by under an arrow until the child taps.
//
// A creature carries the string tag "enemy" while it can still be hit.
//
// Ownership: the creatures are children of the layout's "layerEnemy"; the
// members are not owned. Engine-thread only.
class GameHeading : public GameBaseScene {
public:
    static constexpr const char* kEnemyTag = "enemy";
    static constexpr int kHitsToWin = 7;
    static constexpr int kBumpsToEnd = 10;
    static constexpr float kReach = 250.f;

    // Autoreleased; null when the scene cannot be made.
    [[nodiscard]] static GameHeading* create(int index);
    virtual bool initWithIndex(int index);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void onTouchEvent(engine::Node* node, engine::Touch* touch, int type) override;

    // --- Play ---------------------------------------------------------------------

    void makeEnemy();
    // "heading" head-butts; `side` is "left" or "right".
    void setDinoMe(const std::string& action, const std::string& side);
    void blowEnemy(engine::Node* creature);
    // A creature reached the dinosaur.
    void damageEffect(engine::Node* creature);
    void reverseDamageEffect();
    // The bounce-off after a bump.
    void removeEnemy(engine::Node* creature);
    void gameFinish(float delay);
    void playW5Intro();

    // --- Tutorial -------------------------------------------------------------------

    void checkEnemyPosition(float dt);
    void showTutorial();
    void hideTutorial();

    // --- State, for the scene's own checks ----------------------------------------

    [[nodiscard]] engine::Node* getRootNode() const { return m_rootNode; }
    [[nodiscard]] engine::Node* getEnemyLayer() const;
    [[nodiscard]] const engine::Size& getDesignSize() const { return m_designSize; }
    [[nodiscard]] float getLayoutScale() const { return m_layoutScale; }
    [[nodiscard]] int getMadeCount() const { return m_madeCount; }
    [[nodiscard]] int getHitCount() const { return m_hitCount; }
    [[nodiscard]] int getBumpCount() const { return m_bumpCount; }
    [[nodiscard]] bool isGameOver() const { return m_isGameOver; }
    [[nodiscard]] bool isFinished() const { return m_isFinished; }
    [[nodiscard]] bool isTutorialDone() const { return m_isTutorialDone; }

protected:
    GameHeading() = default;

private:
    void fitWideScreen();
    void preloadSounds();
    void stopMakingEnemies();
    void scheduleEnemies();
    void show(const char* tag, bool isVisible);
    [[nodiscard]] engine::Node* layoutChild(const std::string& tag) const;
    [[nodiscard]] engine::Node* dinoPart(const std::string& tag) const;
    [[nodiscard]] engine::Node* oldestEnemy() const;

    engine::Node* m_rootNode = nullptr; // not owned
    float m_layoutScale = 1.f;
    engine::Size m_designSize;
    int m_madeCount = 0;
    int m_hitCount = 0;
    int m_bumpCount = 0;
    bool m_isGameOver = false;
    bool m_isFinished = false;
    bool m_isTutorialDone = false;
    engine::Node* m_tutorialEnemy = nullptr; // not owned; the creature held during the tutorial
};
