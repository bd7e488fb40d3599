#pragma once

#include "engine/layout/LayoutDocument.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

// Writes a LayoutDocument as a binary layout file, version 5, the way the
// designer's publisher does (the same integer, float and field encodings).
// The document's string cache keeps its order, so a decoded file is written back
// byte for byte; strings it lacks are appended, most used first. Stateless and
// thread-safe.
class LayoutEncoder {
public:
    // No bytes, and a log line naming `nameForLog`, when the document cannot be
    // written: a string longer than 65535 bytes, or keyframes on a property type
    // that cannot carry them.
    [[nodiscard]] static std::optional<std::vector<unsigned char>> encode(const LayoutDocument& document,
                                                                          const std::string& nameForLog);
};

} // namespace engine
