package io.dinoland.desktop;

import java.awt.Color;
import java.awt.Font;
import java.awt.FontMetrics;
import java.awt.Graphics2D;
import java.awt.RenderingHints;
import java.awt.image.BufferedImage;
import java.util.ArrayDeque;

/**
 * Short messages ("toasts") shown over the scene near the bottom of the view
 * for about two seconds each, one after the other, timed by the host's frame
 * clock. The picture is drawn with Java's 2-D graphics and handed to the native
 * overlay, so it is in the frame and in screenshots. Engine thread only.
 */
public final class ToastOverlay {
    public static final double SHOW_SECONDS = 2.0;
    private static final String TAG = "HostClientProxy";
    // Text height as a share of the view height, and the box around it.
    private static final double TEXT_HEIGHT_SHARE = 0.035;
    private static final int MIN_TEXT_PIXELS = 12;
    private static final double PADDING_SHARE = 0.6;
    private static final double BOTTOM_MARGIN_SHARE = 0.1;
    private static final Color BOX = new Color(0x20, 0x20, 0x20, 0xd8);

    /** A rendered toast: RGBA bytes, top row first. */
    public static final class Picture {
        public final byte[] rgba;
        public final int width;
        public final int height;

        Picture(byte[] rgba, int width, int height) {
            this.rgba = rgba;
            this.width = width;
            this.height = height;
        }
    }

    private static final ArrayDeque<String> waiting = new ArrayDeque<>();
    private static String showing;
    private static Picture picture;
    private static double shownSeconds;
    private static boolean isUploaded;

    private ToastOverlay() {}

    public static void show(String text) {
        HostLog.debug(TAG, "toast: " + text);
        waiting.add(text == null ? "" : text);
    }

    /** The text on screen now, or null. */
    public static String getShowing() {
        return showing;
    }

    /** Moves the clock on by one frame and starts the next toast when one ends. */
    public static void advance(double seconds, int viewHeight) {
        if (showing != null) {
            shownSeconds += seconds;
            if (shownSeconds < SHOW_SECONDS) {
                return;
            }
            showing = null;
            picture = null;
        }
        String next = waiting.poll();
        if (next != null) {
            showing = next;
            shownSeconds = 0;
            picture = render(next, viewHeight);
            isUploaded = false;
        }
    }

    /** Draws the toast on screen, if any, over what was drawn this frame. */
    public static void draw(int viewWidth, int viewHeight) {
        if (picture == null) {
            return;
        }
        if (!isUploaded) {
            NativeHelper.setOverlay(picture.rgba, picture.width, picture.height);
            isUploaded = true;
        }
        int x = (viewWidth - picture.width) / 2;
        int y = viewHeight - picture.height - (int) (viewHeight * BOTTOM_MARGIN_SHARE);
        NativeHelper.drawOverlay(x, y, picture.width, picture.height);
    }

    /** Forgets every toast (tests). */
    public static void reset() {
        waiting.clear();
        showing = null;
        picture = null;
    }

    /** The toast's picture for a view of the given height. */
    public static Picture render(String text, int viewHeight) {
        int textPixels = Math.max(MIN_TEXT_PIXELS, (int) (viewHeight * TEXT_HEIGHT_SHARE));
        Font font = new Font(Font.SANS_SERIF, Font.PLAIN, textPixels);
        BufferedImage probe = new BufferedImage(1, 1, BufferedImage.TYPE_INT_ARGB);
        Graphics2D measure = probe.createGraphics();
        FontMetrics metrics = measure.getFontMetrics(font);
        int padding = (int) (textPixels * PADDING_SHARE);
        int width = Math.max(1, metrics.stringWidth(text)) + 2 * padding;
        int height = metrics.getHeight() + 2 * padding;
        measure.dispose();

        BufferedImage image = new BufferedImage(width, height, BufferedImage.TYPE_INT_ARGB);
        Graphics2D graphics = image.createGraphics();
        graphics.setRenderingHint(RenderingHints.KEY_ANTIALIASING, RenderingHints.VALUE_ANTIALIAS_ON);
        graphics.setRenderingHint(RenderingHints.KEY_TEXT_ANTIALIASING, RenderingHints.VALUE_TEXT_ANTIALIAS_ON);
        graphics.setColor(BOX);
        graphics.fillRoundRect(0, 0, width, height, height / 2, height / 2);
        graphics.setColor(Color.WHITE);
        graphics.setFont(font);
        graphics.drawString(text, padding, padding + metrics.getAscent());
        graphics.dispose();
        return new Picture(toRgba(image), width, height);
    }

    static byte[] toRgba(BufferedImage image) {
        int width = image.getWidth();
        int height = image.getHeight();
        int[] argb = image.getRGB(0, 0, width, height, null, 0, width);
        byte[] rgba = new byte[argb.length * 4];
        for (int i = 0; i < argb.length; ++i) {
            int pixel = argb[i];
            rgba[4 * i] = (byte) (pixel >> 16);
            rgba[4 * i + 1] = (byte) (pixel >> 8);
            rgba[4 * i + 2] = (byte) pixel;
            rgba[4 * i + 3] = (byte) (pixel >>> 24);
        }
        return rgba;
    }
}
