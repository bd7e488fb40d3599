package io.dinoland.e2e;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.awt.image.BufferedImage;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import java.util.Map;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

/** The app from its start, headless, as far as its scenes go today. */
class AppFlowTest {
    @TempDir
    Path folder;

    private static boolean isBlack(int rgb) {
        return (rgb & 0xffffff) == 0;
    }

    private static int brightness(int rgb) {
        return ((rgb >> 16) & 0xff) + ((rgb >> 8) & 0xff) + (rgb & 0xff);
    }

    @Test
    void theStartUpVideoPlaysUnderItsSceneAndTheIntroFollows() throws Exception {
        String scenario = "{\"steps\": ["
                + "{\"waitLog\": \"D/WeloInitScene: playing the start-up video\", \"timeout\": 5},"
                + "{\"wait\": 1}, {\"screenshot\": \"start-up.png\"},"
                + "{\"waitScene\": \"Intro\", \"timeout\": 20}, {\"wait\": 1}, {\"screenshot\": \"intro.png\"}]}";
        HostRun run = HostRun.start(folder, List.of(), Map.of(), scenario, "--headless", "--size", "1024x768");
        assertEquals(0, run.exitCode, String.join("\n", run.log));
        List<String> scenes = List.of(run.result().get("scenes").toString().replaceAll("[\\[\\]\"]", "").split(","));
        assertEquals("Intro", scenes.get(scenes.size() - 1), scenes.toString());

        // A wide video fitted into a 4:3 view: black bands above and below, the picture between.
        BufferedImage startUp = run.picture("start-up.png");
        assertTrue(isBlack(startUp.getRGB(512, 10)), "band above the picture");
        assertTrue(isBlack(startUp.getRGB(512, 757)), "band below the picture");
        int lit = 0;
        for (int x = 0; x < 1024; x += 32) {
            lit += brightness(startUp.getRGB(x, 384)) > 150 ? 1 : 0;
        }
        assertTrue(lit > 24, "the video's picture fills the middle row");

        // The intro's video fills the view: no bands.
        BufferedImage intro = run.picture("intro.png");
        assertTrue(!isBlack(intro.getRGB(512, 10)) && !isBlack(intro.getRGB(512, 757)), "the view is filled");
    }

    @Test
    void theIntroStartsAPatchRunThatKeepsTheBundledListConfiguration() throws Exception {
        String scenario = "{\"steps\": [{\"waitScene\": \"Intro\", \"timeout\": 20},"
                + "{\"waitLog\": \"D/KdGamePatcher: patch run complete\", \"timeout\": 30}]}";
        HostRun run = HostRun.start(folder, List.of(), Map.of(), scenario, "--headless", "--size", "1024x768");
        assertEquals(0, run.exitCode, String.join("\n", run.log));
        Path kept = folder.resolve("data/dinoland/localdata/list_config.json");
        String bundled = System.getProperty("dinoland.contentDir") + "/list_config.json";
        assertEquals(Files.readString(Path.of(bundled)), Files.readString(kept));
    }
}
