#pragma once

#include "engine/base/Size.h"
#include "engine/layout/AnimationManager.h"
#include "framework/GavoScrollView.h"
#include "games/GameBaseScene.h"

#include <string>
#include <vector>

namespace engine {
class Node;
class Touch;
} // namespace engine

// The picture puzzle on three reels (touch games 5 and 10). Each dinosaur's
// picture is cut into three strips, one per reel; every reel holds the strips
// of all the game's dinosaurs three times over and wraps its offset into the
// middle copy, so it never runs out of cells either way. When the three reels
// settle on the same dinosaur not found before, its name is spoken, its whole
// picture flies into the result panel and the reels spin to a new mixed
// position; the last dinosaur found leads to the completion screen.
//
// A reel keeps, as string user objects, "idx" (the cell it rests on) and
// "idx<k>" (the 1-based dinosaur of cell k).
//
// Ownership: the reels and pictures are children of the layout; the members
// are not owned. Engine-thread only.
class GameSlot : public GameBaseScene,
                 public GavoScrollViewDelegate,
                 public GavoScrollViewScrollFinishedListener,
                 public engine::AnimationManagerDelegate {
public:
    static constexpr int kReelCount = 3;
    static constexpr float kCellWidth = 191.f;
    static constexpr float kCellHeight = 367.f;
    static constexpr const char* kRestKey = "idx";

    // Autoreleased; null when the scene cannot be made.
    [[nodiscard]] static GameSlot* create(int index);
    virtual bool initWithIndex(int index);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void onTouchEvent(engine::Node* node, engine::Touch* touch, int type) override;

    // --- Play ---------------------------------------------------------------------

    void slotEnable(bool isEnabled);
    // Spins the reels to three different dinosaurs, or completes once all are found.
    void resumeGame();
    void checkResult();
    // 0: the match (name, flying picture, effect); 1: after the effect.
    void showResult(int phase);

    // --- Reels and timelines ----------------------------------------------------------

    void scrollViewDidScroll(GavoScrollView* view) override;
    void onScrollViewXScrollFinished(GavoScrollView* view) override;
    void onScrollViewYScrollFinished(GavoScrollView* view) override;
    void onAnimationCompleted(const std::string& timelineName) override;

    // The dinosaur count of a game index (4 for 5, 3 for 10, 0 for others).
    [[nodiscard]] static int dinoCountFor(int index);
    // The 1-based dinosaur of `cell` on `reel`, or -1.
    [[nodiscard]] static int cellDino(const engine::Node* reel, int cell);
    // The cell `reel` rests on, or -1.
    [[nodiscard]] static int restingCell(const engine::Node* reel);

    // --- State, for the scene's own checks ----------------------------------------

    [[nodiscard]] engine::Node* getRootNode() const { return m_rootNode; }
    [[nodiscard]] const std::vector<GavoScrollView*>& getReels() const { return m_reels; }
    [[nodiscard]] const std::vector<int>& getBuildOrder() const { return m_buildOrder; }
    [[nodiscard]] int getDinoCount() const { return m_dinoCount; }
    [[nodiscard]] int getFoundCount() const { return m_foundCount; }
    [[nodiscard]] int getCurrentResult() const { return m_currentResult; }
    [[nodiscard]] const engine::Size& getDesignSize() const { return m_designSize; }

protected:
    GameSlot() = default;

private:
    void fitLayout();
    void buildReels(engine::Node* puzzle);
    void fitWideBackground();
    void preloadSounds();
    [[nodiscard]] std::vector<int> mixedOrder() const;
    [[nodiscard]] std::string nameSound(int result) const;
    [[nodiscard]] engine::Node* layoutChild(const std::string& tag) const;
    void flyPicture(engine::Node* resultNode);
    void setRestingCell(GavoScrollView* reel, int cell);
    void forgetEffectDelegate();

    engine::Node* m_rootNode = nullptr; // not owned
    float m_layoutScale = 1.f;
    engine::Size m_designSize;
    int m_dinoCount = 0;
    std::vector<int> m_buildOrder;
    std::vector<GavoScrollView*> m_reels; // not owned
    std::vector<float> m_lastOffsets;     // per reel, for the direction of the scroll sound
    int m_foundCount = 0;
    int m_currentResult = -1;
    bool m_isScrollSoundPlayed = false;
    bool m_isShowingResult = false;                        // from a match until the next spin
    engine::AnimationManager* m_effectTimelines = nullptr; // not owned; told of us only during a match
};
