package io.dinoland.desktop;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.IOException;
import java.io.OutputStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Random;
import java.util.zip.CRC32;
import java.util.zip.ZipEntry;
import java.util.zip.ZipOutputStream;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

/** The native player on clips made here with the ffmpeg tool, without a GL surface. */
class VideoPlayerTest {
    private static final double FRAME = 1.0 / 60.0;
    private static final int CLIP_MS = 2000;
    // Container durations differ from the nominal length by a frame or two.
    private static final int DURATION_TOLERANCE_MS = 100;

    @TempDir
    static Path clips;
    static Path clip;
    static Path still;
    static Path packageFile;
    static Path packageWithoutMovie;
    static Path corrupt;
    static Path tone;
    static Path oddWidth;

    private final List<String> notifications = new ArrayList<>();
    private final List<Boolean> underlay = new ArrayList<>();

    @BeforeAll
    static void makeClips() throws Exception {
        assertTrue(NativeHelper.load());
        clip = clips.resolve("clip.mp4");
        still = clips.resolve("s.jpg");
        run("ffmpeg", "-loglevel", "error", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=30:duration=2", "-f",
                "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=2", "-c:v", "libx264", "-pix_fmt",
                "yuv420p", "-c:a", "aac", "-shortest", clip.toString());
        run("ffmpeg", "-loglevel", "error", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=1:duration=1",
                "-frames:v", "1", still.toString());
        // A width that is no multiple of the scaler's vector length.
        oddWidth = clips.resolve("odd.mp4");
        run("ffmpeg", "-loglevel", "error", "-f", "lavfi", "-i", "testsrc=size=166x94:rate=30:duration=1", "-c:v",
                "libx264", "-pix_fmt", "yuv420p", oddWidth.toString());
        tone = clips.resolve("tone.ogg");
        run("ffmpeg", "-loglevel", "error", "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100:duration=1",
                "-c:a", "libvorbis", tone.toString());
        packageFile = clips.resolve("album.npk");
        writeStoredZip(packageFile, new String[] {"song.mp4", "s.jpg"}, new Path[] {clip, still});
        packageWithoutMovie = clips.resolve("nomovie.npk");
        writeStoredZip(packageWithoutMovie, new String[] {"s.jpg"}, new Path[] {still});
        corrupt = clips.resolve("corrupt.mp4");
        byte[] noise = new byte[20000];
        new Random(5).nextBytes(noise);
        byte[] header = Files.readAllBytes(clip);
        System.arraycopy(header, 0, noise, 0, 64);
        Files.write(corrupt, noise);
    }

    private static void run(String... command) throws Exception {
        Process process = new ProcessBuilder(command).inheritIO().start();
        assertEquals(0, process.waitFor(), String.join(" ", command));
    }

    private static void writeStoredZip(Path zip, String[] names, Path[] files) throws IOException {
        try (OutputStream out = Files.newOutputStream(zip); ZipOutputStream archive = new ZipOutputStream(out)) {
            for (int i = 0; i < names.length; ++i) {
                byte[] bytes = Files.readAllBytes(files[i]);
                ZipEntry entry = new ZipEntry(names[i]);
                entry.setMethod(ZipEntry.STORED);
                entry.setSize(bytes.length);
                CRC32 crc = new CRC32();
                crc.update(bytes);
                entry.setCrc(crc.getValue());
                archive.putNextEntry(entry);
                archive.write(bytes);
                archive.closeEntry();
            }
        }
    }

    @BeforeEach
    void recordNotifications() {
        HostSettings.setHeadless(true);
        MovieScreen.setNotifier(new MovieScreen.Notifier() {
            @Override
            public void prepared(int position, int duration) {
                notifications.add("prepared " + position + " " + duration);
            }

            @Override
            public void playingInfo(boolean isPlaying, int position, int duration) {
                notifications.add("info " + position);
            }

            @Override
            public void completed() {
                notifications.add("completed");
            }

            @Override
            public void error() {
                notifications.add("error");
            }

            @Override
            public void screenShot(byte[] bytes) {
                notifications.add("still " + bytes.length);
            }
        });
        MovieScreen.setUnderlay(underlay::add);
        MovieScreen.start();
    }

    @AfterEach
    void endPlayer() {
        MovieScreen.end();
    }

    private void advance(double seconds) {
        for (double played = 0; played < seconds; played += FRAME) {
            MovieScreen.advance(FRAME);
        }
    }

    private List<Integer> infoPositions() {
        List<Integer> positions = new ArrayList<>();
        for (String line : notifications) {
            if (line.startsWith("info ")) {
                positions.add(Integer.parseInt(line.substring(5)));
            }
        }
        return positions;
    }

    private int preparedDuration() {
        for (String line : notifications) {
            if (line.startsWith("prepared 0 ")) {
                return Integer.parseInt(line.substring("prepared 0 ".length()));
            }
        }
        return -1;
    }

