package io.dinoland.desktop;

import com.google.gson.JsonArray;
import com.google.gson.JsonElement;
import com.google.gson.JsonObject;
import com.google.gson.JsonParseException;
import com.google.gson.JsonParser;
import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.nio.ByteBuffer;
import java.nio.channels.FileChannel;
import java.nio.channels.FileLock;
import java.nio.charset.StandardCharsets;
import java.nio.file.AtomicMoveNotSupportedException;
import java.nio.file.DirectoryStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;
import java.nio.file.StandardOpenOption;
import java.security.MessageDigest;
import java.security.NoSuchAlgorithmException;
import java.time.Duration;
import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Locale;
import java.util.Set;
import java.util.concurrent.CompletableFuture;
import java.util.concurrent.ConcurrentHashMap;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.Executor;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.ScheduledFuture;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.TimeoutException;
import java.util.concurrent.atomic.AtomicBoolean;
import java.util.concurrent.atomic.AtomicLong;
import java.util.regex.Pattern;

/**
 * Keeps the downloaded content in the local data folder up to date.
 *
 * A run (on its own thread) reads the list configuration from the content
 * source, asks the core on the engine thread which files to fetch, and fetches
 * each into the local data folder: streamed into a partial file in the staging
 * folder ".patch" (resumed with a range when an earlier run was cut short),
 * checked against the announced size and checksum (32 hex digits MD5, 64
 * SHA-256), flushed and renamed over the old file; a few files at a time. A file whose size and
 * checksum already match is skipped. A url that is absolute, has a scheme or
 * would leave the local data folder is refused. The list becomes the current
 * one only when every file it names arrived (or when there is no earlier list
 * at all); it is kept as "list_config.json" and answered by getListConfig. Then
 * the core hears that the run is complete, on the engine thread, whatever
 * failed. A run stopped at any point leaves the old content; the next run
 * removes what it left that is no longer wanted. One run at a time, also across
 * processes (a lock file in the staging folder).
 */
public final class ContentPatcher {
    private static final String TAG = "KdGamePatcher";
    static final String STAGING = ".patch";
    static final String LIST_FILE = ContentSource.LIST_NAME;
    private static final String PART_SUFFIX = ".part";
    private static final String TEMP_SUFFIX = ".tmp";
    private static final int BUFFER_BYTES = 64 * 1024;
    private static final int MAX_LIST_BYTES = 8 * 1024 * 1024;
    private static final Pattern MD5 = Pattern.compile("[0-9a-fA-F]{32}");
    private static final Pattern SHA256 = Pattern.compile("[0-9a-fA-F]{64}");
    private static final Duration ENGINE_ANSWER_TIMEOUT = Duration.ofSeconds(60);
    // Downloads at once: enough to hide each file's round trip and flush.
    private static final int FETCH_THREADS = 4;

    /** The core's side of a run; both are called through the delivery executor. */
    public interface Handler {
        /** The files to fetch for a list configuration, as a JSON array text. */
        String filesToFetch(String listConfig);

        void complete();
    }

    /** How long a connection may wait; tests shorten them. */
    public static final class Timeouts {
        public final Duration connect;
        public final Duration header;
        public final Duration stall;

        public Timeouts(Duration connect, Duration header, Duration stall) {
            this.connect = connect;
            this.header = header;
            this.stall = stall;
        }

        public static Timeouts standard() {
            return new Timeouts(Duration.ofSeconds(10), Duration.ofSeconds(20), Duration.ofSeconds(15));
        }
    }

    private final Path localData;
    private final Path staging;
    private final ContentSource source;
    private final Handler handler;
    private final Executor delivery;
    private final Timeouts timeouts;
    private final AtomicBoolean isRunning = new AtomicBoolean();
    private final Set<Path> installedFolders = ConcurrentHashMap.newKeySet();
    private volatile String listConfig = "";

    public ContentPatcher(Path localData, String source, Handler handler, Executor delivery) {
        this(localData, sourceOf(source, Timeouts.standard()), handler, delivery, Timeouts.standard());
    }

    public ContentPatcher(Path localData, ContentSource source, Handler handler, Executor delivery,
            Timeouts timeouts) {
        this.localData = localData.toAbsolutePath().normalize();
        this.staging = this.localData.resolve(STAGING);
        this.source = source;
        this.handler = handler;
        this.delivery = delivery;
        this.timeouts = timeouts;
        this.listConfig = readKeptList();
    }

