package io.dinoland.e2e;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.google.gson.JsonElement;
import java.awt.image.BufferedImage;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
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

    private static Path scenario(String name) {
        String folder = System.getenv("DINO_E2E_SCENARIOS");
        return Path.of(folder != null ? folder : "tests/e2e/scenarios").resolve(name);
    }

    private static int[] size(String name) {
        String[] parts = name.substring(name.lastIndexOf('_') + 1, name.length() - ".json".length()).split("x");
        return new int[] {Integer.parseInt(parts[0]), Integer.parseInt(parts[1])};
    }

    private HostRun play(String name) throws Exception {
        String text = Files.readString(scenario(name), StandardCharsets.UTF_8);
        HostRun run = HostRun.start(folder, List.of(), Map.of(), text, "--headless", "--lang", "en-US");
        assertEquals(0, run.exitCode, String.join("\n", run.log));
        assertEquals("passed", run.result().get("result").getAsString());
        return run;
    }

    private static List<String> scenes(HostRun run) throws Exception {
        List<String> names = new ArrayList<>();
        for (JsonElement scene : run.result().getAsJsonArray("scenes")) {
            names.add(scene.getAsString());
        }
        return names;
    }

    /** Pixels of the rectangle that differ clearly between the two pictures. */
    private static int changedPixels(BufferedImage a, BufferedImage b, int[] r) {
        int changed = 0;
        for (int y = r[1]; y < r[1] + r[3]; ++y) {
            for (int x = r[0]; x < r[0] + r[2]; ++x) {
                int p = a.getRGB(x, y);
                int q = b.getRGB(x, y);
                int difference = Math.abs(((p >> 16) & 0xff) - ((q >> 16) & 0xff))
                        + Math.abs(((p >> 8) & 0xff) - ((q >> 8) & 0xff)) + Math.abs((p & 0xff) - (q & 0xff));
                if (difference > 60) {
                    ++changed;
                }
            }
        }
        return changed;
    }

    /** A rectangle (left, top, width, height in view pixels) around a point of the layout's root. */
    private static int[] around(int[] window, float x, float y, float halfWidth, float halfHeight) {
        float k = window[1] / 768f;
        float centreX = window[0] * 0.5f + x * k;
        float centreY = window[1] * 0.5f - y * k;
        return new int[] {Math.round(centreX - halfWidth * k), Math.round(centreY - halfHeight * k),
            Math.round(2 * halfWidth * k), Math.round(2 * halfHeight * k)};
    }

    @ParameterizedTest
    @ValueSource(strings = {"game_egg_2048x1536.json", "game_egg_1920x1080.json", "game_egg_2960x1440.json"})
    void everyObjectTappedIntoTheRowHatchesTheEggThenTheCompletionAndTheNextGame(String name) throws Exception {
        HostRun run = play(name);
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
