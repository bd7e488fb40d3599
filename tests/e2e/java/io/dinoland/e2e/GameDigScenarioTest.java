package io.dinoland.e2e;

import static io.dinoland.e2e.Scenarios.play;
import static io.dinoland.e2e.Scenarios.scenario;
import static io.dinoland.e2e.Scenarios.scenes;
import static io.dinoland.e2e.Scenarios.size;
import static io.dinoland.e2e.ScreenPixels.around;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.awt.image.BufferedImage;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import org.junit.jupiter.api.io.TempDir;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.ValueSource;

/**
 * The two bone-dig games played as a child would, from the home scene, on the three screens the
 * scenes are made for: the brush dig of album 1 brushed row by row over its whole site, and the
 * hammer dig of album 0 with every stone tapped until it breaks, each to the living dinosaur and
 * its card that speaks. The scenario files are tests/e2e/scenarios/game_dig_*.json.
 */
class GameDigScenarioTest {
    @TempDir
    Path folder;

    private static final int SAND = 0xe8c88a;
    private static final int STONE = 0xa7a096;
    private static final int BONE = 0xf4ead2;

    private static long count(HostRun run, String line) {
        return run.log.stream().filter(line::equals).count();
    }

    private static int difference(int p, int q) {
        return Math.abs(((p >> 16) & 0xff) - ((q >> 16) & 0xff)) + Math.abs(((p >> 8) & 0xff) - ((q >> 8) & 0xff))
                + Math.abs((p & 0xff) - (q & 0xff));
    }

    /** Pixels of the rectangle whose colours differ by more than `threshold` between the pictures. */
    private static int changedPixels(BufferedImage a, BufferedImage b, int[] r, int threshold) {
        int changed = 0;
        for (int y = r[1]; y < r[1] + r[3]; ++y) {
            for (int x = r[0]; x < r[0] + r[2]; ++x) {
                if (difference(a.getRGB(x, y), b.getRGB(x, y)) > threshold) {
                    ++changed;
                }
            }
        }
        return changed;
    }

    /** Pixels of the rectangle whose colour lies within `tolerance` of `rgb`. */
    private static int pixelsLike(BufferedImage image, int[] r, int rgb, int tolerance) {
        int like = 0;
        for (int y = r[1]; y < r[1] + r[3]; ++y) {
            for (int x = r[0]; x < r[0] + r[2]; ++x) {
                if (difference(image.getRGB(x, y), rgb) <= tolerance) {
                    ++like;
                }
            }
        }
        return like;
    }

    private static void assertWholeView(HostRun run, int[] window, String... pictures) throws Exception {
        for (String picture : pictures) {
            BufferedImage image = run.picture(picture);
            assertEquals(window[0], image.getWidth(), picture);
            assertEquals(window[1], image.getHeight(), picture);
        }
    }

