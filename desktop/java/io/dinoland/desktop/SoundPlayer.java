package io.dinoland.desktop;

import io.dinoland.app.KdGameMediaPlayer;

/**
 * The simple media player: plays a file's sound through the native player
 * (nothing is drawn) on the host's frame clock, and reports its state to the
 * core: 1 playing, 0 finished, -1 not playable. Engine thread only.
 */
public final class SoundPlayer {
    public static final int STATE_FINISHED = 0;
    public static final int STATE_PLAYING = 1;
    public static final int STATE_ERROR = -1;

    /** Where play states go; the core's native unless a test replaces it. */
    public interface StateListener {
        void onState(int state);
    }

    private static long player;
    private static StateListener listener = KdGameMediaPlayer::onKdGameMediaPlayerPlayState;

    private SoundPlayer() {}

    public static void setListener(StateListener value) {
        listener = value;
    }

    public static void init() {
        if (player == 0 && NativeHelper.loadVideo()) {
            player = NativeHelper.videoCreate(!HostSettings.isHeadless());
        }
    }

    public static void release() {
        if (player != 0) {
            NativeHelper.videoDestroy(player);
            player = 0;
        }
    }

    public static void play(String path) {
        init();
        if (player == 0) {
            listener.onState(STATE_ERROR);
            return;
        }
        NativeHelper.videoOpenFile(player, MovieScreen.resolve(path).toString());
        NativeHelper.videoPlay(player);
    }

    public static void advance(double seconds) {
        if (player == 0) {
            return;
        }
        NativeHelper.videoAdvance(player, seconds);
        int[] events = NativeHelper.videoTakeEvents(player);
        for (int i = 0; i + 2 < events.length; i += 3) {
            switch (events[i]) {
                case NativeHelper.VIDEO_PREPARED:
                    listener.onState(STATE_PLAYING);
                    break;
                case NativeHelper.VIDEO_COMPLETED:
                    listener.onState(STATE_FINISHED);
                    break;
                case NativeHelper.VIDEO_ERROR:
                    listener.onState(STATE_ERROR);
                    break;
                default:
                    break;
            }
        }
    }
}
