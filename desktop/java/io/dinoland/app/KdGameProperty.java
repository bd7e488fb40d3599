package io.dinoland.app;

import io.dinoland.desktop.HostSettings;
import io.dinoland.desktop.PropertyStore;

/** The app's persistent key-value store: a file in the user's data folder. */
public final class KdGameProperty {
    static final String STORE_FILE = "properties.json";
    private static PropertyStore store;

    private KdGameProperty() {}

    private static synchronized PropertyStore store() {
        if (store == null) {
            store = new PropertyStore(HostSettings.getDataFolder().resolve(STORE_FILE));
        }
        return store;
    }

    public static void setBool(String key, boolean value) {
        store().setBool(key, value);
    }

    public static void setString(String key, String value) {
        store().setString(key, value);
    }

    public static void setInt(String key, int value) {
        store().setInt(key, value);
    }

    public static void setDouble(String key, double value) {
        store().setDouble(key, value);
    }

    public static boolean getBool(String key, boolean defaultValue) {
        return store().getBool(key, defaultValue);
    }

    public static String getString(String key, String defaultValue) {
        return store().getString(key, defaultValue);
    }

    public static int getInt(String key, int defaultValue) {
        return store().getInt(key, defaultValue);
    }

    public static double getDouble(String key, double defaultValue) {
        return store().getDouble(key, defaultValue);
    }
}
