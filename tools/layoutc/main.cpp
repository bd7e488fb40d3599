// layoutc: dumps, compiles and checks binary layout files.
#include "CcbCompiler.h"
#include "LayoutCheck.h"
#include "LayoutJson.h"

#include "engine/base/Log.h"
#include "engine/layout/LayoutDecoder.h"
#include "engine/layout/LayoutEncoder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  layoutc dump FILE.ccbi                      print the decoded content as JSON\n"
    "  layoutc compile SOURCE -o FILE.ccbi [--flatten-paths]\n"
    "                                              write version 5 from JSON or .ccb source\n"
    "  layoutc check [--root DIR] FILE.ccbi...     load each file through the engine's reader\n";

// Replaces whatever the vector held. Only a failed open returns false, so an empty file succeeds
// with zero bytes and is left for the caller to judge.
bool readFile(const std::string& path, std::vector<unsigned char>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "layoutc: cannot open " << path << "\n";
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Writes to a sibling file named path plus ".tmp" and then renames it over the target, so a failed
// open or rename leaves an existing output as it was.
bool writeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::error_code error;
    const std::filesystem::path target(path);
    if (target.has_parent_path()) {
        // The error code is not examined here: if the directory is still missing, opening the
        // temporary file fails and is reported below.
        std::filesystem::create_directories(target.parent_path(), error);
    }
    const std::string temporary = path + ".tmp";
    {
        // The enclosing block destroys the stream, which flushes and closes the file before the
        // rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // A failed open also leaves the stream in a failed state, so this one test covers both
        // opening and writing.
        if (!out) {
            std::cerr << "layoutc: cannot write " << path << "\n";
            return false;
        }
    }
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::cerr << "layoutc: cannot write " << path << ": " << error.message() << "\n";
        // Reuses the error code, so the rename's message has to be printed first.
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

// JSON sources start with "{"; anything else is taken as a designer source.
bool looksLikeJson(const std::string& path, const std::vector<unsigned char>& bytes) {
    // A known extension settles the matter without looking at the content. The comparison is
    // case-sensitive, so "A.JSON" falls through to the byte scan.
    const std::string extension = std::filesystem::path(path).extension().string();
    if (extension == ".json") {
        return true;
    }
    if (extension == ".ccb") {
        return false;
    }
    // The first byte that is not whitespace decides: "\n  {" gives true, "<?xml" gives false.
    for (unsigned char c : bytes) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
            return c == '{';
        }
    }
    // Empty or all-whitespace input ends up with the designer source compiler.
    return false;
}

// Returns the process exit code, as the other commands do: 2 for wrong usage, 1 for a failure, 0
// for success.
int dump(const std::vector<std::string>& arguments) {
    if (arguments.size() != 1) {
        std::cerr << kUsage;
        return 2;
    }
    std::vector<unsigned char> bytes;
    if (!readFile(arguments[0], bytes)) {
        return 1;
    }
    const std::optional<engine::LayoutDocument> document = engine::LayoutDecoder::decode(bytes, arguments[0]);
    if (!document) {
        return 1;
    }
    std::cout << layoutc::LayoutJson::toText(layoutc::LayoutJson::toJson(*document));
    return 0;
}

int compile(const std::vector<std::string>& arguments) {
    std::string source;
    std::string output;
    layoutc::CcbCompiler::Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // A trailing "-o" has no value and fails this test, so it is taken as a positional
        // argument. With "a.json -o" it becomes a second source and prints the usage.
        if (arguments[i] == "-o" && i + 1 < arguments.size()) {
            output = arguments[++i];
        } else if (arguments[i] == "--flatten-paths") {
            options.flattenPaths = true;
        } else if (source.empty()) {
            source = arguments[i];
        } else {
            std::cerr << kUsage;
            return 2;
        }
    }
    if (source.empty() || output.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    std::vector<unsigned char> bytes;
    if (!readFile(source, bytes)) {
        return 1;
    }
    // Both branches yield the same document type, so encoding is shared. The options reach only
    // the designer source compiler, so --flatten-paths has no effect on JSON.
    const std::optional<engine::LayoutDocument> document =
        looksLikeJson(source, bytes)
            ? layoutc::LayoutJson::fromText(std::string(bytes.begin(), bytes.end()), source)
            : layoutc::CcbCompiler::compile(bytes, source, options);
    if (!document) {
        return 1;
    }
    // Encoding finishes in memory before the output path is touched, so a rejected document leaves
    // an earlier output in place.
    const std::optional<std::vector<unsigned char>> encoded =
        engine::LayoutEncoder::encode(*document, source);
    if (!encoded) {
        return 1;
    }
    return writeFile(output, *encoded) ? 0 : 1;
}

int check(const std::vector<std::string>& arguments) {
    std::string root;
    std::vector<std::string> files;
    // Arguments are collected before any file is loaded, so --root applies to every file wherever
    // it stands, and the last one given wins.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--root" && i + 1 < arguments.size()) {
            root = arguments[++i];
        } else {
            files.push_back(arguments[i]);
        }
    }
    if (files.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    bool allLoaded = true;
    for (const std::string& file : files) {
        const layoutc::LayoutCheck::Result result = layoutc::LayoutCheck::run(file, root);
        std::cout << result.report;
        // The run comes before this test, so one failing file does not stop the later ones from
        // being reported.
        allLoaded = allLoaded && result.isLoaded;
    }
    return allLoaded ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << kUsage;
        return 2;
    }
    const std::string command = argv[1];
    // With argc equal to 2 both pointers are the same and the list is empty, which each command
    // answers with the usage text.
    const std::vector<std::string> arguments(argv + 2, argv + argc);
    if (command == "dump") {
        return dump(arguments);
    }
    if (command == "compile") {
        return compile(arguments);
    }
    if (command == "check") {
        return check(arguments);
    }
    std::cerr << kUsage;
    return 2;
}
