package io.dinoland.desktop;

import com.google.gson.JsonElement;
import com.google.gson.JsonObject;
import com.google.gson.JsonParseException;
import com.google.gson.JsonParser;
import com.google.gson.JsonPrimitive;
import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.channels.FileChannel;
import java.nio.channels.FileLock;
import java.nio.charset.StandardCharsets;
import java.nio.file.AtomicMoveNotSupportedException;
import java.nio.file.DirectoryStream;
import java.nio.file.Files;
import java.nio.file.NoSuchFileException;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.nio.file.StandardOpenOption;
import java.nio.file.attribute.FileTime;
import java.util.LinkedHashMap;
import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;

/**
 * A persistent key-value store of booleans, ints, doubles and strings in one
 * JSON file. Every write is made under an exclusive lock on a lock file beside
 * it: the file is read again (so changes of another running instance are kept),
 * the new value applied, and the whole written to a temporary file that is
 * flushed to disk and renamed over the old one. A kill at any moment leaves
 * either the old or the new file, never a torn one. A file that does not parse
 * is set aside under a new name with a log line and the store starts empty.
 * Values read back are those of the file as last seen; a file changed by
 * another instance is read again. Thread-safe; never throws.
 */
public final class PropertyStore {
    private static final String TAG = "KdGameProperty";
    private static final String TYPE = "t";
    private static final String VALUE = "v";
    private static final String TEMP_PREFIX = ".tmp-";
    private static final String CORRUPT_SUFFIX = ".corrupt-";

    // File locks belong to the whole process, so stores of one process on the
    // same file take turns on this first.
    private static final ConcurrentHashMap<Path, Object> processLocks = new ConcurrentHashMap<>();

    private final Path file;
    private final Object processLock;
    private final Path lockFile;
    private final Map<String, JsonObject> values = new LinkedHashMap<>();
    private FileTime seenModified;
    private long seenSize = -1;

    public PropertyStore(Path file) {
        this.file = file.toAbsolutePath();
        this.lockFile = this.file.resolveSibling(this.file.getFileName() + ".lock");
        this.processLock = processLocks.computeIfAbsent(this.file, unused -> new Object());
        try {
            Files.createDirectories(this.file.getParent());
        } catch (IOException failure) {
            HostLog.warn(TAG, "cannot make the folder of " + this.file + ": " + failure.getMessage());
        }
        synchronized (this) {
            synchronized (processLock) {
                try (FileChannel lock = openLock(); FileLock held = lock.lock()) {
                    removeLeftoverTemporaries();
                    reloadLocked();
                } catch (IOException failure) {
                    HostLog.warn(TAG, "cannot lock " + lockFile + ": " + failure.getMessage());
                    reloadLocked();
                }
            }
        }
    }

    public Path getFile() {
        return file;
    }

    public synchronized void setBool(String key, boolean value) {
        put(key, "b", new JsonPrimitive(value));
    }

    public synchronized void setInt(String key, int value) {
        put(key, "i", new JsonPrimitive(value));
    }

    public synchronized void setDouble(String key, double value) {
        // JSON has no NaN or infinity; they are kept as text.
        JsonPrimitive stored =
                Double.isFinite(value) ? new JsonPrimitive(value) : new JsonPrimitive(Double.toString(value));
        put(key, "d", stored);
    }

    public synchronized void setString(String key, String value) {
        put(key, "s", new JsonPrimitive(value == null ? "" : value));
    }

    public synchronized boolean getBool(String key, boolean defaultValue) {
        JsonPrimitive value = read(key, "b");
        return value != null && value.isBoolean() ? value.getAsBoolean() : defaultValue;
    }

    public synchronized int getInt(String key, int defaultValue) {
        JsonPrimitive value = read(key, "i");
        if (value == null || !value.isNumber()) {
            return defaultValue;
        }
        try {
            return value.getAsInt();
        } catch (NumberFormatException broken) {
            return defaultValue;
        }
    }

    public synchronized double getDouble(String key, double defaultValue) {
        JsonPrimitive value = read(key, "d");
        if (value == null) {
            return defaultValue;
        }
        try {
            return value.isNumber() ? value.getAsDouble() : Double.parseDouble(value.getAsString());
        } catch (NumberFormatException broken) {
            return defaultValue;
        }
    }

    public synchronized String getString(String key, String defaultValue) {
        JsonPrimitive value = read(key, "s");
        return value != null && value.isString() ? value.getAsString() : defaultValue;
    }

    private JsonPrimitive read(String key, String type) {
        if (key == null) {
            return null;
        }
        refreshIfChanged();
        JsonObject entry = values.get(key);
        if (entry == null || !entry.has(TYPE) || !type.equals(entry.get(TYPE).getAsString())) {
            return null;
        }
        JsonElement value = entry.get(VALUE);
        return value != null && value.isJsonPrimitive() ? value.getAsJsonPrimitive() : null;
    }