    /** An http(s) URL or a folder path. */
    public static ContentSource sourceOf(String source, Timeouts timeouts) {
        String lower = source.toLowerCase(Locale.ROOT);
        if (lower.startsWith("http://") || lower.startsWith("https://")) {
            return new HttpSource(source, timeouts.connect, timeouts.header);
        }
        return new FolderSource(Paths.get(source));
    }

    /** The last good list configuration, "" before the first. */
    public String getListConfig() {
        return listConfig;
    }

    public boolean isRunning() {
        return isRunning.get();
    }

    /** Starts a run unless one is going. */
    public void start() {
        if (!isRunning.compareAndSet(false, true)) {
            HostLog.debug(TAG, "a patch run is already going");
            return;
        }
        BackgroundWork.begin();
        Thread worker = new Thread(() -> {
            try {
                runLocked();
            } catch (RuntimeException failure) {
                HostLog.warn(TAG, "the patch run failed: " + failure);
            } finally {
                isRunning.set(false);
                delivery.execute(handler::complete);
                BackgroundWork.end();
            }
        }, "content-patcher");
        worker.setDaemon(true);
        worker.start();
    }

    /** One whole run on the calling thread (tests and the worker). */
    void runLocked() {
        try {
            Files.createDirectories(staging);
        } catch (IOException failure) {
            HostLog.warn(TAG, "cannot make " + staging + ": " + failure.getMessage());
            return;
        }
        try (FileChannel lockChannel = FileChannel.open(staging.resolve("lock"), StandardOpenOption.CREATE,
                StandardOpenOption.WRITE);
                FileLock lock = lockChannel.tryLock()) {
            if (lock == null) {
                HostLog.debug(TAG, "another instance is patching " + localData);
                return;
            }
            run();
        } catch (IOException failure) {
            HostLog.warn(TAG, "cannot lock " + staging + ": " + failure.getMessage());
        }
    }

    private void run() {
        String list = fetchList();
        if (list == null) {
            HostLog.warn(TAG, "no list configuration from the content source; the previous content stays");
            removeStaleFiles(Set.of());
            return;
        }
        JsonArray files = askFilesToFetch(list);
        Set<String> wantedParts = ConcurrentHashMap.newKeySet();
        int arrived = fetchAll(files, wantedParts);
        syncInstalledFolders();
        removeStaleFiles(wantedParts);
        boolean isEverythingHere = arrived == files.size();
        if (!isEverythingHere && !listConfig.isEmpty()) {
            HostLog.warn(TAG, "some files did not arrive; the previous list configuration stays");
            return;
        }
        if (keepList(list)) {
            listConfig = list;
            HostLog.debug(TAG, "patch run complete: " + arrived + " of " + files.size()
                    + " files current, the new list configuration kept");
        }
    }

    /** Fetches the entries a few at a time; how many are current afterwards. */
    private int fetchAll(JsonArray files, Set<String> wantedParts) {
        ExecutorService pool = Executors.newFixedThreadPool(FETCH_THREADS, runnable -> {
            Thread thread = new Thread(runnable, "content-patcher-fetch");
            thread.setDaemon(true);
            return thread;
        });
        // Two entries for one file would write one partial file at once: the first one counts.
        Set<String> seenUrls = new HashSet<>();
        List<Future<Boolean>> results = new ArrayList<>();
        int arrived = 0;
        for (JsonElement file : files) {
            String url = file.isJsonObject() ? stringMember(file.getAsJsonObject(), "url") : "";
            if (!url.isEmpty() && !seenUrls.add(url)) {
                ++arrived;
                continue;
            }
            results.add(pool.submit(() -> fetchEntry(file, wantedParts)));
        }
        for (Future<Boolean> result : results) {
            try {
                arrived += result.get() ? 1 : 0;
            } catch (InterruptedException interrupted) {
                Thread.currentThread().interrupt();
            } catch (ExecutionException failure) {
                HostLog.warn(TAG, "a download failed: " + failure.getCause());
            }
        }
        pool.shutdownNow();
        return arrived;
    }

