package io.dinoland.app;

import io.dinoland.desktop.SoundPlayer;

/** Plays the sound of a media file; its play state goes back to the core. */
public final class KdGameMediaPlayer {
    private KdGameMediaPlayer() {}

    public static void initPlayer(boolean flag) {
        SoundPlayer.init();
    }

    public static void releasePlayer() {
        SoundPlayer.release();
    }

    public static void playMovie(String path, boolean flag) {
        SoundPlayer.play(path);
    }

    public static native void onKdGameMediaPlayerPlayState(int state);
}
