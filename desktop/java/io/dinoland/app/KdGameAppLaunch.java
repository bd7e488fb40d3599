package io.dinoland.app;

import io.dinoland.desktop.HostLog;
import io.dinoland.desktop.HostSettings;
import io.dinoland.desktop.LinkOpener;
import io.dinoland.desktop.Links;

/**
 * Other apps on the desktop: one counts as installed when the desktop has a
 * handler for its URL scheme; running it opens "scheme://", installing it opens
 * its store link. Links go through the settings' opener.
 */
public final class KdGameAppLaunch {
    private static final String TAG = "KdGameAppLaunch";

    private KdGameAppLaunch() {}

    public static boolean isInstalled(String packageName, String urlScheme) {
        String scheme = Links.schemeOf(urlScheme);
        return scheme != null && HostSettings.getOpener().hasHandler(scheme);
    }

    public static boolean runApp(String packageName, String urlScheme) {
        String link = Links.launchLinkOf(urlScheme);
        LinkOpener opener = HostSettings.getOpener();
        if (link == null || !opener.hasHandler(Links.schemeOf(urlScheme))) {
            HostLog.debug(TAG, "no app for the scheme " + urlScheme);
            return false;
        }
        return opener.open(link);
    }

    public static boolean installApp(String market, String appId, String extra1, String extra2) {
        String link = Links.storeLinkOf(HostSettings.getStoreLinkTemplate(), appId);
        if (link == null) {
            HostLog.debug(TAG, "no store link for the app id " + appId);
            return false;
        }
        return HostSettings.getOpener().open(link);
    }

    public static String getProperPkgName(String packageName, String urlScheme) {
        if (packageName != null && !packageName.isEmpty()) {
            return packageName;
        }
        String scheme = Links.schemeOf(urlScheme);
        return scheme == null ? "" : scheme;
    }
}