    @ParameterizedTest
    @ValueSource(strings = {"game_dig_brush_2048x1536.json", "game_dig_brush_1920x1080.json",
        "game_dig_brush_2960x1440.json"})
    void brushingTheWholeSiteBringsTheDinosaurAndItsSpeakingCard(String name) throws Exception {
        HostRun run = play(folder, name);
        int[] window = size(name);
        List<String> seen = scenes(run);
        int home = seen.indexOf("MainMenuScene");
        assertTrue(home >= 0 && seen.indexOf("GameBoneDigBrush") > home, seen.toString());
        Pattern alive = Pattern.compile("D/GameBoneDigBrush: the fossil comes to life with (\\d+) of 45 points left");
        List<Integer> left = new ArrayList<>();
        for (String line : run.log) {
            Matcher matcher = alive.matcher(line);
            if (matcher.matches()) {
                left.add(Integer.parseInt(matcher.group(1)));
            }
        }
        assertEquals(1, left.size(), "the fossil comes to life once");
        assertEquals(17, left.get(0), "the finish begins as fewer than 40 % of the points are left");
        assertEquals(1, count(run, "D/BoneDigFinishShow: the living dinosaur 2 plays"));
        assertEquals(1, count(run, "D/BoneDigFinishShow: the card comes and says sound/bone/02_en.mp3"));
        run.assertLogged("D/BoneDigFinishShow: the card closes");
        run.assertLogged("D/BoneDigFinishShow: the card opens and says sound/bone/02_en.mp3");
        assertWholeView(run, window, "start.png", "brushed.png", "alive.png", "card.png", "closed.png");

        BufferedImage start = run.picture("start.png");
        BufferedImage brushed = run.picture("brushed.png");
        // The sand covers the site at first; one pass thins it along each brushed row and leaves
        // it as it was between the rows.
        int[] site = around(window, 0, -20, 300, 200);
        int area = site[2] * site[3];
        assertTrue(pixelsLike(start, site, SAND, 40) > area / 2, "sand covers the site");
        int[] row = around(window, -150, -20, 200, 4);
        int[] between = around(window, -150, 30, 200, 4);
        assertTrue(changedPixels(start, brushed, row, 12) > row[2] * row[3] / 2, "the brushed row is thinner");
        assertTrue(changedPixels(start, brushed, between, 12) < between[2] * between[3] / 50,
                "the sand between the rows stays");
        // At the end the sand and the fossil have gone: the living dinosaur stands in the finish
        // landscape and the card has come in at the right.
        BufferedImage card = run.picture("card.png");
        assertTrue(pixelsLike(card, site, SAND, 40) < area / 50, "no sand is left");
        int[] face = around(window, (window[0] * 768f / window[1]) * 0.45f - 190, 0, 120, 150);
        BufferedImage closed = run.picture("closed.png");
        assertTrue(changedPixels(card, closed, face, 60) > face[2] * face[3] / 4, "the card has turned");
    }

    @ParameterizedTest
    @ValueSource(strings = {"game_dig_hammer_2048x1536.json", "game_dig_hammer_1920x1080.json",
        "game_dig_hammer_2960x1440.json"})
    void tappingEveryStoneSendsTheBonesHomeAndBringsTheDinosaur(String name) throws Exception {
        HostRun run = play(folder, name);
        int[] window = size(name);
        List<String> seen = scenes(run);
        int home = seen.indexOf("MainMenuScene");
        assertTrue(home >= 0 && seen.indexOf("GameBoneDigBrake") > home, seen.toString());
        assertEquals(1, count(run, "D/GameBoneDigBrake: every bone is in place"));
        assertEquals(1, count(run, "D/BoneDigFinishShow: the living dinosaur 1 plays"));
        assertEquals(1, count(run, "D/BoneDigFinishShow: the card comes and says sound/bone/01_en.mp3"));
        assertWholeView(run, window, "start.png", "half.png", "bones.png", "alive.png", "card.png");

        BufferedImage start = run.picture("start.png");
        BufferedImage half = run.picture("half.png");
        BufferedImage bones = run.picture("bones.png");
        // The five bottom stones lie on the site at first; the first five have broken by the
        // half-way picture, the back ones then still lie there, and at the end all are gone.
        float[][] bottom = {{-330, -300}, {-130, -320}, {80, -310}, {290, -300}};
        for (float[] stone : bottom) {
            int[] r = around(window, stone[0], stone[1], 35, 25);
            int area = r[2] * r[3];
            assertTrue(pixelsLike(start, r, STONE, 30) > area / 2, "a stone at " + stone[0]);
            assertTrue(pixelsLike(half, r, STONE, 30) < area / 20, "the stone at " + stone[0] + " has broken");
        }
        int[] back = around(window, 420, 290, 35, 25);
        assertTrue(pixelsLike(half, back, STONE, 30) > back[2] * back[3] / 2, "a back stone still lies there");
        assertTrue(pixelsLike(bones, back, STONE, 30) < back[2] * back[3] / 20, "the back stone has broken");
        // By the half-way picture the bones of the first stones have flown into the skeleton's
        // frame, where none lay at first (the frame's own paint is a shade darker).
        int[] skeleton = around(window, 0, -10, 240, 60);
        assertTrue(pixelsLike(start, skeleton, BONE, 6) < 50, "no bone in the frame at first");
        assertTrue(pixelsLike(half, skeleton, BONE, 6) > 500, "bones have come to the skeleton");
        BufferedImage alive = run.picture("alive.png");
        assertTrue(changedPixels(bones, alive, skeleton, 60) > skeleton[2] * skeleton[3] / 5,
                "the living dinosaur stands where the skeleton was");
    }
}
