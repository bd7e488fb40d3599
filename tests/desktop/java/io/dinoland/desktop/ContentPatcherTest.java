package io.dinoland.desktop;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.security.MessageDigest;
import java.time.Duration;
import java.util.ArrayList;
import java.util.List;
import java.util.Random;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.stream.Collectors;
import java.util.stream.Stream;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

class ContentPatcherTest {
    private static final String LIST = "{\"album_list\": [], \"config\": [{\"k\": \"show_banner\", \"v\": \"true\"}]}";
    private static final String OLD_LIST = "{\"album_list\": [], \"config\": []}";
    private static final String ALBUM = "albums/en/01.npk";
    private static final byte[] OLD_CONTENT = "the old album".getBytes(StandardCharsets.UTF_8);
    private static final ContentPatcher.Timeouts QUICK =
            new ContentPatcher.Timeouts(Duration.ofSeconds(2), Duration.ofSeconds(2), Duration.ofMillis(300));

    @TempDir
    Path folder;
    private Path localData;
    private ContentServer server;
    private final byte[] album = bytes(40000, 1);
    private final AtomicInteger completions = new AtomicInteger();

    @BeforeEach
    void startServer() throws IOException {
        localData = folder.resolve("localdata");
        server = new ContentServer();
        server.put(ContentSource.LIST_NAME, LIST);
        server.put(ALBUM, album);
    }

    @AfterEach
    void stopServer() throws IOException {
        server.close();
    }

    static byte[] bytes(int length, long seed) {
        byte[] bytes = new byte[length];
        new Random(seed).nextBytes(bytes);
        return bytes;
    }

    static String sha256(byte[] bytes) throws Exception {
        return ContentPatcher.hex(MessageDigest.getInstance("SHA-256").digest(bytes));
    }

    static String entry(String url, long size, String checksum) {
        return "{\"url\": \"" + url + "\", \"size\": " + size + ", \"checksum\": \"" + checksum + "\"}";
    }

    private String albumAnswer() throws Exception {
        return "[" + entry(ALBUM, album.length, sha256(album)) + "]";
    }

    /** Old content and an old list in place, as an earlier good run left them. */
    private void installOldContent() throws IOException {
        Files.createDirectories(localData.resolve("albums/en"));
        Files.write(localData.resolve(ALBUM), OLD_CONTENT);
        Files.writeString(localData.resolve(ContentSource.LIST_NAME), OLD_LIST);
    }

    private ContentPatcher patcher(String source, String answer) {
        ContentPatcher.Handler handler = new ContentPatcher.Handler() {
            @Override
            public String filesToFetch(String listConfig) {
                return answer;
            }

            @Override
            public void complete() {
                completions.incrementAndGet();
            }
        };
        return new ContentPatcher(localData, ContentPatcher.sourceOf(source, QUICK), handler, Runnable::run, QUICK);
    }

    private List<String> stagingEntries() throws IOException {
        Path staging = localData.resolve(ContentPatcher.STAGING);
        if (!Files.isDirectory(staging)) {
            return List.of();
        }
        try (Stream<Path> entries = Files.list(staging)) {
            return entries.map(p -> p.getFileName().toString()).filter(n -> !n.equals("lock")).sorted()
                    .collect(Collectors.toList());
        }
    }

    @Test
    void aGoodRunInstallsTheFileAndTheList() throws Exception {
        installOldContent();
        ContentPatcher patcher = patcher(server.baseUrl(), albumAnswer());
        assertEquals(OLD_LIST, patcher.getListConfig(), "the list of the earlier run is answered at start");
        patcher.runLocked();
        assertArrayEquals(album, Files.readAllBytes(localData.resolve(ALBUM)));
        assertEquals(LIST, patcher.getListConfig());
        assertEquals(LIST, Files.readString(localData.resolve(ContentSource.LIST_NAME)));
        assertEquals(List.of(), stagingEntries());
    }

    @Test
    void injectedFaultsNeverInstallAnythingAndKeepTheOldContent() throws Exception {
        byte[] other = bytes(1000, 2);
        String wrongSum = sha256(other);
        Object[][] rows = {
            // name, fault, answer size, answer checksum
            {"not found", ContentServer.Fault.NOT_FOUND, (long) album.length, null},
            {"truncated body", ContentServer.Fault.TRUNCATED, (long) album.length, null},
            {"size in the list differs", ContentServer.Fault.NONE, album.length - 1L, null},
            {"wrong checksum", ContentServer.Fault.NONE, (long) album.length, wrongSum},
            {"stalled connection", ContentServer.Fault.STALL, (long) album.length, null},
            {"longer than announced", ContentServer.Fault.LONGER_THAN_ANNOUNCED, (long) album.length, null},
            {"longer without a length", ContentServer.Fault.LONGER_UNANNOUNCED, (long) album.length, null},
        };
        for (Object[] row : rows) {
            String name = (String) row[0];
            installOldContent();
            server.fault(ALBUM, (ContentServer.Fault) row[1]);
            String checksum = row[3] == null ? sha256(album) : (String) row[3];
            ContentPatcher patcher = patcher(server.baseUrl(), "[" + entry(ALBUM, (long) row[2], checksum) + "]");
            patcher.runLocked();
            assertArrayEquals(OLD_CONTENT, Files.readAllBytes(localData.resolve(ALBUM)), name);
            assertEquals(OLD_LIST, patcher.getListConfig(), name);
            assertEquals(OLD_LIST, Files.readString(localData.resolve(ContentSource.LIST_NAME)), name);
            for (String staged : stagingEntries()) {
                assertTrue(staged.endsWith(".part"), name + " left " + staged);
            }
        }
    }

