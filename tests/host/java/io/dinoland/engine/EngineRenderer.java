package io.dinoland.engine;

/** The engine renderer's entries, as the host's GL renderer calls them. */
public final class EngineRenderer {
    static {
        System.loadLibrary("dinocore");
    }

    private EngineRenderer() {}

    public static native void nativeInit(int width, int height);

    public static native void nativeRender();

    public static native void nativeTouchesBegan(int[] ids, float[] xs, float[] ys);

    public static native void nativeTouchesMoved(int[] ids, float[] xs, float[] ys);

    public static native void nativeTouchesEnded(int[] ids, float[] xs, float[] ys);

    public static native void nativeTouchesCancelled(int[] ids, float[] xs, float[] ys);

    public static native void nativeKeyBack();

    public static native void nativeOnPause();

    public static native void nativeOnResume();
}
