#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/layout/AnimationManager.h"
#include "games/GameBaseScene.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Node;
class RenderTexture;
class Sprite;
class Touch;
} // namespace engine

// The tooth-brush game (touch games 2 and 9): a dinosaur opens its mouth and
// the child drags a toothbrush over its dirty teeth. The dirt, drawn once into
// a render texture, is erased under the brush; bits of food fly off when
// brushed and sparkles flash. Twelve hidden grid cells over the dirt measure
// the brushing: a cell is clean on a move more than three clock seconds after
// the brush first passed over it. With every bit of food gone and at most
// three cells dirty the dinosaur closes its mouth happily, thanks the child
// and the completion screen follows.
//
// The brush carries the string tag "spBrush" while it may be touched; a cell
// carries "brushobj" while dirty, a bit of food "cleanobj" while it waits and
// a sparkle "x" once it has flashed.
//
// Ownership: every node is below the layout's root; the node members are not
// owned, except the erasing stamp, which is kept outside the tree. Engine-thread only.
class GameToothBrush : public GameBaseScene, public engine::AnimationManagerDelegate {
public:
    static constexpr int kCellCount = 12;
    static constexpr int kCleanCellsLeft = 3;
    static constexpr const char* kBrushTag = "spBrush";
    static constexpr const char* kCellTag = "brushobj";
    static constexpr const char* kZoneTag = "cleanobj";
    static constexpr const char* kSparkleTag = "ccbParticle";
    static constexpr const char* kSparkleDoneTag = "x";
    static constexpr const char* kTouchedTimeKey = "touchedtime";
    static constexpr const char* kCellIndexKey = "rectidx";
    static constexpr int kTutorialNumber = 1;

    // Autoreleased; null when the scene cannot be made.
    [[nodiscard]] static GameToothBrush* create(int index);
    virtual bool initWithIndex(int index);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void onTouchEvent(engine::Node* node, engine::Touch* touch, int type) override;
    void onAnimationCompleted(const std::string& timelineName) override;

    void onTouchBeginEvent(engine::Touch* touch);
    void onTouchMoveEvent(engine::Touch* touch);
    void onTouchEndEvent(engine::Touch* touch);
    // Sends a bit of food flying off the screen.
    void removeDirty(engine::Node* zone);
    [[nodiscard]] static float calPoint(engine::Vec2 a, engine::Vec2 b);
    void showTutorial();
    void hideTutorial();
    void blinkEye(engine::Node* node);
    void blinkEyeDelay();
    void playSoundDelay();
    void playW5IntroQin();
    void playW5IntroBawang();

    // The host clock's whole seconds a cell's first pass was made at (0: not yet).
    [[nodiscard]] static std::int64_t touchedTimeOf(const engine::Node* cell);

    // --- State, for the scene's own checks --------------------------------------------

    [[nodiscard]] engine::Node* getRootNode() const { return m_rootNode; }
    [[nodiscard]] float getLayoutScale() const { return m_layoutScale; }
    [[nodiscard]] const engine::Size& getDesignSize() const { return m_designSize; }
    [[nodiscard]] engine::Vec2 getBrushHome() const { return m_brushHome; }
    [[nodiscard]] int getZonesLeft() const { return m_zonesLeft; }
    [[nodiscard]] int getCellsLeft() const { return m_cellsLeft; }
    [[nodiscard]] const std::vector<engine::Node*>& getGridCells() const { return m_gridCells; }
    [[nodiscard]] const std::vector<engine::Node*>& getTouchZones() const { return m_touchZones; }
    [[nodiscard]] const std::vector<engine::Node*>& getSparkles() const { return m_sparkles; }
    [[nodiscard]] engine::RenderTexture* getDirtTexture() const { return m_dirtTexture; }
    [[nodiscard]] engine::Sprite* getEraser() const { return m_eraser.get(); }
    [[nodiscard]] engine::Node* getBrush() const { return m_brush; }
    [[nodiscard]] bool isHolding() const { return m_holding; }
    [[nodiscard]] bool isTutorialDone() const { return m_tutorialDone; }
    [[nodiscard]] int getStrokeCount() const { return m_strokeCount; }
    [[nodiscard]] const engine::Size& getDirtSize() const { return m_dirtSize; }

protected:
    GameToothBrush() = default;

private:
    void buildDirt();
    void buildGrid();
    void buildEraser();
    void fitWideBackground();
    [[nodiscard]] engine::Node* part(const std::string& tag) const;
    [[nodiscard]] engine::Node* touchZone(int number) const;
    void playDinoTimeline(const char* name);
    void startBrushing();
    void brushZones(engine::Vec2 p);
    void brushSparkles(engine::Vec2 p);
    void brushCells(engine::Vec2 p);
    void eraseDirt(engine::Vec2 p, engine::Touch* touch);
    [[nodiscard]] bool isClean() const;
    void finishBrushing();
    [[nodiscard]] bool isSecondDino() const;

    engine::Node* m_rootNode = nullptr; // not owned
    float m_layoutScale = 1.f;
    engine::Size m_designSize;
    engine::Vec2 m_brushHome;
    int m_zonesLeft = 0;
    int m_cellsLeft = 0;
    std::vector<engine::Node*> m_gridCells;         // not owned
    std::vector<engine::Node*> m_touchZones;        // not owned
    std::vector<engine::Node*> m_sparkles;          // not owned
    engine::RenderTexture* m_dirtTexture = nullptr; // not owned
    engine::RefPtr<engine::Sprite> m_eraser;
    engine::Node* m_brush = nullptr; // not owned
    engine::Node* m_dirty = nullptr; // not owned
    bool m_holding = false;
    engine::Vec2 m_lastErasePoint;
    engine::Size m_dirtSize;
    bool m_tutorialDone = false;
    int m_strokeCount = 0;
};
