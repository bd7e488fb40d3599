package io.dinoland.e2e;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.awt.image.BufferedImage;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

class HeadlessRunTest {
    @TempDir
    Path folder;

    /** Pixels whose colour differs clearly between the two pictures, and how many of them lie in the box. */
    private static int[] changedPixels(BufferedImage first, BufferedImage second, int left, int top, int right,
            int bottom) {
        int changed = 0;
        int inBox = 0;
        for (int y = 0; y < first.getHeight(); ++y) {
            for (int x = 0; x < first.getWidth(); ++x) {
                int a = first.getRGB(x, y);
                int b = second.getRGB(x, y);
                int difference = Math.abs(((a >> 16) & 0xff) - ((b >> 16) & 0xff))
                        + Math.abs(((a >> 8) & 0xff) - ((b >> 8) & 0xff)) + Math.abs((a & 0xff) - (b & 0xff));
                if (difference > 60) {
                    ++changed;
                    inBox += x >= left && x < right && y >= top && y < bottom ? 1 : 0;
                }
            }
        }
        return new int[] {changed, inBox};
    }

    @Test
    void theCoreStartsInAPbufferAndAToastIsInTheScreenshot() throws Exception {
        // Paused, the app draws nothing, so only the toast changes the frame.
        String scenario = "{\"steps\": ["
                + "{\"waitLog\": \"D/main: nativeInit : first..\", \"timeout\": 2},"
                + "{\"waitLog\": \"D/AppLifecycle: launch finished for language ko\", \"timeout\": 2},"
                + "{\"pause\": true}, {\"wait\": 0.1}, {\"screenshot\": \"before.png\"},"
                + "{\"hostMessage\": [\"toast\", \"Hello\"]}, {\"wait\": 0.5},"
                + "{\"screenshot\": \"toast.png\"}, {\"wait\": 2}, {\"screenshot\": \"after.png\"},"
                + "{\"resume\": true}]}";
        HostRun run = HostRun.start(folder, List.of(), Map.of(), scenario, "--headless", "--size", "800x600",
                "--lang", "ko-KR");
        assertEquals(0, run.exitCode, String.join("\n", run.log));
        assertEquals("passed", run.result().get("result").getAsString());
        assertEquals("[\"before.png\",\"toast.png\",\"after.png\"]", run.result().get("screenshots").toString());
        run.assertLogged("D/DesktopHost: pbuffer 800x600");
        run.assertLogged("D/DesktopHost: pause");

        BufferedImage before = run.picture("before.png");
        assertEquals(800, before.getWidth());
        assertEquals(600, before.getHeight());
        // The toast sits low in the middle: every changed pixel is in that box.
        int[] toast = changedPixels(before, run.picture("toast.png"), 250, 420, 550, 560);
        assertTrue(toast[0] > 50, "the toast's text is in the frame: " + toast[0]);
        assertEquals(toast[0], toast[1], "nothing but the toast changed");
        assertEquals(0, changedPixels(before, run.picture("after.png"), 0, 0, 0, 0)[0], "two seconds later it is gone");
    }

    @Test
    void backTwiceOnTheHomeSceneEndsTheAppAndTheRun() throws Exception {
        String scenario = "{\"steps\": [{\"waitScene\": \"Intro\", \"timeout\": 600}, {\"wait\": 0.5},"
                + "{\"pause\": true}, {\"resume\": true}, {\"waitScene\": \"MainMenuScene\", \"timeout\": 900},"
                + "{\"wait\": 1.5}, {\"back\": true}, {\"wait\": 0.5}, {\"back\": true}, {\"wait\": 600}]}";
        HostRun run = HostRun.start(folder, List.of(), Map.of(), scenario, "--headless", "--size", "1024x768",
                "--lang", "en-US");
        assertEquals(0, run.exitCode, String.join("\n", run.log));
        assertEquals("passed", run.result().get("result").getAsString());
        run.assertLogged("D/DesktopHost: the app has ended");
    }

    @Test
    void aWaitThatNeverEndsFailsTheRunWithItsExitCode() throws Exception {
        String scenario = "{\"steps\": [{\"waitScene\": \"NoSuchScene\", \"timeout\": 0.5}]}";
        HostRun run = HostRun.start(folder, List.of(), Map.of(), scenario, "--headless", "--size", "320x240");
        assertEquals(1, run.exitCode);
        assertEquals("timeout", run.result().get("result").getAsString());
        assertTrue(run.result().get("failure").getAsString().contains("NoSuchScene"));
    }

    @Test
    void withoutADisplayTheHostSaysSoAndTakesTheTour() throws Exception {
        Map<String, String> noDisplay = new HashMap<>();
        noDisplay.put("DISPLAY", null);
        noDisplay.put("WAYLAND_DISPLAY", null);
        HostRun run = HostRun.start(folder, List.of(), noDisplay, "");
        assertEquals(0, run.exitCode, String.join("\n", run.log));
        Path out = run.out;
        assertTrue(run.log.stream().anyMatch(line -> line.contains("no display")
                && line.contains("screenshots in " + out)), String.join("\n", run.log));
        for (String name : List.of("tour-01-start.png", "tour-02.png", "tour-03.png", "tour-04-tap.png",
                "tour-05-back.png")) {
            assertTrue(Files.exists(out.resolve(name)), name);
            assertEquals(1024, run.picture(name).getWidth(), name);
        }
    }
}
