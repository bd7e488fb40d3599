package io.dinoland.e2e;

import static io.dinoland.e2e.Scenarios.play;
import static io.dinoland.e2e.Scenarios.scenario;
import static io.dinoland.e2e.Scenarios.scenes;
import static io.dinoland.e2e.Scenarios.size;
import static io.dinoland.e2e.ScreenPixels.around;
import static io.dinoland.e2e.ScreenPixels.changedPixels;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.awt.image.BufferedImage;
import java.nio.file.Path;
import java.util.List;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import org.junit.jupiter.api.io.TempDir;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.ValueSource;

/**
 * The tap and flick games played as a child would, from the home scene, on the three screens the
 * scenes are made for: the scenario files tests/e2e/scenarios/game_slot_*.json (and the other tap
 * games' files), checked for their scenes, log lines and screenshot pixels.
 */
class GameTapScenarioTest {
    @TempDir
    Path folder;

    private static final Pattern COMPLETE = Pattern.compile(
            "D/GameBaseScene: complete: sound/last/[01]\\.mp3 and sound/last/en/[0-5]\\.mp3, the next game in 5 s");

    private static long count(HostRun run, String line) {
        return run.log.stream().filter(line::equals).count();
    }

    /**
     * The completion screen's line, once before the move on to the game at `next`, and that move
     * (the scenario's last taps may go on into the next game).
     */
    private static void assertCompletedAndMovedOn(HostRun run, String nextClass, int next) {
        String moved = "D/GameBaseScene: to type 2 index " + next;
        String notBuilt = "D/GameBaseScene: create(): " + nextClass + " (type 2, index " + next
                + ") is not part of this build";
        int end = run.log.indexOf(moved);
        if (end < 0) {
            end = run.log.indexOf(notBuilt);
        }
        assertTrue(end >= 0, "the next game was asked for");
        assertEquals(1, run.log.subList(0, end).stream().filter(line -> COMPLETE.matcher(line).matches()).count(),
                "one completion with its effect and an English voice");
    }

