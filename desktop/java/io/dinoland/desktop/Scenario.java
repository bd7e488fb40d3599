package io.dinoland.desktop;

import com.google.gson.JsonArray;
import com.google.gson.JsonElement;
import com.google.gson.JsonObject;
import com.google.gson.JsonParseException;
import com.google.gson.JsonParser;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;

/**
 * A scripted run: steps done one after the other on the host's frame clock
 * (see desktop/README.md for the file format).
 */
public final class Scenario {
    private static final String TAG = "Scenario";
    static final double DEFAULT_TIMEOUT_SECONDS = 30;
    static final double DEFAULT_DRAG_SECONDS = 0.3;

    public enum Kind {
        WAIT, WAIT_SCENE, WAIT_LOG, WAIT_MESSAGE_BOX, TAP, DRAG, BACK, PAUSE, RESUME, ANSWER_MESSAGE_BOX,
        SCREENSHOT, SCREEN_CAPTURE, HOST_MESSAGE
    }

    /** One step; the fields its kind does not use stay at their defaults. */
    public static final class Step {
        public final Kind kind;
        public double seconds;
        public double timeout = DEFAULT_TIMEOUT_SECONDS;
        public String text = "";
        public String name = "";
        public float x;
        public float y;
        public float toX;
        public float toY;
        public int button;

        Step(Kind kind) {
            this.kind = kind;
        }

        @Override
        public String toString() {
            return kind + (text.isEmpty() ? "" : " " + text);
        }
    }

    public final List<Step> steps = new ArrayList<>();
    public boolean isErrorFatal = true;
    public int width;
    public int height;

    /** The scenario in a file, or null (with a log line) when it cannot be read. */
    public static Scenario load(Path file) {
        try {
            return parse(Files.readString(file, StandardCharsets.UTF_8));
        } catch (IOException failure) {
            HostLog.warn(TAG, "cannot read " + file + ": " + failure.getMessage());
            return null;
        }
    }

    /** The scenario in a JSON text, or null (with a log line naming the fault). */
    public static Scenario parse(String text) {
        try {
            JsonElement root = JsonParser.parseString(text);
            if (!root.isJsonObject() || !root.getAsJsonObject().has("steps")
                    || !root.getAsJsonObject().get("steps").isJsonArray()) {
                HostLog.warn(TAG, "a scenario is an object with a \"steps\" array");
                return null;
            }
            JsonObject object = root.getAsJsonObject();
            Scenario scenario = new Scenario();
            if (object.has("failOnError")) {
                scenario.isErrorFatal = object.get("failOnError").getAsBoolean();
            }
            if (object.has("size")) {
                String[] size = object.get("size").getAsString().toLowerCase().split("x");
                scenario.width = Integer.parseInt(size[0].trim());
                scenario.height = Integer.parseInt(size[1].trim());
            }
            JsonArray steps = object.getAsJsonArray("steps");
            for (int i = 0; i < steps.size(); ++i) {
                Step step = parseStep(steps.get(i));
                if (step == null) {
                    HostLog.warn(TAG, "step " + (i + 1) + " is not understood: " + steps.get(i));
                    return null;
                }
                scenario.steps.add(step);
            }
            return scenario;
        } catch (JsonParseException | IllegalStateException | UnsupportedOperationException
                | NumberFormatException | IndexOutOfBoundsException | ClassCastException broken) {
            HostLog.warn(TAG, "the scenario is not readable: " + broken.getMessage());
            return null;
        }
    }

    private static Step parseStep(JsonElement element) {
        if (!element.isJsonObject()) {
            return null;
        }
        JsonObject object = element.getAsJsonObject();
        Step step = null;
        if (object.has("wait")) {
            step = new Step(Kind.WAIT);
            step.seconds = object.get("wait").getAsDouble();
        } else if (object.has("waitScene")) {
            step = new Step(Kind.WAIT_SCENE);
            step.text = object.get("waitScene").getAsString();
        } else if (object.has("waitLog")) {
            step = new Step(Kind.WAIT_LOG);
            step.text = object.get("waitLog").getAsString();
        } else if (object.has("waitMessageBox")) {
            step = new Step(Kind.WAIT_MESSAGE_BOX);
        } else if (object.has("tap")) {
            step = new Step(Kind.TAP);
            float[] at = point(object.get("tap"));
            step.x = at[0];
            step.y = at[1];
        } else if (object.has("drag") && object.get("drag").isJsonObject()) {
            step = parseDrag(object.getAsJsonObject("drag"));
        } else if (object.has("back")) {
            step = new Step(Kind.BACK);
        } else if (object.has("pause")) {
            step = new Step(Kind.PAUSE);
        } else if (object.has("resume")) {
            step = new Step(Kind.RESUME);
        } else if (object.has("answerMessageBox")) {
            step = new Step(Kind.ANSWER_MESSAGE_BOX);
            step.button = object.get("answerMessageBox").getAsInt();
            step.text = object.has("text") ? object.get("text").getAsString() : "";
        } else if (object.has("screenshot")) {
            step = namedFile(Kind.SCREENSHOT, object.get("screenshot").getAsString());
        } else if (object.has("hostMessage")) {
            // As if the core had sent it: ["toast", "Hello"].
            JsonArray message = object.getAsJsonArray("hostMessage");
            step = new Step(Kind.HOST_MESSAGE);
            step.name = message.get(0).getAsString();
            step.text = message.size() > 1 ? message.get(1).getAsString() : "";
        } else if (object.has("screenCapture")) {
            step = namedFile(Kind.SCREEN_CAPTURE, object.get("screenCapture").getAsString());
        }
        if (step != null && object.has("timeout")) {
            step.timeout = object.get("timeout").getAsDouble();
        }
        return step;
    }

    private static Step parseDrag(JsonObject drag) {
        Step step = new Step(Kind.DRAG);
        if (!drag.has("from") || !drag.has("to")) {
            return null;
        }
        float[] from = point(drag.get("from"));
        float[] to = point(drag.get("to"));
        step.x = from[0];
        step.y = from[1];
        step.toX = to[0];
        step.toY = to[1];
        step.seconds = drag.has("seconds") ? drag.get("seconds").getAsDouble() : DEFAULT_DRAG_SECONDS;
        return step;
    }

    /** Screenshot names stay inside the output folder. */
    private static Step namedFile(Kind kind, String name) {
        if (name.isEmpty() || name.contains("/") || name.contains("\\") || name.startsWith(".")) {
            return null;
        }
        Step step = new Step(kind);
        step.text = name;
        return step;
    }

    private static float[] point(JsonElement element) {
        JsonArray pair = element.getAsJsonArray();
        return new float[] {pair.get(0).getAsFloat(), pair.get(1).getAsFloat()};
    }
}
