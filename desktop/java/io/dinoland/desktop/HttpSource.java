package io.dinoland.desktop;

import java.io.IOException;
import java.io.InputStream;
import java.net.URI;
import java.net.URISyntaxException;
import java.net.http.HttpClient;
import java.net.http.HttpRequest;
import java.net.http.HttpResponse;
import java.time.Duration;
import java.util.OptionalLong;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * Content on an HTTP server, below a base URL. Resumes with a byte range; a
 * server that ignores the range sends the whole file, which is then read from
 * the start.
 */
public final class HttpSource implements ContentSource {
    private static final int OK = 200;
    private static final int PARTIAL = 206;
    private static final Pattern CONTENT_RANGE = Pattern.compile("bytes (\\d+)-\\d+/(\\d+|\\*)");

    private final URI base;
    private final HttpClient client;
    private final Duration headerTimeout;

    public HttpSource(String baseUrl, Duration connectTimeout, Duration headerTimeout) {
        this.base = URI.create(baseUrl.endsWith("/") ? baseUrl : baseUrl + "/");
        this.client = HttpClient.newBuilder()
                .connectTimeout(connectTimeout)
                .followRedirects(HttpClient.Redirect.NORMAL)
                .build();
        this.headerTimeout = headerTimeout;
    }

    @Override
    public Body open(String relativePath, long offset) throws IOException {
        URI target;
        try {
            target = base.resolve(new URI(null, null, relativePath, null).getRawPath());
        } catch (URISyntaxException unusable) {
            throw new IOException("not a path: " + relativePath);
        }
        HttpRequest.Builder request = HttpRequest.newBuilder(target).timeout(headerTimeout).GET();
        if (offset > 0) {
            request.header("Range", "bytes=" + offset + "-");
        }
        HttpResponse<InputStream> response;
        try {
            response = client.send(request.build(), HttpResponse.BodyHandlers.ofInputStream());
        } catch (InterruptedException interrupted) {
            Thread.currentThread().interrupt();
            throw new IOException("interrupted");
        }
        int status = response.statusCode();
        InputStream stream = response.body();
        OptionalLong length = response.headers().firstValueAsLong("Content-Length");
        long announced = length.isPresent() ? length.getAsLong() : -1;
        if (status == PARTIAL && offset > 0) {
            Matcher range = CONTENT_RANGE.matcher(response.headers().firstValue("Content-Range").orElse(""));
            if (range.matches() && Long.parseLong(range.group(1)) == offset) {
                return new Body(stream, offset, announced);
            }
            stream.close();
            throw new IOException("the server answered a different range for " + relativePath);
        }
        if (status == OK) {
            return new Body(stream, 0, announced);
        }
        stream.close();
        throw new IOException("HTTP " + status + " for " + target);
    }
}
