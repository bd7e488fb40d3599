package io.dinoland.desktop;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.google.gson.JsonObject;
import com.google.gson.JsonParser;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

class ScenarioRunnerTest {
    private static final double FRAME = 1.0 / 60.0;

    @TempDir
    Path out;
    private final List<String> input = new ArrayList<>();
    private double clock;

    private final ScenarioRunner.Input recorder = new ScenarioRunner.Input() {
        @Override
        public void touches(int phase, int id, float x, float y) {
            input.add(String.format("%d touch %d at %.0f,%.0f", frame(), phase, x, y));
        }

        @Override
        public void back() {
            input.add(frame() + " back");
        }

        @Override
        public void pause() {
            input.add(frame() + " pause");
        }

        @Override
        public void resume() {
            input.add(frame() + " resume");
        }
    };

    private int frame() {
        return (int) Math.round(clock / FRAME);
    }

    @BeforeEach
    void reset() {
        MessageBoxes.clear();
        EngineQueue.clear();
        HostSettings.setHeadless(true);
    }

    private ScenarioRunner runner(String text) {
        Scenario scenario = Scenario.parse(text);
        assertNotNull(scenario, text);
        return new ScenarioRunner(scenario, out, recorder, () -> (long) (clock * 1e9));
    }

    /** Plays frames until the run ends or `frames` have gone; the scene and lines come from the callers' lists. */
    private void play(ScenarioRunner runner, int frames, List<String> scenes, List<List<String>> lines) {
        for (int i = 0; i < frames && !runner.isFinished(); ++i) {
            runner.beginFrame(clock);
            if (runner.isFinished()) {
                return;
            }
            String scene = i < scenes.size() ? scenes.get(i) : scenes.isEmpty() ? "" : scenes.get(scenes.size() - 1);
            runner.observe(i < lines.size() ? lines.get(i) : List.of(), scene);
            clock += FRAME;
        }
    }

    private JsonObject result() throws Exception {
        return JsonParser.parseString(Files.readString(out.resolve(ScenarioRunner.RESULT_FILE))).getAsJsonObject();
    }

    @Test
    void inputStepsReachTheAppFrameByFrame() {
        ScenarioRunner runner = runner("{\"steps\": [{\"tap\": [10, 20]}, {\"back\": true}, {\"pause\": true},"
                + "{\"resume\": true}, {\"drag\": {\"from\": [0, 0], \"to\": [60, 30], \"seconds\": 0.05}}]}");
        play(runner, 20, List.of(), List.of());
        assertEquals(List.of("0 touch 0 at 10,20", "1 touch 2 at 10,20", "1 back", "1 pause", "1 resume",
                "1 touch 0 at 0,0", "2 touch 1 at 20,10", "3 touch 1 at 40,20", "4 touch 1 at 60,30",
                "4 touch 2 at 60,30"), input);
        assertEquals(ScenarioRunner.EXIT_PASSED, runner.getExitCode());
    }

    @Test
    void waitsHoldTheScenarioUntilTheirSceneOrLineComes() throws Exception {
        ScenarioRunner runner = runner("{\"steps\": [{\"waitScene\": \"HomeScene\"}, {\"back\": true},"
                + "{\"waitLog\": \"patch complete\"}, {\"back\": true}]}");
        List<String> scenes = List.of("", "IntroScene", "IntroScene", "engine::TransitionCrossFade", "HomeScene");
        List<List<String>> lines = List.of(List.of(), List.of(), List.of(), List.of(), List.of(), List.of(),
                List.of("D/AppLifecycle: patch complete"));
        play(runner, 20, scenes, lines);
        assertEquals(List.of("5 back", "7 back"), input, "a line seen after frame 6 releases the wait in frame 7");
        assertEquals(ScenarioRunner.EXIT_PASSED, runner.getExitCode());
        assertEquals("[\"IntroScene\",\"engine::TransitionCrossFade\",\"HomeScene\"]",
                result().get("scenes").toString());
    }

    @Test
    void theAppEndingItselfPassesOnlyWhenNothingLeftNeedsIt() throws Exception {
        ScenarioRunner waitsLeft = runner("{\"steps\": [{\"back\": true}, {\"wait\": 1},"
                + "{\"waitLog\": \"goodbye\"}, {\"wait\": 2}]}");
        play(waitsLeft, 3, List.of(), List.of(List.of(), List.of(), List.of("D/App: goodbye")));
        waitsLeft.appEnded();
        assertEquals(ScenarioRunner.EXIT_PASSED, waitsLeft.getExitCode());
        assertEquals("passed", result().get("result").getAsString());

        ScenarioRunner sceneLeft = runner("{\"steps\": [{\"back\": true}, {\"wait\": 1},"
                + "{\"waitScene\": \"HomeScene\"}, {\"back\": true}]}");
        play(sceneLeft, 3, List.of(), List.of());
        sceneLeft.appEnded();
        assertEquals(ScenarioRunner.EXIT_TIMEOUT, sceneLeft.getExitCode());
        assertTrue(result().get("failure").getAsString().startsWith("the app ended before step 3"),
                result().toString());
    }

    @Test
    void aWaitThatTimesOutEndsTheRunWithItsCode() throws Exception {
        ScenarioRunner runner = runner("{\"steps\": [{\"waitScene\": \"HomeScene\", \"timeout\": 0.5}]}");
        play(runner, 100, List.of("IntroScene"), List.of());
        assertEquals(ScenarioRunner.EXIT_TIMEOUT, runner.getExitCode());
        assertEquals("timeout", result().get("result").getAsString());
        assertEquals(30, frame(), 1, "half a second of frames");
    }

