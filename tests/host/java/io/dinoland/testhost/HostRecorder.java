package io.dinoland.testhost;

import io.dinoland.app.KdGameProperty;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

/**
 * The test control of the recording host. Every host method records its call as
 * "Class.method(arguments)" (strings quoted, a null string as null) and answers from
 * scripted values; C++ tests reset it, script answers and read the calls through JNI.
 * Loading this class loads libdinocore, so the VM runs the library's load hook.
 */
public final class HostRecorder {
    static {
        System.loadLibrary("dinocore");
    }

    private static final List<String> calls = new ArrayList<>();
    private static final Map<String, String> answers = new HashMap<>();
    private static final Set<String> nullAnswers = new HashSet<>();
    private static final Set<String> throwing = new HashSet<>();

    private HostRecorder() {}

    /** Forgets every call, answer and scripted failure, and empties the property store. */
    public static synchronized void reset() {
        calls.clear();
        answers.clear();
        nullAnswers.clear();
        throwing.clear();
        KdGameProperty.clearStore();
    }

    public static synchronized String[] calls() {
        return calls.toArray(new String[0]);
    }

    /** The answer of "Class.method", as text parsed by the method's return kind. */
    public static synchronized void setAnswer(String method, String value) {
        answers.put(method, value);
        nullAnswers.remove(method);
    }

    /** Makes "Class.method" answer a null string. */
    public static synchronized void setNullAnswer(String method) {
        nullAnswers.add(method);
    }

    /** Makes "Class.method" throw after recording its call. */
    public static synchronized void setThrowing(String method) {
        throwing.add(method);
    }

    /** Records one call; throws when the method was scripted to. */
    public static synchronized void enter(String method, Object... arguments) {
        StringBuilder text = new StringBuilder(method).append('(');
        for (int i = 0; i < arguments.length; ++i) {
            if (i > 0) {
                text.append(", ");
            }
            Object argument = arguments[i];
            if (argument == null) {
                text.append("null");
            } else if (argument instanceof String) {
                text.append('"').append((String) argument).append('"');
            } else {
                text.append(argument);
            }
        }
        calls.add(text.append(')').toString());
        if (throwing.contains(method)) {
            throw new IllegalStateException("scripted failure of " + method);
        }
    }

    public static synchronized boolean answerBoolean(String method, boolean fallback) {
        String value = answers.get(method);
        return value == null ? fallback : Boolean.parseBoolean(value);
    }

    public static synchronized int answerInt(String method, int fallback) {
        String value = answers.get(method);
        return value == null ? fallback : Integer.parseInt(value);
    }

    public static synchronized double answerDouble(String method, double fallback) {
        String value = answers.get(method);
        return value == null ? fallback : Double.parseDouble(value);
    }

    public static synchronized String answerString(String method, String fallback) {
        if (nullAnswers.contains(method)) {
            return null;
        }
        String value = answers.get(method);
        return value == null ? fallback : value;
    }
}
