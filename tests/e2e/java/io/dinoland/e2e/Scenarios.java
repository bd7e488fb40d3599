package io.dinoland.e2e;

import static org.junit.jupiter.api.Assertions.assertEquals;

import com.google.gson.JsonElement;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;

/** The scenario files of tests/e2e/scenarios and the runs made of them. */
final class Scenarios {
    private Scenarios() {}

    /** A scenario file, in DINO_E2E_SCENARIOS when that is set. */
    static Path scenario(String name) {
        String folder = System.getenv("DINO_E2E_SCENARIOS");
        return Path.of(folder != null ? folder : "tests/e2e/scenarios").resolve(name);
    }

    /** The window size a file such as game_feed_1920x1080.json names: width, height. */
    static int[] size(String name) {
        String[] parts = name.substring(name.lastIndexOf('_') + 1, name.length() - ".json".length()).split("x");
        return new int[] {Integer.parseInt(parts[0]), Integer.parseInt(parts[1])};
    }

    /** Plays the file headless in English in `folder`; the run must pass. */
    static HostRun play(Path folder, String name) throws Exception {
        String text = Files.readString(scenario(name), StandardCharsets.UTF_8);
        HostRun run = HostRun.start(folder, List.of(), Map.of(), text, "--headless", "--lang", "en-US");
        assertEquals(0, run.exitCode, String.join("\n", run.log));
        assertEquals("passed", run.result().get("result").getAsString());
        return run;
    }

    /** The scenes the run went through, in order. */
    static List<String> scenes(HostRun run) throws Exception {
        List<String> names = new ArrayList<>();
        for (JsonElement scene : run.result().getAsJsonArray("scenes")) {
            names.add(scene.getAsString());
        }
        return names;
    }
}