    @Test
    void aWaitLastsAtLeastItsTimeOnTheWallClockToo() {
        // The wall clock runs at a tenth of the frames' pace.
        ScenarioRunner slowWall = new ScenarioRunner(Scenario.parse(
                "{\"steps\": [{\"waitLog\": \"done\", \"timeout\": 0.5}]}"), out, recorder,
                () -> (long) (clock * 0.1 * 1e9));
        play(slowWall, 100, List.of(), List.of());
        assertFalse(slowWall.isFinished(), "0.5 s of frames but only 0.17 s of real time");
        play(slowWall, 300, List.of(), List.of());
        assertEquals(ScenarioRunner.EXIT_TIMEOUT, slowWall.getExitCode());
        assertEquals(300, frame(), 1, "five seconds of frames for half a second of real time");
    }

    @Test
    void anErrorLineEndsTheRunUnlessErrorsAreAllowed() throws Exception {
        String[][] rows = {
            // scenario options, expected verdict
            {"", "error"},
            {"\"failOnError\": false,", "passed"},
        };
        for (String[] row : rows) {
            clock = 0;
            ScenarioRunner runner = runner("{" + row[0] + " \"steps\": [{\"wait\": 0.2}]}");
            play(runner, 30, List.of(), List.of(List.of("D/main: fine"), List.of("E/Renderer: out of memory")));
            assertEquals(row[1], result().get("result").getAsString(), row[0]);
        }
    }

    @Test
    void aLogWaitOnlyMatchesLinesAfterItsLastMatch() {
        ScenarioRunner runner = runner("{\"steps\": [{\"waitLog\": \"tick\"}, {\"waitLog\": \"tick\", \"timeout\": 0.1}]}");
        play(runner, 30, List.of(), List.of(List.of("D/x: tick")));
        assertEquals(ScenarioRunner.EXIT_TIMEOUT, runner.getExitCode(), "one line satisfies one wait");
    }

    @Test
    void messageBoxesAreWaitedForAndAnswered() {
        List<String> answers = new ArrayList<>();
        MessageBoxes.setAnswerer((box, button, text) -> answers.add(box.seqId + ":" + button + ":" + text));
        ScenarioRunner runner = runner("{\"steps\": [{\"waitMessageBox\": true}, {\"answerMessageBox\": 1,"
                + " \"text\": \"42\"}, {\"answerMessageBox\": 0}]}");
        play(runner, 3, List.of(), List.of());
        assertFalse(runner.isFinished(), "no box yet");
        MessageBoxes.addButton("No");
        MessageBoxes.addButton("Yes");
        MessageBoxes.show(MessageBoxes.Kind.INPUT, "Age", "How old?", 1, 7);
        MessageBoxes.reset();
        MessageBoxes.addButton("OK");
        MessageBoxes.show(MessageBoxes.Kind.MESSAGE, "Hi", "Hello", 2, 8);
        play(runner, 5, List.of(), List.of());
        EngineQueue.runPending();
        assertEquals(List.of("1:1:42", "2:0:"), answers);
        assertEquals(ScenarioRunner.EXIT_PASSED, runner.getExitCode());
    }

    @Test
    void answeringWithoutABoxFailsTheRun() {
        ScenarioRunner runner = runner("{\"steps\": [{\"answerMessageBox\": 0}]}");
        play(runner, 3, List.of(), List.of());
        assertEquals(ScenarioRunner.EXIT_TIMEOUT, runner.getExitCode());
    }

    @Test
    void scenarioFilesThatCannotBeReadAreRefused() {
        String[] texts = {"", "[]", "{}", "{\"steps\": {}}", "{\"steps\": [{\"jump\": 1}]}",
            "{\"steps\": [{\"tap\": [1]}]}", "{\"steps\": [{\"screenshot\": \"../up.png\"}]}",
            "{\"steps\": [{\"screenshot\": \"/tmp/x.png\"}]}", "{\"steps\": [{\"drag\": {\"from\": [1, 2]}}]}",
            "{\"size\": \"wide\", \"steps\": []}"};
        for (String text : texts) {
            assertNull(Scenario.parse(text), text);
        }
    }

    @Test
    void sceneNamesMatchWithOrWithoutTheirNamespace() {
        Object[][] rows = {
            {"HomeScene", "HomeScene", true},
            {"app::HomeScene", "HomeScene", true},
            {"HomeSceneLoader", "HomeScene", false},
            {"engine::TransitionCrossFade", "HomeScene", false},
            {"", "HomeScene", false},
        };
        for (Object[] row : rows) {
            assertEquals(row[2], ScenarioRunner.sceneMatches((String) row[0], (String) row[1]), (String) row[0]);
        }
    }

    @Test
    void aScreenshotStepAsksForADrawnFrame() {
        ScenarioRunner runner = runner("{\"steps\": [{\"wait\": 0.05}, {\"screenshot\": \"a.png\"}]}");
        List<Boolean> drawn = new ArrayList<>();
        for (int i = 0; i < 6; ++i) {
            runner.beginFrame(clock);
            drawn.add(runner.wantsDrawnFrame());
            clock += FRAME;
        }
        assertEquals(List.of(false, false, false, true, true, true), drawn,
                "the frame stays wanted until it was taken");
        assertTrue(!runner.isFinished());
    }
}