    /** Pixels of the rectangle whose colour lies within `tolerance` of `rgb`. */
    private static int pixelsLike(BufferedImage image, int[] r, int rgb, int tolerance) {
        int like = 0;
        for (int y = Math.max(0, r[1]); y < Math.min(image.getHeight(), r[1] + r[3]); ++y) {
            for (int x = Math.max(0, r[0]); x < Math.min(image.getWidth(), r[0] + r[2]); ++x) {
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

    private static BufferedImage picture(HostRun run, String name, int[] window) throws Exception {
        BufferedImage image = run.picture(name);
        assertEquals(window[0], image.getWidth(), name);
        assertEquals(window[1], image.getHeight(), name);
        return image;
    }

    @ParameterizedTest
    @ValueSource(strings = {"game_slot_2048x1536.json", "game_slot_1920x1080.json", "game_slot_2960x1440.json"})
    void slotReelsFlickedUntilEveryDinosaurIsFoundThenTheCompletionScreen(String name) throws Exception {
        HostRun run = play(folder, name);
        int[] window = size(name);
        List<String> seen = scenes(run);
        int home = seen.indexOf("MainMenuScene");
        assertTrue(home >= 0 && seen.indexOf("GameSlot") > home, seen.toString());
        for (int found = 1; found <= 4; ++found) {
            final String prefix = "D/GameSlot: found " + found + " of 4: dinosaur ";
            assertEquals(1, run.log.stream().filter(line -> line.startsWith(prefix)).count(), prefix);
        }
        assertEquals(0, run.log.stream().filter(line -> line.startsWith("D/GameSlot: found 5")).count());
        assertCompletedAndMovedOn(run, "GameHeading", 6);

        BufferedImage start = picture(run, "start.png", window);
        BufferedImage flick = picture(run, "flick.png", window);
        BufferedImage end = picture(run, "end.png", window);
        // A flick of the right reel moves that reel only, to another dinosaur's strip.
        int[] left = around(window, -192.5f, 85, 80, 150);
        int[] right = around(window, 191.5f, 85, 80, 150);
        assertTrue(changedPixels(start, flick, right) > right[2] * right[3] / 20, "the right reel moved");
        assertEquals(0, changedPixels(start, flick, left), "the left reel stayed");
        // The completion screen covers the reels at the end.
        int[] centre = around(window, 0, 0, 300, 250);
        assertTrue(changedPixels(start, end, centre) > centre[2] * centre[3] / 4, "the completion screen shows");
    }

    @ParameterizedTest
    @ValueSource(strings = {"game_feed_2048x1536.json", "game_feed_1920x1080.json", "game_feed_2960x1440.json"})
    void feedTutorialMeatTappedThenThirtyItemsToTheBurpAndTheCompletionScreen(String name) throws Exception {
        HostRun run = play(folder, name);
        int[] window = size(name);
        List<String> seen = scenes(run);
        int home = seen.indexOf("MainMenuScene");
        assertTrue(home >= 0 && seen.indexOf("GameFeed") > home, seen.toString());
        assertEquals(1, count(run, "D/GameFeed: the tutorial is over"));
        assertEquals(1, run.log.stream().filter(line -> line.startsWith("D/GameFeed: all 30 items have ended")).count());
        assertEquals(1, count(run, "D/GameFeed: burp"), "the dinosaur burps once");
        assertCompletedAndMovedOn(run, "GameRun", 1);

        // The arrow points at the held meat from its right; the tap takes it away.
        Pattern heldAt = Pattern.compile("D/GameFeed: the tutorial holds the meat at \\((-?\\d+), (-?\\d+)\\)");
        Matcher held = run.log.stream().map(heldAt::matcher).filter(Matcher::matches).findFirst().orElseThrow();
        float k = window[1] / 768f;
        float arrowX = window[0] * 0.5f + (Integer.parseInt(held.group(1)) + 75) * k;
        float arrowY = window[1] - Integer.parseInt(held.group(2)) * k;
        int[] arrow = {Math.round(arrowX - 50 * k), Math.round(arrowY - 25 * k), Math.round(100 * k), Math.round(50 * k)};
        int red = 0xff5a5a;
        BufferedImage tutorial = picture(run, "tutorial.png", window);
        assertTrue(pixelsLike(tutorial, arrow, red, 90) > arrow[2] * arrow[3] / 10, "the arrow points at the meat");
        BufferedImage eaten = picture(run, "eaten.png", window);
        assertTrue(pixelsLike(eaten, arrow, red, 90) < arrow[2] * arrow[3] / 100, "the arrow has gone");
        // The completion screen covers the scene at the end.
        BufferedImage stream = picture(run, "stream.png", window);
        BufferedImage end = picture(run, "end.png", window);
        int[] centre = around(window, 0, 0, 300, 250);
        assertTrue(changedPixels(stream, end, centre) > centre[2] * centre[3] / 4, "the completion screen shows");
    }

    @ParameterizedTest
    @ValueSource(strings = {"game_heading_2048x1536.json", "game_heading_1920x1080.json", "game_heading_2960x1440.json"})
    void headingTutorialCreatureHitThenSevenHitsToTheCompletionScreen(String name) throws Exception {
        HostRun run = play(folder, name);
        int[] window = size(name);
        List<String> seen = scenes(run);
        int home = seen.indexOf("MainMenuScene");
        assertTrue(home >= 0 && seen.indexOf("GameHeading") > home, seen.toString());
        assertEquals(1, count(run, "D/GameHeading: the tutorial is over"));
        for (int hit = 1; hit <= 7; ++hit) {
            assertEquals(1, count(run, "D/GameHeading: hit " + hit), "hit " + hit);
        }
        assertEquals(0, count(run, "D/GameHeading: hit 8"), "no hit after the seventh");
        assertEquals(1, run.log.stream().filter(line -> line.startsWith("D/GameHeading: the game is over")).count());
        assertCompletedAndMovedOn(run, "GameRun", 7);

        // The arrow bobs above the held creature; the head-butt sends the creature off.
        Pattern heldAt = Pattern.compile("D/GameHeading: the tutorial holds a creature at x (-?\\d+)");
        Matcher held = run.log.stream().map(heldAt::matcher).filter(Matcher::matches).findFirst().orElseThrow();
        int x = Integer.parseInt(held.group(1));
        int[] arrow = around(window, x + 50, 0, 25, 45);
        int red = 0xff5a5a;
        BufferedImage tutorial = picture(run, "tutorial.png", window);
        assertTrue(pixelsLike(tutorial, arrow, red, 90) > arrow[2] * arrow[3] / 10, "the arrow points at the creature");
        BufferedImage hit = picture(run, "hit.png", window);
        assertTrue(pixelsLike(hit, arrow, red, 90) < arrow[2] * arrow[3] / 100, "the arrow has gone");
        int[] creature = around(window, x + 75, -145, 60, 50);
        assertTrue(changedPixels(tutorial, hit, creature) > creature[2] * creature[3] / 4, "the creature was sent off");
    }
}
