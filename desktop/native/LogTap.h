#pragma once

#include <string>
#include <vector>

// Reads this process's standard error (the core's log, the helper's and the
// Java host's lines) through a pipe, copies every byte on to the original
// standard error, and keeps whole lines for the scenario runner. Started at
// most once; thread-safe.
class LogTap {
public:
    // False (with a line on standard error) when the pipe cannot be made.
    static bool start();
    // Puts the original standard error back and waits until every byte written
    // before was copied on (call before the process exits).
    static void stop();
    // The lines completed since the last call, oldest first: every line
    // written to standard error before the call is among them.
    [[nodiscard]] static std::vector<std::string> takeLines();
};
