#pragma once

#include <string>

namespace layoutc {

// Loads a binary layout file the way the app does and describes the result.
// Every line of the report starts with the file's name: the reader's warnings
// and errors, each missing picture once, the number of missing pictures, and
// last the node count and timelines (or "failed to load"). The engine's log
// lines during the load go into the report instead of the log.
class LayoutCheck {
public:
    struct Result {
        bool isLoaded = false;
        std::string report; // one or more lines for the terminal, each ending in "\n"
    };

    // `resourceRoot` is where embedded layouts, pictures and sounds are looked
    // up; empty means the file's own folder.
    [[nodiscard]] static Result run(const std::string& file, const std::string& resourceRoot);
};

} // namespace layoutc
