package io.dinoland.desktop;

import io.dinoland.engine.EngineRenderer;
import java.nio.file.Path;
import java.util.Arrays;

/**
 * The main loop, on the engine thread: what the phone's GL thread does. Each
 * frame polls input (window) or runs the scenario's steps (scripted), runs the
 * host callbacks queued for the engine thread, renders a frame of the core,
 * moves the video and sound players on (their notifications reach the core
 * here), draws the video under and the toast over the frame, and swaps.
 * Headless frames have a fixed 1/60 s delta, wait for the host's background
 * work (see {@link BackgroundWork}) and are drawn only when a screenshot needs
 * them.
 */
public final class DesktopHost {
    private static final String TAG = "DesktopHost";
    public static final double HEADLESS_FRAME_SECONDS = 1.0 / 60.0;
    private static final int MAX_EVENTS = 256;
    private static final double NANOS_PER_SECOND = 1e9;
    private static final long PAUSED_NAP_MILLIS = 50;
    private static final long FRAME_NANOS = 1_000_000_000L / 60;
    // How long a headless frame waits for the host's background work (a patch run).
    private static final long BACKGROUND_WAIT_NANOS = 30_000_000_000L;

    private final int width;
    private final int height;
    private final boolean isHeadless;
    private final ScenarioRunner runner;
    private final float[] events = new float[MAX_EVENTS * NativeHelper.EVENT_STRIDE];
    private boolean isPaused;
    private boolean isQuitting;
    private boolean isPointerDown;
    private boolean hasShownFrame;

    /** A scenario (or null) is played into this host, its files written to `out`. */
    public DesktopHost(int width, int height, boolean isHeadless, Scenario scenario, Path out) {
        this.width = width;
        this.height = height;
        this.isHeadless = isHeadless;
        this.runner = scenario == null ? null : new ScenarioRunner(scenario, out, input);
    }

    /** Input that scenarios and the window hand to the core. */
    public final ScenarioRunner.Input input = new ScenarioRunner.Input() {
        @Override
        public void touches(int phase, int id, float x, float y) {
            int[] ids = {id};
            float[] xs = {x};
            float[] ys = {y};
            switch (phase) {
                case ScenarioRunner.TOUCH_BEGAN:
                    EngineRenderer.nativeTouchesBegan(ids, xs, ys);
                    break;
                case ScenarioRunner.TOUCH_MOVED:
                    EngineRenderer.nativeTouchesMoved(ids, xs, ys);
                    break;
                default:
                    EngineRenderer.nativeTouchesEnded(ids, xs, ys);
                    break;
            }
        }

        @Override
        public void back() {
            EngineRenderer.nativeKeyBack();
        }

        @Override
        public void pause() {
            setPaused(true);
        }

        @Override
        public void resume() {
            setPaused(false);
        }
    };

    private void setPaused(boolean paused) {
        if (paused == isPaused) {
            return;
        }
        isPaused = paused;
        HostLog.debug(TAG, paused ? "pause" : "resume");
        if (paused) {
            MovieScreen.pause();
            EngineRenderer.nativeOnPause();
        } else {
            EngineRenderer.nativeOnResume();
        }
    }

    /** Opens the surface; false when there is none to be had. */
    public boolean openSurface() {
        boolean isOpen = isHeadless ? NativeHelper.openPbuffer(width, height)
                                    : NativeHelper.openWindow("Dinoland", width, height);
        if (isOpen) {
            HostLog.debug(TAG, (isHeadless ? "pbuffer " : "window ") + NativeHelper.surfaceWidth() + "x"
                    + NativeHelper.surfaceHeight());
        }
        return isOpen;
    }

    /** Runs until the window closes or the scenario ends; the scenario's exit code, else 0. */
    public int run() {
        start();
        long last = System.nanoTime();
        double clock = 0;
        while (!isQuitting && (runner == null || !runner.isFinished())) {
            double seconds;
            if (isHeadless) {
                seconds = HEADLESS_FRAME_SECONDS;
            } else {
                long now = System.nanoTime();
                seconds = (now - last) / NANOS_PER_SECOND;
                last = now;
                pollWindow();
            }
            if (runner != null) {
                runner.beginFrame(clock);
                if (runner.isFinished()) {
                    break;
                }
            }
            frame(seconds);
            clock += seconds;
            if (!isHeadless) {
                waitForNextFrame(last);
            }
        }
        NativeHelper.closeSurface();
        return runner == null ? 0 : runner.getExitCode();
    }

    /** Makes this thread the engine thread and starts the core on the open surface. */
    void start() {
        EngineQueue.bindToCurrentThread();
        EngineRenderer.nativeInit(NativeHelper.surfaceWidth(), NativeHelper.surfaceHeight());
    }

