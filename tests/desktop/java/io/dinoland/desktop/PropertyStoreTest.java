package io.dinoland.desktop;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.google.gson.JsonParser;
import java.io.BufferedReader;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import java.util.stream.Collectors;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

class PropertyStoreTest {
    @TempDir
    Path folder;

    private Path file() {
        return folder.resolve("properties.json");
    }

    @Test
    void everyKindIsReadBackByANewInstance() {
        PropertyStore store = new PropertyStore(file());
        store.setBool("settingPopupOpened", true);
        store.setInt("backHomeCount", 3);
        store.setDouble("lastBackground", 1700000000.25);
        store.setString("selectedlocale", "ko");
        store.setString("empty", "");

        PropertyStore reopened = new PropertyStore(file());
        assertTrue(reopened.getBool("settingPopupOpened", false));
        assertEquals(3, reopened.getInt("backHomeCount", -1));
        assertEquals(1700000000.25, reopened.getDouble("lastBackground", -1.0));
        assertEquals("ko", reopened.getString("selectedlocale", ""));
        assertEquals("", reopened.getString("empty", "fallback"), "an empty string is a value, not absence");
    }

    @Test
    void absentKeysAndOtherKindsGiveTheCallersDefault() {
        PropertyStore store = new PropertyStore(file());
        store.setString("selectedlocale", "en");
        assertEquals(7, store.getInt("never", 7));
        assertEquals("d", store.getString("never", "d"));
        assertEquals(5, store.getInt("selectedlocale", 5), "a string is no int");
        assertTrue(store.getBool("selectedlocale", true), "a string is no bool");
        assertEquals(2.5, store.getDouble("never", 2.5));
    }

    @Test
    void aCorruptStoreIsSetAsideAndTheStoreStartsEmpty() throws Exception {
        Files.writeString(file(), "{\"backHomeCount\": {\"t\": \"i\", \"v\": 4", StandardCharsets.UTF_8);
        PropertyStore store = new PropertyStore(file());
        assertEquals(-1, store.getInt("backHomeCount", -1));
        List<Path> aside;
        try (Stream<Path> entries = Files.list(folder)) {
            aside = entries.filter(p -> p.getFileName().toString().startsWith("properties.json.corrupt-"))
                    .collect(Collectors.toList());
        }
        assertEquals(1, aside.size());
        assertEquals("{\"backHomeCount\": {\"t\": \"i\", \"v\": 4", Files.readString(aside.get(0)));

        store.setInt("backHomeCount", 1);
        assertEquals(1, new PropertyStore(file()).getInt("backHomeCount", -1));
    }

    @Test
    void aStoreOfTheWrongShapeIsSetAsideToo() throws Exception {
        Files.writeString(file(), "[1, 2, 3]", StandardCharsets.UTF_8);
        PropertyStore store = new PropertyStore(file());
        assertFalse(Files.exists(file()));
        store.setBool("tutorial00", true);
        assertTrue(new PropertyStore(file()).getBool("tutorial00", false));
    }

    @Test
    void aKillBetweenAnyTwoWritesLeavesTheLastOrTheNextValue() throws Exception {
        // Kills after different numbers of completed writes; each time the
        // store must parse and hold at least the last completed value.
        for (int killAfter : new int[] {1, 7, 40}) {
            Path store = folder.resolve("kill-" + killAfter + ".json");
            Process child = ChildProcesses.start(StoreWriterMain.class, store.toString(), "child", "100000");
            BufferedReader output = ChildProcesses.output(child);
            int completed = 0;
            while (completed < killAfter) {
                String line = output.readLine();
                assertNotNull(line, "the writer ended early");
                completed = Integer.parseInt(line);
            }
            ChildProcesses.kill(child);

            JsonParser.parseString(Files.readString(store));
            PropertyStore reopened = new PropertyStore(store);
            int counter = reopened.getInt("child.counter", -1);
            assertTrue(counter >= completed, "after " + completed + " completed writes the counter is " + counter);
            // The text follows the counter: it holds the counter's value or the one before.
            String text = reopened.getString("child.text", "");
            assertTrue(text.equals("value " + counter) || text.equals("value " + (counter - 1)),
                    "counter " + counter + " with text " + text);
            try (Stream<Path> entries = Files.list(folder)) {
                assertEquals(0, entries.filter(p -> p.getFileName().toString().contains(".tmp-")).count(),
                        "a new instance removes what the killed writer left");
            }
        }
    }

    @Test
    void twoRunningInstancesKeepEachOthersValues() throws Exception {
        Process first = ChildProcesses.start(StoreWriterMain.class, file().toString(), "first", "150");
        Process second = ChildProcesses.start(StoreWriterMain.class, file().toString(), "second", "150");
        assertEquals("150", ChildProcesses.readUntil(ChildProcesses.output(first), "done"));
        assertEquals("150", ChildProcesses.readUntil(ChildProcesses.output(second), "done"));
        assertEquals(0, first.waitFor());
        assertEquals(0, second.waitFor());

        PropertyStore store = new PropertyStore(file());
        assertEquals(150, store.getInt("first.counter", -1));
        assertEquals(150, store.getInt("second.counter", -1));
        assertEquals("value 150", store.getString("first.text", ""));
        assertEquals("value 150", store.getString("second.text", ""));
    }

    @Test
    void aValueWrittenByAnotherInstanceIsSeenByTheNextRead() {
        PropertyStore reader = new PropertyStore(file());
        assertEquals(0, reader.getInt("backHomeCount", 0));
        new PropertyStore(file()).setInt("backHomeCount", 9);
        assertEquals(9, reader.getInt("backHomeCount", 0));
    }
}
