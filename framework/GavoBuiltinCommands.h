#pragma once

class GavoCommand;
class GavoScene;

// The work of the built-in commands that do more than store themselves on
// their node: `tag`, `play`, `motion` and `removeself`. The scene's command
// handlers call these; messages go to the scene's `showLog`. Engine-thread only.
class GavoBuiltinCommands {
public:
    GavoBuiltinCommands() = delete;

    // Adds every parameter as a string tag of the command's node (not of the scene itself).
    static void tag(GavoScene& scene, const GavoCommand* command);
    // play(tag[, timeline]): plays the timeline (the first one when none is
    // named) on every layout root carrying the tag below the command's node.
    static void play(GavoScene& scene, const GavoCommand* command);
    // motion(file[#timeline], tag): moves the one animated node's timelines of
    // the motion layout `file` onto every node carrying the tag, and plays the
    // timeline relative to where each node stands.
    static void motion(GavoScene& scene, const GavoCommand* command);
    // Removes the command's node, or the embedded layout that holds it.
    static void removeSelf(const GavoCommand* command);
};
