package io.dinoland.desktop;

/**
 * The host's native helper library (libdinodesktop): the window or headless
 * surface, input, the overlay, message boxes, the log tap and video players.
 * Everything but the log tap runs on the engine thread.
 */
public final class NativeHelper {
    /** Floats per event from {@link #pollEvents}: kind, pointer id, x, y. */
    public static final int EVENT_STRIDE = 4;

    public static final int EVENT_POINTER_DOWN = 1;
    public static final int EVENT_POINTER_MOVE = 2;
    public static final int EVENT_POINTER_UP = 3;
    public static final int EVENT_BACK = 4;
    public static final int EVENT_PAUSE = 5;
    public static final int EVENT_RESUME = 6;
    public static final int EVENT_QUIT = 7;

    public static final int VIDEO_PREPARED = 1;
    public static final int VIDEO_PLAYING_INFO = 2;
    public static final int VIDEO_COMPLETED = 3;
    public static final int VIDEO_ERROR = 4;
    public static final int VIDEO_STILL_PICTURE = 5;

    private static boolean loaded;
    private static boolean videoLoaded;

    private NativeHelper() {}

    /** Loads the library once; false (with a log line) when it is missing. */
    public static synchronized boolean load() {
        if (!loaded) {
            try {
                System.loadLibrary("dinodesktop");
                loaded = true;
            } catch (UnsatisfiedLinkError missing) {
                HostLog.error("NativeHelper", "cannot load libdinodesktop: " + missing.getMessage());
            }
        }
        return loaded;
    }

    public static synchronized boolean isLoaded() {
        return loaded;
    }

    /** Loads the video library (FFmpeg) once; false (with a log line) when it is missing. */
    public static synchronized boolean loadVideo() {
        if (!videoLoaded) {
            try {
                System.loadLibrary("dinovideo");
                videoLoaded = true;
            } catch (UnsatisfiedLinkError missing) {
                HostLog.error("NativeHelper", "cannot load libdinovideo: " + missing.getMessage());
            }
        }
        return videoLoaded;
    }

    public static native void setEnvironment(String name, String value);

    public static native boolean openWindow(String title, int width, int height);

    public static native boolean openPbuffer(int width, int height);

    public static native void closeSurface();

    public static native int surfaceWidth();

    public static native int surfaceHeight();

    public static native void swapBuffers();

    /** Fills `events` and returns how many events (of EVENT_STRIDE floats) it holds. */
    public static native int pollEvents(float[] events);

    /** Clears the frame to the current clear colour (before the core draws). */
    public static native void clearFrame();

    /** RGBA bytes of the drawn frame, bottom row first. */
    public static native byte[] readPixels();

    /** The overlay picture: RGBA bytes, top row first. */
    public static native void setOverlay(byte[] rgba, int width, int height);

    public static native void drawOverlay(int x, int y, int width, int height);

    /** The index of the pressed button, or -1 when no box could be shown. */
    public static native int showMessageBox(String title, String message, String[] buttons);

    public static native boolean startLogTap();

    /** Puts standard error back; every line written before reaches it. */
    public static native void stopLogTap();

    public static native String[] takeLogLines();

    public static native long videoCreate(boolean isAudioEnabled);

    public static native void videoDestroy(long player);

    public static native void videoOpenFile(long player, String path);

    public static native void videoOpenPackage(long player, String packagePath, String movie, String still);

    public static native void videoClose(long player);

    public static native void videoPlay(long player);

    public static native void videoPause(long player);

    public static native void videoSeek(long player, int positionMs);

    public static native void videoAdvance(long player, double seconds);

    public static native int videoPosition(long player);

    public static native int videoDuration(long player);

    /** Events since the last call as (kind, position, duration) triples. */
    public static native int[] videoTakeEvents(long player);

    public static native byte[] videoTakeStill(long player);

    public static native void videoDraw(long player, int viewMode, int viewWidth, int viewHeight);
}
