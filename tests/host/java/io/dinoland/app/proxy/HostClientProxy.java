package io.dinoland.app.proxy;

import io.dinoland.testhost.HostRecorder;

/** Recording message channel; the test delivers host messages through the native. */
public final class HostClientProxy {
    static {
        System.loadLibrary("dinocore");
    }

    private HostClientProxy() {}

    public static void onMessageFromClient(String name, String data) {
        HostRecorder.enter("HostClientProxy.onMessageFromClient", name, data);
    }

    public static native void nativeSendMessageToClient(String name, String data);
}
