package io.dinoland.desktop;

import java.io.BufferedReader;
import java.io.IOException;
import java.io.InputStreamReader;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;

/** Starts a `main` of the test classes in a JVM of its own, for the tests that kill a process. */
final class ChildProcesses {
    private ChildProcesses() {}

    static Process start(Class<?> mainClass, String... arguments) throws IOException {
        List<String> command = new ArrayList<>();
        command.add(System.getProperty("java.home") + "/bin/java");
        command.add("-cp");
        command.add(System.getProperty("dinoland.testClasspath", System.getProperty("java.class.path")));
        command.add(mainClass.getName());
        command.addAll(List.of(arguments));
        return new ProcessBuilder(command).redirectError(ProcessBuilder.Redirect.DISCARD).start();
    }

    static BufferedReader output(Process process) {
        return new BufferedReader(new InputStreamReader(process.getInputStream(), StandardCharsets.UTF_8));
    }

    /** Reads lines until one equals `wanted`; the last line before it, or null at the end of the output. */
    static String readUntil(BufferedReader output, String wanted) throws IOException {
        String previous = null;
        for (String line; (line = output.readLine()) != null;) {
            if (line.equals(wanted)) {
                return previous;
            }
            previous = line;
        }
        return null;
    }

    /** SIGKILL, and waits for the end. */
    static void kill(Process process) throws InterruptedException {
        process.destroyForcibly();
        process.waitFor();
    }
}