    private String fetchList() {
        try (ContentSource.Body body = source.open(LIST_FILE, 0)) {
            ByteArrayOutputStream bytes = new ByteArrayOutputStream();
            byte[] buffer = new byte[BUFFER_BYTES];
            for (int got; (got = body.stream.read(buffer)) >= 0;) {
                bytes.write(buffer, 0, got);
                if (bytes.size() > MAX_LIST_BYTES) {
                    HostLog.warn(TAG, "the list configuration is larger than " + MAX_LIST_BYTES + " bytes");
                    return null;
                }
            }
            String text = bytes.toString(StandardCharsets.UTF_8);
            if (!JsonParser.parseString(text).isJsonObject()) {
                HostLog.warn(TAG, "the list configuration is not a JSON object");
                return null;
            }
            return text;
        } catch (IOException | JsonParseException failure) {
            HostLog.warn(TAG, "cannot read the list configuration: " + failure.getMessage());
            return null;
        }
    }

    private JsonArray askFilesToFetch(String list) {
        CompletableFuture<String> answer = new CompletableFuture<>();
        delivery.execute(() -> {
            try {
                answer.complete(handler.filesToFetch(list));
            } catch (RuntimeException | LinkageError failure) {
                answer.completeExceptionally(failure);
            }
        });
        try {
            String text = answer.get(ENGINE_ANSWER_TIMEOUT.toMillis(), TimeUnit.MILLISECONDS);
            JsonElement parsed = JsonParser.parseString(text == null || text.isEmpty() ? "[]" : text);
            return parsed.isJsonArray() ? parsed.getAsJsonArray() : new JsonArray();
        } catch (InterruptedException interrupted) {
            Thread.currentThread().interrupt();
        } catch (ExecutionException | TimeoutException | JsonParseException failure) {
            HostLog.warn(TAG, "no usable answer on the files to fetch: " + failure);
        }
        return new JsonArray();
    }

    /** The entry's file made current; false when it could not be. */
    private boolean fetchEntry(JsonElement element, Set<String> wantedParts) {
        if (!element.isJsonObject()) {
            HostLog.warn(TAG, "a file entry that is not an object is skipped");
            return false;
        }
        JsonObject entry = element.getAsJsonObject();
        String url = stringMember(entry, "url");
        String checksum = stringMember(entry, "checksum").toLowerCase(Locale.ROOT);
        long size = longMember(entry, "size");
        Path target = targetOf(url);
        if (target == null) {
            HostLog.warn(TAG, "refused the file " + url + ": it would leave the local data folder");
            return false;
        }
        if (!MD5.matcher(checksum).matches() && !SHA256.matcher(checksum).matches()) {
            HostLog.warn(TAG, "refused the file " + url + ": no usable checksum");
            return false;
        }
        if (size < 0) {
            HostLog.warn(TAG, "refused the file " + url + ": no size");
            return false;
        }
        if (isCurrent(target, size, checksum)) {
            return true;
        }
        Path part = staging.resolve(checksum + "-" + size + PART_SUFFIX);
        wantedParts.add(part.getFileName().toString());
        return download(url, size, checksum, part, target);
    }

    /** Where a url lands below the local data folder, or null when it may not. */
    Path targetOf(String url) {
        if (url.isEmpty() || url.indexOf('\0') >= 0 || url.indexOf('\\') >= 0 || url.startsWith("/")
                || url.contains(":")) {
            return null;
        }
        for (String segment : url.split("/")) {
            if (segment.equals("..")) {
                return null;
            }
        }
        Path target = localData.resolve(url).normalize();
        if (!target.startsWith(localData) || target.equals(localData) || target.startsWith(staging)
                || target.equals(localData.resolve(LIST_FILE))) {
            return null;
        }
        return target;
    }

    private boolean isCurrent(Path target, long size, String checksum) {
        try {
            if (!Files.isRegularFile(target) || Files.size(target) != size) {
                return false;
            }
            MessageDigest digest = digestFor(checksum);
            if (digest == null) {
                return false;
            }
            try (InputStream in = Files.newInputStream(target)) {
                byte[] buffer = new byte[BUFFER_BYTES];
                for (int got; (got = in.read(buffer)) >= 0;) {
                    digest.update(buffer, 0, got);
                }
            }
            return hex(digest.digest()).equals(checksum);
        } catch (IOException failure) {
            return false;
        }
    }

