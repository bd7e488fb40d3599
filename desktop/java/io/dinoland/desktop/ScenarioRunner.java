package io.dinoland.desktop;

import com.google.gson.GsonBuilder;
import com.google.gson.JsonArray;
import com.google.gson.JsonObject;
import io.dinoland.app.proxy.HostClientProxy;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;

/**
 * Plays a scenario against the running app, one frame at a time: input steps
 * go to the core through {@link Input}, waits hold the scenario until their
 * scene, log line, message box or time has come (or their time-out, counted
 * on both the frame clock and the wall clock, ends the run), and screenshots ask for the frame to be drawn and then saved. An error
 * line in the log ends the run too, unless the scenario allows errors. The
 * result ("passed", "timeout" or "error", the scenes seen and the screenshots
 * written) goes to "scenario-result.json" in the output folder.
 * Engine thread only.
 */
public final class ScenarioRunner {
    private static final String TAG = "Scenario";
    public static final int EXIT_PASSED = 0;
    public static final int EXIT_TIMEOUT = 1;
    public static final int EXIT_ERROR_LOGGED = 2;
    public static final int EXIT_UNREADABLE = 3;
    static final String RESULT_FILE = "scenario-result.json";
    // Lines of our own making, never a verdict on the app.
    private static final String OWN_PREFIX = "D/" + TAG + ":";

    /** What steps do to the app. */
    public interface Input {
        void touches(int phase, int id, float x, float y);

        void back();

        void pause();

        void resume();
    }

    public static final int TOUCH_BEGAN = 0;
    public static final int TOUCH_MOVED = 1;
    public static final int TOUCH_ENDED = 2;

    private final Scenario scenario;
    private final Path out;
    private final Input input;
    private final java.util.function.LongSupplier wallNanos;
    private long stepWallStart;
    private final List<String> lines = new ArrayList<>();
    private final List<String> scenes = new ArrayList<>();
    private final List<String> screenshots = new ArrayList<>();
    private int lineCursor;
    private int stepIndex;
    private double stepStart = -1;
    private double now;
    private int stepFrames;
    private String currentScene = "";
    private String pendingScreenshot;
    private int exitCode = -1;
    private String failure = "";

    public ScenarioRunner(Scenario scenario, Path out, Input input) {
        this(scenario, out, input, System::nanoTime);
    }

    /** With the wall clock (nanoseconds) that waits' time-outs also count on. */
    public ScenarioRunner(Scenario scenario, Path out, Input input, java.util.function.LongSupplier wallNanos) {
        this.scenario = scenario;
        this.out = out;
        this.input = input;
        this.wallNanos = wallNanos;
    }

    public boolean isFinished() {
        return exitCode >= 0;
    }

    public int getExitCode() {
        return exitCode;
    }

    public List<String> getScenes() {
        return List.copyOf(scenes);
    }

    /** Whether the frame about to run must be drawn (a screenshot is due). */
    public boolean wantsDrawnFrame() {
        return pendingScreenshot != null;
    }

    /** Feeds the log lines and the scene of the frame that just ran. */
    public void observe(List<String> newLines, String sceneName) {
        for (String line : newLines) {
            lines.add(line);
            if (scenario.isErrorFatal && !isFinished() && isErrorLine(line) && !line.startsWith(OWN_PREFIX)) {
                finish(EXIT_ERROR_LOGGED, "an error was logged: " + line);
            }
        }
        if (sceneName != null && !sceneName.equals(currentScene)) {
            currentScene = sceneName;
            if (!sceneName.isEmpty()) {
                scenes.add(sceneName);
                HostLog.debug(TAG, "scene " + sceneName);
            }
        }
    }

    static boolean isErrorLine(String line) {
        return line.startsWith("E/") || line.startsWith("F/");
    }

    /** Saves the screenshot the drawn frame was for; call before the swap. */
    public void afterDrawnFrame() {
        if (pendingScreenshot == null) {
            return;
        }
        Path file = out.resolve(pendingScreenshot);
        if (Screenshots.saveFrame(file)) {
            screenshots.add(pendingScreenshot);
        }
        pendingScreenshot = null;
    }

    /** Runs the steps due at frame time `seconds`, before the frame. */
    public void beginFrame(double seconds) {
        now = seconds;
        while (!isFinished() && pendingScreenshot == null) {
            if (stepIndex >= scenario.steps.size()) {
                finish(EXIT_PASSED, "");
                return;
            }
            Scenario.Step step = scenario.steps.get(stepIndex);
            if (stepStart < 0) {
                stepStart = now;
                stepWallStart = wallNanos.getAsLong();
                stepFrames = 0;
                HostLog.debug(TAG, "step " + (stepIndex + 1) + ": " + step);
            }
            boolean isDone = run(step);
            ++stepFrames;
            if (!isDone) {
                if (isWait(step) && hasTimedOut(step)) {
                    finish(EXIT_TIMEOUT, "step " + (stepIndex + 1) + " (" + step + ") timed out after "
                            + step.timeout + " s");
                }
                return;
            }
            ++stepIndex;
            stepStart = -1;
        }
    }

    /**
     * A wait ends when its time has passed on the frame clock and on the wall
     * clock: headless frames run faster than real time, while what a wait
     * waits for (a download, a file) may take real time.
     */
    private boolean hasTimedOut(Scenario.Step step) {
        double wallSeconds = (wallNanos.getAsLong() - stepWallStart) / 1e9;
        return now - stepStart >= step.timeout && wallSeconds >= step.timeout;
    }

    private static boolean isWait(Scenario.Step step) {
        switch (step.kind) {
            case WAIT_SCENE:
            case WAIT_LOG:
            case WAIT_MESSAGE_BOX:
                return true;
            default:
                return false;
        }
    }

