package io.dinoland.desktop;

import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.time.Duration;
import java.util.ArrayList;
import java.util.List;

/**
 * The patcher's speed on `count` files of `megabytes` MB each from a local
 * server: prints the milliseconds of one whole run into a fresh folder, then
 * "installed N". Run by bench/PatcherBench with a small heap.
 */
public final class PatcherSpeedMain {
    private static final int MEGABYTE = 1024 * 1024;

    private PatcherSpeedMain() {}

    private static void removeTree(Path root) throws java.io.IOException {
        try (var walk = Files.walk(root)) {
            for (Path path : (Iterable<Path>) walk.sorted(java.util.Comparator.reverseOrder())::iterator) {
                Files.delete(path);
            }
        }
    }

    public static void main(String[] arguments) throws Exception {
        Path folder = Paths.get(arguments[0]).toAbsolutePath();
        int count = Integer.parseInt(arguments[1]);
        int megabytes = Integer.parseInt(arguments[2]);
        try (ContentServer server = new ContentServer()) {
            server.put(ContentSource.LIST_NAME, "{\"album_list\": [], \"config\": []}");
            // The content lives on disk; only one file at a time is ever in memory here.
            Path source = Files.createTempDirectory(folder, "source-");
            List<String> entries = new ArrayList<>();
            for (int i = 0; i < count; ++i) {
                byte[] bytes = ContentPatcherTest.bytes(megabytes * MEGABYTE, i);
                String url = "albums/" + i + ".npk";
                Path file = source.resolve(i + ".npk");
                Files.write(file, bytes);
                server.putFile(url, file);
                entries.add(ContentPatcherTest.entry(url, bytes.length, ContentPatcherTest.sha256(bytes)));
            }
            String answer = "[" + String.join(",", entries) + "]";
            Path localData = Files.createTempDirectory(folder, "patch-");
            ContentPatcher.Timeouts timeouts =
                    new ContentPatcher.Timeouts(Duration.ofSeconds(5), Duration.ofSeconds(5), Duration.ofSeconds(5));
            ContentPatcher patcher = new ContentPatcher(localData, ContentPatcher.sourceOf(server.baseUrl(), timeouts),
                    new ContentPatcher.Handler() {
                        @Override
                        public String filesToFetch(String listConfig) {
                            return answer;
                        }

                        @Override
                        public void complete() {}
                    }, Runnable::run, timeouts);
            long start = System.nanoTime();
            patcher.runLocked();
            long elapsed = (System.nanoTime() - start) / 1_000_000;
            long installed;
            try (var files = Files.list(localData.resolve("albums"))) {
                installed = files.count();
            }
            System.out.println(elapsed);
            System.out.println("installed " + installed);
            removeTree(source);
            removeTree(localData);
        }
    }
}
