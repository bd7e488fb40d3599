package io.dinoland.app;

import io.dinoland.testhost.HostRecorder;

/** Recording content patcher; the test calls back through the natives. */
public final class KdGamePatcher {
    static {
        System.loadLibrary("dinocore");
    }

    private KdGamePatcher() {}

    public static void initPatcher(String localDataPath) {
        HostRecorder.enter("KdGamePatcher.initPatcher", localDataPath);
    }

    public static String getListConfig() {
        HostRecorder.enter("KdGamePatcher.getListConfig");
        return HostRecorder.answerString("KdGamePatcher.getListConfig", "");
    }

    public static native void onPatchComplete();

    public static native String onCheckToBeUpdatedFile(String listConfig);
}
