package io.dinoland.app;

import io.dinoland.desktop.MessageBoxes;

/** Message boxes: a real dialog in a window, answers from the scenario when headless. */
public final class KdGameMsgBox {
    private KdGameMsgBox() {}

    public static void reset() {
        MessageBoxes.reset();
    }

    public static void addBtn(String text) {
        MessageBoxes.addButton(text);
    }

    public static void showMsgBox(String title, String message, int seqId, int msgId) {
        MessageBoxes.show(MessageBoxes.Kind.MESSAGE, title, message, seqId, msgId);
    }

    public static void showMsgInputBox(String title, String message, int seqId, int msgId) {
        MessageBoxes.show(MessageBoxes.Kind.INPUT, title, message, seqId, msgId);
    }

    public static native void onKdGameMsgBoxResult(int seqId, int result);

    public static native void onKdGameMsgInputBoxResult(int seqId, int result, String text);
}
