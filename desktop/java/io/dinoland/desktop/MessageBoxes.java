package io.dinoland.desktop;

import io.dinoland.app.KdGameMsgBox;
import java.util.ArrayList;
import java.util.List;

/**
 * The host side of message boxes. In a window a box is SDL's dialog with the
 * given buttons, shown at once; headless, a box waits until the scenario
 * answers it. The answer (the pressed button's index from 0) reaches the core
 * on the engine thread in the next frame. An input box gets an empty text in a
 * window, since the dialog has no text field. Engine thread only.
 */
public final class MessageBoxes {
    private static final String TAG = "KdGameMsgBox";

    public enum Kind { MESSAGE, INPUT }

    /** A box waiting for its answer. */
    public static final class Box {
        public final Kind kind;
        public final String title;
        public final String message;
        public final int seqId;
        public final int msgId;
        public final List<String> buttons;

        Box(Kind kind, String title, String message, int seqId, int msgId, List<String> buttons) {
            this.kind = kind;
            this.title = title;
            this.message = message;
            this.seqId = seqId;
            this.msgId = msgId;
            this.buttons = List.copyOf(buttons);
        }
    }

    /** Where answers go; the core's natives unless a test replaces it. */
    public interface Answerer {
        void answer(Box box, int button, String text);
    }

    private static final List<String> buttons = new ArrayList<>();
    private static final List<Box> waiting = new ArrayList<>();
    private static Answerer answerer = MessageBoxes::answerCore;

    private MessageBoxes() {}

    public static void setAnswerer(Answerer value) {
        answerer = value;
    }

    public static void reset() {
        buttons.clear();
    }

    public static void addButton(String text) {
        buttons.add(text == null ? "" : text);
    }

    public static void show(Kind kind, String title, String message, int seqId, int msgId) {
        Box box = new Box(kind, title == null ? "" : title, message == null ? "" : message, seqId, msgId, buttons);
        HostLog.debug(TAG, "box " + seqId + " \"" + box.title + "\" with buttons " + box.buttons);
        if (HostSettings.isHeadless()) {
            waiting.add(box);
            return;
        }
        String[] texts = box.buttons.isEmpty() ? new String[] {"OK"} : box.buttons.toArray(new String[0]);
        int pressed = NativeHelper.showMessageBox(box.title, box.message, texts);
        if (pressed < 0) {
            HostLog.warn(TAG, "box " + seqId + " could not be shown and stays unanswered");
            return;
        }
        deliver(box, pressed, "");
    }

    /** The boxes waiting for an answer, oldest first. */
    public static List<Box> getWaiting() {
        return List.copyOf(waiting);
    }

    /** Answers the oldest waiting box; false when none waits or the button does not exist. */
    public static boolean answerOldest(int button, String text) {
        if (waiting.isEmpty()) {
            HostLog.warn(TAG, "no box waits for an answer");
            return false;
        }
        Box box = waiting.get(0);
        if (button < 0 || (button >= box.buttons.size() && !(box.buttons.isEmpty() && button == 0))) {
            HostLog.warn(TAG, "box " + box.seqId + " has no button " + button);
            return false;
        }
        waiting.remove(0);
        deliver(box, button, text == null ? "" : text);
        return true;
    }

    private static void deliver(Box box, int button, String text) {
        HostLog.debug(TAG, "box " + box.seqId + " answered with button " + button);
        Answerer target = answerer;
        EngineQueue.post(() -> target.answer(box, button, text));
    }

    private static void answerCore(Box box, int button, String text) {
        if (box.kind == Kind.INPUT) {
            KdGameMsgBox.onKdGameMsgInputBoxResult(box.seqId, button, text);
        } else {
            KdGameMsgBox.onKdGameMsgBoxResult(box.seqId, button);
        }
    }

    /** Forgets buttons and waiting boxes (tests). */
    public static void clear() {
        buttons.clear();
        waiting.clear();
    }
}
