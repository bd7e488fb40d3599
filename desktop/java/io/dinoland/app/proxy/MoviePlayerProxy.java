package io.dinoland.app.proxy;

import io.dinoland.desktop.MovieScreen;

/** The video player: FFmpeg decoding drawn under the scene (see MovieScreen). */
public final class MoviePlayerProxy {
    private MoviePlayerProxy() {}

    public static void startMoviePlayer() {
        MovieScreen.start();
    }

    public static void endMoviePlayer() {
        MovieScreen.end();
    }

    public static void play() {
        MovieScreen.play();
    }

    public static void pause() {
        MovieScreen.pause();
    }

    public static void seek(int position) {
        MovieScreen.seek(position);
    }

    public static void loadMovie(String path) {
        MovieScreen.load(path);
    }

    public static void loadMovieNPK(String packagePath, String movie, String still) {
        MovieScreen.loadPackage(packagePath, movie, still);
    }

    public static void setViewMode(int mode) {
        MovieScreen.setViewMode(mode);
    }

    public static native void nativeNotifyOnPrepareComplete(boolean flag, int position, int duration);

    public static native void nativeNotifyOnPlayingInfo(boolean flag, int position, int duration);

    public static native void nativeNotifyOnMoviePlayerComplete();

    public static native void nativeNotifyOnMoviePlayerError();

    public static native void nativeNotifyOnScreenShotReceived(byte[] bytes);
}
