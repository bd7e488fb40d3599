#pragma once

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/layout/AnimationManager.h"
#include "games/BoneDigFinishShow.h"
#include "games/GameBaseScene.h"

#include <string>
#include <vector>

namespace engine {
class Node;
class Touch;
} // namespace engine

// The hammer dig (bone-dig albums 0, 2, 4, 6, 8 and 10): ten stones lie on the
// site, each breaking after 4 to 6 taps (chosen anew on every visit). Under
// most stones lies a bone, which flies to its place in the skeleton; under one
// or two a bug runs away giggling. With every bone in place the skeleton turns
// into the living dinosaur (BoneDigFinishShow). The game has no automatic end.
//
// Each stone keeps texts under "stoneidx", "touchidx" (taps still needed) and
// "positionx" (its designed x), and its bone under "related"; each bone keeps
// "boneidx", "positionx" and "positiony" (its place in the skeleton).
//
// Ownership: every node is a child of the scene; the members are not owned.
// Engine-thread only.
class GameBoneDigBrake : public GameBaseScene, public engine::AnimationManagerDelegate {
public:
    static constexpr const char* kLayoutFile = "game_bones/01/bones_dino_%02d.ccbi";
    static constexpr const char* kStoneTag = "stone";
    static constexpr const char* kBugTag = "bugmov";
    static constexpr const char* kStoneIndexKey = "stoneidx";
    static constexpr const char* kTapsKey = "touchidx";
    static constexpr const char* kPositionXKey = "positionx";
    static constexpr const char* kPositionYKey = "positiony";
    static constexpr const char* kRelatedKey = "related";
    static constexpr const char* kBoneIndexKey = "boneidx";
    static constexpr const char* kMusic = "sound/bone/bgmdig.mp3";
    static constexpr int kStoneCount = 10;

    // Autoreleased; null when the scene cannot be made.
    [[nodiscard]] static GameBoneDigBrake* create(int index);
    virtual bool initWithIndex(int index);

    void onEnter() override;
    void onTouchEvent(engine::Node* node, engine::Touch* touch, int type) override;
    void onAnimationCompleted(const std::string& timelineName) override;

    // --- Stones and bones --------------------------------------------------------

    // One hammer tap on `stone` at `point` (in the site's root).
    void tapStone(engine::Node* stone, const engine::Vec2& point);
    void hideStone(engine::Node* stone);
    // Puts `bone` onto `stone`, shrunk to fit inside it.
    void hideBone(engine::Node* bone, engine::Node* stone);
    void makeBug(const engine::Vec2& point);
    void checkFinished(engine::Node* bone);
    // Bones needed: 9 for the albums 2 and 6, else 8.
    [[nodiscard]] static int boneCountFor(int index);

    // --- The finish -----------------------------------------------------------------

    void delayShowFinish();
    void finishAction();
    void showFinishMov();
    void cardOpenClose() { m_finishShow.cardOpenClose(); }

    // --- State, for the scene's own checks ----------------------------------------

    [[nodiscard]] engine::Node* getRootNode() const { return m_rootNode; }
    [[nodiscard]] float getLayoutScale() const { return m_layoutScale; }
    [[nodiscard]] const engine::Size& getDesignSize() const { return m_designSize; }
    [[nodiscard]] const std::vector<engine::Node*>& getStones() const { return m_stones; }
    [[nodiscard]] int getBonesLeft() const { return m_bonesLeft; }
    [[nodiscard]] int getBoneCount() const { return m_boneCount; }
    [[nodiscard]] engine::Node* getBoneEffect() const { return m_boneEffect; }
    [[nodiscard]] engine::Node* getHammer() const { return m_hammer; }
    [[nodiscard]] bool isFinished() const { return m_finished; }
    [[nodiscard]] const BoneDigFinishShow& getFinishShow() const { return m_finishShow; }
    [[nodiscard]] engine::Node* getFinishMov() const { return m_finishShow.getFinishMov(); }
    // The taps `stone` still needs (0 once broken), from its "touchidx".
    [[nodiscard]] static int tapsLeft(const engine::Node* stone);
    // The bone under `stone`, or null for a bug stone.
    [[nodiscard]] static engine::Node* boneUnder(const engine::Node* stone);

protected:
    GameBoneDigBrake() = default;

private:
    void preloadSounds();
    bool buildSite();
    void buildStones();
    void shuffleStones();
    void buildBones();
    [[nodiscard]] engine::Node* sitePart(const std::string& tag) const;

    void shake(engine::Node* stone, int swings);
    void breakStone(engine::Node* stone);
    void cheer();
    void removeFinishedBugs();
    void fadeOutNode(engine::Node* node);

    engine::Node* m_rootNode = nullptr; // not owned
    float m_layoutScale = 1.f;
    engine::Size m_designSize;
    std::vector<engine::Node*> m_stones;
    int m_bonesLeft = 0;
    int m_boneCount = 0;
    engine::Node* m_boneEffect = nullptr;
    engine::Node* m_hammer = nullptr;
    bool m_finished = false;
    BoneDigFinishShow m_finishShow;

    // Bugs whose run has ended, removed on the next frame (never from inside
    // their own timeline's completion).
    int m_bugsToRemove = 0;
    // Set when the first bone lands with none left to find.
    bool m_allBonesIn = false;
};
