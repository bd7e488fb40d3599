package io.dinoland.desktop;

import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.List;

/**
 * What the launcher decided for this run, read by the host classes: folders,
 * language, density, content source, and the seams tests replace (the link
 * opener, the message-box presenter). Set on the engine thread before the core
 * starts; read from any thread afterwards.
 */
public final class HostSettings {
    private static volatile Path resourceRoot = Paths.get("").toAbsolutePath();
    private static volatile Path dataFolder = defaultDataFolder();
    private static volatile List<String> languages = List.of("en-US");
    private static volatile int dpi = 160;
    private static volatile String contentSource = "content";
    private static volatile boolean headless;
    private static volatile String storeLinkTemplate = "market://details?id=%s";
    private static volatile LinkOpener opener = new DesktopLinkOpener();
    private static final long START_MILLIS = System.currentTimeMillis();
    private static volatile double frameClockSeconds;

    private HostSettings() {}

    /** The app's folder under the user's data folder, as the core computes it. */
    static Path defaultDataFolder() {
        String xdgDataHome = System.getenv("XDG_DATA_HOME");
        Path base = xdgDataHome != null && !xdgDataHome.isEmpty()
                ? Paths.get(xdgDataHome)
                : Paths.get(System.getProperty("user.home"), ".local", "share");
        return base.resolve("dinoland");
    }

    public static Path getResourceRoot() {
        return resourceRoot;
    }

    public static void setResourceRoot(Path root) {
        resourceRoot = root.toAbsolutePath();
    }

    /** The folder holding the store and "localdata". */
    public static Path getDataFolder() {
        return dataFolder;
    }

    public static void setDataFolder(Path folder) {
        dataFolder = folder.toAbsolutePath();
    }

    public static List<String> getLanguages() {
        return languages;
    }

    public static void setLanguages(List<String> tags) {
        languages = List.copyOf(tags);
    }

    public static int getDpi() {
        return dpi;
    }

    public static void setDpi(int value) {
        dpi = value;
    }

    /** A folder path or an http(s) URL. */
    public static String getContentSource() {
        return contentSource;
    }

    public static void setContentSource(String source) {
        contentSource = source;
    }

    public static boolean isHeadless() {
        return headless;
    }

    public static void setHeadless(boolean value) {
        headless = value;
    }

    /** The store page of an app, "%s" standing for the app id. */
    public static String getStoreLinkTemplate() {
        return storeLinkTemplate;
    }

    public static void setStoreLinkTemplate(String template) {
        storeLinkTemplate = template;
    }

    /** Moves the frame clock of headless runs on by one frame. */
    public static void advanceFrameClock(double seconds) {
        frameClockSeconds += seconds;
    }

    /**
     * Milliseconds since 1970: the machine's clock, or in headless runs the
     * start time plus the frame time run so far, so scripted runs repeat.
     */
    public static double epochMillis() {
        return headless ? START_MILLIS + frameClockSeconds * 1000.0 : System.currentTimeMillis();
    }

    public static LinkOpener getOpener() {
        return opener;
    }

    public static void setOpener(LinkOpener value) {
        opener = value;
    }
}
