#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/layout/AnimationManager.h"
#include "games/GameBaseScene.h"

#include <string>
#include <vector>

namespace engine {
class Node;
class Touch;
} // namespace engine

// The hide-and-seek game (touch games 3 and 8): a dinosaur hides behind a heap
// of bushes that rustle every few seconds. The child swipes or taps the bushes
// away; each flies off the screen spinning with a "boing". When the last one
// is gone the dinosaur jumps about, says its name and the completion screen
// follows.
//
// Each index has two layouts with a different dinosaur, one of them chosen at
// random whenever the scene is built. A bush carries the string tag "gameobj"
// until it is thrown: a bush is thrown once, by the first move (a swipe, in its
// direction) or by the release of a touch that did not move (in a random
// direction), and a stroke throws only the bush it began on.
//
// Ownership: the bushes, decorations and the dinosaur are children of the
// layout's root; the node members are not owned. Engine-thread only.
class GameSweep : public GameBaseScene, public engine::AnimationManagerDelegate {
public:
    static constexpr const char* kBushTag = "gameobj";
    static constexpr const char* kDecorationTag = "etcobj";
    static constexpr const char* kBodyTag = "bodyobj";
    static constexpr const char* kRustleKey = "sweep_rustle";
    static constexpr float kRustleInterval = 3.f;
    static constexpr float kThrowDistance = 1024.f;

    // Autoreleased; null when the scene cannot be made.
    [[nodiscard]] static GameSweep* create(int index);
    virtual bool initWithIndex(int index);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void onTouchDownEvent(engine::Node* node, GavoCommand* command, engine::Touch* touch) override;
    void onTouchEvent(engine::Node* node, engine::Touch* touch, int type) override;
    void onAnimationCompleted(const std::string& timelineName) override;

    // Makes the bushes touchable and wobbling and shows the dinosaur.
    void onGameStart();
    // The rustle, while bushes remain.
    void playBushSound();

    // The dinosaur's voice for an index and variant in `locale`; empty for an
    // index without this game.
    [[nodiscard]] static std::string dinoVoice(int index, int variant, const std::string& locale);
    // The background picture for a random number in [0, 1): pink above 0.66,
    // sky above 0.33, else orange; with `wide` its wide-screen twin.
    [[nodiscard]] static std::string backgroundPicture(float pick, bool wide);

    // --- State, for the scene's own checks ------------------------------------------

    [[nodiscard]] int getVariant() const { return m_variant; }
    [[nodiscard]] engine::Node* getRootNode() const { return m_rootNode; }
    [[nodiscard]] engine::Node* getBody() const { return m_body; }
    [[nodiscard]] float getLayoutScale() const { return m_layoutScale; }
    [[nodiscard]] const engine::Size& getDesignSize() const { return m_designSize; }
    // The bushes still standing, in layout order.
    [[nodiscard]] const std::vector<engine::Node*>& getBushes() const { return m_bushes; }
    [[nodiscard]] const std::vector<engine::Node*>& getDecorations() const { return m_decorations; }
    [[nodiscard]] int getRemainingBushes() const { return m_remainingBushes; }
    [[nodiscard]] bool isStarted() const { return m_started; }
    [[nodiscard]] const std::string& getBackgroundPicture() const { return m_backgroundPicture; }

protected:
    GameSweep() = default;

private:
    void preloadSounds();
    void chooseBackground();
    void fitWideBackground();
    void collectPieces();
    void popInPieces();
    // Throws `bush` along `delta` (a random direction when it is about zero).
    void throwBush(engine::Node* bush, engine::Vec2 delta);
    void revealDino();
    void playBodyTimeline(const char* name);

    engine::Node* m_rootNode = nullptr; // not owned
    engine::Node* m_body = nullptr;     // not owned
    int m_variant = 1;
    float m_layoutScale = 1.f;
    engine::Size m_designSize;
    std::vector<engine::Node*> m_bushes;      // the bushes still standing; not owned
    std::vector<engine::Node*> m_decorations; // not owned
    int m_remainingBushes = 0;
    bool m_started = false;
    float m_backgroundPick = 0.f;
    std::string m_backgroundPicture;
    // The node the last touch began on; kept alive, as a thrown bush leaves the tree.
    engine::RefPtr<engine::Node> m_touchedNode;
};
