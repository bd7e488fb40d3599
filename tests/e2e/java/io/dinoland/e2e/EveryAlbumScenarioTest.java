package io.dinoland.e2e;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.google.gson.JsonArray;
import com.google.gson.JsonElement;
import com.google.gson.JsonObject;
import com.google.gson.JsonParser;
import java.awt.image.BufferedImage;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.stream.Collectors;
import org.junit.jupiter.api.io.TempDir;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.ValueSource;

/**
 * Every album of the home scene opens its bone-dig game and its touch game: all 24 are opened from
 * their tiles, one after the other, on the three screens the scenes are made for. Each game comes up
 * as its own class, draws its own picture, and is left by Back mid-play back to the home scene at
 * its album, which then shows that album's tiles where the first album's stood.
 *
 * The games the other runs do not play to their end are played here from their tiles, with the
 * play of the album whose game they share (tests/e2e/scenarios/game_*.json): the digs of albums 2
 * to 11 to their speaking card, and the touch games of albums 7 to 10, each completion moving on to
 * the next.
 */
class EveryAlbumScenarioTest {
    @TempDir
    Path folder;

    private static final int ALBUMS = 12;

    /** Where the tiles stand on each screen: their row, and the dig and touch tiles of two albums side by side. */
    private static final Map<String, int[]> TILES = Map.of(
            "1920x1080", new int[] {712, 581, 810, 1115, 1345},
            "2048x1536", new int[] {1013, 485, 811, 1245, 1570},
            "2960x1440", new int[] {950, 975, 1278, 1687, 1992});

    /** The game each album's touch tile opens. */
    private static String touchGame(int album) {
        switch (album) {
            case 0:
                return "GameFeed";
            case 1:
            case 7:
                return "GameRun";
            case 2:
            case 9:
                return "GameToothBrush";
            case 3:
            case 8:
                return "GameSweep";
            case 4:
                return "GameFindEgg";
            case 5:
            case 10:
                return "GameSlot";
            case 6:
                return "GameHeading";
            default:
                return "GameFlipCard";
        }
    }

    /** Odd albums dig with the brush, even ones with the hammer. */
    private static String digGame(int album) {
        return album % 2 == 1 ? "GameBoneDigBrush" : "GameBoneDigBrake";
    }

    private static JsonObject step(String kind, Object value) {
        JsonObject step = new JsonObject();
        if (value instanceof Number) {
            step.addProperty(kind, (Number) value);
        } else if (value instanceof Boolean) {
            step.addProperty(kind, (Boolean) value);
        } else if (value instanceof int[]) {
            JsonArray point = new JsonArray();
            for (int coordinate : (int[]) value) {
                point.add(coordinate);
            }
            step.add(kind, point);
        } else {
            step.addProperty(kind, value.toString());
        }
        return step;
    }

    private static JsonObject waiting(String kind, String text, double timeout) {
        JsonObject step = step(kind, text);
        step.addProperty("timeout", timeout);
        return step;
    }

    /** Tap a tile, see its game, take its picture, go Back and wait for the home scene at the album. */
    private static void visit(JsonArray steps, int[] tile, String game, int album, String picture) {
        steps.add(step("tap", tile));
        steps.add(waiting("waitScene", game, 10));
        steps.add(step("wait", 1.5));
        steps.add(step("screenshot", picture));
        steps.add(step("back", true));
        steps.add(waiting("waitLog", "home at album " + album, 10));
        steps.add(waiting("waitScene", "MainMenuScene", 10));
        steps.add(step("wait", 1.5));
    }

