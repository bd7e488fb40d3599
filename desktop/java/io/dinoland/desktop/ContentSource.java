package io.dinoland.desktop;

import java.io.IOException;
import java.io.InputStream;

/** Where the patcher reads the list configuration and the files it names. */
public interface ContentSource {
    /** The name of the list configuration at the source's root. */
    String LIST_NAME = "list_config.json";

    /** A body being read: the stream, where it starts, and its length when announced (-1 otherwise). */
    final class Body implements AutoCloseable {
        public final InputStream stream;
        public final long offset;
        public final long announcedLength;

        public Body(InputStream stream, long offset, long announcedLength) {
            this.stream = stream;
            this.offset = offset;
            this.announcedLength = announcedLength;
        }

        @Override
        public void close() throws IOException {
            stream.close();
        }
    }

    /** The file at a path relative to the source, from byte `offset` on where the source can. */
    Body open(String relativePath, long offset) throws IOException;
}
