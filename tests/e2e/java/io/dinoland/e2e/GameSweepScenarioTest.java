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

    /** Pixels of the rectangle whose colour lies within `tolerance` of `rgb`. */
    private static int pixelsLike(BufferedImage image, int[] r, int rgb, int tolerance) {
        int like = 0;
        for (int y = r[1]; y < r[1] + r[3]; ++y) {
            for (int x = r[0]; x < r[0] + r[2]; ++x) {
                int p = image.getRGB(x, y);
                int difference = Math.abs(((p >> 16) & 0xff) - ((rgb >> 16) & 0xff))
                        + Math.abs(((p >> 8) & 0xff) - ((rgb >> 8) & 0xff)) + Math.abs((p & 0xff) - (rgb & 0xff));
                if (difference <= tolerance) {
                    ++like;
                }
            }
        }
        return like;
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
    @ValueSource(strings = {"game_sweep_2048x1536.json", "game_sweep_1920x1080.json", "game_sweep_2960x1440.json"})
    void everyBushSweptAwayShowsTheDinosaurThenTheCompletionAndTheNextGame(String name) throws Exception {
        HostRun run = play(name);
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