    private static String scenario(String size) {
        int[] tiles = TILES.get(size);
        int row = tiles[0];
        JsonArray steps = new JsonArray();
        steps.add(waiting("waitScene", "Intro", 600));
        steps.add(step("wait", 0.5));
        steps.add(step("pause", true));
        steps.add(step("resume", true));
        steps.add(waiting("waitScene", "MainMenuScene", 900));
        steps.add(step("wait", 1.5));
        steps.add(step("screenshot", "home.png"));
        for (int album = 0; album < ALBUMS; ++album) {
            // Back from the album before leaves this album's card beside it.
            int[] dig = album == 0 ? new int[] {tiles[1], row} : new int[] {tiles[3], row};
            visit(steps, dig, digGame(album), album, String.format("dig_%02d.png", album));
            visit(steps, new int[] {tiles[2], row}, touchGame(album), album, String.format("touch_%02d.png", album));
        }
        JsonObject scenario = new JsonObject();
        scenario.addProperty("size", size);
        scenario.add("steps", steps);
        return scenario.toString();
    }

    private static JsonArray stepsOf(String game, String size) throws Exception {
        Path file = Scenarios.scenario(game + "_" + size + ".json");
        return JsonParser.parseString(Files.readString(file, StandardCharsets.UTF_8)).getAsJsonObject()
                .getAsJsonArray("steps");
    }

    private static int indexOfScene(JsonArray steps, String scene) {
        for (int i = 0; i < steps.size(); ++i) {
            JsonObject step = steps.get(i).getAsJsonObject();
            if (step.has("waitScene") && step.get("waitScene").getAsString().equals(scene)) {
                return i;
            }
        }
        throw new IllegalArgumentException("no wait for " + scene);
    }

    /** The steps up to and with the first wait for `scene`. */
    private static void addUpTo(JsonArray into, JsonArray steps, String scene) {
        int end = indexOfScene(steps, scene);
        for (int i = 0; i <= end; ++i) {
            into.add(steps.get(i).deepCopy());
        }
    }

    /**
     * The play after the first wait for `scene`, its waited-for lines changed by the pairs in
     * `changes` (text, its replacement), without the waits for lines that start with one of `dropped`
     * and without screenshots.
     */
    private static void addPlay(JsonArray into, JsonArray steps, String scene, String[][] changes, String... dropped) {
        for (int i = indexOfScene(steps, scene) + 1; i < steps.size(); ++i) {
            JsonObject step = steps.get(i).getAsJsonObject().deepCopy();
            if (step.has("screenshot")) {
                continue;
            }
            if (step.has("waitLog")) {
                String line = step.get("waitLog").getAsString();
                boolean isDropped = false;
                for (String start : dropped) {
                    isDropped |= line.startsWith(start);
                }
                if (isDropped) {
                    continue;
                }
                for (String[] change : changes) {
                    line = line.replace(change[0], change[1]);
                }
                step.addProperty("waitLog", line);
            }
            into.add(step);
        }
    }

    private static void goHome(JsonArray steps, int album) {
        steps.add(step("back", true));
        steps.add(waiting("waitLog", "home at album " + album, 10));
        steps.add(waiting("waitScene", "MainMenuScene", 10));
        steps.add(step("wait", 1.5));
    }

    private static long count(HostRun run, String start) {
        return run.log.stream().filter(line -> line.startsWith(start)).count();
    }

    /** Share of a grid of sample pixels that differ clearly between the two pictures. */
    private static double changedShare(BufferedImage a, BufferedImage b) {
        int changed = 0;
        int samples = 0;
        for (int y = 0; y < a.getHeight(); y += 8) {
            for (int x = 0; x < a.getWidth(); x += 8) {
                int p = a.getRGB(x, y);
                int q = b.getRGB(x, y);
                int difference = Math.abs(((p >> 16) & 0xff) - ((q >> 16) & 0xff))
                        + Math.abs(((p >> 8) & 0xff) - ((q >> 8) & 0xff)) + Math.abs((p & 0xff) - (q & 0xff));
                changed += difference > 60 ? 1 : 0;
                ++samples;
            }
        }
        return (double) changed / samples;
    }

