package io.dinoland.app.proxy;

import io.dinoland.desktop.HostLog;
import io.dinoland.desktop.ToastOverlay;
import java.util.Set;

/**
 * The message channel with the core. "toast" shows a toast over the scene.
 * Advertising messages are only logged: no advertising is ever shown to the
 * child. Any other name is logged.
 */
public final class HostClientProxy {
    private static final String TAG = "HostClientProxy";
    private static final Set<String> ADVERTISING =
            Set.of("showad", "hidead", "loadadinterstitial", "showadinterstitial");

    private HostClientProxy() {}

    public static void onMessageFromClient(String name, String data) {
        if ("toast".equals(name)) {
            ToastOverlay.show(data);
            return;
        }
        if (ADVERTISING.contains(name)) {
            HostLog.debug("ADHelper", name + ": no advertising is shown");
            return;
        }
        HostLog.debug(TAG, "message " + name + " (" + data + ") has no use here");
    }

    public static native void nativeSendMessageToClient(String name, String data);
}