    private boolean download(String url, long size, String checksum, Path part, Path target) {
        MessageDigest digest = digestFor(checksum);
        if (digest == null) {
            return false;
        }
        long have = prepareResume(part, size, digest);
        if (have < 0) {
            return false;
        }
        if (have < size || size == 0) {
            have = transfer(url, size, part, have, digest);
            if (have < 0) {
                return false;
            }
        }
        if (have != size) {
            HostLog.warn(TAG, url + " was cut short at " + have + " of " + size + " bytes; it resumes next run");
            return false;
        }
        if (!hex(digest.digest()).equals(checksum)) {
            HostLog.warn(TAG, url + " does not match its checksum; not installed");
            deleteQuietly(part);
            return false;
        }
        return install(part, target);
    }

    /** Bytes already in the partial file (hashed into `digest`), or -1. */
    private long prepareResume(Path part, long size, MessageDigest digest) {
        try {
            if (!Files.exists(part)) {
                return 0;
            }
            if (Files.size(part) > size) {
                Files.delete(part);
                return 0;
            }
            long have = 0;
            try (InputStream in = Files.newInputStream(part)) {
                byte[] buffer = new byte[BUFFER_BYTES];
                for (int got; (got = in.read(buffer)) >= 0;) {
                    digest.update(buffer, 0, got);
                    have += got;
                }
            }
            return have;
        } catch (IOException failure) {
            HostLog.warn(TAG, "cannot read " + part + ": " + failure.getMessage());
            return -1;
        }
    }

    /** Streams the rest of the file into the partial file; the bytes it then holds, or -1. */
    private long transfer(String url, long size, Path part, long have, MessageDigest digest) {
        ScheduledExecutorService watchdog = Executors.newSingleThreadScheduledExecutor(runnable -> {
            Thread thread = new Thread(runnable, "content-patcher-watchdog");
            thread.setDaemon(true);
            return thread;
        });
        AtomicLong lastProgress = new AtomicLong(System.nanoTime());
        AtomicBoolean hasStalled = new AtomicBoolean();
        try (ContentSource.Body body = source.open(url, have)) {
            if (body.offset == 0 && have > 0) {
                // The source sent the whole file again.
                digest.reset();
                have = 0;
                Files.deleteIfExists(part);
            }
            if (body.announcedLength >= 0 && body.offset + body.announcedLength != size) {
                HostLog.warn(TAG, url + " is announced with " + (body.offset + body.announcedLength)
                        + " bytes instead of " + size + "; not installed");
                deleteQuietly(part);
                return -1;
            }
            long stallNanos = timeouts.stall.toNanos();
            ScheduledFuture<?> check = watchdog.scheduleAtFixedRate(() -> {
                if (System.nanoTime() - lastProgress.get() > stallNanos && hasStalled.compareAndSet(false, true)) {
                    closeQuietly(body);
                }
            }, stallNanos / 4, stallNanos / 4, TimeUnit.NANOSECONDS);
            boolean isTooLong = false;
            try (FileChannel out = FileChannel.open(part, StandardOpenOption.CREATE, StandardOpenOption.WRITE,
                    StandardOpenOption.APPEND)) {
                byte[] buffer = new byte[BUFFER_BYTES];
                for (int got; (got = body.stream.read(buffer)) >= 0;) {
                    lastProgress.set(System.nanoTime());
                    if (have + got > size) {
                        isTooLong = true;
                        break;
                    }
                    digest.update(buffer, 0, got);
                    ByteBuffer chunk = ByteBuffer.wrap(buffer, 0, got);
                    while (chunk.hasRemaining()) {
                        out.write(chunk);
                    }
                    have += got;
                }
                out.force(true);
            } finally {
                check.cancel(false);
            }
            if (isTooLong) {
                HostLog.warn(TAG, url + " is longer than its " + size + " bytes; not installed");
                deleteQuietly(part);
                return -1;
            }
            if (hasStalled.get()) {
                HostLog.warn(TAG, url + " stalled; it resumes next run");
            }
            return have;
        } catch (IOException failure) {
            HostLog.warn(TAG, "cannot fetch " + url + (hasStalled.get() ? " (stalled)" : "") + ": "
                    + failure.getMessage());
            return -1;
        } finally {
            watchdog.shutdownNow();
        }
    }

    private boolean install(Path part, Path target) {
        try {
            Files.createDirectories(target.getParent());
            moveInPlace(part, target);
            installedFolders.add(target.getParent());
            HostLog.debug(TAG, "installed " + localData.relativize(target));
            return true;
        } catch (IOException failure) {
            HostLog.warn(TAG, "cannot install " + target + ": " + failure.getMessage());
            return false;
        }
    }

