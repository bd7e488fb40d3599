#pragma once

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "games/GameBaseScene.h"

#include <string>
#include <vector>

namespace engine {
class Node;
class Touch;
} // namespace engine

// The find-the-things game (touch game 4): a mother dinosaur walks in and asks
// the child to find her things. The objects about the scene wobble; each one
// tapped hops along an arc into a row at the bottom, 40 points apart in the
// order they were tapped, with a "boing" when it lands. When the last one has
// landed the egg hatches, the mother jumps, a baby laughs, the mother says
// thank you and the completion screen follows. On the very first play an arrow
// bobs above one object until any object is tapped.
//
// An object carries the string tag "gameobj" until it is tapped; it can be
// tapped once, and only after the mother's walk-in.
//
// Ownership: the objects, the row layer, the dinosaur, the egg and the effects
// are part of the layout; the node members are not owned. Engine-thread only.
class GameFindEgg : public GameBaseScene {
public:
    static constexpr const char* kObjectTag = "gameobj";
    static constexpr int kArrowObject = 4; // the object the tutorial arrow points at

    // Autoreleased; null when the scene cannot be made.
    [[nodiscard]] static GameFindEgg* create(int index);
    virtual bool initWithIndex(int index);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void onTouchEvent(engine::Node* node, engine::Touch* touch, int type) override;

    // The end of the walk-in: the objects can be tapped from now on.
    void startGame();
    // An object has come to rest in the row.
    void eggMoveComplete();
    // Shows the completion screen a second from now.
    void gameFinish();

    // Where the object tapped as number `n` (counted from zero) lands in the row layer.
    [[nodiscard]] static engine::Vec2 rowSpot(int n);

    // --- State, for the scene's own checks ------------------------------------------

    [[nodiscard]] engine::Node* getRootNode() const { return m_rootNode; }
    [[nodiscard]] float getLayoutScale() const { return m_layoutScale; }
    [[nodiscard]] const engine::Size& getDesignSize() const { return m_designSize; }
    // Every object of the layout, in layout order.
    [[nodiscard]] const std::vector<engine::Node*>& getObjects() const { return m_objects; }
    [[nodiscard]] int getCollectedCount() const { return m_collectedCount; }
    [[nodiscard]] int getLandedCount() const { return m_landedCount; }
    [[nodiscard]] bool isStarted() const { return m_started; }
    [[nodiscard]] bool isTutorialDone() const { return m_tutorialDone; }

protected:
    GameFindEgg() = default;

private:
    void preloadSounds();
    void startWobbling();
    void fitWideScreen();
    void walkIn();
    void showTutorial();
    void hideTutorial();
    void collect(engine::Node* object);
    void finishAll();
    [[nodiscard]] engine::Node* tagged(const char* tag) const;
    void playTimeline(const char* nodeTag, const char* timeline) const;
    // Removes the node tagged `tag`, if any.
    void removeTagged(const char* tag) const;

    engine::Node* m_rootNode = nullptr; // not owned
    engine::Node* m_rowLayer = nullptr; // not owned
    float m_layoutScale = 1.f;
    engine::Size m_designSize;
    std::vector<engine::Node*> m_objects; // not owned
    int m_collectedCount = 0;
    int m_landedCount = 0;
    bool m_started = false;
    bool m_tutorialDone = false;
};
