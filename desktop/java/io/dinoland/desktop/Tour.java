package io.dinoland.desktop;

/**
 * The headless tour `make run` takes without a display: the app from its
 * start, with screenshots along the way, a tap in the middle and a Back.
 */
public final class Tour {
    private Tour() {}

    public static Scenario scenario() {
        String text = "{\"failOnError\": false, \"steps\": ["
                + "{\"wait\": 0.5}, {\"screenshot\": \"tour-01-start.png\"},"
                + "{\"wait\": 3}, {\"screenshot\": \"tour-02.png\"},"
                + "{\"wait\": 5}, {\"screenshot\": \"tour-03.png\"},"
                + "{\"tap\": [512, 384]}, {\"wait\": 2}, {\"screenshot\": \"tour-04-tap.png\"},"
                + "{\"back\": true}, {\"wait\": 2}, {\"screenshot\": \"tour-05-back.png\"}"
                + "]}";
        return Scenario.parse(text);
    }
}
