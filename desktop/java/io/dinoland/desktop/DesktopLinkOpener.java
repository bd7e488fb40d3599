package io.dinoland.desktop;

import java.io.IOException;
import java.io.InputStream;
import java.nio.charset.StandardCharsets;
import java.util.concurrent.TimeUnit;

/**
 * The desktop's opener: xdg-mime tells whether a URL scheme has a handler,
 * xdg-open opens a link. Arguments go to the programs as they are, never
 * through a shell.
 */
public final class DesktopLinkOpener implements LinkOpener {
    private static final String TAG = "KdGameAppLaunch";
    private static final long QUERY_SECONDS = 5;

    @Override
    public boolean hasHandler(String scheme) {
        if (!Links.isValidScheme(scheme)) {
            return false;
        }
        try {
            Process query = new ProcessBuilder("xdg-mime", "query", "default", "x-scheme-handler/" + scheme)
                    .redirectError(ProcessBuilder.Redirect.DISCARD)
                    .start();
            String answer;
            try (InputStream out = query.getInputStream()) {
                answer = new String(out.readAllBytes(), StandardCharsets.UTF_8).trim();
            }
            if (!query.waitFor(QUERY_SECONDS, TimeUnit.SECONDS)) {
                query.destroyForcibly();
                return false;
            }
            return query.exitValue() == 0 && !answer.isEmpty();
        } catch (IOException failure) {
            HostLog.debug(TAG, "no xdg-mime: " + failure.getMessage());
            return false;
        } catch (InterruptedException interrupted) {
            Thread.currentThread().interrupt();
            return false;
        }
    }

    @Override
    public boolean open(String link) {
        try {
            new ProcessBuilder("xdg-open", link)
                    .redirectOutput(ProcessBuilder.Redirect.DISCARD)
                    .redirectError(ProcessBuilder.Redirect.DISCARD)
                    .start();
            return true;
        } catch (IOException failure) {
            HostLog.warn(TAG, "cannot open " + link + ": " + failure.getMessage());
            return false;
        }
    }
}
