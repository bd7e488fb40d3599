package io.dinoland.e2e;

import java.awt.image.BufferedImage;

/** Pixel counts over rectangles (left, top, width, height in view pixels) of screenshots. */
final class ScreenPixels {
    private ScreenPixels() {}

    private static int distance(int p, int q) {
        return Math.abs(((p >> 16) & 0xff) - ((q >> 16) & 0xff)) + Math.abs(((p >> 8) & 0xff) - ((q >> 8) & 0xff))
                + Math.abs((p & 0xff) - (q & 0xff));
    }

    /** Pixels of the rectangle whose colour lies within `tolerance` of `rgb`. */
    static int pixelsLike(BufferedImage image, int[] r, int rgb, int tolerance) {
        int like = 0;
        for (int y = r[1]; y < r[1] + r[3]; ++y) {
            for (int x = r[0]; x < r[0] + r[2]; ++x) {
                if (distance(image.getRGB(x, y), rgb) <= tolerance) {
                    ++like;
                }
            }
        }
        return like;
    }

    /** Pixels of the rectangle that differ clearly between the two pictures. */
    static int changedPixels(BufferedImage a, BufferedImage b, int[] r) {
        int changed = 0;
        for (int y = r[1]; y < r[1] + r[3]; ++y) {
            for (int x = r[0]; x < r[0] + r[2]; ++x) {
                if (distance(a.getRGB(x, y), b.getRGB(x, y)) > 60) {
                    ++changed;
                }
            }
        }
        return changed;
    }

    /** A rectangle around a point of the layout's root, for a window of `window` pixels (design height 768). */
    static int[] around(int[] window, float x, float y, float halfWidth, float halfHeight) {
        float k = window[1] / 768f;
        float centreX = window[0] * 0.5f + x * k;
        float centreY = window[1] * 0.5f - y * k;
        return new int[] {Math.round(centreX - halfWidth * k), Math.round(centreY - halfHeight * k),
            Math.round(2 * halfWidth * k), Math.round(2 * halfHeight * k)};
    }
}
