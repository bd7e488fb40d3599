#pragma once

#include "games/GameBaseScene.h"

class FlashCardList;

// The flash cards: twelve dinosaur cards side by side in a strip that scrolls
// and snaps to whole cards; a tap turns a card over and its back speaks. The
// game base gives it the Home button and the Back key (content type 3).
//
// Ownership: the scene graph owns the strip; the member is not owned.
// Engine-thread only.
class FlashCardScene : public GameBaseScene {
public:
    // `index` is kept as the game index (the home scene opens at that album on
    // return); the strip always opens at the first card. Autoreleased; null
    // when the scene node cannot be made.
    [[nodiscard]] static FlashCardScene* create(int index);

    virtual bool initWithIndex(int index);

    [[nodiscard]] FlashCardList* getFlashCardList() const { return m_list; }
    [[nodiscard]] float getBackgroundScale() const { return m_backgroundScale; }

protected:
    FlashCardScene() = default;

private:
    void addBackground();
    void addWideBackground();

    int m_index = 0;
    float m_backgroundScale = 1.f;
    FlashCardList* m_list = nullptr; // not owned
};
