package io.dinoland.desktop;

import java.nio.file.Paths;

/**
 * Child process of the store tests: writes `count` values under its own keys
 * ("<name>.counter" rising from 1, "<name>.text" the same number as text) and
 * prints each number once both writes are done; then prints "done".
 */
public final class StoreWriterMain {
    private StoreWriterMain() {}

    public static void main(String[] arguments) {
        PropertyStore store = new PropertyStore(Paths.get(arguments[0]));
        String name = arguments[1];
        int count = Integer.parseInt(arguments[2]);
        for (int i = 1; i <= count; ++i) {
            store.setInt(name + ".counter", i);
            store.setString(name + ".text", "value " + i);
            System.out.println(i);
            System.out.flush();
        }
        System.out.println("done");
    }
}
