package io.dinoland.e2e;

import static io.dinoland.e2e.Scenarios.play;
import static io.dinoland.e2e.Scenarios.scenario;
import static io.dinoland.e2e.Scenarios.scenes;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.awt.image.BufferedImage;
import java.nio.file.Path;
import java.util.List;
import javax.imageio.ImageIO;
import org.junit.jupiter.api.io.TempDir;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;

/**
 * The app's start and a song video, headless, on the three screens the scenes are made for: the
 * scenario files tests/e2e/scenarios/launch_*.json and video_*.json, checked for their scenes, log
 * lines and screenshot pixels.
 */
class LaunchAndVideoScenarioTest {
    @TempDir
    Path folder;

    private static boolean isBlack(int rgb) {
        return (rgb & 0xffffff) == 0;
    }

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

    /** The share of a 16 x 16 grid where the screen shows the picture stretched over the whole window. */
    private static double shareShowing(BufferedImage screen, BufferedImage picture) {
        int matching = 0;
        int points = 0;
        for (int row = 0; row < 16; ++row) {
            for (int column = 0; column < 16; ++column) {
                double fx = (column + 0.5) / 16.0;
                double fy = (row + 0.5) / 16.0;
                int expected = picture.getRGB((int) (fx * picture.getWidth()), (int) (fy * picture.getHeight()));
                int shown = screen.getRGB((int) (fx * screen.getWidth()), (int) (fy * screen.getHeight()));
                matching += difference(expected, shown) < 40 ? 1 : 0;
                ++points;
            }
        }
        return (double) matching / points;
    }

    private static BufferedImage stagedPicture(String path) throws Exception {
        Path root = Path.of(System.getProperty("dinoland.contentDir")).getParent();
        BufferedImage picture = ImageIO.read(root.resolve(path).toFile());
        assertTrue(picture != null, path + " is no picture");
        return picture;
    }

    @ParameterizedTest
    @CsvSource({"2048x1536, cover_ipad.png", "1920x1080, cover_iphone5.png", "2960x1440, cover_iphonex.png"})
    void theStartUpVideoTheIntroVideoAndTheCoverLeadHome(String size, String cover) throws Exception {
        HostRun run = play(folder, "launch_" + size + ".json");
        List<String> seen = scenes(run);
        int intro = seen.indexOf("Intro");
        assertTrue(intro > 0 && seen.get(seen.size() - 1).equals("MainMenuScene"), seen.toString());
        run.assertLogged("D/Intro: showing the cover intro/en/" + cover + "; a patch run starts");
        String video = size.equals("2960x1440") ? "intro_19_9.mp4" : "intro_16_9.mp4";
        assertTrue(run.log.stream().anyMatch(line -> line.endsWith("intro_cover/" + video)), video);

        BufferedImage startUp = run.picture("startup.png");
        int width = startUp.getWidth();
        int height = startUp.getHeight();
        assertEquals(size, width + "x" + height);
        assertTrue(!isBlack(startUp.getRGB(width / 2, height / 2)), "the start-up video shows");
        BufferedImage introVideo = run.picture("intro.png");
        assertTrue(!isBlack(introVideo.getRGB(width / 2, 2)) && !isBlack(introVideo.getRGB(width / 2, height - 3)),
                "the intro video fills the view");
        // The cover picture of the screen's shape, stretched over the whole window.
        BufferedImage shown = run.picture("cover.png");
        assertTrue(shareShowing(shown, stagedPicture("intro/en/" + cover)) > 0.9, "the cover fills the window");
        BufferedImage home = run.picture("home.png");
        assertTrue(changedPixels(shown, home, 0, 0, width, height) > width * height / 16 / 10,
                "the home scene replaced the cover");
    }

    @ParameterizedTest
    @CsvSource({"2048x1536", "1920x1080", "2960x1440"})
    void aTilesVideoPlaysWithItsControlsAndBackLandsHomeOnThatAlbum(String size) throws Exception {
        HostRun run = play(folder, "video_tile_back_" + size + ".json");
        List<String> seen = scenes(run);
        int player = seen.indexOf("MoviePlayerScene");
        assertTrue(player > 0 && seen.subList(0, player).contains("MainMenuScene")
                && seen.get(seen.size() - 1).equals("MainMenuScene"), seen.toString());
        run.assertLogged("D/MoviePlayerScene: loading the video of album 1");
        run.assertLogged("D/MoviePlayerScene: back home on album 1");

        BufferedImage controls = run.picture("controls.png");
        BufferedImage video = run.picture("video.png");
        int width = controls.getWidth();
        int height = controls.getHeight();
        int bar = height * 101 / 768;
        // The bottom bar with its buttons and the Home button show, then slide away by themselves.
        assertTrue(changedPixels(controls, video, 0, height - bar, width, bar) > width * bar / 16 / 4,
                "the bottom bar came and went");
        assertTrue(changedPixels(controls, video, 0, 0, width / 8, bar) > width * bar / 8 / 16 / 4,
                "the Home button came and went");
        // Back home, the list shows the second album where the first stood before.
        BufferedImage before = run.picture("home.png");
        BufferedImage after = run.picture("home-again.png");
        assertTrue(changedPixels(before, after, 0, height / 5, width, height / 2) > width * height / 10 / 16 / 4,
                "the list is scrolled to the album played");
    }
}