    private boolean keepList(String list) {
        Path temporary = staging.resolve(LIST_FILE + TEMP_SUFFIX);
        try (FileChannel out = FileChannel.open(temporary, StandardOpenOption.CREATE,
                StandardOpenOption.TRUNCATE_EXISTING, StandardOpenOption.WRITE)) {
            ByteBuffer bytes = ByteBuffer.wrap(list.getBytes(StandardCharsets.UTF_8));
            while (bytes.hasRemaining()) {
                out.write(bytes);
            }
            out.force(true);
        } catch (IOException failure) {
            HostLog.warn(TAG, "cannot keep the list configuration: " + failure.getMessage());
            return false;
        }
        try {
            moveAtomically(temporary, localData.resolve(LIST_FILE));
            return true;
        } catch (IOException failure) {
            HostLog.warn(TAG, "cannot keep the list configuration: " + failure.getMessage());
            return false;
        }
    }

    private String readKeptList() {
        try {
            return Files.readString(localData.resolve(LIST_FILE), StandardCharsets.UTF_8);
        } catch (IOException missing) {
            return "";
        }
    }

    /** Partial and temporary files of earlier runs that this run does not want. */
    private void removeStaleFiles(Set<String> wantedParts) {
        try (DirectoryStream<Path> entries = Files.newDirectoryStream(staging)) {
            for (Path entry : entries) {
                String name = entry.getFileName().toString();
                boolean isLeftover = name.endsWith(TEMP_SUFFIX) || name.endsWith(PART_SUFFIX);
                if (isLeftover && !wantedParts.contains(name)) {
                    deleteQuietly(entry);
                }
            }
        } catch (IOException failure) {
            HostLog.warn(TAG, "cannot clean up " + staging + ": " + failure.getMessage());
        }
    }

    /** The renames of a run are made durable once, at its end. */
    private void syncInstalledFolders() {
        for (Path folder : installedFolders) {
            PropertyStore.syncFolder(folder);
        }
        installedFolders.clear();
    }

    /** An atomic rename; the folder is flushed later. */
    private static void moveInPlace(Path from, Path to) throws IOException {
        try {
            Files.move(from, to, StandardCopyOption.ATOMIC_MOVE, StandardCopyOption.REPLACE_EXISTING);
        } catch (AtomicMoveNotSupportedException unsupported) {
            Files.move(from, to, StandardCopyOption.REPLACE_EXISTING);
        }
    }

    private static void moveAtomically(Path from, Path to) throws IOException {
        try {
            Files.move(from, to, StandardCopyOption.ATOMIC_MOVE, StandardCopyOption.REPLACE_EXISTING);
        } catch (AtomicMoveNotSupportedException unsupported) {
            Files.move(from, to, StandardCopyOption.REPLACE_EXISTING);
        }
        PropertyStore.syncFolder(to.getParent());
    }

    /** The digest of the checksum's kind; null (with a log line) when the platform has none. */
    private static MessageDigest digestFor(String checksum) {
        String algorithm = checksum.length() == 32 ? "MD5" : "SHA-256";
        try {
            return MessageDigest.getInstance(algorithm);
        } catch (NoSuchAlgorithmException missing) {
            HostLog.warn(TAG, "no " + algorithm + " on this platform");
            return null;
        }
    }

    static String hex(byte[] bytes) {
        StringBuilder text = new StringBuilder(bytes.length * 2);
        for (byte value : bytes) {
            text.append(Character.forDigit((value >> 4) & 0xf, 16)).append(Character.forDigit(value & 0xf, 16));
        }
        return text.toString();
    }

    private static String stringMember(JsonObject entry, String name) {
        JsonElement value = entry.get(name);
        return value != null && value.isJsonPrimitive() ? value.getAsString() : "";
    }

    private static long longMember(JsonObject entry, String name) {
        JsonElement value = entry.get(name);
        try {
            return value != null && value.isJsonPrimitive() ? value.getAsLong() : -1;
        } catch (NumberFormatException notNumber) {
            return -1;
        }
    }

    private static void deleteQuietly(Path file) {
        try {
            Files.deleteIfExists(file);
        } catch (IOException ignored) {
            // Cleaned up by the next run.
        }
    }

    private static void closeQuietly(AutoCloseable closeable) {
        try {
            closeable.close();
        } catch (Exception ignored) {
            // Closing only wakes the stalled read.
        }
    }
}
