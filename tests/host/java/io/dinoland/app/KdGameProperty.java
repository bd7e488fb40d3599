package io.dinoland.app;

import io.dinoland.testhost.HostRecorder;
import java.util.HashMap;
import java.util.Map;

/** Recording key-value store: values live in memory until HostRecorder.reset(). */
public final class KdGameProperty {
    private static final Map<String, Object> store = new HashMap<>();

    private KdGameProperty() {}

    public static synchronized void clearStore() {
        store.clear();
    }

    public static synchronized void setBool(String key, boolean value) {
        HostRecorder.enter("KdGameProperty.setBool", key, value);
        store.put(key, value);
    }

    public static synchronized void setString(String key, String value) {
        HostRecorder.enter("KdGameProperty.setString", key, value);
        store.put(key, value);
    }

    public static synchronized void setInt(String key, int value) {
        HostRecorder.enter("KdGameProperty.setInt", key, value);
        store.put(key, value);
    }

    public static synchronized void setDouble(String key, double value) {
        HostRecorder.enter("KdGameProperty.setDouble", key, value);
        store.put(key, value);
    }

    public static synchronized boolean getBool(String key, boolean defaultValue) {
        HostRecorder.enter("KdGameProperty.getBool", key, defaultValue);
        Object value = store.get(key);
        return value instanceof Boolean ? (Boolean) value : defaultValue;
    }

    public static synchronized String getString(String key, String defaultValue) {
        HostRecorder.enter("KdGameProperty.getString", key, defaultValue);
        if (!store.containsKey(key)) {
            return HostRecorder.answerString("KdGameProperty.getString", defaultValue);
        }
        Object value = store.get(key);
        return value instanceof String ? (String) value : defaultValue;
    }

    public static synchronized int getInt(String key, int defaultValue) {
        HostRecorder.enter("KdGameProperty.getInt", key, defaultValue);
        Object value = store.get(key);
        return value instanceof Integer ? (Integer) value : defaultValue;
    }

    public static synchronized double getDouble(String key, double defaultValue) {
        HostRecorder.enter("KdGameProperty.getDouble", key, defaultValue);
        Object value = store.get(key);
        return value instanceof Double ? (Double) value : defaultValue;
    }
}
