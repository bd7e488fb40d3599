package io.dinoland.e2e;

import static io.dinoland.e2e.Scenarios.scenario;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.junit.jupiter.api.Assumptions.assumeTrue;

import java.awt.image.BufferedImage;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import java.util.Map;
import java.util.stream.Collectors;
import org.junit.jupiter.api.io.TempDir;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.ValueSource;

/**
 * The settings pop-up and the parental lock over the home scene, headless, on the three screens the
 * scenes are made for: the scenario files tests/e2e/scenarios/popup_*.json. Each run chooses every
 * language in the settings pop-up, opens the lock from a banner in each language and answers it by
 * Back, by its close button and by two wrong codes; nothing may be launched or installed.
 */
class PopupScenarioTest {
    private static final List<String> LANGUAGES = List.of("en", "ko", "ja", "zh");

    @TempDir
    Path folder;

    private static int difference(int p, int q) {
        return Math.abs(((p >> 16) & 0xff) - ((q >> 16) & 0xff)) + Math.abs(((p >> 8) & 0xff) - ((q >> 8) & 0xff))
                + Math.abs((p & 0xff) - (q & 0xff));
    }

    /** Pixels of the rectangle that differ clearly between the two pictures, every fourth one. */
    private static int changedPixels(BufferedImage a, BufferedImage b, int left, int top, int width, int height) {
        int changed = 0;
        for (int y = top; y < top + height; y += 4) {
            for (int x = left; x < left + width; x += 4) {
                changed += difference(a.getRGB(x, y), b.getRGB(x, y)) > 60 ? 1 : 0;
            }
        }
        return changed;
    }

    /** The mean of red, green and blue over the rectangle, every fourth pixel. */
    private static double brightness(BufferedImage image, int left, int top, int width, int height) {
        long sum = 0;
        int count = 0;
        for (int y = top; y < top + height; y += 4) {
            for (int x = left; x < left + width; x += 4) {
                int rgb = image.getRGB(x, y);
                sum += ((rgb >> 16) & 0xff) + ((rgb >> 8) & 0xff) + (rgb & 0xff);
                count += 3;
            }
        }
        return (double) sum / count;
    }

    private static boolean isLight(int rgb) {
        return ((rgb >> 16) & 0xff) > 200 && ((rgb >> 8) & 0xff) > 200 && (rgb & 0xff) > 180;
    }

    @ParameterizedTest
    @ValueSource(strings = {"2048x1536", "1920x1080", "2960x1440"})
    void everyLanguageShowsLiveAndNoAnswerOfTheLockLaunchesAnything(String size) throws Exception {
        String text = Files.readString(scenario("popup_settings_lock_" + size + ".json"), StandardCharsets.UTF_8);
        HostRun run = HostRun.start(folder, List.of(), Map.of(), text, "--headless", "--lang", "en-US");
        assertEquals(0, run.exitCode, String.join("\n", run.log));
        assertEquals("passed", run.result().get("result").getAsString());

        // Back, the close button, three wrong codes, Back. The code is drawn at random; the one run
        // in a thousand where it is one of the codes typed proves nothing and is skipped.
        List<String> answers = run.log.stream().filter(line -> line.startsWith("I/PopupKidsLock: result for"))
                .map(line -> line.substring(line.indexOf(": success")))
                .collect(Collectors.toList());
        assumeTrue(answers.stream().noneMatch(answer -> answer.startsWith(": success 1")),
                "the random code was one of the codes typed");
        assertEquals(List.of(": success 0, cancelled 1", ": success 0, cancelled 1", ": success 0, cancelled 0",
                ": success 0, cancelled 1"), answers, String.join("\n", run.log));
        assertTrue(run.log.stream().noneMatch(line -> line.contains("cannot open ")
                || line.contains("no store link") || line.contains("no app for the scheme")),
                "nothing was opened or installed");

        int width = Integer.parseInt(size.substring(0, size.indexOf('x')));
        int height = Integer.parseInt(size.substring(size.indexOf('x') + 1));
        double s = height / 768.0;
        int panelX = (int) (width - s * 548 * 0.6);
        int panelY = height - (int) (height - s * 701 * 0.55);

        BufferedImage home = run.picture("home.png");
        assertEquals(size, home.getWidth() + "x" + home.getHeight());
        int bandTop = (int) (height * 0.9);
        int bandHeight = height - bandTop;
        double homeLight = brightness(home, 0, bandTop, width / 4, bandHeight);
        for (String language : LANGUAGES) {
            BufferedImage settings = run.picture("settings_" + language + ".png");
            BufferedImage lock = run.picture("lock_" + language + ".png");
            // The screen beneath is dimmed; both panels are up, with their light faces.
            assertTrue(brightness(settings, 0, bandTop, width / 4, bandHeight) < homeLight * 0.65, language);
            assertTrue(brightness(lock, 0, bandTop, width / 4, bandHeight) < homeLight * 0.65, language);
            assertTrue(isLight(settings.getRGB(panelX + (int) (s * 200), panelY)), "settings panel " + language);
            assertTrue(isLight(lock.getRGB(width / 2, height / 2)), "lock panel " + language);
        }
        // The pop-up's title and the lock's words change with the language.
        int titleLeft = panelX - (int) (s * 200);
        int titleTop = panelY - (int) (s * 320);
        int wordsLeft = width / 2 - (int) (s * 400);
        int wordsTop = height / 2 - (int) (s * 230);
        for (String language : List.of("ko", "ja", "zh")) {
            assertTrue(changedPixels(run.picture("settings_en.png"), run.picture("settings_" + language + ".png"),
                    titleLeft, titleTop, (int) (s * 400), (int) (s * 60)) > 20, "title " + language);
            assertTrue(changedPixels(run.picture("lock_en.png"), run.picture("lock_" + language + ".png"),
                    wordsLeft, wordsTop, (int) (s * 800), (int) (s * 60)) > 20, "words " + language);
        }
        // The home scene's title follows the choice while the pop-up is still open.
        assertTrue(changedPixels(home, run.picture("home_ko.png"), width / 4, 0, width / 2, (int) (s * 120)) > 50,
                "the home title changed");
        // A trip to the background leaves the lock up, with the same words.
        BufferedImage resumed = run.picture("lock_ko_resumed.png");
        assertTrue(isLight(resumed.getRGB(width / 2, height / 2)), "the lock after resuming");
        assertEquals(0, changedPixels(run.picture("lock_ko.png"), resumed, wordsLeft, wordsTop, (int) (s * 800),
                (int) (s * 60)), "the words after resuming");
        // Two typed digits show in their slots.
        assertTrue(changedPixels(run.picture("lock_zh.png"), run.picture("lock_zh_typed.png"),
                width / 2 - (int) (s * 170), height / 2 - (int) (s * 120), (int) (s * 230), (int) (s * 80)) > 20,
                "typed digits");
        // Back on the home scene at the end, nothing dimmed any more.
        assertTrue(brightness(run.picture("home_en.png"), 0, bandTop, width / 4, bandHeight) > homeLight * 0.9);
    }
}
