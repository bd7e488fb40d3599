package io.dinoland.desktop;

import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;

/**
 * The desktop host's launcher. Its thread becomes the engine thread: it loads
 * the native helper and libdinocore (so the VM runs the core's load hook),
 * opens the window (or, headless, a pbuffer) and runs the main loop. Without a
 * display it says so and runs a headless tour instead. Exit status: 0, or the
 * scenario's result (1 a wait timed out, 2 an error was logged, 3 the scenario
 * cannot be read), 4 when the host cannot start.
 */
public final class Main {
    private static final String TAG = "DesktopHost";
    private static final int EXIT_CANNOT_START = 4;

    private Main() {}

    public static void main(String[] arguments) {
        int status = run(arguments);
        System.err.flush();
        if (NativeHelper.isLoaded()) {
            NativeHelper.stopLogTap();
        }
        System.exit(status);
    }

    static int run(String[] arguments) {
        Options options = Options.parse(arguments);
        if (options == null) {
            return EXIT_CANNOT_START;
        }
        System.setProperty("java.awt.headless", "true");
        if (!NativeHelper.load()) {
            return EXIT_CANNOT_START;
        }
        boolean isScripted = options.scenario != null || options.isTour || options.isHeadless;
        if (isScripted) {
            NativeHelper.startLogTap();
        }
        applySettings(options);
        Scenario scenario = loadScenario(options);
        if (scenario == null && (options.scenario != null || options.isTour)) {
            return ScenarioRunner.EXIT_UNREADABLE;
        }
        try {
            System.loadLibrary("dinocore");
        } catch (UnsatisfiedLinkError missing) {
            HostLog.error(TAG, "cannot load libdinocore: " + missing.getMessage());
            return EXIT_CANNOT_START;
        }
        int width = scenario != null && scenario.width > 0 ? scenario.width : options.width;
        int height = scenario != null && scenario.height > 0 ? scenario.height : options.height;
        DesktopHost host = makeHost(options, scenario, width, height);
        if (host == null) {
            return EXIT_CANNOT_START;
        }
        return host.run();
    }

    private static DesktopHost makeHost(Options options, Scenario scenario, int width, int height) {
        DesktopHost host = new DesktopHost(width, height, options.isHeadless, scenario, options.out);
        if (host.openSurface()) {
            return host;
        }
        if (options.isHeadless) {
            HostLog.error(TAG, "no EGL pbuffer for a headless run");
            return null;
        }
        // No display: the same app, headless, on a tour with screenshots.
        Path folder = options.out.toAbsolutePath();
        System.err.println("dinodesktop: no display to open a window on; running a headless tour instead,"
                + " screenshots in " + folder);
        NativeHelper.startLogTap();
        HostSettings.setHeadless(true);
        NativeHelper.setEnvironment("SDL_AUDIODRIVER", "dummy");
        Scenario tour = scenario != null ? scenario : Tour.scenario();
        DesktopHost headless = new DesktopHost(width, height, true, tour, options.out);
        if (!headless.openSurface()) {
            HostLog.error(TAG, "no EGL pbuffer either");
            return null;
        }
        return headless;
    }

    private static Scenario loadScenario(Options options) {
        if (options.scenario != null) {
            return Scenario.load(options.scenario);
        }
        return options.isTour ? Tour.scenario() : null;
    }

    /** Environment and settings the core and the host classes read. */
    private static void applySettings(Options options) {
        HostSettings.setHeadless(options.isHeadless);
        if (options.isHeadless && System.getenv("SDL_AUDIODRIVER") == null) {
            NativeHelper.setEnvironment("SDL_AUDIODRIVER", "dummy");
        }
        if (options.dataDir != null) {
            NativeHelper.setEnvironment("XDG_DATA_HOME", options.dataDir.toString());
            HostSettings.setDataFolder(options.dataDir.resolve("dinoland"));
        }
        List<String> languages = options.languages;
        if (!languages.isEmpty()) {
            List<String> environment = new ArrayList<>();
            for (String tag : languages) {
                environment.add(tag.replace('-', '_'));
            }
            NativeHelper.setEnvironment("LANGUAGE", String.join(":", environment));
            HostSettings.setLanguages(languages);
        } else {
            HostSettings.setLanguages(Languages.fromEnvironment(System.getenv("LANGUAGE"), System.getenv("LANG")));
        }
        HostSettings.setDpi(options.dpi);
        if (options.content != null) {
            HostSettings.setContentSource(options.content);
        }
        if (options.storeLink != null) {
            HostSettings.setStoreLinkTemplate(options.storeLink);
        }
    }
}
