package io.dinoland.app;

import io.dinoland.testhost.HostRecorder;

/** Recording message boxes; the test answers them through the natives. */
public final class KdGameMsgBox {
    static {
        System.loadLibrary("dinocore");
    }

    private KdGameMsgBox() {}

    public static void reset() {
        HostRecorder.enter("KdGameMsgBox.reset");
    }

    public static void addBtn(String text) {
        HostRecorder.enter("KdGameMsgBox.addBtn", text);
    }

    public static void showMsgBox(String title, String message, int seqId, int msgId) {
        HostRecorder.enter("KdGameMsgBox.showMsgBox", title, message, seqId, msgId);
    }

    public static void showMsgInputBox(String title, String message, int seqId, int msgId) {
        HostRecorder.enter("KdGameMsgBox.showMsgInputBox", title, message, seqId, msgId);
    }

    public static native void onKdGameMsgBoxResult(int seqId, int result);

    public static native void onKdGameMsgInputBoxResult(int seqId, int result, String text);
}
