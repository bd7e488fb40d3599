package io.dinoland.e2e;

import static io.dinoland.e2e.Scenarios.play;
import static io.dinoland.e2e.Scenarios.scenario;
import static io.dinoland.e2e.Scenarios.scenes;
import static io.dinoland.e2e.Scenarios.size;
import static io.dinoland.e2e.ScreenPixels.around;
import static io.dinoland.e2e.ScreenPixels.pixelsLike;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.awt.image.BufferedImage;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Set;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import org.junit.jupiter.api.io.TempDir;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.ValueSource;

/**
 * The run game and the flip-card game played as a child would, from the home scene, on the three
 * screens the scenes are made for: the scenario files tests/e2e/scenarios/game_run_*.json and
 * game_flip_*.json, checked for their scenes, log lines and screenshot pixels.
 */
class GameRunScenarioTest {
    @TempDir
    Path folder;

    private static final Pattern COMPLETE = Pattern.compile(
            "D/GameBaseScene: complete: sound/last/[01]\\.mp3 and sound/last/en/[0-5]\\.mp3, the next game in 5 s");

    private static long count(HostRun run, String line) {
        return run.log.stream().filter(line::equals).count();
    }

    /** The completion screen's line, once, and the move on to the game at `next` tried after it. */
    private static void assertCompletedAndMovedOn(HostRun run, String nextClass, int from, int next) {
        assertEquals(1, run.log.stream().filter(line -> COMPLETE.matcher(line).matches()).count(),
                "one completion with its effect and an English voice");
        String moved = "D/GameBaseScene: to type 2 index " + next;
        String notBuilt = "D/GameBaseScene: create(): " + nextClass + " (type 2, index " + next
                + ") is not part of this build";
        assertTrue(run.log.contains(moved) || run.log.contains(notBuilt),
                "the next game was asked for after index " + from);
    }

    /** Pixels of the rectangle that differ clearly between the two pictures. */
    private static int changedPixels(BufferedImage a, BufferedImage b, int[] r) {
        return changedPixels(a, r, b, r);
    }

    private static int changedPixels(BufferedImage a, int[] ra, BufferedImage b, int[] rb) {
        int changed = 0;
        for (int y = 0; y < ra[3]; ++y) {
            for (int x = 0; x < ra[2]; ++x) {
                int p = a.getRGB(ra[0] + x, ra[1] + y);
                int q = b.getRGB(rb[0] + x, rb[1] + y);
                int difference = Math.abs(((p >> 16) & 0xff) - ((q >> 16) & 0xff))
                        + Math.abs(((p >> 8) & 0xff) - ((q >> 8) & 0xff)) + Math.abs((p & 0xff) - (q & 0xff));
                if (difference > 60) {
                    ++changed;
                }
            }
        }
        return changed;
    }

    @ParameterizedTest
    @ValueSource(strings = {"game_run_2048x1536.json", "game_run_1920x1080.json", "game_run_2960x1440.json"})
    void runFromTheFirstJumpToTheCaveAndTheCompletionScreen(String name) throws Exception {
        HostRun run = play(folder, name);
        int[] window = size(name);
        List<String> seen = scenes(run);
        int home = seen.indexOf("MainMenuScene");
        assertTrue(home >= 0 && seen.indexOf("GameRun") > home, seen.toString());
        assertEquals(1, count(run, "D/GameRun: the jump tutorial waits for a tap"));
        assertEquals(1, count(run, "D/GameRun: the final run into the cave"), "the final run starts once");
        run.assertLogged("D/GameRun: thanks: sound/run/thankyoutiny_en.mp3");
        assertCompletedAndMovedOn(run, "GameToothBrush", 1, 2);

        BufferedImage tutorial = run.picture("tutorial.png");
        assertEquals(window[0], tutorial.getWidth());
        assertEquals(window[1], tutorial.getHeight());
        // The red arrow bobs above the waiting dinosaur; the first jump takes it away.
        int[] arrow = around(window, -100, -190, 50, 80);
        int red = 0xff5a5a;
        assertTrue(pixelsLike(tutorial, arrow, red, 90) > arrow[2] * arrow[3] / 10, "the arrow points at the player");
        BufferedImage jump = run.picture("jump.png");
        assertTrue(pixelsLike(jump, arrow, red, 90) < arrow[2] * arrow[3] / 100, "the arrow has gone");
        // In the air the dinosaur has left its place on the ground.
        int[] ground = around(window, -100, -220, 60, 50);
        assertTrue(changedPixels(tutorial, jump, ground) > ground[2] * ground[3] / 10, "the dinosaur jumps");

        // The cave's dark mouth stands at the right once the run is over, and not before.
        int[] mouth = around(window, window[0] * 384f / window[1] - 210, -150, 60, 50);
        int dark = 0x2b2420;
        BufferedImage running = run.picture("running.png");
        BufferedImage cave = run.picture("cave.png");
        assertTrue(pixelsLike(running, mouth, dark, 40) < mouth[2] * mouth[3] / 50, "no cave while running");
        assertTrue(pixelsLike(cave, mouth, dark, 40) > mouth[2] * mouth[3] / 2, "the cave has come");
        // The completion screen covers the lower part of the view.
        BufferedImage thanks = run.picture("thanks.png");
        BufferedImage complete = run.picture("complete.png");
        int[] lower = {0, window[1] * 2 / 3, window[0], window[1] / 3 - 1};
        assertTrue(changedPixels(thanks, complete, lower) > lower[2] * lower[3] / 2, "the completion screen shows");
    }

