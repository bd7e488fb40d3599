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

// The memory game (touch game 11): eight cards, four pairs of dinosaurs, are
// shown face up one after another and turned face down. The child turns two
// at a time; a pair stays open with a sparkle and the dinosaur's name is
// spoken, a wrong pair shakes and turns back. Four pairs open: the completion
// screen follows.
//
// A card carries the string tag "card" while it may be touched (not during a
// turn, not once its pair is found), "back" while it turns to its back, and
// its dinosaur number as text under the user-object key "cardidx".
//
// Ownership: the cards and effects are children of the layout's root; the
// members are not owned. Engine-thread only.
class GameFlipCard : public GameBaseScene {
public:
    static constexpr int kCardCount = 8;
    static constexpr int kPairCount = 4;
    static constexpr int kDinoCount = 12;
    static constexpr const char* kCardTag = "card";
    static constexpr const char* kBackTag = "back";
    static constexpr const char* kCardIndexKey = "cardidx";

    // Autoreleased; null when the scene cannot be made.
    [[nodiscard]] static GameFlipCard* create(int index);
    virtual bool initWithIndex(int index);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void onTouchEvent(engine::Node* node, engine::Touch* touch, int type) override;

    // --- Turns and tries ----------------------------------------------------------

    void flipCard(engine::Node* card);
    void changeCard(engine::Node* card);
    void finishFlip(engine::Node* card);
    void checkCards();
    void wrongFreeze(engine::Node* card);
    void gameReady();
    void gameStart();
    void playW5Intro();

    // The dinosaur number a card carries (-1 for a node that is no card).
    [[nodiscard]] static int cardNumber(const engine::Node* card);

    // --- State, for the scene's own checks ----------------------------------------

    [[nodiscard]] engine::Node* getRootNode() const { return m_rootNode; }
    [[nodiscard]] float getLayoutScale() const { return m_layoutScale; }
    [[nodiscard]] const engine::Size& getDesignSize() const { return m_designSize; }
    [[nodiscard]] const std::vector<int>& getCardValues() const { return m_cardValues; }
    [[nodiscard]] const std::vector<engine::Sprite*>& getCardNodes() const { return m_cardNodes; }
    [[nodiscard]] const std::vector<engine::Sprite*>& getOpenCards() const { return m_openCards; }
    [[nodiscard]] int getFlipCount() const { return m_flipCount; }
    [[nodiscard]] int getMatchedPairs() const { return m_matchedPairs; }
    [[nodiscard]] bool isFrozen() const { return m_frozen; }
    [[nodiscard]] bool isStarted() const { return m_started; }
    [[nodiscard]] const std::array<engine::Node*, 2>& getPairEffects() const { return m_pairEffects; }

protected:
    GameFlipCard() = default;

private:
    void chooseCards();
    void buildCards();
    void fitWideBackground();
    void buildPairEffects();
    void preloadSounds();
    void showPair(engine::Sprite* first, engine::Sprite* second, int number);
    void shake(engine::Sprite* card);
    [[nodiscard]] bool isCard(const engine::Node* node) const;
    [[nodiscard]] std::string facePicture(int number) const;

    engine::Node* m_rootNode = nullptr; // not owned
    float m_layoutScale = 1.f;
    engine::Size m_designSize;
    std::vector<int> m_cardValues;
    std::vector<engine::Sprite*> m_cardNodes;
    std::vector<engine::Sprite*> m_openCards;
    int m_flipCount = 0;
    int m_matchedPairs = 0;
    bool m_frozen = false;
    int m_freezeCount = 0;
    bool m_started = false;
    std::array<engine::Node*, 2> m_pairEffects{};

    std::vector<int> m_chosen; // the four dinosaurs of this play
};
