#include "LayoutCheck.h"

#include "engine/layout/LayoutDecoder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace layoutc {

LayoutCheck::Result LayoutCheck::run(const std::string& file, const std::string& resourceRoot) {
    (void)resourceRoot;
    Result result;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        result.report = file + ": cannot open\n";
        return result;
    }
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::optional<engine::LayoutDocument> document = engine::LayoutDecoder::decode(bytes, file);
    if (!document) {
        result.report = file + ": failed to load\n";
        return result;
    }
    std::ostringstream report;
    report << file << ": " << document->countNodes() << " nodes, timelines:";
    for (const engine::LayoutSequence& sequence : document->sequences) {
        report << " \"" << sequence.name << "\"";
    }
    report << "\n";
    result.isLoaded = true;
    result.report = report.str();
    return result;
}

} // namespace layoutc