    @ParameterizedTest
    @ValueSource(strings = {"game_flip_2048x1536.json", "game_flip_1920x1080.json", "game_flip_2960x1440.json"})
    void flipCardsSolvedThenTheCompletionScreenAndTheNextGame(String name) throws Exception {
        HostRun run = play(folder, name);
        int[] window = size(name);
        List<String> seen = scenes(run);
        int home = seen.indexOf("MainMenuScene");
        assertTrue(home >= 0 && seen.indexOf("GameFlipCard") > home, seen.toString());
        // Four pairs in turn, each of its own dinosaur, each with its name spoken.
        Pattern pair = Pattern.compile("D/GameFlipCard: pair ([1-4]) of 4: sound/bone/(\\d\\d)_en\\.mp3");
        List<Integer> order = new ArrayList<>();
        Set<String> dinosaurs = new HashSet<>();
        for (String line : run.log) {
            Matcher matcher = pair.matcher(line);
            if (matcher.matches()) {
                order.add(Integer.parseInt(matcher.group(1)));
                dinosaurs.add(matcher.group(2));
            }
        }
        // The tries left after the last pair may reach the next game, so the scenario lets error
        // lines pass: none may come from this game or its base.
        assertTrue(run.log.stream().noneMatch(
                line -> line.startsWith("E/GameFlipCard") || line.startsWith("E/GameBaseScene")),
                String.join("\n", run.log));
        assertEquals(List.of(1, 2, 3, 4), order);
        assertEquals(4, dinosaurs.size(), dinosaurs.toString());
        assertCompletedAndMovedOn(run, "GameFeed", 11, 0);

        float[] xs = {-322.5f, -107.5f, 107.5f, 322.5f};
        float[] ys = {133f, -133f};
        List<int[]> cards = new ArrayList<>();
        for (int j = 0; j < 8; ++j) {
            cards.add(around(window, xs[j % 4], ys[j / 4], 80, 110));
        }
        BufferedImage show = run.picture("show.png");
        BufferedImage ready = run.picture("ready.png");
        int area = cards.get(0)[2] * cards.get(0)[3];
        // Ready to play, every card shows its lilac back (those the menu's Home and Previous
        // buttons do not cover); during the opening show the first three showed their faces.
        int back = 0xacb4ff;
        for (int j : new int[] {1, 2, 3, 5, 6, 7}) {
            assertTrue(pixelsLike(ready, cards.get(j), back, 30) > area / 3, "card " + j + " is down");
        }
        for (int j : new int[] {1, 2}) {
            assertTrue(pixelsLike(show, cards.get(j), back, 30) < area / 20, "card " + j + " was face up");
        }
        assertTrue(changedPixels(show, ready, cards.get(0)) > area / 5, "the first card was face up");
        BufferedImage end = run.picture("end.png");
        if (seen.get(seen.size() - 1).equals("GameFlipCard")) {
            // No next game to go to in this build: the completion screen stays over the cards.
            assertTrue(changedPixels(ready, end, cards.get(5)) > area / 3, "the completion screen shows");
        }
    }
}
