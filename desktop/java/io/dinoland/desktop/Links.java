package io.dinoland.desktop;

import java.util.regex.Pattern;

/** Checks on the links and schemes other apps are named by. */
public final class Links {
    // A URL scheme as URLs define it: a letter, then letters, digits, "+", "-" or ".".
    private static final Pattern SCHEME = Pattern.compile("[A-Za-z][A-Za-z0-9+.-]*");
    // Schemes that reach local files or run code are never opened for a link from the content.
    private static final java.util.Set<String> REFUSED = java.util.Set.of("file", "javascript", "data", "vbscript");

    private Links() {}

    public static boolean isValidScheme(String scheme) {
        return scheme != null && SCHEME.matcher(scheme).matches() && !REFUSED.contains(scheme.toLowerCase());
    }

    /** "otherapp1://" or "otherapp1:" or "otherapp1" give "otherapp1"; null when there is no valid scheme. */
    public static String schemeOf(String urlScheme) {
        if (urlScheme == null) {
            return null;
        }
        int colon = urlScheme.indexOf(':');
        String scheme = colon >= 0 ? urlScheme.substring(0, colon) : urlScheme;
        return isValidScheme(scheme) ? scheme : null;
    }

    /** The link that starts the app of a scheme: "scheme://" unless more was given. */
    public static String launchLinkOf(String urlScheme) {
        String scheme = schemeOf(urlScheme);
        if (scheme == null) {
            return null;
        }
        return urlScheme.contains(":") ? urlScheme : scheme + "://";
    }

    /** The store link, or null when the app id would change the link's shape. */
    public static String storeLinkOf(String template, String appId) {
        if (appId == null || appId.isEmpty() || !appId.matches("[A-Za-z0-9._-]+")) {
            return null;
        }
        String link = template.replace("%s", appId);
        int colon = link.indexOf(':');
        return colon > 0 && isValidScheme(link.substring(0, colon)) ? link : null;
    }
}
