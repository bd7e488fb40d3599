#pragma once

#include "engine/core/TransitionScene.h"

namespace engine {

class Node;
class RenderTexture;
class Sprite;

// Cross-fades between still pictures of both scenes: on entering, each scene
// is drawn once into a window-size render target (with depth and stencil);
// only those pictures are shown, the incoming one under the outgoing one, and
// the outgoing picture fades out over the duration; then hide-out-show-in and
// finish. Both scenes stay alive until the transition ends. The pictures live
// in a layer child of the transition, removed when it leaves. Engine-thread
// only.
class TransitionCrossFade : public TransitionScene {
public:
    static constexpr int kFadeLayerTag = 0x0FADE;

    [[nodiscard]] static TransitionCrossFade* create(float duration, Scene* scene);

    // The pictures, or null before entering and after leaving (or when a
    // render target could not be made). Not owned.
    [[nodiscard]] Sprite* getIncomingSnapshot() const;
    [[nodiscard]] Sprite* getOutgoingSnapshot() const;

    void onExit() override;
    // Only the pictures are drawn; they are children, so nothing happens here
    // unless the pictures could not be made, in which case both scenes are drawn.
    void draw() override;

protected:
    TransitionCrossFade() = default;

    void onTransitionStarted() override;

private:
    [[nodiscard]] RenderTexture* createSnapshot(Scene* scene) const;
    void runFade();

    Node* m_fadeLayer = nullptr;           // not owned: a child while entered
    RenderTexture* m_inSnapshot = nullptr;  // not owned: a child of the fade layer
    RenderTexture* m_outSnapshot = nullptr; // not owned: a child of the fade layer
    bool m_hasSnapshots = false;
};

} // namespace engine
