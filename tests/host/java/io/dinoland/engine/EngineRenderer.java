package io.dinoland.engine;

/** The engine renderer's surface entry, as the host's GL renderer calls it. */
public final class EngineRenderer {
    static {
        System.loadLibrary("dinocore");
    }

    private EngineRenderer() {}

    public static native void nativeInit(int width, int height);
}
