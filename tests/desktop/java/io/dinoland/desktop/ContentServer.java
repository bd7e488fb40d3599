package io.dinoland.desktop;

import com.sun.net.httpserver.HttpExchange;
import com.sun.net.httpserver.HttpServer;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.net.InetAddress;
import java.net.InetSocketAddress;
import java.net.ServerSocket;
import java.net.Socket;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.Executors;

/**
 * A content server on 127.0.0.1 for the patcher tests: serves byte arrays by
 * path and, per path, one injected fault. Records every request with its range.
 */
final class ContentServer implements AutoCloseable {
    enum Fault {
        NONE, NOT_FOUND, TRUNCATED, STALL, LONGER_THAN_ANNOUNCED, LONGER_UNANNOUNCED, RESET, HALF_THEN_HOLD,
        IGNORE_RANGE
    }

    private final HttpServer server;
    private final Map<String, byte[]> files = new ConcurrentHashMap<>();
    private final Map<String, Fault> faults = new ConcurrentHashMap<>();
    private final Map<String, java.nio.file.Path> diskFiles = new ConcurrentHashMap<>();
    final List<String> requests = Collections.synchronizedList(new ArrayList<>());
    // Released when the test ends, so held connections end too.
    final CountDownLatch release = new CountDownLatch(1);
    // Counted down once a held body has sent its first half.
    final CountDownLatch halfSent = new CountDownLatch(1);
    private ServerSocket resetSocket;

    ContentServer() throws IOException {
        server = HttpServer.create(new InetSocketAddress(InetAddress.getLoopbackAddress(), 0), 0);
        server.setExecutor(Executors.newCachedThreadPool(runnable -> {
            Thread thread = new Thread(runnable, "content-server");
            thread.setDaemon(true);
            return thread;
        }));
        server.createContext("/", this::handle);
        server.start();
    }

    String baseUrl() {
        return "http://127.0.0.1:" + server.getAddress().getPort() + "/content/";
    }

    void put(String path, byte[] bytes) {
        files.put(path, bytes);
    }

    void put(String path, String text) {
        files.put(path, text.getBytes(StandardCharsets.UTF_8));
    }

    /** A file served from disk, streamed (for large amounts of content). */
    void putFile(String path, java.nio.file.Path file) {
        diskFiles.put(path, file);
    }

    void fault(String path, Fault fault) {
        faults.put(path, fault);
    }

    int requestsFor(String path) {
        synchronized (requests) {
            return (int) requests.stream().filter(r -> r.startsWith(path + " ")).count();
        }
    }

    private void handle(HttpExchange exchange) throws IOException {
        String path = exchange.getRequestURI().getPath().replaceFirst("^/content/", "");
        String range = exchange.getRequestHeaders().getFirst("Range");
        requests.add(path + " " + (range == null ? "-" : range));
        byte[] body = files.get(path);
        Fault fault = faults.getOrDefault(path, Fault.NONE);
        java.nio.file.Path onDisk = diskFiles.get(path);
        try (exchange) {
            if (onDisk != null) {
                exchange.sendResponseHeaders(200, java.nio.file.Files.size(onDisk));
                java.nio.file.Files.copy(onDisk, exchange.getResponseBody());
                return;
            }
            if (body == null || fault == Fault.NOT_FOUND) {
                exchange.sendResponseHeaders(404, -1);
                return;
            }
            serve(exchange, body, fault, range);
        }
    }

    private void serve(HttpExchange exchange, byte[] body, Fault fault, String range) throws IOException {
        OutputStream out = exchange.getResponseBody();
        switch (fault) {
            case TRUNCATED:
                exchange.sendResponseHeaders(200, body.length);
                out.write(body, 0, body.length / 2);
                out.flush();
                // Closing the connection short of the announced length.
                throw new IOException("cut short on purpose");
            case STALL:
                exchange.sendResponseHeaders(200, body.length);
                out.write(body, 0, body.length / 4);
                out.flush();
                await(release);
                return;
            case HALF_THEN_HOLD:
                exchange.sendResponseHeaders(200, body.length);
                out.write(body, 0, body.length / 2);
                out.flush();
                halfSent.countDown();
                await(release);
                return;
            case LONGER_THAN_ANNOUNCED:
                exchange.sendResponseHeaders(200, body.length * 2L);
                out.write(body);
                out.write(body);
                return;
            case LONGER_UNANNOUNCED:
                exchange.sendResponseHeaders(200, 0);
                out.write(body);
                out.write(body);
                return;
            default:
                break;
        }
        long start = 0;
        if (range != null && fault != Fault.IGNORE_RANGE && range.startsWith("bytes=") && range.endsWith("-")) {
            start = Long.parseLong(range.substring(6, range.length() - 1));
        }
        if (start > 0 && start < body.length) {
            exchange.getResponseHeaders().add("Content-Range",
                    "bytes " + start + "-" + (body.length - 1) + "/" + body.length);
            exchange.sendResponseHeaders(206, body.length - start);
            out.write(body, (int) start, (int) (body.length - start));
        } else {
            exchange.sendResponseHeaders(200, body.length);
            out.write(body);
        }
    }

    /**
     * A second server whose every answer announces `length` bytes, sends a few
     * and then resets the connection.
     */
    String startResettingServer(int length) throws IOException {
        resetSocket = new ServerSocket(0, 0, InetAddress.getLoopbackAddress());
        Thread thread = new Thread(() -> {
            while (!resetSocket.isClosed()) {
                try (Socket socket = resetSocket.accept()) {
                    InputStream in = socket.getInputStream();
                    readHeaders(in);
                    OutputStream out = socket.getOutputStream();
                    String headers = "HTTP/1.1 200 OK\r\nContent-Length: " + length + "\r\n\r\n";
                    out.write(headers.getBytes(StandardCharsets.US_ASCII));
                    out.write(new byte[length / 3]);
                    out.flush();
                    socket.setSoLinger(true, 0);
                } catch (IOException closed) {
                    return;
                }
            }
        }, "resetting-server");
        thread.setDaemon(true);
        thread.start();
        return "http://127.0.0.1:" + resetSocket.getLocalPort() + "/content/";
    }

    private static void readHeaders(InputStream in) throws IOException {
        int matched = 0;
        byte[] end = {'\r', '\n', '\r', '\n'};
        for (int b; matched < end.length && (b = in.read()) >= 0;) {
            matched = b == end[matched] ? matched + 1 : (b == '\r' ? 1 : 0);
        }
    }

    private static void await(CountDownLatch latch) {
        try {
            latch.await();
        } catch (InterruptedException interrupted) {
            Thread.currentThread().interrupt();
        }
    }

    @Override
    public void close() throws IOException {
        release.countDown();
        server.stop(0);
        if (resetSocket != null) {
            resetSocket.close();
        }
    }
}
