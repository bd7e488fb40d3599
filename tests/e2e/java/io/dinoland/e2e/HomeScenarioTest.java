package io.dinoland.e2e;

import static io.dinoland.e2e.Scenarios.scenario;
import static io.dinoland.e2e.Scenarios.scenes;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.google.gson.JsonArray;
import com.google.gson.JsonElement;
import com.google.gson.JsonObject;
import com.google.gson.JsonParser;
import java.awt.image.BufferedImage;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import java.util.Map;
import javax.imageio.ImageIO;
import org.junit.jupiter.api.io.TempDir;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;

/**
 * The home scene, headless, on the three screens it is made for: the scenario files
 * tests/e2e/scenarios/home_*.json, checked for their scenes, log lines and screenshot pixels.
 */
class HomeScenarioTest {
    @TempDir
    Path folder;

    private HostRun play(String name, String languages) throws Exception {
        String text = Files.readString(scenario(name), StandardCharsets.UTF_8);
        HostRun run = HostRun.start(folder, List.of(), Map.of(), text, "--headless", "--lang", languages);
        assertEquals(0, run.exitCode, String.join("\n", run.log));
        assertEquals("passed", run.result().get("result").getAsString());
        return run;
    }

    private static int difference(int p, int q) {
        return Math.abs(((p >> 16) & 0xff) - ((q >> 16) & 0xff)) + Math.abs(((p >> 8) & 0xff) - ((q >> 8) & 0xff))
                + Math.abs((p & 0xff) - (q & 0xff));
    }