    @Test
    void aResetConnectionInstallsNothing() throws Exception {
        installOldContent();
        String resetting = server.startResettingServer(album.length);
        // The list comes from the good server; the file from the one that resets.
        ContentPatcher patcher = new ContentPatcher(localData, new ContentSource() {
            private final ContentSource good = ContentPatcher.sourceOf(server.baseUrl(), QUICK);
            private final ContentSource bad = ContentPatcher.sourceOf(resetting, QUICK);

            @Override
            public Body open(String relativePath, long offset) throws IOException {
                return relativePath.equals(ContentSource.LIST_NAME) ? good.open(relativePath, offset)
                                                                    : bad.open(relativePath, offset);
            }
        }, handlerAnswering(albumAnswer()), Runnable::run, QUICK);
        patcher.runLocked();
        assertArrayEquals(OLD_CONTENT, Files.readAllBytes(localData.resolve(ALBUM)));
        assertEquals(OLD_LIST, patcher.getListConfig());
    }

    private ContentPatcher.Handler handlerAnswering(String answer) {
        return new ContentPatcher.Handler() {
            @Override
            public String filesToFetch(String listConfig) {
                return answer;
            }

            @Override
            public void complete() {
                completions.incrementAndGet();
            }
        };
    }

    @Test
    void pathsLeavingTheLocalDataFolderAreRefused() throws Exception {
        String sum = sha256(album);
        String[] urls = {"../escaped.bin", "albums/../../escaped.bin", "/tmp/escaped.bin", folder + "/escaped.bin",
            "http://127.0.0.1/escaped.bin", "albums\\..\\..\\escaped.bin", ".patch/x.part", "list_config.json"};
        for (String url : urls) {
            if (!url.equals(ContentSource.LIST_NAME)) {
                server.put(url, album);
            }
        }
        List<String> entries = new ArrayList<>();
        for (String url : urls) {
            entries.add(entry(url.replace("\\", "\\\\"), album.length, sum));
        }
        ContentPatcher patcher = patcher(server.baseUrl(), "[" + String.join(",", entries) + "]");
        patcher.runLocked();
        assertFalse(Files.exists(folder.resolve("escaped.bin")));
        assertFalse(Files.exists(Path.of("/tmp/escaped.bin")));
        assertEquals(LIST, Files.readString(localData.resolve(ContentSource.LIST_NAME)),
                "a file entry never overwrites the list");
        for (String url : urls) {
            int expected = url.equals(ContentSource.LIST_NAME) ? 1 : 0;
            assertEquals(expected, server.requestsFor(url), url + " was requested");
        }
    }

    @Test
    void aCutShortDownloadResumesWithARangeNextRun() throws Exception {
        installOldContent();
        server.fault(ALBUM, ContentServer.Fault.TRUNCATED);
        patcher(server.baseUrl(), albumAnswer()).runLocked();
        assertEquals(1, stagingEntries().size());

        server.fault(ALBUM, ContentServer.Fault.NONE);
        ContentPatcher second = patcher(server.baseUrl(), albumAnswer());
        second.runLocked();
        assertArrayEquals(album, Files.readAllBytes(localData.resolve(ALBUM)));
        assertTrue(server.requests.contains(ALBUM + " bytes=" + album.length / 2 + "-"), server.requests.toString());
        assertEquals(List.of(), stagingEntries());
        assertEquals(LIST, second.getListConfig());
    }

    @Test
    void aServerIgnoringTheRangeSendsTheWholeFileAgain() throws Exception {
        server.fault(ALBUM, ContentServer.Fault.TRUNCATED);
        patcher(server.baseUrl(), albumAnswer()).runLocked();
        server.fault(ALBUM, ContentServer.Fault.IGNORE_RANGE);
        patcher(server.baseUrl(), albumAnswer()).runLocked();
        assertArrayEquals(album, Files.readAllBytes(localData.resolve(ALBUM)));
    }

