package io.dinoland.app;

import io.dinoland.testhost.HostRecorder;

/** Recording app launcher answering scripted values. */
public final class KdGameAppLaunch {
    private KdGameAppLaunch() {}

    public static boolean isInstalled(String packageName, String urlScheme) {
        HostRecorder.enter("KdGameAppLaunch.isInstalled", packageName, urlScheme);
        // An answer scripted for one URL scheme ("KdGameAppLaunch.isInstalled:scheme") wins.
        boolean answer = HostRecorder.answerBoolean("KdGameAppLaunch.isInstalled", false);
        return HostRecorder.answerBoolean("KdGameAppLaunch.isInstalled:" + urlScheme, answer);
    }

    public static boolean runApp(String packageName, String urlScheme) {
        HostRecorder.enter("KdGameAppLaunch.runApp", packageName, urlScheme);
        return HostRecorder.answerBoolean("KdGameAppLaunch.runApp", false);
    }

    public static boolean installApp(String market, String appId, String extra1, String extra2) {
        HostRecorder.enter("KdGameAppLaunch.installApp", market, appId, extra1, extra2);
        return HostRecorder.answerBoolean("KdGameAppLaunch.installApp", false);
    }

    public static String getProperPkgName(String packageName, String urlScheme) {
        HostRecorder.enter("KdGameAppLaunch.getProperPkgName", packageName, urlScheme);
        return HostRecorder.answerString("KdGameAppLaunch.getProperPkgName", "");
    }
}
