package io.dinoland.desktop;

import java.io.FileNotFoundException;
import java.io.IOException;
import java.io.InputStream;
import java.nio.channels.Channels;
import java.nio.channels.FileChannel;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardOpenOption;

/** Content in a local folder (the bundled content by default). */
public final class FolderSource implements ContentSource {
    private final Path root;

    public FolderSource(Path root) {
        this.root = root.toAbsolutePath().normalize();
    }

    @Override
    public Body open(String relativePath, long offset) throws IOException {
        Path file = root.resolve(relativePath).normalize();
        if (!file.startsWith(root) || !Files.isRegularFile(file)) {
            throw new FileNotFoundException(relativePath + " is not in " + root);
        }
        FileChannel channel = FileChannel.open(file, StandardOpenOption.READ);
        long size = channel.size();
        long start = Math.min(Math.max(0, offset), size);
        channel.position(start);
        InputStream stream = Channels.newInputStream(channel);
        return new Body(stream, start, size - start);
    }
}
