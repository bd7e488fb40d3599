#pragma once

#include "engine/layout/LayoutDocument.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Decodes the bytes of a binary layout file (version 5) into a LayoutDocument.
// Hostile input is safe: every count is checked against the bytes left, nesting
// is capped and the text copied out of the string cache is bounded, so a broken
// file gives one log line and no document, never a crash, a hang or a huge
// allocation. Stateless and thread-safe; nothing of the input is retained.
class LayoutDecoder {
public:
    // Nodes nested deeper than this make the file corrupt.
    static constexpr int kMaximumDepth = 64;
    // The total text a document may copy out of its string cache.
    static constexpr std::size_t kMaximumTextBytes = 32u * 1024u * 1024u;

    // `nameForLog` names the file in the log line of a failure.
    [[nodiscard]] static std::optional<LayoutDocument> decode(const unsigned char* data, std::size_t size,
                                                              const std::string& nameForLog);
    [[nodiscard]] static std::optional<LayoutDocument> decode(const std::vector<unsigned char>& bytes,
                                                              const std::string& nameForLog);
};

} // namespace engine
