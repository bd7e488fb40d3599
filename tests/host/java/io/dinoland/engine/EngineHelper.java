package io.dinoland.engine;

import io.dinoland.testhost.HostRecorder;

/** The engine's device facts, answering scripted values like the other recording host classes. */
public final class EngineHelper {
    private EngineHelper() {}

    /** Display density in dots per inch. */
    public static int getDPI() {
        HostRecorder.enter("EngineHelper.getDPI");
        return HostRecorder.answerInt("EngineHelper.getDPI", 160);
    }

    /** Language tags in preference order, comma-separated, as a locale list writes them. */
    public static String getPreferredLanguages() {
        HostRecorder.enter("EngineHelper.getPreferredLanguages");
        return HostRecorder.answerString("EngineHelper.getPreferredLanguages", "en-US");
    }

    /** The language code of the device locale. */
    public static String getCurrentLanguage() {
        HostRecorder.enter("EngineHelper.getCurrentLanguage");
        return HostRecorder.answerString("EngineHelper.getCurrentLanguage", "en");
    }
}
