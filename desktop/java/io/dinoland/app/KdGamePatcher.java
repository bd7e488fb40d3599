package io.dinoland.app;

import io.dinoland.desktop.ContentPatcher;
import io.dinoland.desktop.EngineQueue;
import io.dinoland.desktop.HostSettings;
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
            String folder = localDataPath != null && !localDataPath.isEmpty()
                    ? localDataPath
                    : HostSettings.getDataFolder().resolve("localdata").toString();
            patcher = new ContentPatcher(Paths.get(folder), HostSettings.getContentSource(), handler,
                    EngineQueue::post);
        }
        return patcher;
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
