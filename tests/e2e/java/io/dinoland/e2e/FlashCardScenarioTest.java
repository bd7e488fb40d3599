package io.dinoland.e2e;

import static io.dinoland.e2e.Scenarios.play;
import static io.dinoland.e2e.Scenarios.scenario;
import static io.dinoland.e2e.Scenarios.scenes;
import static io.dinoland.e2e.Scenarios.size;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.awt.image.BufferedImage;
import java.nio.file.Path;
import java.util.List;
import org.junit.jupiter.api.io.TempDir;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.ValueSource;

/**
 * The flash cards and the game base played as a child would, from the home scene, on the three
 * screens the scenes are made for: the scenario files tests/e2e/scenarios/flashcard_*.json and
 * gamebase_*.json, checked for their scenes, log lines and screenshot pixels.
 */
class FlashCardScenarioTest {
    @TempDir
    Path folder;

    /** Pixels of the rectangle that differ clearly between the two pictures. */
    private static int changedPixels(BufferedImage a, BufferedImage b, int left, int top, int width, int height) {
        int changed = 0;
        for (int y = top; y < top + height; ++y) {
            for (int x = left; x < left + width; ++x) {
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

    /** The same between rectangle `ra` of `a` and the rectangle of the same size at `rb` of `b`. */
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

    /** Pixels within `radius` of (x, y) that are the menu's orange (Home) or blue (arrows). */
    private static int menuPixels(BufferedImage image, int x, int y, int radius, boolean orange) {
        int count = 0;
        for (int v = y - radius; v < y + radius; ++v) {
            for (int u = x - radius; u < x + radius; ++u) {
                int rgb = image.getRGB(u, v);
                int r = (rgb >> 16) & 0xff;
                int g = (rgb >> 8) & 0xff;
                int b = rgb & 0xff;
                boolean matches = orange ? r > 220 && g > 120 && g < 190 && b < 100 : b > 200 && r < 170 && g < 180;
                if (matches) {
                    ++count;
                }
            }
        }
        return count;
    }

    /** The centres of Home, Previous and Next, view pixels, for the 110-point buttons. */
    private static int[][] menuCentres(int[] window) {
        float s = window[1] / 768f;
        float shift = 55 * (s - 1);
        boolean wide = (float) window[0] / window[1] > 1.78f;
        int[] home = wide ? new int[] {Math.round(0.08f * window[0]), Math.round(0.1f * window[1])}
                          : new int[] {Math.round(0.08f * window[0] + shift), Math.round(0.1f * window[1] + shift)};
        int arrowsY = Math.round(0.5f * window[1] + shift);
        int[] prev = {Math.round(wide ? 0.08f * window[0] : 0.08f * window[0] + shift), arrowsY};
        int[] next = {Math.round(wide ? 0.92f * window[0] : 0.92f * window[0] - shift), arrowsY};
        return new int[][] {home, prev, next};
    }

    /** The card holder's rectangle (x, y from the top, width, height) of card `index` at rest. */
    private static int[] cardRect(int[] window, int index) {
        float k = window[1] / 768f;
        float pitch = k * 450.00003f;
        float centreX = window[0] * 0.5f + (index - 0.5f) * pitch;
        float centreY = window[1] * 0.55f;
        return new int[] {Math.round(centreX - 187.5f * k), Math.round(centreY - 246f * k), Math.round(375f * k),
            Math.round(492f * k)};
    }

    @ParameterizedTest
    @ValueSource(strings = {"flashcard_turn_2048x1536.json", "flashcard_turn_1920x1080.json",
        "flashcard_turn_2960x1440.json"})
    void cardsTurnSpeakScrollAndBackGoesHome(String name) throws Exception {
        HostRun run = play(folder, name);
        int[] window = size(name);
        List<String> seen = scenes(run);
        int cards = seen.indexOf("FlashCardScene");
        assertTrue(cards > 0 && seen.subList(cards, seen.size()).contains("MainMenuScene"), seen.toString());
        run.assertLogged("D/FlashCardItem: card 1 speaks sound/dinointro/add_01.mp3");
        run.assertLogged("D/FlashCardItem: card 2 speaks sound/dinointro/add_02.mp3");
        run.assertLogged("D/GameBaseScene: the home pictures are in: home at album 0");

        BufferedImage front = run.picture("front.png");
        assertEquals(window[0], front.getWidth());
        assertEquals(window[1], front.getHeight());
        int[] first = cardRect(window, 0);
        int area = first[2] * first[3];
        // Half way through the squeeze the card is a narrow strip: its outer quarters show the background.
        BufferedImage turning = run.picture("turning.png");
        int quarter = first[2] / 4;
        assertTrue(changedPixels(front, turning, first[0] + 4, first[1], quarter - 8, first[3]) > area / 20,
                "the turning card has left its left edge");
        // On its back the card shows other pictures than on its front; the second card is untouched.
        BufferedImage back = run.picture("back.png");
        assertTrue(changedPixels(front, back, first[0], first[1], first[2], first[3]) > area / 10,
                "the first card shows its back");
        int[] second = cardRect(window, 1);
        assertEquals(0, changedPixels(front, back, second[0] + 8, second[1] + 8, second[2] / 2, second[3] / 2),
                "the second card still shows its front");
        // Turned back, the first card shows its front again; the second now shows its back.
        BufferedImage again = run.picture("second.png");
        // (Its lower part only: the arrow above it has gone with the first turn.)
        int lower = first[3] * 3 / 8;
        assertTrue(changedPixels(front, again, first[0], first[1] + first[3] - lower, first[2], lower) < area / 50,
                "the first card is on its front again");
        assertTrue(changedPixels(front, back, first[0], first[1] + first[3] - lower, first[2], lower) > area / 20,
                "the lower part of the card differs between its sides");
        assertTrue(changedPixels(front, again, second[0], second[1], second[2], second[3]) > area / 10,
                "the second card shows its back");
        // The strip moved and settled on a whole card: the gaps on either side of the first
        // card's place show the background, as they did before.
        BufferedImage scrolled = run.picture("scrolled.png");
        assertTrue(changedPixels(again, scrolled, first[0], first[1], first[2], first[3]) > area / 10,
                "the strip moved");
        float k = window[1] / 768f;
        int gap = Math.round(60 * k);
        int inset = Math.round(8 * k);
        int gapArea = (gap - inset) * first[3];
        assertTrue(changedPixels(front, scrolled, first[0] - gap, first[1], gap - inset, first[3]) < gapArea / 20,
                "no card stands in the gap before the first place");
        assertTrue(changedPixels(front, scrolled, first[0] + first[2] + inset, first[1], gap - inset, first[3])
                < gapArea / 20, "no card stands in the gap after the first place");
    }

    @ParameterizedTest
    @ValueSource(strings = {"gamebase_home_button_2048x1536.json", "gamebase_home_button_1920x1080.json",
        "gamebase_home_button_2960x1440.json"})
    void homeButtonOfTheGameMenuPreloadsAndReturnsHome(String name) throws Exception {
        HostRun run = play(folder, name);
        int[] window = size(name);
        List<String> seen = scenes(run);
        int cards = seen.indexOf("FlashCardScene");
        assertTrue(cards > 0, seen.toString());
        assertTrue(seen.subList(cards, seen.size()).contains("GavoTransition_CrossFade"), seen.toString());
        assertEquals("MainMenuScene", seen.get(seen.size() - 1), seen.toString());
        run.assertLogged("D/GameBaseScene: the home pictures are in: home at album 0");

        // The 110-point Home button keeps its top-left corner (or sits at 8 % and 90 % on wide screens).
        BufferedImage menu = run.picture("menu.png");
        assertEquals(window[0], menu.getWidth());
        int[][] centres = menuCentres(window);
        int radius = Math.round(30 * window[1] / 768f);
        assertTrue(menuPixels(menu, centres[0][0], centres[0][1], radius, true) > radius * radius,
                "the orange Home button is at the top left");
        BufferedImage home = run.picture("home.png");
        assertTrue(changedPixels(menu, home, 0, window[1] / 4, window[0], window[1] / 2) > window[0] * window[1] / 8,
                "the home scene replaced the cards");
    }

    @ParameterizedTest
    @ValueSource(strings = {"gamebase_back_from_a_game_2048x1536.json", "gamebase_back_from_a_game_1920x1080.json",
        "gamebase_back_from_a_game_2960x1440.json"})
    void aGameOpenedFromHomeShowsItsMenuAndBackGoesHomeToItsAlbum(String name) throws Exception {
        HostRun run = play(folder, name);
        int[] window = size(name);
        List<String> seen = scenes(run);
        int game = seen.indexOf("GameRun");
        assertTrue(game > 0 && seen.subList(game, seen.size()).contains("MainMenuScene"), seen.toString());
        run.assertLogged("D/GameBaseScene: the home pictures are in: home at album 1");

        // Home at the top left, Previous and Next at the sides, each wholly on screen.
        BufferedImage picture = run.picture("game.png");
        assertEquals(window[0], picture.getWidth());
        assertEquals(window[1], picture.getHeight());
        int[][] centres = menuCentres(window);
        int radius = Math.round(30 * window[1] / 768f);
        assertTrue(menuPixels(picture, centres[0][0], centres[0][1], radius, true) > radius * radius, "Home");
        assertTrue(menuPixels(picture, centres[1][0], centres[1][1], radius, false) > radius * radius, "Previous");
        assertTrue(menuPixels(picture, centres[2][0], centres[2][1], radius, false) > radius * radius, "Next");
    }
}