    private void put(String key, String type, JsonPrimitive value) {
        if (key == null) {
            HostLog.warn(TAG, "a value without a key is not stored");
            return;
        }
        JsonObject entry = new JsonObject();
        entry.addProperty(TYPE, type);
        entry.add(VALUE, value);
        synchronized (processLock) {
            try (FileChannel lock = openLock(); FileLock held = lock.lock()) {
                reloadLocked();
                values.put(key, entry);
                writeLocked();
            } catch (IOException failure) {
                // The value stays visible to this instance even when the disk refused it.
                values.put(key, entry);
                HostLog.warn(TAG, "cannot store " + key + ": " + failure.getMessage());
            }
        }
    }

    private FileChannel openLock() throws IOException {
        return FileChannel.open(lockFile, StandardOpenOption.CREATE, StandardOpenOption.WRITE);
    }

    private void refreshIfChanged() {
        try {
            FileTime modified = Files.getLastModifiedTime(file);
            long size = Files.size(file);
            if (modified.equals(seenModified) && size == seenSize) {
                return;
            }
        } catch (IOException missing) {
            if (seenSize < 0) {
                return;
            }
        }
        synchronized (processLock) {
            try (FileChannel lock = openLock(); FileLock held = lock.lock()) {
                reloadLocked();
            } catch (IOException failure) {
                HostLog.warn(TAG, "cannot lock " + lockFile + ": " + failure.getMessage());
            }
        }
    }

    private void reloadLocked() {
        byte[] bytes;
        try {
            seenModified = Files.getLastModifiedTime(file);
            seenSize = Files.size(file);
            bytes = Files.readAllBytes(file);
        } catch (NoSuchFileException missing) {
            seenModified = null;
            seenSize = -1;
            values.clear();
            return;
        } catch (IOException failure) {
            HostLog.warn(TAG, "cannot read " + file + ": " + failure.getMessage());
            return;
        }
        Map<String, JsonObject> parsed = parse(new String(bytes, StandardCharsets.UTF_8));
        if (parsed == null) {
            setAside();
            values.clear();
            return;
        }
        values.clear();
        values.putAll(parsed);
    }

    private static Map<String, JsonObject> parse(String text) {
        try {
            JsonElement root = JsonParser.parseString(text);
            if (!root.isJsonObject()) {
                return null;
            }
            Map<String, JsonObject> parsed = new LinkedHashMap<>();
            for (Map.Entry<String, JsonElement> member : root.getAsJsonObject().entrySet()) {
                JsonElement entry = member.getValue();
                if (entry.isJsonObject() && entry.getAsJsonObject().has(TYPE)) {
                    parsed.put(member.getKey(), entry.getAsJsonObject());
                }
            }
            return parsed;
        } catch (JsonParseException | IllegalStateException | UnsupportedOperationException broken) {
            return null;
        }
    }

    private void setAside() {
        Path aside = file.resolveSibling(file.getFileName() + CORRUPT_SUFFIX + System.currentTimeMillis());
        try {
            Files.move(file, aside, StandardCopyOption.REPLACE_EXISTING);
            HostLog.warn(TAG, "the store " + file + " is corrupt; set aside as " + aside.getFileName());
        } catch (IOException failure) {
            HostLog.warn(TAG, "the store " + file + " is corrupt and cannot be set aside: " + failure.getMessage());
        }
        seenModified = null;
        seenSize = -1;
    }

    private void writeLocked() throws IOException {
        JsonObject root = new JsonObject();
        for (Map.Entry<String, JsonObject> entry : values.entrySet()) {
            root.add(entry.getKey(), entry.getValue());
        }
        byte[] bytes = root.toString().getBytes(StandardCharsets.UTF_8);
        Path temporary = file.resolveSibling(file.getFileName() + TEMP_PREFIX + ProcessHandle.current().pid());
        try (FileChannel out = FileChannel.open(temporary, StandardOpenOption.CREATE,
                StandardOpenOption.TRUNCATE_EXISTING, StandardOpenOption.WRITE)) {
            ByteBuffer buffer = ByteBuffer.wrap(bytes);
            while (buffer.hasRemaining()) {
                out.write(buffer);
            }
            out.force(true);
        }
        try {
            Files.move(temporary, file, StandardCopyOption.ATOMIC_MOVE, StandardCopyOption.REPLACE_EXISTING);
        } catch (AtomicMoveNotSupportedException unsupported) {
            Files.move(temporary, file, StandardCopyOption.REPLACE_EXISTING);
        }
        syncFolder(file.getParent());
        seenModified = Files.getLastModifiedTime(file);
        seenSize = Files.size(file);
    }

    /** Makes a rename durable: the folder's entry is flushed too. */
    static void syncFolder(Path folder) {
        try (FileChannel directory = FileChannel.open(folder, StandardOpenOption.READ)) {
            directory.force(true);
        } catch (IOException ignored) {
            // Some file systems cannot flush a folder; the rename itself is still atomic.
        }
    }

    /** Temporary files of writers that were killed before their rename. */
    private void removeLeftoverTemporaries() {
        String prefix = file.getFileName() + TEMP_PREFIX;
        try (DirectoryStream<Path> entries = Files.newDirectoryStream(file.getParent(), prefix + "*")) {
            for (Path entry : entries) {
                Files.deleteIfExists(entry);
            }
        } catch (IOException failure) {
            HostLog.warn(TAG, "cannot clean up " + file.getParent() + ": " + failure.getMessage());
        }
    }
}
