package io.dinoland.e2e;

import static io.dinoland.e2e.Scenarios.play;
import static io.dinoland.e2e.Scenarios.scenes;
import static io.dinoland.e2e.Scenarios.size;
import static io.dinoland.e2e.ScreenPixels.changedPixels;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.awt.image.BufferedImage;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import java.util.stream.Collectors;
import org.junit.jupiter.api.io.TempDir;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.ValueSource;

/**
 * The tooth-brush game played as a child would, from its home tile, on the three screens the scenes
 * are made for: strokes over every tooth twice, some seconds apart, the happy close and thanks, the
 * completion screen and the move to the next game (tests/e2e/scenarios/game_tooth_*.json), checked
 * for scenes, log lines and pixels.
 */
class GameToothScenarioTest {
    @TempDir
    Path folder;

    private static final Pattern COMPLETE = Pattern.compile(
            "D/GameBaseScene: complete: sound/last/[01]\\.mp3 and sound/last/en/[0-5]\\.mp3, the next game in 5 s");

    /** A rectangle (left, top, width, height in view pixels) around a point of the layout's root,
     *  whose origin is the bottom centre of the view. */
    private static int[] around(int[] window, float x, float y, float halfWidth, float halfHeight) {
        float k = window[1] / 768f;
        float centreX = window[0] * 0.5f + x * k;
        float centreY = window[1] - y * k;
        return new int[] {Math.round(centreX - halfWidth * k), Math.round(centreY - halfHeight * k),
            Math.round(2 * halfWidth * k), Math.round(2 * halfHeight * k)};
    }

    @ParameterizedTest
    @ValueSource(strings = {"game_tooth_2048x1536.json", "game_tooth_1920x1080.json", "game_tooth_2960x1440.json"})
    void everyToothBrushedThenThanksTheCompletionAndTheNextGame(String name) throws Exception {
        HostRun run = play(folder, name);
        int[] window = size(name);
        List<String> seen = scenes(run);
        int home = seen.indexOf("MainMenuScene");
        int game = seen.indexOf("GameToothBrush");
        assertTrue(home >= 0 && game > home && seen.indexOf("GameSweep") > game, seen.toString());

        // The four bits of food of the brachiosaurus, one at a time.
        List<String> food = run.log.stream()
                .filter(line -> line.startsWith("D/GameToothBrush: a bit of food brushed off, "))
                .collect(Collectors.toList());
        assertEquals(List.of("D/GameToothBrush: a bit of food brushed off, 3 left",
                             "D/GameToothBrush: a bit of food brushed off, 2 left",
                             "D/GameToothBrush: a bit of food brushed off, 1 left",
                             "D/GameToothBrush: a bit of food brushed off, 0 left"),
                food);
        // No cell was clean on the first pass: the second came more than three seconds later.
        Pattern cell = Pattern.compile("D/GameToothBrush: cell (\\d+) clean, (\\d+) dirty");
        List<Integer> dirtyAfter = new ArrayList<>();
        for (String line : run.log) {
            Matcher matcher = cell.matcher(line);
            if (matcher.matches()) {
                dirtyAfter.add(Integer.parseInt(matcher.group(2)));
            }
        }
        assertEquals(List.of(11, 10, 9, 8, 7, 6, 5, 4, 3), dirtyAfter);
        assertEquals(1, run.log.stream().filter("D/GameToothBrush: the teeth are clean: 3 cells still dirty"::equals)
                        .count());
        run.assertLogged("D/GameToothBrush: thanks: sound/toothbrush/thankyoubrachio_en.mp3");
        assertEquals(1, run.log.stream().filter(line -> COMPLETE.matcher(line).matches()).count(),
                "one completion with its effect and an English voice");
        assertTrue(run.log.contains("D/GameBaseScene: to type 2 index 3"), "the sweep game follows");

        BufferedImage open = run.picture("open.png");
        BufferedImage brushed = run.picture("brushed.png");
        BufferedImage clean = run.picture("clean.png");
        assertEquals(window[0], open.getWidth());
        assertEquals(window[1], open.getHeight());
        // The dirt fades under the brush on the first pass and is gone when the mouth closes.
        int[] dirt = around(window, 0, 405, 240, 55);
        int area = dirt[2] * dirt[3];
        assertTrue(changedPixels(open, brushed, dirt) > area / 5, "the dirt faded where the brush went");
        assertTrue(changedPixels(brushed, clean, dirt) > area / 5, "the teeth are clean");
        // The brush left its place at the bottom right and stayed by the teeth.
        int[] rest = around(window, 380, 140, 100, 25);
        assertTrue(changedPixels(open, brushed, rest) > rest[2] * rest[3] / 4, "the brush was taken");
        // The completion screen covers the lower part of the view.
        BufferedImage complete = run.picture("complete.png");
        int[] lower = {0, window[1] * 2 / 3, window[0], window[1] / 3 - 1};
        assertTrue(changedPixels(clean, complete, lower) > lower[2] * lower[3] / 2, "the completion screen shows");
    }
}
