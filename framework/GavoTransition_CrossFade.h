#pragma once

#include "engine/core/TransitionScene.h"

namespace engine {
class LayerColor;
class RenderTexture;
class Sprite;
} // namespace engine

// Cross-fades from a still picture of the outgoing scene to a still picture of
// the incoming one. As it enters, it takes the outgoing scene's picture, makes
// the outgoing scene leave at once (and, when the director cleans up replaced
// scenes, cleans it up and lets it go), drops the sprite frames and textures
// nothing uses any more, and only then takes the incoming scene's picture; so
// the outgoing scene and its textures are gone before the fade starts. The
// outgoing picture then fades out over the duration above the incoming one.
// Only the pictures are drawn, from a layer child of the transition that is
// removed when it leaves. Engine-thread only.
class GavoTransition_CrossFade : public engine::TransitionScene {
public:
    static constexpr int kFadeLayerTag = static_cast<int>(0xFADEFADEu);

    // Null (logged) without an incoming scene or when it is already running.
    [[nodiscard]] static GavoTransition_CrossFade* create(float duration, engine::Scene* scene);

    // The pictures while the transition runs, or null (not owned).
    [[nodiscard]] engine::Sprite* getOutgoingSnapshot() const;
    [[nodiscard]] engine::Sprite* getIncomingSnapshot() const;

    // Takes the incoming picture first when it is still to be taken.
    void visit() override;
    void onExit() override;
    // Nothing: the fade layer shows the pictures. Without an incoming picture
    // (no render target could be made) the incoming scene is drawn itself.
    void draw() override;

protected:
    GavoTransition_CrossFade() = default;
    void onTransitionStarted() override;

private:
    [[nodiscard]] static engine::RenderTexture* takePicture(engine::Scene* scene);
    void letOutgoingSceneGo();
    void takeIncomingPicture();
    void runFade();

    engine::LayerColor* m_fadeLayer = nullptr;     // not owned: a child while entered
    engine::RenderTexture* m_outPicture = nullptr; // not owned: a child of the fade layer
    engine::RenderTexture* m_inPicture = nullptr;  // not owned: a child of the fade layer
    bool m_isIncomingPicturePending = false;
};