    @ParameterizedTest
    @ValueSource(strings = {"2048x1536", "1920x1080", "2960x1440"})
    void theDigsOfAlbumsTwoToElevenArePlayedFromTheirTilesToTheirCards(String size) throws Exception {
        int[] tiles = TILES.get(size);
        int[] secondDig = {tiles[3], tiles[0]};
        JsonArray hammer = stepsOf("game_dig_hammer", size);
        JsonArray brush = stepsOf("game_dig_brush", size);
        JsonArray steps = new JsonArray();
        addUpTo(steps, brush, "MainMenuScene");
        steps.add(step("wait", 1.5));
        // Back from the second album's dig leaves the third album's card beside its own.
        steps.add(step("tap", secondDig));
        steps.add(waiting("waitScene", "GameBoneDigBrush", 10));
        steps.add(step("wait", 1.0));
        goHome(steps, 1);
        for (int album = 2; album < ALBUMS; ++album) {
            steps.add(step("tap", secondDig));
            steps.add(waiting("waitScene", digGame(album), 10));
            // The first album's hammer play and the second's brush play; their dinosaurs' numbers become this one's.
            int own = album % 2 == 1 ? 2 : 1;
            String[][] renumbered = {
                {"dinosaur " + own + " plays", "dinosaur " + (album + 1) + " plays"},
                {String.format("sound/bone/%02d_", own), String.format("sound/bone/%02d_", album + 1)}};
            addPlay(steps, album % 2 == 1 ? brush : hammer, digGame(album), renumbered);
            steps.add(step("screenshot", String.format("card_%02d.png", album)));
            goHome(steps, album);
        }
        JsonObject scenario = new JsonObject();
        scenario.addProperty("size", size);
        scenario.add("steps", steps);

        HostRun run = HostRun.start(folder, List.of(), Map.of(), scenario.toString(), "--headless", "--lang", "en-US");
        assertEquals(0, run.exitCode, String.join("\n", run.log));
        assertEquals("passed", run.result().get("result").getAsString());
        assertEquals(5, count(run, "D/GameBoneDigBrake: every bone is in place"), "five hammer digs finished");
        assertEquals(5, count(run, "D/GameBoneDigBrush: the fossil comes to life"), "five brush digs finished");
        for (int album = 2; album < ALBUMS; ++album) {
            String card = String.format("D/BoneDigFinishShow: the card comes and says sound/bone/%02d_en.mp3", album + 1);
            assertEquals(1, count(run, card), card);
            BufferedImage picture = run.picture(String.format("card_%02d.png", album));
            assertEquals(Integer.parseInt(size.split("x")[0]), picture.getWidth());
        }
    }

