package io.dinoland.engine;

/**
 * The engine renderer's entries in libdinocore, called on the engine thread
 * (the host's main-loop thread). Touch positions are view pixels, origin top-left.
 */
public final class EngineRenderer {
    private EngineRenderer() {}

    public static native void nativeInit(int width, int height);

    public static native void nativeRender();

    /** One frame with a given delta; without drawing when `isDrawn` is false. */
    public static native void nativeRenderFixedFrame(float seconds, boolean isDrawn);

    /** The running scene's class name, "" when none runs. */
    public static native String nativeGetRunningSceneName();

    /** Whether the app has ended itself (its last scene left, as Back twice on the home scene does). */
    public static native boolean nativeHasEnded();

    /** The opacity frames are cleared with: 0 while a video shows under them, else 1. */
    public static native void nativeSetClearAlpha(float alpha);

    public static native void nativeTouchesBegan(int[] ids, float[] xs, float[] ys);

    public static native void nativeTouchesMoved(int[] ids, float[] xs, float[] ys);

    public static native void nativeTouchesEnded(int[] ids, float[] xs, float[] ys);

    public static native void nativeTouchesCancelled(int[] ids, float[] xs, float[] ys);

    public static native void nativeKeyBack();

    public static native void nativeOnPause();

    public static native void nativeOnResume();
}