    @Test
    void aFileIsPreparedWithItsDurationAndPlaysToCompletion() {
        MovieScreen.load(clip.toString());
        MovieScreen.play();
        advance(1.0);
        assertEquals(CLIP_MS, preparedDuration(), DURATION_TOLERANCE_MS);
        List<Integer> early = infoPositions();
        assertTrue(early.size() >= 3 && early.size() <= 6, "about four a second: " + early);
        for (int i = 1; i < early.size(); ++i) {
            assertTrue(early.get(i) > early.get(i - 1), "progress rises: " + early);
        }
        assertEquals(1000, early.get(early.size() - 1), 260);
        assertTrue(!notifications.contains("completed"));

        advance(1.5);
        assertTrue(notifications.contains("completed"), notifications.toString());
        assertEquals(1, notifications.stream().filter("completed"::equals).count());
    }

    @Test
    void theFrameIsClearedTransparentlyWhileThePlayerExists() {
        assertEquals(List.of(true), underlay);
        MovieScreen.start();
        MovieScreen.end();
        MovieScreen.end();
        assertEquals(List.of(true, false), underlay);
    }

    @Test
    void aPictureOfAnOddWidthPlaysThrough() {
        for (int round = 0; round < 3; ++round) {
            notifications.clear();
            MovieScreen.load(oddWidth.toString());
            MovieScreen.play();
            advance(1.3);
            assertTrue(notifications.contains("completed"), notifications.toString());
        }
    }

    @Test
    void seekingMovesThePositionAndPlayingGoesOnFromThere() {
        MovieScreen.load(clip.toString());
        MovieScreen.seek(1500);
        MovieScreen.play();
        advance(0.1);
        List<Integer> positions = infoPositions();
        assertTrue(!positions.isEmpty() && positions.get(0) >= 1500 && positions.get(0) < 1700, positions.toString());
        advance(0.6);
        assertTrue(notifications.contains("completed"), "half a second after 1.5 s the 2 s clip is over");
    }

    @Test
    void aPausedPlayerStaysWhereItIs() {
        MovieScreen.load(clip.toString());
        MovieScreen.play();
        advance(0.5);
        MovieScreen.pause();
        notifications.clear();
        advance(1.0);
        assertEquals(List.of(), notifications);
    }

    @Test
    void aPackageGivesItsMovieAndItsStillPicture() throws Exception {
        MovieScreen.loadPackage(packageFile.toString(), "song.mp4", "s.jpg");
        MovieScreen.play();
        advance(2.5);
        assertEquals(CLIP_MS, preparedDuration(), DURATION_TOLERANCE_MS);
        assertTrue(notifications.contains("still " + Files.size(still)), notifications.toString());
        assertTrue(notifications.contains("completed"), notifications.toString());
    }

    @Test
    void brokenOrMissingVideosGiveTheErrorNotification() {
        Object[][] rows = {
            {"missing file", (Runnable) () -> MovieScreen.load(clips.resolve("absent.mp4").toString())},
            {"corrupt file", (Runnable) () -> MovieScreen.load(corrupt.toString())},
            {"package without the movie", (Runnable) () -> MovieScreen.loadPackage(
                    packageWithoutMovie.toString(), "song.mp4", "s.jpg")},
            {"missing package", (Runnable) () -> MovieScreen.loadPackage(
                    clips.resolve("absent.npk").toString(), "song.mp4", "s.jpg")},
            {"a video file taken for a package", (Runnable) () -> MovieScreen.loadPackage(
                    clip.toString(), "song.mp4", "s.jpg")},
        };
        for (Object[] row : rows) {
            notifications.clear();
            ((Runnable) row[1]).run();
            MovieScreen.play();
            advance(0.2);
            assertEquals(List.of("error"), notifications, (String) row[0]);
        }
    }

    @Test
    void theMediaPlayerPlaysSoundFilesToTheEndAndReportsItsStates() {
        List<Integer> states = new ArrayList<>();
        SoundPlayer.setListener(states::add);
        try {
            SoundPlayer.play(tone.toString());
            for (int frame = 0; frame < 30; ++frame) {
                SoundPlayer.advance(FRAME);
            }
            assertEquals(List.of(SoundPlayer.STATE_PLAYING), states, "half of the one-second tone");
            for (int frame = 0; frame < 60; ++frame) {
                SoundPlayer.advance(FRAME);
            }
            assertEquals(List.of(SoundPlayer.STATE_PLAYING, SoundPlayer.STATE_FINISHED), states);

            states.clear();
            SoundPlayer.play(corrupt.toString());
            SoundPlayer.advance(FRAME);
            assertEquals(List.of(SoundPlayer.STATE_ERROR), states);
        } finally {
            SoundPlayer.release();
        }
    }

    @Test
    void theStillPictureBytesAreTheEntrysBytes() throws Exception {
        long player = NativeHelper.videoCreate(false);
        try {
            NativeHelper.videoOpenPackage(player, packageFile.toString(), "song.mp4", "s.jpg");
            assertArrayEquals(Files.readAllBytes(still), NativeHelper.videoTakeStill(player));
        } finally {
            NativeHelper.videoDestroy(player);
        }
    }
}
