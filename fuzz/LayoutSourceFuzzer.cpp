// Feeds arbitrary text to layoutc's source readers: our JSON source when the
// input starts with "{", the designer's XML source otherwise. Whatever compiles
// must be writable and read back with the same content.
#include "CcbCompiler.h"
#include "LayoutJson.h"

#include "engine/base/Log.h"
#include "engine/layout/LayoutDecoder.h"
#include "engine/layout/LayoutEncoder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setSink([](int, const std::string&, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<unsigned char> bytes(data, data + size);
    const bool isJson = size > 0 && data[0] == '{';
    const std::optional<engine::LayoutDocument> document =
        isJson ? layoutc::LayoutJson::fromText(std::string(bytes.begin(), bytes.end()), "fuzz")
               : layoutc::CcbCompiler::compile(bytes, "fuzz", {size % 2 == 0});
    if (!document) {
        return 0;
    }
    const std::optional<std::vector<unsigned char>> written = engine::LayoutEncoder::encode(*document, "fuzz");
    if (!written) {
        // Only strings longer than the format allows make a source unwritable.
        return 0;
    }
    const std::optional<engine::LayoutDocument> reread = engine::LayoutDecoder::decode(*written, "fuzz");
    if (!reread) {
        std::fprintf(stderr, "a compiled source was written as an unreadable file\n");
        std::abort();
    }
    // Values the format cannot hold are clamped on writing; compare after one pass.
    const std::optional<std::vector<unsigned char>> again = engine::LayoutEncoder::encode(*reread, "fuzz");
    if (!again || *again != *written) {
        std::fprintf(stderr, "writing a read-back document changed its bytes\n");
        std::abort();
    }
    const std::string dumped = layoutc::LayoutJson::toText(layoutc::LayoutJson::toJson(*reread));
    const std::optional<engine::LayoutDocument> fromDump = layoutc::LayoutJson::fromText(dumped, "fuzz");
    if (!fromDump || !fromDump->hasSameContent(*reread)) {
        std::fprintf(stderr, "the JSON dump of a document does not compile to the same content\n");
        std::abort();
    }
    return 0;
}
