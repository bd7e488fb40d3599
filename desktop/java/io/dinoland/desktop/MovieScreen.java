package io.dinoland.desktop;

import io.dinoland.app.proxy.MoviePlayerProxy;
import io.dinoland.engine.EngineRenderer;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;

/**
 * The host's video player behind MoviePlayerProxy: one native player decoding
 * with FFmpeg, its picture drawn under the scene (which is cleared
 * transparently while the player exists) in the current view mode (3
 * fills the view, cropping; every other mode fits the picture in whole). Its
 * clock is the host's frame clock. Notifications (prepared, playing info about
 * four times a second, completion, error, and the package's still picture as
 * the screen shot) reach the core on the engine thread after the frame.
 * Positions are milliseconds. Engine thread only.
 */
public final class MovieScreen {
    private static final String TAG = "MoviePlayerProxy";

    /** Where notifications go; the core's natives unless a test replaces it. */
    public interface Notifier {
        void prepared(int position, int duration);

        void playingInfo(boolean isPlaying, int position, int duration);

        void completed();

        void error();

        void screenShot(byte[] bytes);
    }

    /** Told when the video starts and stops showing under the frame; the core clears transparently meanwhile. */
    public interface Underlay {
        void setShowing(boolean isShowing);
    }

    private static Notifier notifier = new CoreNotifier();
    private static Underlay underlay = isShowing -> EngineRenderer.nativeSetClearAlpha(isShowing ? 0.f : 1.f);
    private static long player;
    private static int viewMode;

    private MovieScreen() {}

    public static void setNotifier(Notifier value) {
        notifier = value;
    }

    public static void setUnderlay(Underlay value) {
        underlay = value;
    }

    public static void start() {
        if (player == 0 && NativeHelper.loadVideo()) {
            player = NativeHelper.videoCreate(!HostSettings.isHeadless());
            underlay.setShowing(true);
            HostLog.debug(TAG, "player started");
        }
    }

    public static void end() {
        if (player != 0) {
            NativeHelper.videoDestroy(player);
            player = 0;
            underlay.setShowing(false);
            HostLog.debug(TAG, "player ended");
        }
    }

    public static boolean isStarted() {
        return player != 0;
    }

    public static void play() {
        if (player != 0) {
            NativeHelper.videoPlay(player);
        }
    }

    public static void pause() {
        if (player != 0) {
            NativeHelper.videoPause(player);
        }
    }

    public static void seek(int position) {
        if (player != 0) {
            NativeHelper.videoSeek(player, position);
        }
    }

    public static void setViewMode(int mode) {
        viewMode = mode;
    }

    public static void load(String path) {
        start();
        if (player == 0) {
            notifier.error();
            return;
        }
        Path file = resolve(path);
        HostLog.debug(TAG, "loading " + file);
        NativeHelper.videoOpenFile(player, file.toString());
    }

    public static void loadPackage(String packagePath, String movie, String still) {
        start();
        if (player == 0) {
            notifier.error();
            return;
        }
        Path file = resolve(packagePath);
        HostLog.debug(TAG, "loading " + movie + " of " + file);
        NativeHelper.videoOpenPackage(player, file.toString(), movie == null ? "" : movie,
                still == null ? "" : still);
    }

    /**
     * A relative path is looked up as the core looks up files: downloaded
     * content first, then the data folder, then the resources.
     */
    static Path resolve(String path) {
        Path given = Paths.get(path == null ? "" : path);
        if (given.isAbsolute()) {
            return given;
        }
        Path[] roots = {HostSettings.getDataFolder().resolve("localdata"), HostSettings.getDataFolder(),
                HostSettings.getResourceRoot()};
        for (Path root : roots) {
            Path candidate = root.resolve(given).normalize();
            if (candidate.startsWith(root) && Files.isRegularFile(candidate)) {
                return candidate;
            }
        }
        return HostSettings.getResourceRoot().resolve(given);
    }

    /** One frame: moves the video on and hands its notifications to the core. */
    public static void advance(double seconds) {
        if (player == 0) {
            return;
        }
        NativeHelper.videoAdvance(player, seconds);
        int[] events = NativeHelper.videoTakeEvents(player);
        for (int i = 0; i + 2 < events.length; i += 3) {
            deliver(events[i], events[i + 1], events[i + 2]);
            if (player == 0) {
                // A handler ended the player.
                return;
            }
        }
    }

    private static void deliver(int kind, int position, int duration) {
        switch (kind) {
            case NativeHelper.VIDEO_PREPARED:
                notifier.prepared(position, duration);
                break;
            case NativeHelper.VIDEO_PLAYING_INFO:
                notifier.playingInfo(true, position, duration);
                break;
            case NativeHelper.VIDEO_COMPLETED:
                notifier.completed();
                break;
            case NativeHelper.VIDEO_ERROR:
                notifier.error();
                break;
            case NativeHelper.VIDEO_STILL_PICTURE:
                notifier.screenShot(NativeHelper.videoTakeStill(player));
                break;
            default:
                HostLog.warn(TAG, "unknown player event " + kind);
                break;
        }
    }

    /** Draws the picture under what the core drew this frame. */
    public static void draw() {
        if (player != 0) {
            NativeHelper.videoDraw(player, viewMode, NativeHelper.surfaceWidth(), NativeHelper.surfaceHeight());
        }
    }

    private static final class CoreNotifier implements Notifier {
        @Override
        public void prepared(int position, int duration) {
            MoviePlayerProxy.nativeNotifyOnPrepareComplete(true, position, duration);
        }

        @Override
        public void playingInfo(boolean isPlaying, int position, int duration) {
            MoviePlayerProxy.nativeNotifyOnPlayingInfo(isPlaying, position, duration);
        }

        @Override
        public void completed() {
            MoviePlayerProxy.nativeNotifyOnMoviePlayerComplete();
        }

        @Override
        public void error() {
            MoviePlayerProxy.nativeNotifyOnMoviePlayerError();
        }

        @Override
        public void screenShot(byte[] bytes) {
            MoviePlayerProxy.nativeNotifyOnScreenShotReceived(bytes);
        }
    }
}
