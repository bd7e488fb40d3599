package io.dinoland.app.proxy;

import io.dinoland.testhost.HostRecorder;

/** Recording video player; the test notifies through the natives. */
public final class MoviePlayerProxy {
    static {
        System.loadLibrary("dinocore");
    }

    private MoviePlayerProxy() {}

    public static void startMoviePlayer() {
        HostRecorder.enter("MoviePlayerProxy.startMoviePlayer");
    }

    public static void endMoviePlayer() {
        HostRecorder.enter("MoviePlayerProxy.endMoviePlayer");
    }

    public static void play() {
        HostRecorder.enter("MoviePlayerProxy.play");
    }

    public static void pause() {
        HostRecorder.enter("MoviePlayerProxy.pause");
    }

    public static void seek(int position) {
        HostRecorder.enter("MoviePlayerProxy.seek", position);
    }

    public static void loadMovie(String path) {
        HostRecorder.enter("MoviePlayerProxy.loadMovie", path);
    }

    public static void loadMovieNPK(String packagePath, String movie, String still) {
        HostRecorder.enter("MoviePlayerProxy.loadMovieNPK", packagePath, movie, still);
    }

    public static void setViewMode(int mode) {
        HostRecorder.enter("MoviePlayerProxy.setViewMode", mode);
    }

    public static native void nativeNotifyOnPrepareComplete(boolean flag, int position, int duration);

    public static native void nativeNotifyOnPlayingInfo(boolean flag, int position, int duration);

    public static native void nativeNotifyOnMoviePlayerComplete();

    public static native void nativeNotifyOnMoviePlayerError();

    public static native void nativeNotifyOnScreenShotReceived(byte[] bytes);
}
