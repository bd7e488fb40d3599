#pragma once

#include "engine/base/Size.h"
#include "games/GameBaseScene.h"

#include <string>

namespace engine {
class Node;
class Touch;
} // namespace engine

// The feeding game (touch game 0). Pieces of meat, and once the tutorial is
// done now and then a toy, fly across the screen on curved paths; a tapped
// item flies into the dinosaur's mouth, which chews on meat and makes a face
// at a toy. Thirty items are launched at shrinking intervals; once all thirty
// have ended (eaten or flown off) the dinosaur burps and the completion
// screen follows. On the first play the first piece of meat stops in the air
// under a wiggling arrow until it is tapped.
//
// An item carries the string tag "pFood" while it can be tapped and the
// string user object "food": "o" for meat, "x" for a toy.
//
// Ownership: the items are children of the layout; the members are not
// owned. Engine-thread only.
class GameFeed : public GameBaseScene {
public:
    static constexpr int kItemCount = 30;
    static constexpr const char* kFoodTag = "pFood";
    static constexpr const char* kFoodKey = "food";

    // Autoreleased; null when the scene cannot be made.
    [[nodiscard]] static GameFeed* create(int index);
    virtual bool initWithIndex(int index);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void onTouchEvent(engine::Node* node, engine::Touch* touch, int type) override;

    // --- Play ---------------------------------------------------------------------

    void shootFood();
    // An item that flew off untapped.
    void removeFood(engine::Node* item);
    // An item that reached the mouth.
    void foodComplete(engine::Node* item);
    // Waits `delay` + 0.1 s, then the burp and the completion.
    void showFinishDelay(int delay);
    void showFinish();
    void playW5Intro();

    // --- Tutorial -------------------------------------------------------------------

    void checkFoodPosition(float dt);
    void showTutorial();
    void hideTutorial();

    // --- State, for the scene's own checks ----------------------------------------

    [[nodiscard]] engine::Node* getRootNode() const { return m_rootNode; }
    [[nodiscard]] const engine::Size& getDesignSize() const { return m_designSize; }
    [[nodiscard]] float getLayoutScale() const { return m_layoutScale; }
    [[nodiscard]] int getShotCount() const { return m_shotCount; }
    [[nodiscard]] int getEndedCount() const { return m_endedCount; }
    [[nodiscard]] bool isTutorialDone() const { return m_isTutorialDone; }
    [[nodiscard]] unsigned getIntroEffectId() const { return m_introEffectId; }

protected:
    GameFeed() = default;

private:
    void fitWideBackground();
    void preloadSounds();
    void launch(engine::Node* item);
    // Counts an ending (1: eaten, 0: flown off) and finishes after the last.
    void countEnding(int finishDelay);
    [[nodiscard]] engine::Node* layoutChild(const std::string& tag) const;

    engine::Node* m_rootNode = nullptr; // not owned
    float m_layoutScale = 1.f;
    engine::Size m_designSize;
    int m_shotCount = 0;
    int m_endedCount = 0;
    int m_eatenCount = 0;
    bool m_isTutorialDone = false;
    unsigned m_introEffectId = 0;
};
