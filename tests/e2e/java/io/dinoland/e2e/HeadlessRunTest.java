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

    @Test
    void theCoreStartsInAPbufferAndAToastIsInTheScreenshot() throws Exception {
        String scenario = "{\"steps\": ["
                + "{\"waitLog\": \"D/main: nativeInit : first..\", \"timeout\": 2},"
                + "{\"waitLog\": \"D/AppLifecycle: launch finished for language ko\", \"timeout\": 2},"
                + "{\"hostMessage\": [\"toast\", \"Hello\"]}, {\"wait\": 0.5},"
                + "{\"screenshot\": \"toast.png\"}, {\"wait\": 2}, {\"screenshot\": \"after.png\"}]}";
        HostRun run = HostRun.start(folder, List.of(), Map.of(), scenario, "--headless", "--size", "800x600",
                "--lang", "ko-KR");
        assertEquals(0, run.exitCode, String.join("\n", run.log));
        assertEquals("passed", run.result().get("result").getAsString());
        assertEquals("[\"toast.png\",\"after.png\"]", run.result().get("screenshots").toString());
        run.assertLogged("D/DesktopHost: pbuffer 800x600");

        BufferedImage toast = run.picture("toast.png");
        assertEquals(800, toast.getWidth());
        assertEquals(600, toast.getHeight());
        // Nothing but the clear colour above the toast; the toast sits low in the middle.
        assertEquals(0x000000, toast.getRGB(400, 200) & 0xffffff);
        assertTrue(HostRun.lightPixels(toast, 300, 440, 200, 120) > 50, "the toast's text is in the frame");
        assertEquals(0, HostRun.lightPixels(run.picture("after.png"), 300, 440, 200, 120),
                "two seconds later it is gone");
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
