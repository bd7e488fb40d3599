package io.dinoland.desktop;

/**
 * The Java host's log lines, written to standard error in the core's format
 * ("D/tag: text"), so one reader sees every line of the process. Thread-safe.
 */
public final class HostLog {
    private HostLog() {}

    public static void debug(String tag, String text) {
        write('D', tag, text);
    }

    public static void warn(String tag, String text) {
        write('W', tag, text);
    }

    public static void error(String tag, String text) {
        write('E', tag, text);
    }

    private static void write(char priority, String tag, String text) {
        // One print per line keeps the lines of different threads apart.
        String line = priority + "/" + tag + ": " + text.replace('\n', ' ');
        synchronized (System.err) {
            System.err.println(line);
            System.err.flush();
        }
    }
}
