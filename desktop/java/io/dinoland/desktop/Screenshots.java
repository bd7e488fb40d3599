package io.dinoland.desktop;

import java.awt.image.BufferedImage;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import javax.imageio.ImageIO;

/** Frames written as PNG files. */
public final class Screenshots {
    private static final String TAG = "Screenshot";

    private Screenshots() {}

    /**
     * A picture of RGBA bytes, bottom row first (as GL reads them), made opaque:
     * what the screen shows.
     */
    public static BufferedImage fromGlPixels(byte[] rgba, int width, int height) {
        BufferedImage image = new BufferedImage(width, height, BufferedImage.TYPE_INT_RGB);
        int[] row = new int[width];
        for (int y = 0; y < height; ++y) {
            int source = (height - 1 - y) * width * 4;
            for (int x = 0; x < width; ++x) {
                int at = source + 4 * x;
                row[x] = ((rgba[at] & 0xff) << 16) | ((rgba[at + 1] & 0xff) << 8) | (rgba[at + 2] & 0xff);
            }
            image.setRGB(0, y, width, 1, row, 0, width);
        }
        return image;
    }

    /** The current frame as a PNG; false (with a log line) when it cannot be written. */
    public static boolean saveFrame(Path file) {
        int width = NativeHelper.surfaceWidth();
        int height = NativeHelper.surfaceHeight();
        byte[] pixels = NativeHelper.readPixels();
        if (width <= 0 || height <= 0 || pixels.length < width * height * 4) {
            HostLog.warn(TAG, "no frame to save as " + file);
            return false;
        }
        try {
            Files.createDirectories(file.toAbsolutePath().getParent());
            ImageIO.write(fromGlPixels(pixels, width, height), "png", file.toFile());
            HostLog.debug(TAG, "saved " + file);
            return true;
        } catch (IOException failure) {
            HostLog.warn(TAG, "cannot write " + file + ": " + failure.getMessage());
            return false;
        }
    }
}
