package io.dinoland.desktop;

import java.util.ArrayList;
import java.util.List;

/** Preferred languages as language tags ("ko-KR"), read as the core reads them. */
public final class Languages {
    private static final String FALLBACK = "en-US";

    private Languages() {}

    /**
     * LANGUAGE (a colon-separated list) first, else LANG ("ko_KR.UTF-8" is
     * "ko-KR"); "C" and "POSIX" name no language. Never empty: "en-US" when
     * nothing usable is set.
     */
    public static List<String> fromEnvironment(String language, String lang) {
        List<String> tags = new ArrayList<>();
        if (language != null) {
            for (String entry : language.split(":")) {
                addTag(tags, entry);
            }
        }
        if (tags.isEmpty() && lang != null) {
            addTag(tags, lang);
        }
        if (tags.isEmpty()) {
            tags.add(FALLBACK);
        }
        return tags;
    }

    private static void addTag(List<String> tags, String entry) {
        String tag = entry.trim();
        int cut = indexOfAny(tag, ".@");
        if (cut >= 0) {
            tag = tag.substring(0, cut);
        }
        if (tag.isEmpty() || tag.equals("C") || tag.equals("POSIX")) {
            return;
        }
        tags.add(tag.replace('_', '-'));
    }

    private static int indexOfAny(String text, String characters) {
        for (int i = 0; i < text.length(); ++i) {
            if (characters.indexOf(text.charAt(i)) >= 0) {
                return i;
            }
        }
        return -1;
    }

    /** The language code of a tag: "ko-KR" gives "ko". */
    public static String codeOf(String tag) {
        int dash = tag.indexOf('-');
        return (dash >= 0 ? tag.substring(0, dash) : tag).toLowerCase();
    }
}
