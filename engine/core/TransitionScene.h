#pragma once

#include "engine/base/RefPtr.h"
#include "engine/nodes/Scene.h"

namespace engine {

// A scene that shows the switch from the running scene to an incoming one and
// then hands the director the incoming scene.
//
// Lifecycle, when the director switches to a transition:
//   entering: the scene's own entering; touch dispatch off; the outgoing scene
//   gets exit-transition-started; the incoming scene enters; then the kind's
//   own start (`onTransitionStarted`), which runs the actions that end in
//   `finish`.
//   `finish`: both scenes back to position (0, 0), scale 1, rotation 0, the
//   incoming one visible and the outgoing one hidden; at the next scheduler
//   update the director is asked to replace this transition by the incoming
//   scene (with the cleanup setting the director had at that moment).
//   leaving: the scene's own leaving; touch dispatch on; the outgoing scene
//   leaves (if still held and running); the incoming scene gets
//   entering-transition-finished. Each of those happens once per transition.
//   cleanup: the scene's own cleanup, then the outgoing scene's cleanup when
//   the captured setting asks for it.
// A transition taken off the stage before it hands over (the director reset
// or moved on) makes the incoming scene leave as well and cleans up both.
// The incoming and outgoing scenes are not children: the transition retains
// both and draws them itself. A subclass may let the outgoing scene go early
// (`releaseOutScene`); every later use of it is then skipped. Engine-thread only.
class TransitionScene : public Scene {
public:
    // The outgoing scene is the director's running scene at this moment.
    // Null without an incoming scene, or when the incoming scene is already
    // the running scene.
    [[nodiscard]] static TransitionScene* create(float duration, Scene* scene);

    [[nodiscard]] bool isTransition() const override { return true; }

    [[nodiscard]] float getDuration() const { return m_duration; }
    // Not owned by the caller; retained by the transition.
    [[nodiscard]] Scene* getInScene() const { return m_inScene.get(); }
    // Null once released.
    [[nodiscard]] Scene* getOutScene() const { return m_outScene.get(); }

    // The incoming scene visible, the outgoing one hidden. Usable as a step of
    // a sequence.
    void hideOutShowIn();
    // Ends the transition (see above); later calls do nothing.
    void finish();
    [[nodiscard]] bool isFinished() const { return m_isFinished; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    // Draws both scenes, the one `isIncomingDrawnOnTop` says last.
    void draw() override;

protected:
    TransitionScene() = default;
    ~TransitionScene() override;

    virtual bool initWithDuration(float duration, Scene* scene);
    // Called at the end of `onEnter`, after the outgoing scene's
    // exit-transition-started; kinds start their snapshots and actions here.
    virtual void onTransitionStarted() {}
    [[nodiscard]] virtual bool isIncomingDrawnOnTop() const { return true; }

    // Drops the transition's hold on the outgoing scene.
    void releaseOutScene() { m_outScene = nullptr; }

private:
    void replaceByIncomingScene();
    static void resetSceneShape(Scene* scene);

    float m_duration = 0.f;
    RefPtr<Scene> m_inScene;
    RefPtr<Scene> m_outScene;
    bool m_isFinished = false;
    bool m_isSendCleanupToOutScene = false;
    bool m_hasToldIncomingScene = false;
    bool m_isHandingOver = false;
};

} // namespace engine
