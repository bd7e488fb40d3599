package io.dinoland.e2e;

import static io.dinoland.e2e.Scenarios.play;
import static io.dinoland.e2e.Scenarios.scenes;
import static io.dinoland.e2e.Scenarios.size;
import static io.dinoland.e2e.ScreenPixels.around;
import static io.dinoland.e2e.ScreenPixels.changedPixels;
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
 * The find-egg game played as a child would on the three screens the scenes are made for: reached
 * from the slot game's Previous button, the mother's walk-in, every object tapped out of layout order
 * into the row, the hatching, the completion screen and the move to the next game
 * (tests/e2e/scenarios/game_egg_*.json), checked for scenes, log lines and pixels.
 */
class GameEggScenarioTest {
    @TempDir
    Path folder;

    private static final Pattern COMPLETE = Pattern.compile(
            "D/GameBaseScene: complete: sound/last/[01]\\.mp3 and sound/last/en/[0-5]\\.mp3, the next game in 5 s");

    @ParameterizedTest
    @ValueSource(strings = {"game_egg_2048x1536.json", "game_egg_1920x1080.json", "game_egg_2960x1440.json"})
    void everyObjectTappedIntoTheRowHatchesTheEggThenTheCompletionAndTheNextGame(String name) throws Exception {
        HostRun run = play(folder, name);
        int[] window = size(name);
        List<String> seen = scenes(run);
        int slot = seen.indexOf("GameSlot");
        assertTrue(seen.indexOf("MainMenuScene") >= 0 && slot > seen.indexOf("MainMenuScene"), seen.toString());
        assertTrue(seen.indexOf("GameFindEgg") > slot, seen.toString());

        // A first play: the arrow shows, then five finds, counted once each.
        assertTrue(run.log.contains("D/GameFindEgg: find 5 objects, the arrow shows one"), "the tutorial arrow");
        List<String> finds = run.log.stream()
                .filter(line -> line.startsWith("D/GameFindEgg: object "))
                .collect(Collectors.toList());
        List<String> expected = new ArrayList<>();
        for (int found = 1; found <= 5; ++found) {
            expected.add("D/GameFindEgg: object " + found + " of 5 found");
        }
        assertEquals(expected, finds);
        assertEquals(1, run.log.stream().filter(line -> line.equals("D/GameFindEgg: every object is in the row")).count());
        assertEquals(1, run.log.stream().filter(line -> COMPLETE.matcher(line).matches()).count(),
                "one completion with its effect and an English voice");
        int egg = run.log.indexOf("D/GameBaseScene: to type 2 index 4");
        int next = run.log.indexOf("D/GameBaseScene: to type 2 index 5");
        assertTrue(egg >= 0 && next > egg, "the slot game's Previous opened the egg game, which moved on to the next");

        BufferedImage start = run.picture("start.png");
        BufferedImage row = run.picture("row.png");
        assertEquals(window[0], start.getWidth());
        assertEquals(window[1], start.getHeight());
        // The row fills where the objects land; the places they stood on are left empty.
        int[] landing = around(window, -10, -170, 110, 45);
        assertTrue(changedPixels(start, row, landing) > landing[2] * landing[3] / 4, "the row of objects");
        for (float[] place : new float[][] {{-430, 120}, {-150, 220}, {200, 160}, {420, 75}}) {
            int[] stood = around(window, place[0], place[1], 30, 30);
            assertTrue(changedPixels(start, row, stood) > stood[2] * stood[3] / 4,
                    "the object at " + place[0] + ", " + place[1] + " left its place");
        }
        // The completion screen covers the lower part of the view.
        BufferedImage complete = run.picture("complete.png");
        int[] lower = {0, window[1] * 2 / 3, window[0], window[1] / 3 - 1};
        assertTrue(changedPixels(row, complete, lower) > lower[2] * lower[3] / 2, "the completion screen shows");
    }
}
