#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class ActionManager;
class GLView;
class KeypadDispatcher;
class Scene;
class Scheduler;
class TouchDispatcher;

// Runs the frames and the scene stack. The shared director is created on first
// use and never destroyed. Engine-thread only.
//
// One frame (`tick`): the scheduler update (the action manager first, then the
// timers), the pending scene switch, drawing of the running scene when a GL
// context is there, then the autorelease pool is drained.
//
// Scene switching: `replaceScene` replaces the top of the stack at once, but
// `getRunningScene` keeps returning the old scene until the switch in the next
// frame (after the scheduler update, before drawing; a replacement requested
// from a timer or an action therefore takes effect in the same frame). At the
// switch, unless the new scene is a transition, the old scene gets
// exit-transition-started, leaving and (with the cleanup flag) cleanup; then
// the new scene becomes the running scene and, unless the old one was a
// transition, enters (entering, then entering-transition-finished). Of two
// replacements before a switch the later wins; the earlier never enters.
// Popping the last scene ends the program. Ending takes effect at the start of
// the next frame.
//
// The director owns the scheduler, the action manager and both dispatchers;
// it retains the scenes of its stack and the running scene.
class Director {
public:
    // The window size used while there is no GL view with a size.
    static constexpr float kDefaultWinWidth = 1024.f;
    static constexpr float kDefaultWinHeight = 768.f;

    [[nodiscard]] static Director& getInstance();

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // Never null.
    [[nodiscard]] Scheduler* getScheduler() const { return m_scheduler.get(); }
    [[nodiscard]] ActionManager* getActionManager() const { return m_actionManager.get(); }
    [[nodiscard]] TouchDispatcher* getTouchDispatcher() const { return m_touchDispatcher.get(); }
    [[nodiscard]] KeypadDispatcher* getKeypadDispatcher() const { return m_keypadDispatcher.get(); }

    // The shared GL view (not owned), or null before the first surface.
    void setOpenGLView(GLView* view);
    [[nodiscard]] GLView* getOpenGLView() const { return m_openGLView; }

    // In points: the GL view's design size (its frame size before a design
    // size is set), or the default size while there is none.
    [[nodiscard]] Size getWinSize() const;
    [[nodiscard]] Size getWinSizeInPixels() const;
    [[nodiscard]] Size getVisibleSize() const;
    [[nodiscard]] Vec2 getVisibleOrigin() const;
    [[nodiscard]] float getContentScaleFactor() const { return 1.f; }
    // The window size used while there is no GL view (tests, scripted runs).
    void setWinSizeForTests(const Size& size) { m_fallbackWinSize = size; }

    [[nodiscard]] double getAnimationInterval() const { return m_animationInterval; }
    void setAnimationInterval(double seconds);
    // Stored for the drawing layer, which applies it to GL.
    [[nodiscard]] bool isDepthTestEnabled() const { return m_isDepthTestEnabled; }
    void setDepthTest(bool isEnabled) { m_isDepthTestEnabled = isEnabled; }

    // --- Scenes -----------------------------------------------------------

    // The first scene; refused with a log line when a scene already runs.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    // With one scene left, ends the program.
    void popScene();
    [[nodiscard]] Scene* getRunningScene() const { return m_runningScene.get(); }
    // The scene the next switch will show, or null.
    [[nodiscard]] Scene* getNextScene() const { return m_nextScene.get(); }
    [[nodiscard]] std::size_t getSceneStackSize() const { return m_sceneStack.size(); }
    [[nodiscard]] bool isSendCleanupToScene() const { return m_isSendCleanupToScene; }

    // Ends the program at the start of the next frame: the running scene gets
    // exit-transition-started, leaving and cleanup; the stack is emptied, the
    // scheduler, actions and dispatchers are cleared, and the end handler runs.
    void end();
    [[nodiscard]] bool hasEnded() const { return m_hasEnded; }
    // Asks the host to finish the process once the director has ended.
    void setEndHandler(std::function<void()> handler) { m_endHandler = std::move(handler); }

    // --- Frames -----------------------------------------------------------

    // While stopped, frames do nothing; the first frame after a restart has a
    // time delta of 0.
    void stopAnimation();
    void startAnimation();
    [[nodiscard]] bool isAnimating() const { return m_isAnimating; }

    // One whole frame with the given delta in seconds.
    void tick(float dt);
    // One frame driven by real time (the installed `engine::Clock`); the delta
    // is 0 on the first frame and after a restart.
    void mainLoop();
    [[nodiscard]] std::uint64_t getTotalFrames() const { return m_totalFrames; }
    // The delta of the frame being run (or of the last one).
    [[nodiscard]] float getDeltaTime() const { return m_deltaTime; }

    // Drawing of the running scene; the drawing layer installs it. Called only
    // when a GL view with a context is set. Without a hook the scene is visited.
    using DrawHook = std::function<void(Scene* runningScene)>;
    void setDrawHook(DrawHook hook) { m_drawHook = std::move(hook); }

    // Back to a fresh director between tests: the running scene leaves and is
    // cleaned up, the stack is emptied, timers, actions and dispatcher
    // registrations are dropped, the default window size and animation state
    // come back and the autorelease pool is drained. The GL view and the draw
    // hook are kept.
    void resetForTests();

private:
    Director();
    ~Director();

    void setNextScene();
    // The running scene leaves and is cleaned up; the stack and any pending switch are dropped.
    void takeScenesOffStage();
    void purge();
    void drawScene();
    void registerSystemUpdates();
    [[nodiscard]] Scene* topScene() const;

    RefPtr<Scheduler> m_scheduler;
    RefPtr<ActionManager> m_actionManager;
    std::unique_ptr<TouchDispatcher> m_touchDispatcher;
    std::unique_ptr<KeypadDispatcher> m_keypadDispatcher;
    GLView* m_openGLView = nullptr; // not owned

    std::vector<RefPtr<Scene>> m_sceneStack;
    RefPtr<Scene> m_runningScene;
    RefPtr<Scene> m_nextScene;
    bool m_isSendCleanupToScene = false;

    Size m_fallbackWinSize{kDefaultWinWidth, kDefaultWinHeight};
    double m_animationInterval = 1.0 / 60.0;
    bool m_isDepthTestEnabled = false;
    bool m_isAnimating = true;
    bool m_isNextDeltaZero = false;
    bool m_isEndRequested = false;
    bool m_hasEnded = false;
    bool m_hasLastFrameTime = false;
    double m_lastFrameTime = 0.0;
    float m_deltaTime = 0.f;
    std::uint64_t m_totalFrames = 0;
    std::function<void()> m_endHandler;
    DrawHook m_drawHook;
};

} // namespace engine
