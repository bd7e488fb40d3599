package io.dinoland.app;

import io.dinoland.desktop.HostLog;
import io.dinoland.desktop.HostSettings;
import java.time.Instant;
import java.time.LocalDateTime;
import java.time.ZoneId;
import java.time.format.DateTimeFormatter;
import java.time.format.DateTimeParseException;

/**
 * The machine's clock (the frame clock in headless runs). Formatted times are
 * local, "yyyy-MM-dd HH:mm:ss"; every delta is in seconds.
 */
public final class KdGameUtils {
    private static final String TAG = "KdGameUtils";
    static final DateTimeFormatter FORMAT = DateTimeFormatter.ofPattern("yyyy-MM-dd HH:mm:ss");
    private static final double MILLISECONDS_PER_SECOND = 1000.0;

    private KdGameUtils() {}

    public static int getTimeZoneOffsetInSec() {
        return ZoneId.systemDefault().getRules().getOffset(Instant.now()).getTotalSeconds();
    }

    public static double timeFrom1970() {
        return HostSettings.epochMillis() / MILLISECONDS_PER_SECOND;
    }

    public static String getLocalTimeWithDelta(int delta) {
        return LocalDateTime.now().plusSeconds(delta).format(FORMAT);
    }

    public static String convertTimeFrom1970Time(double time) {
        if (!Double.isFinite(time)) {
            return "";
        }
        Instant instant = Instant.ofEpochMilli(Math.round(time * MILLISECONDS_PER_SECOND));
        return LocalDateTime.ofInstant(instant, ZoneId.systemDefault()).format(FORMAT);
    }

    public static String getTimeWithDelta(String time, int delta) {
        if (time == null) {
            return "";
        }
        try {
            return LocalDateTime.parse(time, FORMAT).plusSeconds(delta).format(FORMAT);
        } catch (DateTimeParseException unreadable) {
            HostLog.debug(TAG, "not a time: " + time);
            return "";
        }
    }
}
