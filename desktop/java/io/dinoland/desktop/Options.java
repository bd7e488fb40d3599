package io.dinoland.desktop;

import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;

/** The launcher's command line. Unknown or malformed options make {@link #parse} return null. */
public final class Options {
    static final String USAGE = String.join("\n",
            "usage: dinodesktop [options]",
            "  --size WxH          view size in pixels (default 1024x768; 2048x1536, 1920x1080, 2960x1440 are the",
            "                      phone and tablet sizes the scenes are made for)",
            "  --lang TAGS         preferred languages, comma-separated (ko-KR,en); default: the environment",
            "  --dpi N             display density (default 160)",
            "  --data-dir DIR      the user's data folder (default $XDG_DATA_HOME or ~/.local/share)",
            "  --content DIR|URL   content source of the patcher (default: the folder content/)",
            "  --headless          no window: an EGL pbuffer and a fixed 1/60 s frame time",
            "  --scenario FILE     run a scenario (see desktop/README.md) and exit with its result",
            "  --out DIR           where screenshots and the scenario result go (default: screenshots)",
            "  --tour              headless: a short tour of the app with screenshots",
            "  --store-link TPL    store page of another app, %s for its id (default market://details?id=%s)");

    public int width = 1024;
    public int height = 768;
    public List<String> languages = new ArrayList<>();
    public int dpi = 160;
    public Path dataDir;
    public String content;
    public boolean isHeadless;
    public Path scenario;
    public Path out = path("screenshots");
    public boolean isTour;
    public String storeLink;

    /** Relative paths are taken from the folder the launcher was called in. */
    static Path path(String value) {
        Path given = Paths.get(value);
        String caller = System.getProperty("dinoland.callerDir");
        if (given.isAbsolute() || caller == null || caller.isEmpty()) {
            return given.toAbsolutePath();
        }
        return Paths.get(caller).resolve(given).normalize();
    }

    /** A folder stays a path from the caller's folder; a URL is kept as it is. */
    static String source(String value) {
        String lower = value.toLowerCase();
        return lower.startsWith("http://") || lower.startsWith("https://") ? value : path(value).toString();
    }

    /** The options, or null (with a line on standard error) when the line is not understood. */
    public static Options parse(String[] arguments) {
        Options options = new Options();
        for (int i = 0; i < arguments.length; ++i) {
            String name = arguments[i];
            boolean isFlag = name.equals("--headless") || name.equals("--tour");
            if (!isFlag && i + 1 >= arguments.length) {
                return refuse(name + " needs a value");
            }
            String value = isFlag ? null : arguments[++i];
            if (!options.apply(name, value)) {
                return null;
            }
        }
        return options;
    }

    private boolean apply(String name, String value) {
        switch (name) {
            case "--headless":
                isHeadless = true;
                return true;
            case "--tour":
                isTour = true;
                isHeadless = true;
                return true;
            case "--size":
                return parseSize(value);
            case "--lang":
                for (String tag : value.split(",")) {
                    if (!tag.isBlank()) {
                        languages.add(tag.trim().replace('_', '-'));
                    }
                }
                return true;
            case "--dpi":
                try {
                    dpi = Integer.parseInt(value);
                } catch (NumberFormatException notNumber) {
                    dpi = 0;
                }
                return dpi > 0 || fail("--dpi needs a positive number, not " + value);
            case "--data-dir":
                dataDir = path(value);
                return true;
            case "--content":
                content = source(value);
                return true;
            case "--scenario":
                scenario = path(value);
                return true;
            case "--out":
                out = path(value);
                return true;
            case "--store-link":
                storeLink = value;
                return true;
            default:
                return fail("unknown option " + name);
        }
    }

    private boolean parseSize(String value) {
        String[] parts = value.toLowerCase().split("x");
        try {
            if (parts.length == 2) {
                width = Integer.parseInt(parts[0].trim());
                height = Integer.parseInt(parts[1].trim());
                if (width > 0 && height > 0) {
                    return true;
                }
            }
        } catch (NumberFormatException notNumber) {
            // Refused below.
        }
        return fail("--size needs WxH, not " + value);
    }

    private static boolean fail(String reason) {
        refuse(reason);
        return false;
    }

    private static Options refuse(String reason) {
        System.err.println("dinodesktop: " + reason);
        System.err.println(USAGE);
        return null;
    }
}
