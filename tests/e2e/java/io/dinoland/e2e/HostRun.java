package io.dinoland.e2e;

import static org.junit.jupiter.api.Assertions.assertTrue;

import com.google.gson.JsonObject;
import com.google.gson.JsonParser;
import java.awt.image.BufferedImage;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.concurrent.TimeUnit;
import javax.imageio.ImageIO;

/** One run of the desktop host's launcher, with its log, exit code and output folder. */
final class HostRun {
    private static final long LIMIT_SECONDS = 240;

    final int exitCode;
    final List<String> log;
    final Path out;

    private HostRun(int exitCode, List<String> log, Path out) {
        this.exitCode = exitCode;
        this.log = log;
        this.out = out;
    }

    /** Runs the launcher (under `prefix`, such as xvfb-run) with a scenario text. */
    static HostRun start(Path folder, List<String> prefix, Map<String, String> environment,
            String scenario, String... options) throws Exception {
        Path scenarioFile = folder.resolve("scenario.json");
        Files.writeString(scenarioFile, scenario, StandardCharsets.UTF_8);
        Path out = folder.resolve("out");
        List<String> command = new ArrayList<>(prefix);
        command.add(System.getProperty("dinoland.launcher"));
        if (!scenario.isEmpty()) {
            command.add("--scenario");
            command.add(scenarioFile.toString());
        }
        command.add("--out");
        command.add(out.toString());
        command.add("--data-dir");
        command.add(folder.resolve("data").toString());
        command.addAll(List.of(options));
        ProcessBuilder builder = new ProcessBuilder(command).redirectErrorStream(true);
        builder.environment().put("SDL_AUDIODRIVER", "dummy");
        // A null value removes the variable.
        for (Map.Entry<String, String> entry : environment.entrySet()) {
            if (entry.getValue() == null) {
                builder.environment().remove(entry.getKey());
            } else {
                builder.environment().put(entry.getKey(), entry.getValue());
            }
        }
        Process process = builder.start();
        List<String> log = new ArrayList<>(List.of(new String(process.getInputStream().readAllBytes(),
                StandardCharsets.UTF_8).split("\n")));
        if (!process.waitFor(LIMIT_SECONDS, TimeUnit.SECONDS)) {
            process.destroyForcibly();
        }
        return new HostRun(process.exitValue(), log, out);
    }

    JsonObject result() throws IOException {
        return JsonParser.parseString(Files.readString(out.resolve("scenario-result.json"))).getAsJsonObject();
    }

    void assertLogged(String line) {
        assertTrue(log.contains(line), "no line \"" + line + "\" in:\n" + String.join("\n", log));
    }

    BufferedImage picture(String name) throws IOException {
        BufferedImage image = ImageIO.read(out.resolve(name).toFile());
        assertTrue(image != null, name + " is no picture");
        return image;
    }
}
