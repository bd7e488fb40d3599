#pragma once

#include <string>

namespace layoutc {

// Loads a binary layout file the way the app does and describes the result.
class LayoutCheck {
public:
    struct Result {
        bool isLoaded = false;
        std::string report; // one or more lines for the terminal
    };

    // `resourceRoot` is where embedded layouts, pictures and sounds are looked
    // up; empty means the file's own folder.
    [[nodiscard]] static Result run(const std::string& file, const std::string& resourceRoot);
};

} // namespace layoutc
