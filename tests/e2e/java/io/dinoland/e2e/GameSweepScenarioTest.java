package io.dinoland.e2e;

import static io.dinoland.e2e.Scenarios.play;
import static io.dinoland.e2e.Scenarios.scenes;
import static io.dinoland.e2e.Scenarios.size;
import static io.dinoland.e2e.ScreenPixels.around;
import static io.dinoland.e2e.ScreenPixels.changedPixels;
import static io.dinoland.e2e.ScreenPixels.pixelsLike;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.awt.image.BufferedImage;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.regex.Pattern;
import java.util.stream.Collectors;
import org.junit.jupiter.api.io.TempDir;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.ValueSource;

/**
 * The sweep game played as a child would, from its home tile, on the three screens the scenes are
 * made for: every bush swiped away, the dinosaur shown and named, the completion screen and the move
 * to the next game (tests/e2e/scenarios/game_sweep_*.json), checked for scenes, log lines and pixels.
 */
class GameSweepScenarioTest {
    @TempDir
    Path folder;

    private static final Pattern COMPLETE = Pattern.compile(
            "D/GameBaseScene: complete: sound/last/[01]\\.mp3 and sound/last/en/[0-5]\\.mp3, the next game in 5 s");
    // The bushes' leaf colour.
    private static final int LEAF = 0x5fb84a;

    @ParameterizedTest
    @ValueSource(strings = {"game_sweep_2048x1536.json", "game_sweep_1920x1080.json", "game_sweep_2960x1440.json"})
    void everyBushSweptAwayShowsTheDinosaurThenTheCompletionAndTheNextGame(String name) throws Exception {
        HostRun run = play(folder, name);
        int[] window = size(name);
        List<String> seen = scenes(run);
        int home = seen.indexOf("MainMenuScene");
        assertTrue(home >= 0 && seen.indexOf("GameSweep") > home, seen.toString());

        // Six bushes, one throw each, counted down to the last.
        List<String> throwsLogged = run.log.stream()
                .filter(line -> line.startsWith("D/GameSweep: a bush thrown, "))
                .collect(Collectors.toList());
        List<String> expected = new ArrayList<>();
        for (int left = 5; left >= 0; --left) {
            expected.add("D/GameSweep: a bush thrown, " + left + " left");
        }
        assertEquals(expected, throwsLogged);
        // The tile is the ankylosaurus' game (index 3); its two dinosaurs may hide there.
        Pattern reveal =
                Pattern.compile("D/GameSweep: the dinosaur shows itself: sound/sweep/im(tricera|ankylo)_en\\.mp3");
        assertEquals(1, run.log.stream().filter(line -> reveal.matcher(line).matches()).count(),
                "the dinosaur said its name once");
        assertEquals(1, run.log.stream().filter(line -> COMPLETE.matcher(line).matches()).count(),
                "one completion with its effect and an English voice");
        assertTrue(run.log.contains("D/GameBaseScene: to type 2 index 4"), "the next game was asked for");

        BufferedImage start = run.picture("start.png");
        BufferedImage half = run.picture("half.png");
        BufferedImage revealed = run.picture("revealed.png");
        assertEquals(window[0], start.getWidth());
        assertEquals(window[1], start.getHeight());
        // The heap covers the lower middle; three throws thin it, the last leaves no leaves.
        int[] heap = around(window, 0, -150, 500, 180);
        int leavesAtStart = pixelsLike(start, heap, LEAF, 60);
        int leavesHalfWay = pixelsLike(half, heap, LEAF, 60);
        int leavesAtEnd = pixelsLike(revealed, heap, LEAF, 60);
        String counts = leavesAtStart + " / " + leavesHalfWay + " / " + leavesAtEnd;
        assertTrue(leavesAtStart > heap[2] * heap[3] / 5, "the bushes stand: " + counts);
        assertTrue(leavesHalfWay < leavesAtStart * 3 / 4 && leavesHalfWay > leavesAtStart / 5, "half gone: " + counts);
        assertTrue(leavesAtEnd < leavesAtStart / 20, "no bush left: " + counts);
        // Each outermost bush stands wholly inside the view: leaves at both ends of the heap.
        for (float x : new float[] {-330f, 320f}) {
            int[] end = around(window, x, -200, 20, 40);
            assertTrue(pixelsLike(start, end, LEAF, 60) > end[2] * end[3] / 3, "a bush stands at x " + x);
        }
        // The completion screen covers the lower part of the view.
        BufferedImage complete = run.picture("complete.png");
        int[] lower = {0, window[1] * 2 / 3, window[0], window[1] / 3 - 1};
        assertTrue(changedPixels(revealed, complete, lower) > lower[2] * lower[3] / 2, "the completion screen shows");
    }
}
