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
        int toastOnScreen = HostRun.lightPixels(screen, left, top, WINDOW_WIDTH, WINDOW_HEIGHT);
        int toastInWindow = HostRun.lightPixels(window, 0, 0, WINDOW_WIDTH, WINDOW_HEIGHT);
        assertTrue(toastInWindow > 30, "the toast is in the frame read back from GL");
        assertEquals(toastInWindow, toastOnScreen, toastInWindow / 10 + 2, "the screen shows that frame");
        assertEquals(0, HostRun.lightPixels(screen, 0, 0, SCREEN_WIDTH, top), "nothing light above the window");
    }
}