    private void frame(double seconds) {
        // A paused window keeps its last frame on screen.
        boolean isDrawn = isHeadless ? runner != null && runner.wantsDrawnFrame() : !isPaused;
        frame(seconds, isDrawn);
    }

    /** One frame of the loop; headless frames with `isDrawn` false skip drawing and the swap. */
    void frame(double seconds, boolean isDrawn) {
        if (isHeadless) {
            HostSettings.advanceFrameClock(seconds);
            BackgroundWork.awaitIdle(BACKGROUND_WAIT_NANOS, EngineQueue::runPending);
        }
        EngineQueue.runPending();
        if (isDrawn) {
            NativeHelper.clearFrame();
        }
        if (isHeadless) {
            EngineRenderer.nativeRenderFixedFrame((float) seconds, isDrawn);
        } else {
            EngineRenderer.nativeRender();
        }
        MovieScreen.advance(seconds);
        SoundPlayer.advance(seconds);
        int viewWidth = NativeHelper.surfaceWidth();
        int viewHeight = NativeHelper.surfaceHeight();
        ToastOverlay.advance(seconds, viewHeight);
        if (isDrawn) {
            MovieScreen.draw();
            ToastOverlay.draw(viewWidth, viewHeight);
        }
        if (runner != null) {
            if (isDrawn) {
                runner.afterDrawnFrame();
            }
            runner.observe(Arrays.asList(NativeHelper.takeLogLines()), EngineRenderer.nativeGetRunningSceneName());
        }
        if (isDrawn) {
            NativeHelper.swapBuffers();
            if (!hasShownFrame) {
                hasShownFrame = true;
                logFirstFrame();
            }
        }
        if (EngineRenderer.nativeHasEnded()) {
            quitBecauseTheAppEnded();
        }
        if (isPaused && !isHeadless) {
            nap();
        }
    }

    /** The app left its last scene (Back twice on the home scene): the window closes, as the app would. */
    private void quitBecauseTheAppEnded() {
        HostLog.debug(TAG, "the app has ended");
        isQuitting = true;
        if (runner != null) {
            runner.appEnded();
        }
    }

    /** How long after the launcher started the first frame was shown. */
    private static void logFirstFrame() {
        try {
            long launched = Long.parseLong(System.getProperty("dinoland.launchMillis", ""));
            HostLog.debug(TAG, "first frame " + (System.currentTimeMillis() - launched) + " ms after the launch");
        } catch (NumberFormatException unknown) {
            HostLog.debug(TAG, "first frame shown");
        }
    }

    private void pollWindow() {
        int count = NativeHelper.pollEvents(events);
        for (int i = 0; i < count; ++i) {
            int at = i * NativeHelper.EVENT_STRIDE;
            handleEvent((int) events[at], (int) events[at + 1], events[at + 2], events[at + 3]);
        }
    }

    private void handleEvent(int kind, int id, float x, float y) {
        switch (kind) {
            case NativeHelper.EVENT_POINTER_DOWN:
                isPointerDown = true;
                input.touches(ScenarioRunner.TOUCH_BEGAN, id, x, y);
                break;
            case NativeHelper.EVENT_POINTER_MOVE:
                if (isPointerDown || id != 0) {
                    input.touches(ScenarioRunner.TOUCH_MOVED, id, x, y);
                }
                break;
            case NativeHelper.EVENT_POINTER_UP:
                isPointerDown = false;
                input.touches(ScenarioRunner.TOUCH_ENDED, id, x, y);
                break;
            case NativeHelper.EVENT_BACK:
                input.back();
                break;
            case NativeHelper.EVENT_PAUSE:
                setPaused(true);
                break;
            case NativeHelper.EVENT_RESUME:
                setPaused(false);
                break;
            case NativeHelper.EVENT_QUIT:
                isQuitting = true;
                break;
            default:
                break;
        }
    }

    /**
     * A display that does not hold the swap until its next refresh (a virtual
     * screen, software GL) would have the loop spin: frames are kept to 60 a second.
     */
    private static void waitForNextFrame(long frameStart) {
        long left = FRAME_NANOS - (System.nanoTime() - frameStart);
        if (left > 0) {
            try {
                Thread.sleep(left / 1_000_000, (int) (left % 1_000_000));
            } catch (InterruptedException interrupted) {
                Thread.currentThread().interrupt();
            }
        }
    }

    private static void nap() {
        try {
            Thread.sleep(PAUSED_NAP_MILLIS);
        } catch (InterruptedException interrupted) {
            Thread.currentThread().interrupt();
        }
    }
}