    private static int brightness(int rgb) {
        return ((rgb >> 16) & 0xff) + ((rgb >> 8) & 0xff) + (rgb & 0xff);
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

    /** The mean brightness (0 to 765) of a rectangle, every fourth pixel. */
    private static double meanBrightness(BufferedImage image, int left, int top, int width, int height) {
        long sum = 0;
        int count = 0;
        for (int y = top; y < top + height; y += 4) {
            for (int x = left; x < left + width; x += 4) {
                sum += brightness(image.getRGB(x, y));
                ++count;
            }
        }
        return (double) sum / count;
    }

    private static long lines(HostRun run, String fragment) {
        return run.log.stream().filter(line -> line.contains(fragment)).count();
    }

    @ParameterizedTest
    @CsvSource({"2048x1536", "1920x1080", "2960x1440"})
    void bannersAskForTheLockACancelOpensNothingAndBackTwiceLeaves(String size) throws Exception {
        HostRun run = play("home_banner_lock_" + size + ".json", "en-US");
        List<String> seen = scenes(run);
        assertEquals("MainMenuScene", seen.get(seen.size() - 1), seen.toString());

        // Two locks, both cancelled by Back; nothing was run or installed.
        assertEquals(2, lines(run, "I/PopupKidsLock: result for \"banner_otherapp"));
        assertEquals(2, lines(run, "success 0, cancelled 1"));
        assertEquals(0, lines(run, "DesktopLinkOpener"));
        assertEquals(0, lines(run, "no store link"));
        assertEquals(0, lines(run, "no app for the scheme"));
        // Back once: the exit toast; again at once: the home scene leaves the stage.
        int toast = run.log.indexOf("D/HostClientProxy: toast: Press Back again to exit.");
        int left = run.log.lastIndexOf("D/ADHelper: hidead: no advertising is shown");
        assertTrue(toast >= 0 && left > toast, String.join("\n", run.log));

        BufferedImage home = run.picture("home.png");
        BufferedImage banners = run.picture("banners.png");
        BufferedImage lock = run.picture("lock.png");
        BufferedImage cancelled = run.picture("cancelled.png");
        BufferedImage toastShot = run.picture("toast.png");
        int width = home.getWidth();
        int height = home.getHeight();
        assertEquals(size, width + "x" + height);
        // The drags scrolled the list to its end: the list's band changed.
        int bandTop = height / 5;
        int bandHeight = height * 3 / 5;
        assertTrue(changedPixels(home, banners, 0, bandTop, width, bandHeight) > width * bandHeight / 16 / 5,
                "the list scrolled to the banners");
        // The lock dims the scene around its panel and shows a light panel in the middle.
        double edgeBefore = meanBrightness(banners, 0, height - height / 10, width / 10, height / 10 - 1);
        double edgeLocked = meanBrightness(lock, 0, height - height / 10, width / 10, height / 10 - 1);
        assertTrue(edgeLocked < edgeBefore * 0.7, "dimmed: " + edgeLocked + " against " + edgeBefore);
        assertTrue(meanBrightness(lock, width / 2 - width / 20, height / 2 - height / 20, width / 10, height / 10)
                > 600, "the lock's panel");
        // Cancelled, the dimming is gone.
        double edgeCancelled = meanBrightness(cancelled, 0, height - height / 10, width / 10, height / 10 - 1);
        assertTrue(edgeCancelled > edgeBefore * 0.9, "undimmed: " + edgeCancelled + " against " + edgeBefore);
        assertTrue(changedPixels(cancelled, toastShot, width / 3, height * 3 / 4, width / 3, height / 4) > 0,
                "the toast shows");
    }

    private static BufferedImage stagedPicture(String path) throws Exception {
        Path root = Path.of(System.getProperty("dinoland.contentDir")).getParent();
        BufferedImage picture = ImageIO.read(root.resolve(path).toFile());
        assertTrue(picture != null, path + " is no picture");
        return picture;
    }

    /**
     * The share of the opaque points of the middle of `picture` that the screen shows where the
     * picture stands centred at (x, y) with `scale` screen pixels per picture pixel.
     */
    private static double shareShowing(BufferedImage screen, BufferedImage picture, double x, double y, double scale) {
        int matching = 0;
        int points = 0;
        for (int row = 0; row < 12; ++row) {
            for (int column = 0; column < 24; ++column) {
                int px = (int) ((0.2 + 0.6 * (column + 0.5) / 24) * picture.getWidth());
                int py = (int) ((0.15 + 0.7 * (row + 0.5) / 12) * picture.getHeight());
                int pixel = picture.getRGB(px, py);
                if (((pixel >>> 24) & 0xff) < 250) {
                    continue;
                }
                int sx = (int) Math.round(x + (px - picture.getWidth() / 2.0) * scale);
                int sy = (int) Math.round(y + (py - picture.getHeight() / 2.0) * scale);
                matching += difference(pixel, screen.getRGB(sx, sy)) < 60 ? 1 : 0;
                ++points;
            }
        }
        return points == 0 ? 0 : (double) matching / points;
    }

    @ParameterizedTest
    @CsvSource({"2048x1536, en-US, en", "2048x1536, ko-KR, ko", "1920x1080, ja-JP, ja", "1920x1080, zh-CN, zh",
            "2960x1440, ko-KR, ko", "2960x1440, zh-CN, zh"})
    void theTitleIsInTheLanguageOfTheDevice(String size, String languages, String locale) throws Exception {
        HostRun run = play("home_title_" + size + ".json", languages);
        BufferedImage home = run.picture("home.png");
        int height = home.getHeight();
        // The title stands 92 design points below the top centre; a design point is height / 768 pixels.
        double pointSize = height / 768.0;
        BufferedImage title = stagedPicture("mainmenu/bg/main_title_" + locale + ".png");
        BufferedImage english = stagedPicture("mainmenu/bg/main_title_en.png");
        double x = home.getWidth() / 2.0;
        double y = 92 * pointSize;
        double shown = shareShowing(home, title, x, y, pointSize);
        assertTrue(shown > 0.9, "the " + locale + " title shows: " + shown);
        if (!locale.equals("en")) {
            assertTrue(shareShowing(home, english, x, y, pointSize) < 0.7, "not the English title");
        }
        // The first tile stands left of the middle, its song picture 43.5 tile points above the
        // tile's centre; a tile point is 0.8 design points.
        double tilePoint = 0.8 * pointSize;
        double tileX = home.getWidth() / 2.0 - 475.2 * tilePoint / 2.0;
        double tileY = height - 0.5175 * height;
        BufferedImage song = stagedPicture("mainmenu/list/01/01.png");
        double songShown = shareShowing(home, song, tileX + tilePoint, tileY - 43.5 * tilePoint, tilePoint);
        assertTrue(songShown > 0.9, "the first album's song picture shows: " + songShown);
    }

    @org.junit.jupiter.api.Test
    void anAlbumMissingFromTheCatalogueIsAGreyTileThatOpensNothing() throws Exception {
        // The bundled list without its first album.
        JsonObject list = JsonParser.parseString(Files.readString(
                Path.of(System.getProperty("dinoland.contentDir")).resolve("list_config.json"))).getAsJsonObject();
        JsonArray albums = new JsonArray();
        for (JsonElement album : list.getAsJsonArray("album_list")) {
            if (album.getAsJsonObject().get("album_item_id").getAsInt() != 1) {
                albums.add(album);
            }
        }
        list.add("album_list", albums);
        Path content = Files.createDirectories(folder.resolve("content"));
        Files.writeString(content.resolve("list_config.json"), list.toString(), StandardCharsets.UTF_8);
        String text = Files.readString(scenario("home_missing_album_2048x1536.json"), StandardCharsets.UTF_8);
        HostRun run = HostRun.start(folder, List.of(), Map.of(), text, "--headless", "--lang", "en-US",
                "--content", content.toString());
        assertEquals(0, run.exitCode, String.join("\n", run.log));
        assertEquals("passed", run.result().get("result").getAsString());

        // The tap on the grey tile opened nothing; the next tile's video played first in the list.
        List<String> seen = scenes(run);
        assertEquals(seen.indexOf("MainMenuScene") + 2, seen.indexOf("MoviePlayerScene"), seen.toString());
        run.assertLogged("D/MoviePlayerScene: loading the video of album 1");
        BufferedImage home = run.picture("home.png");
        BufferedImage afterTap = run.picture("after-grey-tap.png");
        assertTrue(changedPixels(home, afterTap, 0, 200, 2048, 1000) < 2048 * 1000 / 16 / 10,
                "the grey tile's tap changed nothing but the moving things");
        // The grey tile shows at about half the brightness of its ready neighbour (tiles at 644 and 1404).
        double grey = meanBrightness(home, 644 - 250, 741 - 350, 500, 700);
        double ready = meanBrightness(home, 1404 - 250, 741 - 350, 500, 700);
        assertTrue(grey < ready * 0.65, "grey " + grey + " against " + ready);
    }
}