    /** Whether the step is over; a step that is not yet over is run again next frame. */
    private boolean run(Scenario.Step step) {
        switch (step.kind) {
            case WAIT:
                return now - stepStart >= step.seconds;
            case WAIT_SCENE:
                return sceneMatches(currentScene, step.text);
            case WAIT_LOG:
                return findLine(step.text);
            case WAIT_MESSAGE_BOX:
                return !MessageBoxes.getWaiting().isEmpty();
            case TAP:
                return tap(step);
            case DRAG:
                return drag(step);
            case BACK:
                input.back();
                return true;
            case PAUSE:
                input.pause();
                return true;
            case RESUME:
                input.resume();
                return true;
            case ANSWER_MESSAGE_BOX:
                if (!MessageBoxes.answerOldest(step.button, step.text)) {
                    finish(EXIT_TIMEOUT, "no message box to answer with button " + step.button);
                }
                return true;
            case SCREENSHOT:
                pendingScreenshot = step.text;
                return true;
            case SCREEN_CAPTURE:
                captureScreen(step.text);
                return true;
            case HOST_MESSAGE:
                HostClientProxy.onMessageFromClient(step.name, step.text);
                return true;
            default:
                return true;
        }
    }

    /** "HomeScene" matches the scene HomeScene and ns::HomeScene. */
    static boolean sceneMatches(String scene, String wanted) {
        if (scene.equals(wanted)) {
            return true;
        }
        int separator = scene.lastIndexOf("::");
        return separator >= 0 && scene.substring(separator + 2).equals(wanted);
    }

    /** Looks for the text in the lines after the last match. */
    private boolean findLine(String text) {
        for (int i = lineCursor; i < lines.size(); ++i) {
            if (lines.get(i).contains(text) && !lines.get(i).startsWith(OWN_PREFIX)) {
                lineCursor = i + 1;
                return true;
            }
        }
        return false;
    }

    /** Down in one frame, up in the next. */
    private boolean tap(Scenario.Step step) {
        if (stepFrames == 0) {
            input.touches(TOUCH_BEGAN, 0, step.x, step.y);
            return false;
        }
        input.touches(TOUCH_ENDED, 0, step.x, step.y);
        return true;
    }

    /** Down, one move per frame along the line over the step's time, then up. */
    private boolean drag(Scenario.Step step) {
        if (stepFrames == 0) {
            input.touches(TOUCH_BEGAN, 0, step.x, step.y);
            return false;
        }
        double share = step.seconds <= 0 ? 1 : Math.min(1, (now - stepStart) / step.seconds);
        float x = (float) (step.x + (step.toX - step.x) * share);
        float y = (float) (step.y + (step.toY - step.y) * share);
        input.touches(TOUCH_MOVED, 0, x, y);
        if (share < 1) {
            return false;
        }
        input.touches(TOUCH_ENDED, 0, x, y);
        return true;
    }

    /** The X screen as an xwd file (a windowed run under an X server). */
    private void captureScreen(String name) {
        Path file = out.resolve(name);
        try {
            Files.createDirectories(out);
            Process capture = new ProcessBuilder("xwd", "-root", "-silent", "-out", file.toString())
                    .redirectErrorStream(true)
                    .start();
            capture.getInputStream().transferTo(java.io.OutputStream.nullOutputStream());
            if (capture.waitFor() == 0) {
                screenshots.add(name);
            } else {
                HostLog.warn(TAG, "xwd could not capture the screen");
            }
        } catch (IOException failure) {
            HostLog.warn(TAG, "cannot capture the screen: " + failure.getMessage());
        } catch (InterruptedException interrupted) {
            Thread.currentThread().interrupt();
        }
    }

    /**
     * The app ended itself: the run passes when what the steps left wait for
     * has come already (time, or a line the app logged as it ended), and
     * fails when one of them still needed the app.
     */
    public void appEnded() {
        for (; stepIndex < scenario.steps.size(); ++stepIndex) {
            Scenario.Step step = scenario.steps.get(stepIndex);
            boolean isMet = step.kind == Scenario.Kind.WAIT
                    || (step.kind == Scenario.Kind.WAIT_LOG && findLine(step.text));
            if (!isMet) {
                finish(EXIT_TIMEOUT, "the app ended before step " + (stepIndex + 1) + " (" + step + ")");
                return;
            }
        }
        finish(EXIT_PASSED, "");
    }

    /** Ends the run with a verdict and writes the result file. */
    public void finish(int code, String reason) {
        if (isFinished()) {
            return;
        }
        exitCode = code;
        failure = reason;
        String verdict = code == EXIT_PASSED ? "passed" : code == EXIT_ERROR_LOGGED ? "error" : "timeout";
        HostLog.debug(TAG, verdict + (reason.isEmpty() ? "" : ": " + reason));
        writeResult(verdict);
    }

    private void writeResult(String verdict) {
        JsonObject result = new JsonObject();
        result.addProperty("result", verdict);
        result.addProperty("failure", failure);
        result.addProperty("steps", stepIndex);
        JsonArray sceneList = new JsonArray();
        scenes.forEach(sceneList::add);
        result.add("scenes", sceneList);
        JsonArray shotList = new JsonArray();
        screenshots.forEach(shotList::add);
        result.add("screenshots", shotList);
        try {
            Files.createDirectories(out);
            Files.writeString(out.resolve(RESULT_FILE),
                    new GsonBuilder().setPrettyPrinting().disableHtmlEscaping().create().toJson(result), StandardCharsets.UTF_8);
        } catch (IOException failureToWrite) {
            HostLog.warn(TAG, "cannot write the result: " + failureToWrite.getMessage());
        }
    }
}
