#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/layout/AnimationManager.h"
#include "games/BoneDigFinishShow.h"
#include "games/GameBaseScene.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace engine {
class Node;
class ParticleSystem;
class RenderTexture;
class Sprite;
class SpriteBatchNode;
class Touch;
} // namespace engine

// The brush dig (bone-dig albums 1, 3, 5, 7, 9 and 11): sand covers a fossil
// and the child brushes it away. The sand is drawn once into a render
// texture; each brush move queues a stroke whose stamps erase a fifth of the
// remaining sand under them on the next frame. Hidden check points under the
// sand count the progress: a point is cleared by a move over it at least two
// clock seconds after the brush first passed it, one point per move event.
// When over 60 % are cleared the fossil comes to life (BoneDigFinishShow).
// The game has no automatic end.
//
// Ownership: every node is a child of the scene; the node members are not
// owned, except the stamp sprite, which is never shown. Engine-thread only.
class GameBoneDigBrush : public GameBaseScene, public engine::AnimationManagerDelegate {
public:
    static constexpr const char* kLayoutFile = "game_bones/02/bones_dino_%02d.ccbi";
    static constexpr const char* kPointTag = "point";
    static constexpr const char* kTouchedTimeKey = "touchedtime";
    static constexpr const char* kUpdateKey = "onUpdatePendingDraws";
    static constexpr std::uint8_t kStampOpacity = 51;

    // A queued stroke in sand-texture pixels: stamps at from + (to − from) × i
    // / steps for i = 1..steps.
    struct Stroke {
        engine::Vec2 from;
        engine::Vec2 to;
        int steps;
    };

    // Autoreleased; null when the scene cannot be made.
    [[nodiscard]] static GameBoneDigBrush* create(int index);
    virtual bool initWithIndex(int index);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void onTouchEvent(engine::Node* node, engine::Touch* touch, int type) override;
    void onAnimationCompleted(const std::string& timelineName) override;

    // --- Brushing -------------------------------------------------------------

    // Erases every queued stroke from the sand in one batch.
    void onUpdatePendingDraws(float dt);
    void effectAtPoints(const engine::Vec2& point);
    void touchFinish();
    // How many stamps a move of `distance` texture pixels leaves with a stamp
    // `stampWidth` wide: ⌊distance / width × 4⌋ beyond half a width, else 1.
    [[nodiscard]] static int stepsForDistance(float distance, float stampWidth);
    // The cheering voice for a random number B (see the brush moves).
    [[nodiscard]] static std::string cheerVoice(float b, const std::string& locale);

    // --- The finish -------------------------------------------------------------

    void finishAction();
    void showFinishMov();
    void cardOpenClose() { m_finishShow.cardOpenClose(); }

    // --- State, for the scene's own checks ----------------------------------------

    [[nodiscard]] engine::Node* getRootNode() const { return m_rootNode; }
    [[nodiscard]] float getLayoutScale() const { return m_layoutScale; }
    [[nodiscard]] const engine::Size& getDesignSize() const { return m_designSize; }
    [[nodiscard]] engine::RenderTexture* getSandTexture() const { return m_sandTexture; }
    [[nodiscard]] const engine::Size& getSandSize() const { return m_sandSize; }
    [[nodiscard]] const std::deque<Stroke>& getPendingDraws() const { return m_pendingDraws; }
    [[nodiscard]] bool isBrushing() const { return m_brushing; }
    [[nodiscard]] bool isDrawEnabled() const { return m_drawEnabled; }
    [[nodiscard]] int getStrokeEvents() const { return m_strokeEvents; }
    [[nodiscard]] engine::Sprite* getBrushStamp() const { return m_brushStamp.get(); }
    [[nodiscard]] engine::Node* getBrushEffect() const { return m_brushEffect; }
    [[nodiscard]] engine::Sprite* getBrushTool() const { return m_brushTool; }
    [[nodiscard]] engine::Node* getBrushHint() const { return m_brushHint; }
    [[nodiscard]] engine::Node* getDustLayout() const { return m_dustLayout; }
    [[nodiscard]] engine::ParticleSystem* getDust() const { return m_dust; }
    [[nodiscard]] const std::vector<engine::Node*>& getCheckPoints() const { return m_checkPoints; }
    [[nodiscard]] int getRemainingPoints() const { return m_remainingPoints; }
    [[nodiscard]] bool isFinished() const { return m_finished; }
    [[nodiscard]] const BoneDigFinishShow& getFinishShow() const { return m_finishShow; }
    [[nodiscard]] engine::Node* getFinishMov() const { return m_finishShow.getFinishMov(); }

protected:
    GameBoneDigBrush() = default;

private:
    bool buildSite();
    void buildSand();
    void buildCheckPoints();
    void buildEffects();
    [[nodiscard]] engine::Node* sitePart(const char* tag) const;

    void brushBegan(const engine::Vec2& p, const engine::Vec2& q);
    void brushMoved(const engine::Vec2& p, const engine::Vec2& q, const engine::Vec2& world);
    void cheer();
    void clearCheckPoint(const engine::Vec2& world);
    void fadeOutNode(engine::Node* node);

    std::deque<Stroke> m_pendingDraws;
    engine::Node* m_rootNode = nullptr; // not owned
    float m_layoutScale = 1.f;
    engine::Size m_designSize;
    engine::RenderTexture* m_sandTexture = nullptr; // not owned
    bool m_brushing = false;
    bool m_drawEnabled = true;
    engine::Vec2 m_lastPoint;
    int m_strokeEvents = 1;
    engine::RefPtr<engine::Sprite> m_brushStamp;
    engine::Node* m_brushEffect = nullptr;
    engine::Sprite* m_brushTool = nullptr;
    engine::Size m_sandSize;
    engine::Node* m_brushHint = nullptr;
    engine::Node* m_dustLayout = nullptr;
    engine::ParticleSystem* m_dust = nullptr;
    std::vector<engine::Node*> m_checkPoints;
    int m_remainingPoints = 0;
    bool m_finished = false;
    BoneDigFinishShow m_finishShow;

    engine::Node* m_layerDraw = nullptr;   // "layerDraw"
    engine::Node* m_layerPoints = nullptr; // "layerPoints"
    engine::Node* m_clipLayer = nullptr;
    bool m_isScheduled = false;
};
