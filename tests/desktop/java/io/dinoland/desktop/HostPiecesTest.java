package io.dinoland.desktop;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertTrue;

import io.dinoland.app.KdGameUtils;
import io.dinoland.engine.EngineHelper;
import java.util.ArrayList;
import java.util.List;
import org.junit.jupiter.api.Test;

/** The small pieces: options, languages, the clock's formats, the engine queue, toasts. */
class HostPiecesTest {
    @Test
    void commandLinesAreReadOrRefused() {
        Options options = Options.parse(new String[] {"--size", "2048x1536", "--lang", "ko-KR,en", "--dpi", "320",
            "--headless", "--content", "http://127.0.0.1:8000/c"});
        assertEquals(2048, options.width);
        assertEquals(1536, options.height);
        assertEquals(List.of("ko-KR", "en"), options.languages);
        assertEquals(320, options.dpi);
        assertTrue(options.isHeadless);
        assertEquals("http://127.0.0.1:8000/c", options.content);

        String[][] refused = {{"--size", "2048"}, {"--size", "0x10"}, {"--dpi", "many"}, {"--dpi", "-3"},
            {"--colour", "red"}, {"--scenario"}};
        for (String[] line : refused) {
            assertNull(Options.parse(line), String.join(" ", line));
        }
    }

    @Test
    void languagesComeFromTheEnvironmentAsTheCoreReadsThem() {
        Object[][] rows = {
            // LANGUAGE, LANG, tags
            {"ko:en_US", "ja_JP.UTF-8", List.of("ko", "en-US")},
            {null, "ko_KR.UTF-8", List.of("ko-KR")},
            {"", "zh_TW@cjk", List.of("zh-TW")},
            {null, "C", List.of("en-US")},
            {"POSIX", null, List.of("en-US")},
        };
        for (Object[] row : rows) {
            assertEquals(row[2], Languages.fromEnvironment((String) row[0], (String) row[1]), row[0] + "/" + row[1]);
        }
    }

    @Test
    void theEngineHelperAnswersTheLaunchersLanguagesAndDensity() {
        HostSettings.setLanguages(List.of("ja-JP", "en-US"));
        HostSettings.setDpi(480);
        assertEquals("ja-JP,en-US", EngineHelper.getPreferredLanguages());
        assertEquals("ja", EngineHelper.getCurrentLanguage());
        assertEquals(480, EngineHelper.getDPI());
    }

    @Test
    void timesAreFormattedAndShiftedBySeconds() {
        // The test runs with TZ=UTC.
        assertEquals("2024-01-01 00:01:30", KdGameUtils.getTimeWithDelta("2024-01-01 00:00:00", 90));
        assertEquals("2023-12-31 23:59:59", KdGameUtils.getTimeWithDelta("2024-01-01 00:00:00", -1));
        assertEquals("", KdGameUtils.getTimeWithDelta("yesterday", 1));
        assertEquals("", KdGameUtils.getTimeWithDelta(null, 1));
        assertEquals("2023-11-14 22:13:20", KdGameUtils.convertTimeFrom1970Time(1700000000.0));
        assertEquals("", KdGameUtils.convertTimeFrom1970Time(Double.NaN));
        assertEquals(0, KdGameUtils.getTimeZoneOffsetInSec());
        assertEquals(System.currentTimeMillis() / 1000.0, KdGameUtils.timeFrom1970(), 5.0);
    }

    @Test
    void headlessRunsReadTheFrameClock() {
        HostSettings.setHeadless(true);
        try {
            double before = KdGameUtils.timeFrom1970();
            for (int frame = 0; frame < 3660; ++frame) {
                HostSettings.advanceFrameClock(1.0 / 60.0);
            }
            assertEquals(61.0, KdGameUtils.timeFrom1970() - before, 0.01, "61 s of frames, however fast they ran");
        } finally {
            HostSettings.setHeadless(false);
        }
    }

    @Test
    void thePatchersFolderIsAlwaysInsideTheDataFolderUnlessAbsolute() {
        HostSettings.setDataFolder(java.nio.file.Path.of("/data/user/dinoland"));
        Object[][] rows = {
            {"/home/kid/.local/share/dinoland/localdata", "/home/kid/.local/share/dinoland/localdata"},
            {"localdata", "/data/user/dinoland/localdata"},
            {"", "/data/user/dinoland/localdata"},
            {null, "/data/user/dinoland/localdata"},
        };
        for (Object[] row : rows) {
            assertEquals(java.nio.file.Path.of((String) row[1]),
                    io.dinoland.app.KdGamePatcher.localDataFolder((String) row[0]), String.valueOf(row[0]));
        }
        HostSettings.setDataFolder(HostSettings.defaultDataFolder());
    }

    @Test
    void workPostedWhileTheQueueRunsWaitsForTheNextFrame() {
        EngineQueue.clear();
        List<String> ran = new ArrayList<>();
        EngineQueue.post(() -> {
            ran.add("first");
            EngineQueue.post(() -> ran.add("posted while running"));
        });
        EngineQueue.post(() -> {
            throw new IllegalStateException("a failing callback");
        });
        EngineQueue.post(() -> ran.add("after the failure"));
        assertEquals(3, EngineQueue.runPending());
        assertEquals(List.of("first", "after the failure"), ran);
        assertEquals(1, EngineQueue.runPending());
        assertEquals(List.of("first", "after the failure", "posted while running"), ran);
    }

    @Test
    void toastsShowForAboutTwoSecondsEachInTurn() {
        ToastOverlay.reset();
        ToastOverlay.show("one");
        ToastOverlay.show("two");
        List<String> seen = new ArrayList<>();
        for (int frame = 0; frame < 300; ++frame) {
            ToastOverlay.advance(1.0 / 60.0, 768);
            seen.add(String.valueOf(ToastOverlay.getShowing()));
        }
        // Two seconds of 1/60 s frames, give or take the frame the sum lands on.
        assertEquals(120, seen.stream().filter("one"::equals).count(), 1);
        assertEquals(120, seen.stream().filter("two"::equals).count(), 1);
        assertEquals("null", seen.get(299));
        assertEquals("two", seen.get(122));
    }

    @Test
    void aToastPictureHasLightTextOnADarkBox() {
        ToastOverlay.Picture picture = ToastOverlay.render("Press Back again to exit.", 768);
        assertTrue(picture.width > picture.height);
        int light = 0;
        int dark = 0;
        for (int i = 0; i < picture.width * picture.height; ++i) {
            int red = picture.rgba[4 * i] & 0xff;
            int alpha = picture.rgba[4 * i + 3] & 0xff;
            if (alpha > 200 && red > 200) {
                ++light;
            } else if (alpha > 200 && red < 64) {
                ++dark;
            }
        }
        assertTrue(light > 100, "text pixels: " + light);
        assertTrue(dark > light, "box pixels: " + dark);
    }
}
