#pragma once

#include "engine/nodes/Layer.h"

#include <string>

namespace engine {
class Sprite;
class Touch;
} // namespace engine

// One flash card: the dinosaur on its front, its facts on its back. A tap
// (a touch that starts on the card and does not travel) turns it with a
// squeeze; half a second after it lands on its back its description speaks,
// unless another card has landed on its back since. The first card carries a
// pointing arrow until it is turned for the first time ever.
//
// The card sprite's string tags carry its state: "card" while it rests, none
// while it turns to its back, "back" while it turns to its front.
//
// Touch: a targeted delegate of priority 0 that does not swallow, so the strip
// scrolls under a finger that started on a card. Ownership: the scene graph
// owns the nodes; the members are not owned. Engine-thread only.
class FlashCardItem : public engine::Layer {
public:
    static constexpr const char* kFlipSound = "sound/flashcard/flip.mp3";

    // The card for `index` (0 to 11). Autoreleased; null when the layer cannot be made.
    [[nodiscard]] static FlashCardItem* create(int index);
    ~FlashCardItem() override;

    virtual bool initWithIdx(int index);

    // Starts a turn (ignored while one runs).
    void flipCard();
    // At the narrowest point of a turn: the other side's picture.
    void changeCard();
    void finishFlip();
    void preloadW5Sound();
    void playAddW5Sound();

    [[nodiscard]] int getIndex() const { return m_index; }
    [[nodiscard]] bool isFlipping() const { return m_isFlipping; }
    [[nodiscard]] engine::Sprite* getCardSprite() const { return m_card; }
    [[nodiscard]] engine::Node* getHolder() const { return m_holder; }
    [[nodiscard]] unsigned getSoundId() const { return m_soundId; }
    // The card whose pending description may still play; null when none.
    [[nodiscard]] static FlashCardItem* getLastItem() { return lastItem; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    void onEnter() override;
    void onExit() override;

protected:
    FlashCardItem() = default;

private:
    [[nodiscard]] std::string frontImage() const;
    [[nodiscard]] std::string backImage() const;
    [[nodiscard]] std::string descriptionSound() const;
    void addStarEffect();
    void addCardSprites();
    void addArrow();

    static FlashCardItem* lastItem; // not owned; cleared when that card goes

    int m_index = 0;
    bool m_isTouchStartedInside = false;
    bool m_isFlipping = false;
    engine::Node* m_holder = nullptr;     // not owned
    engine::Sprite* m_card = nullptr;     // not owned
    engine::Node* m_starEffect = nullptr; // not owned
    unsigned m_soundId = 0;
};
