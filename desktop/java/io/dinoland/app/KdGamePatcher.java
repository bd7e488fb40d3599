package io.dinoland.app;

import io.dinoland.desktop.ContentPatcher;
import io.dinoland.desktop.EngineQueue;
import io.dinoland.desktop.HostSettings;
import io.dinoland.desktop.HostLog;
import java.nio.file.Path;
import java.nio.file.Paths;

/** The content patcher: runs off the engine thread, calls back on it. */
public final class KdGamePatcher {
    private static ContentPatcher patcher;

    private KdGamePatcher() {}

    private static synchronized ContentPatcher patcher(String localDataPath) {
        if (patcher == null) {
            ContentPatcher.Handler handler = new ContentPatcher.Handler() {
                @Override
                public String filesToFetch(String listConfig) {
                    return onCheckToBeUpdatedFile(listConfig);
                }

                @Override
                public void complete() {
                    onPatchComplete();
                }
            };
            patcher = new ContentPatcher(localDataFolder(localDataPath), HostSettings.getContentSource(), handler,
                    EngineQueue::post);
        }
        return patcher;
    }

    /**
     * The folder downloads go to. A relative path (the core found no such
     * folder) is taken inside the user's data folder, never the working folder.
     */
    public static Path localDataFolder(String localDataPath) {
        if (localDataPath == null || localDataPath.isEmpty()) {
            return HostSettings.getDataFolder().resolve("localdata");
        }
        Path given = Paths.get(localDataPath);
        if (given.isAbsolute()) {
            return given;
        }
        HostLog.debug("KdGamePatcher", "the relative folder " + localDataPath + " is taken in the data folder");
        return HostSettings.getDataFolder().resolve(given).normalize();
    }

    public static void initPatcher(String localDataPath) {
        patcher(localDataPath).start();
    }

    public static String getListConfig() {
        return patcher(null).getListConfig();
    }

    public static native void onPatchComplete();

    public static native String onCheckToBeUpdatedFile(String listConfig);
}
