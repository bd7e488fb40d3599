package io.dinoland.engine;

import io.dinoland.desktop.HostSettings;
import io.dinoland.desktop.Languages;
import java.util.List;

/** The engine's device facts: the launcher's --lang and --dpi, or the environment. */
public final class EngineHelper {
    private EngineHelper() {}

    /** Display density in dots per inch. */
    public static int getDPI() {
        return HostSettings.getDpi();
    }

    /** Language tags in preference order, comma-separated: "ko-KR,en-US". */
    public static String getPreferredLanguages() {
        return String.join(",", HostSettings.getLanguages());
    }

    /** The language code of the device locale (the first preferred language): "ko". */
    public static String getCurrentLanguage() {
        List<String> languages = HostSettings.getLanguages();
        return languages.isEmpty() ? "en" : Languages.codeOf(languages.get(0));
    }
}