    @Test
    void manyFilesArriveTogetherAndAFileNamedTwiceIsFetchedOnce() throws Exception {
        List<String> entries = new ArrayList<>();
        List<byte[]> contents = new ArrayList<>();
        for (int i = 0; i < 12; ++i) {
            byte[] bytes = bytes(3000 + i, 10 + i);
            contents.add(bytes);
            server.put("albums/" + i + ".npk", bytes);
            entries.add(entry("albums/" + i + ".npk", bytes.length, sha256(bytes)));
        }
        entries.add(entries.get(0));
        ContentPatcher patcher = patcher(server.baseUrl(), "[" + String.join(",", entries) + "]");
        patcher.runLocked();
        for (int i = 0; i < 12; ++i) {
            assertArrayEquals(contents.get(i), Files.readAllBytes(localData.resolve("albums/" + i + ".npk")));
        }
        assertEquals(1, server.requestsFor("albums/0.npk"));
        assertEquals(LIST, patcher.getListConfig(), "every file arrived, so the list is the new one");
    }

    @Test
    void currentFilesAreNotFetchedAgain() throws Exception {
        patcher(server.baseUrl(), albumAnswer()).runLocked();
        patcher(server.baseUrl(), albumAnswer()).runLocked();
        assertEquals(1, server.requestsFor(ALBUM));
    }

    @Test
    void anUnreadableListKeepsTheLastGoodListAndStillCompletes() throws Exception {
        String[] lists = {"not json", "[1, 2]"};
        for (String text : lists) {
            installOldContent();
            server.put(ContentSource.LIST_NAME, text);
            ContentPatcher patcher = patcher(server.baseUrl(), albumAnswer());
            int before = completions.get();
            patcher.start();
            while (completions.get() == before) {
                Thread.onSpinWait();
            }
            assertEquals(OLD_LIST, patcher.getListConfig(), text);
            assertArrayEquals(OLD_CONTENT, Files.readAllBytes(localData.resolve(ALBUM)), text);
        }
    }

    @Test
    void theFolderSourceInstallsLikeTheServer() throws Exception {
        Path content = folder.resolve("content");
        Files.createDirectories(content.resolve("albums/en"));
        Files.writeString(content.resolve(ContentSource.LIST_NAME), LIST);
        Files.write(content.resolve(ALBUM), album);
        ContentPatcher patcher = patcher(content.toString(), albumAnswer());
        patcher.runLocked();
        assertArrayEquals(album, Files.readAllBytes(localData.resolve(ALBUM)));
        assertEquals(LIST, patcher.getListConfig());
    }

    @Test
    void aKillMidDownloadLeavesTheOldContentAndTheNextRunCleansUp() throws Exception {
        installOldContent();
        server.fault(ALBUM, ContentServer.Fault.HALF_THEN_HOLD);
        Process child = ChildProcesses.start(PatchRunMain.class, localData.toString(), server.baseUrl(),
                albumAnswer());
        server.halfSent.await();
        ChildProcesses.kill(child);
        assertArrayEquals(OLD_CONTENT, Files.readAllBytes(localData.resolve(ALBUM)));
        assertEquals(OLD_LIST, Files.readString(localData.resolve(ContentSource.LIST_NAME)));

        // The next run wants another file: what the killed run left goes.
        byte[] other = bytes(500, 3);
        server.put("albums/en/02.npk", other);
        ContentPatcher next = patcher(server.baseUrl(), "[" + entry("albums/en/02.npk", other.length, sha256(other)) + "]");
        next.runLocked();
        assertEquals(List.of(), stagingEntries());
        assertArrayEquals(other, Files.readAllBytes(localData.resolve("albums/en/02.npk")));
        assertArrayEquals(OLD_CONTENT, Files.readAllBytes(localData.resolve(ALBUM)));
    }

    @Test
    void aRunDeliversItsCallbacksThroughTheDeliveryExecutor() throws Exception {
        List<String> delivered = new ArrayList<>();
        ContentPatcher.Handler handler = new ContentPatcher.Handler() {
            @Override
            public String filesToFetch(String listConfig) {
                delivered.add("files " + listConfig.equals(LIST));
                return "[]";
            }

            @Override
            public void complete() {
                delivered.add("complete");
            }
        };
        List<Runnable> queue = new ArrayList<>();
        ContentPatcher patcher = new ContentPatcher(localData, ContentPatcher.sourceOf(server.baseUrl(), QUICK),
                handler, work -> {
                    synchronized (queue) {
                        queue.add(work);
                        queue.notifyAll();
                    }
                }, QUICK);
        patcher.start();
        // Plays the engine thread: runs what the run posts until it completes.
        while (!delivered.contains("complete")) {
            Runnable work;
            synchronized (queue) {
                while (queue.isEmpty()) {
                    queue.wait();
                }
                work = queue.remove(0);
            }
            work.run();
        }
        assertEquals(List.of("files true", "complete"), delivered);
        assertEquals(LIST, patcher.getListConfig());
    }
}
