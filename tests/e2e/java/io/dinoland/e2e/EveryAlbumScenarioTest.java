package io.dinoland.e2e;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.google.gson.JsonArray;
import com.google.gson.JsonElement;
import com.google.gson.JsonObject;
import java.awt.image.BufferedImage;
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
