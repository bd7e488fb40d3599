package io.dinoland.app;

import io.dinoland.testhost.HostRecorder;

/** Recording simple media player. */
public final class KdGameMediaPlayer {
    static {
        System.loadLibrary("dinocore");
    }

    private KdGameMediaPlayer() {}

    public static void initPlayer(boolean flag) {
        HostRecorder.enter("KdGameMediaPlayer.initPlayer", flag);
    }

    public static void releasePlayer() {
        HostRecorder.enter("KdGameMediaPlayer.releasePlayer");
    }

    public static void playMovie(String path, boolean flag) {
        HostRecorder.enter("KdGameMediaPlayer.playMovie", path, flag);
    }

    public static native void onKdGameMediaPlayerPlayState(int state);
}
