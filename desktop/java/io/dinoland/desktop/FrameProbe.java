package io.dinoland.desktop;

import java.nio.file.Paths;

/**
 * Drives the host's frames from outside the launcher, for the benchmark of the
 * host's own cost per frame: a headless host on a pbuffer, frames run one
 * after the other on the calling thread (which becomes the engine thread).
 */
public final class FrameProbe {
    private static DesktopHost host;

    private FrameProbe() {}

    /** Loads both libraries, opens a pbuffer, starts the core and pauses it; false when any of it fails. */
    public static boolean open(int width, int height) {
        if (!NativeHelper.load()) {
            return false;
        }
        try {
            System.loadLibrary("dinocore");
        } catch (UnsatisfiedLinkError missing) {
            HostLog.error("FrameProbe", "cannot load libdinocore: " + missing.getMessage());
            return false;
        }
        HostSettings.setHeadless(true);
        host = new DesktopHost(width, height, true, null, Paths.get("."));
        if (!host.openSurface()) {
            return false;
        }
        host.start();
        // Paused, the core's director runs no scene: what is left is the host's own work.
        host.input.pause();
        return true;
    }

    /** Runs `count` frames of 1/60 s, drawn (and swapped) or not. */
    public static void frames(int count, boolean isDrawn) {
        for (int i = 0; i < count; ++i) {
            host.frame(DesktopHost.HEADLESS_FRAME_SECONDS, isDrawn);
        }
    }
}
