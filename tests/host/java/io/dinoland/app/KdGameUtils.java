package io.dinoland.app;

import io.dinoland.testhost.HostRecorder;

/** Recording time services answering scripted values. */
public final class KdGameUtils {
    private KdGameUtils() {}

    public static int getTimeZoneOffsetInSec() {
        HostRecorder.enter("KdGameUtils.getTimeZoneOffsetInSec");
        return HostRecorder.answerInt("KdGameUtils.getTimeZoneOffsetInSec", 0);
    }

    public static double timeFrom1970() {
        HostRecorder.enter("KdGameUtils.timeFrom1970");
        return HostRecorder.answerDouble("KdGameUtils.timeFrom1970", 0.0);
    }

    public static String getLocalTimeWithDelta(int delta) {
        HostRecorder.enter("KdGameUtils.getLocalTimeWithDelta", delta);
        return HostRecorder.answerString("KdGameUtils.getLocalTimeWithDelta", "");
    }

    public static String convertTimeFrom1970Time(double time) {
        HostRecorder.enter("KdGameUtils.convertTimeFrom1970Time", time);
        return HostRecorder.answerString("KdGameUtils.convertTimeFrom1970Time", "");
    }

    public static String getTimeWithDelta(String time, int delta) {
        HostRecorder.enter("KdGameUtils.getTimeWithDelta", time, delta);
        return HostRecorder.answerString("KdGameUtils.getTimeWithDelta", "");
    }
}
