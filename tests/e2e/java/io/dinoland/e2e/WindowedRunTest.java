package io.dinoland.e2e;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.awt.image.BufferedImage;
import java.nio.file.Path;
import java.util.List;
import java.util.Map;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

/** The host in a real window on Xvfb; the X screen is captured and read back. */
class WindowedRunTest {
    private static final int SCREEN_WIDTH = 1280;
    private static final int SCREEN_HEIGHT = 1024;
    private static final int WINDOW_WIDTH = 640;
    private static final int WINDOW_HEIGHT = 480;

    @TempDir
    Path folder;

    private static int whitePixels(BufferedImage image, int left, int top, int width, int height) {
        int white = 0;
        for (int y = top; y < top + height; ++y) {
            for (int x = left; x < left + width; ++x) {
                int rgb = image.getRGB(x, y);
                white += ((rgb >> 16) & 0xff) > 245 && ((rgb >> 8) & 0xff) > 245 && (rgb & 0xff) > 245 ? 1 : 0;
            }
        }
        return white;
    }

    private static boolean isClose(int first, int second) {
        for (int shift = 0; shift <= 16; shift += 8) {
            if (Math.abs(((first >> shift) & 0xff) - ((second >> shift) & 0xff)) > 8) {
                return false;
            }
        }
        return true;
    }

    @Test
    void theWindowShowsTheFrameTheCoreDrewWithTheToastOverIt() throws Exception {
        String scenario = "{\"steps\": ["
                + "{\"waitLog\": \"D/main: nativeInit : first..\", \"timeout\": 10},"
                + "{\"hostMessage\": [\"toast\", \"Hello\"]}, {\"wait\": 0.5},"
                + "{\"screenshot\": \"window.png\"}, {\"screenCapture\": \"screen.xwd\"}]}";
        List<String> xvfb = List.of("xvfb-run", "-a", "-s",
                "-screen 0 " + SCREEN_WIDTH + "x" + SCREEN_HEIGHT + "x24");
        HostRun run = HostRun.start(folder, xvfb, Map.of(), scenario, "--size",
                WINDOW_WIDTH + "x" + WINDOW_HEIGHT);
        assertEquals(0, run.exitCode, String.join("\n", run.log));
        run.assertLogged("D/DesktopHost: window " + WINDOW_WIDTH + "x" + WINDOW_HEIGHT);

        Process convert = new ProcessBuilder("convert", run.out.resolve("screen.xwd").toString(),
                run.out.resolve("screen.png").toString()).inheritIO().start();
        assertEquals(0, convert.waitFor());
        BufferedImage screen = run.picture("screen.png");
        BufferedImage window = run.picture("window.png");
        assertEquals(SCREEN_WIDTH, screen.getWidth());
        // The window is centred on the screen (no window manager, no frame).
        int left = (SCREEN_WIDTH - WINDOW_WIDTH) / 2;
        int top = (SCREEN_HEIGHT - WINDOW_HEIGHT) / 2;
        int toastInWindow = whitePixels(window, WINDOW_WIDTH / 4, WINDOW_HEIGHT * 2 / 3, WINDOW_WIDTH / 2,
                WINDOW_HEIGHT / 3);
        assertTrue(toastInWindow > 30, "the toast's text is in the frame read back from GL: " + toastInWindow);
        // The screen shows that very frame where the window is.
        int same = 0;
        int samples = 0;
        for (int y = 0; y < WINDOW_HEIGHT; y += 10) {
            for (int x = 0; x < WINDOW_WIDTH; x += 10) {
                ++samples;
                same += isClose(window.getRGB(x, y), screen.getRGB(left + x, top + y)) ? 1 : 0;
            }
        }
        assertTrue(same >= samples * 98 / 100, same + " of " + samples + " samples match");
        assertEquals(0, whitePixels(screen, 0, 0, SCREEN_WIDTH, top), "nothing drawn above the window");
    }
}
