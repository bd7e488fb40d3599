// Feeds arbitrary bytes to the layout decoder. Whatever decodes must survive a
// write and a second read unchanged; nothing may crash, hang or exhaust memory.
#include "engine/base/Log.h"
#include "engine/layout/LayoutDecoder.h"
#include "engine/layout/LayoutEncoder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every rejected input logs a line; keep the run quiet and fast.
    engine::Log::setSink([](int, const std::string&, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<engine::LayoutDocument> document = engine::LayoutDecoder::decode(data, size, "fuzz");
    if (!document) {
        return 0;
    }
    const std::optional<std::vector<unsigned char>> bytes = engine::LayoutEncoder::encode(*document, "fuzz");
    if (!bytes) {
        std::fprintf(stderr, "a decoded document could not be written again\n");
        std::abort();
    }
    const std::optional<engine::LayoutDocument> again = engine::LayoutDecoder::decode(*bytes, "fuzz");
    if (!again || !again->hasSameContent(*document)) {
        std::fprintf(stderr, "writing and reading again changed the document\n");
        std::abort();
    }
    return 0;
}
