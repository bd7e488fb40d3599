#pragma once

#include "engine/layout/LayoutDocument.h"

#include <optional>
#include <string>
#include <vector>

namespace layoutc {

// Compiles the designer's editable source document (an XML property list) into
// the content of a binary layout file, version 5, following the designer's own
// publishing rules. Stateless.
class CcbCompiler {
public:
    struct Options {
        // Reduce file references to their last path component, as the designer
        // does when its project publishes with flattened paths. The document's
        // own setting turns it on as well.
        bool flattenPaths = false;
    };

    // A broken or unsupported source gives a log line naming `nameForLog`.
    [[nodiscard]] static std::optional<engine::LayoutDocument>
    compile(const std::vector<unsigned char>& source, const std::string& nameForLog, const Options& options);
};

} // namespace layoutc