    @ParameterizedTest
    @ValueSource(strings = {"2048x1536", "1920x1080", "2960x1440"})
    void theTouchGamesOfAlbumsSevenToTenArePlayedOneAfterTheOtherToTheirCompletions(String size) throws Exception {
        int[] tiles = TILES.get(size);
        JsonArray steps = new JsonArray();
        // The head-butt run reaches the seventh album's game; Back from it leaves the eighth album's card beside it.
        addUpTo(steps, stepsOf("game_heading", size), "GameHeading");
        steps.add(step("wait", 1.5));
        goHome(steps, 6);
        steps.add(step("tap", new int[] {tiles[4], tiles[0]}));
        steps.add(waiting("waitScene", "GameRun", 10));
        addPlay(steps, stepsOf("game_run", size), "GameRun", new String[][] {{"index 2", "index 8"}});
        steps.add(waiting("waitScene", "GameSweep", 10));
        addPlay(steps, stepsOf("game_sweep", size), "GameSweep", new String[][] {{"index 4", "index 9"}});
        steps.add(waiting("waitScene", "GameToothBrush", 10));
        // The thanks name another dinosaur than the second album's.
        JsonArray tooth = stepsOf("game_tooth", size);
        addPlay(steps, tooth, "GameToothBrush", new String[][] {{"index 3", "index 10"}}, "GameToothBrush: thanks: ");
        steps.remove(steps.size() - 1);  // the tooth run's wait for the sweep game that follows the second album's
        steps.add(waiting("waitScene", "GameSlot", 10));
        addPlay(steps, stepsOf("game_slot", size), "GameSlot",
                new String[][] {{"GameSlot: found 4 of 4", "GameSlot: found 3 of 3"}, {"index 6", "index 11"}});
        JsonObject scenario = new JsonObject();
        scenario.addProperty("size", size);
        scenario.add("steps", steps);

        HostRun run = HostRun.start(folder, List.of(), Map.of(), scenario.toString(), "--headless", "--lang", "en-US");
        assertEquals(0, run.exitCode, String.join("\n", run.log));
        assertEquals("passed", run.result().get("result").getAsString());
        List<String> moves = run.log.stream()
                .filter(line -> line.startsWith("D/GameBaseScene: complete: ") || line.startsWith("D/GameBaseScene: to type"))
                .map(line -> line.startsWith("D/GameBaseScene: complete: ") ? "complete" : line.substring(line.lastIndexOf(' ') + 1))
                .collect(Collectors.toList());
        // Next from the first album's touch game to the seventh's, then each completion moving on.
        assertEquals(List.of("1", "2", "3", "4", "5", "6", "complete", "8", "complete", "9", "complete", "10",
                "complete", "11"), moves);
        assertEquals(1, count(run, "D/GameRun: the final run into the cave"));
        assertEquals(1, count(run, "D/GameSweep: a bush thrown, 0 left"));
        assertEquals(1, count(run, "D/GameToothBrush: thanks: "));
        assertEquals(1, count(run, "D/GameSlot: found 3 of 3"));
    }

    @ParameterizedTest
    @ValueSource(strings = {"2048x1536", "1920x1080", "2960x1440"})
    void everyAlbumsTilesOpenTheirTwoGamesFromTheHomeScene(String size) throws Exception {
        HostRun run = HostRun.start(folder, List.of(), Map.of(), scenario(size), "--headless", "--lang", "en-US");
        assertEquals(0, run.exitCode, String.join("\n", run.log));
        assertEquals("passed", run.result().get("result").getAsString());

        List<String> expected = new ArrayList<>();
        for (int album = 0; album < ALBUMS; ++album) {
            expected.add(digGame(album));
            expected.add(touchGame(album));
        }
        List<String> games = new ArrayList<>();
        for (JsonElement scene : run.result().getAsJsonArray("scenes")) {
            String name = scene.getAsString();
            if (name.startsWith("Game")) {
                games.add(name);
            }
        }
        assertEquals(expected, games, "each tile opened its album's game, each once");

        List<String> homecomings = run.log.stream()
                .filter(line -> line.startsWith("D/GameBaseScene: the home pictures are in: home at album "))
                .map(line -> line.substring(line.lastIndexOf(' ') + 1))
                .collect(Collectors.toList());
        List<String> albums = new ArrayList<>();
        for (int album = 0; album < ALBUMS; ++album) {
            albums.add(Integer.toString(album));
            albums.add(Integer.toString(album));
        }
        assertEquals(albums, homecomings, "Back from each game went home at its album");

        BufferedImage home = run.picture("home.png");
        String[] size2 = size.split("x");
        for (int album = 0; album < ALBUMS; ++album) {
            for (String kind : new String[] {"dig", "touch"}) {
                String name = String.format("%s_%02d.png", kind, album);
                BufferedImage game = run.picture(name);
                assertEquals(Integer.parseInt(size2[0]), game.getWidth(), name);
                assertEquals(Integer.parseInt(size2[1]), game.getHeight(), name);
                double share = changedShare(home, game);
                assertTrue(share > 0.3, name + " shows its game, not the home scene: " + share);
            }
        }
    }
}
