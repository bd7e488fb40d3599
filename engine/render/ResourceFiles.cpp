/*
 * Turns resource names into full paths, raw bytes or parsed property lists; the steps build on
 * each other, and each reports failure through an empty result.
 */
#include "engine/render/ResourceFiles.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

constexpr const char* kTag = "ResourceFiles";

} // namespace

std::string ResourceFiles::fullPathFor(const std::string& path) {
    if (path.empty()) {
        return {};
    }
    FileUtils& files = FileUtils::getInstance();
    // The looked-up path is tested for existence, so callers only need to check for an empty
    // string.
    const std::string fullPath = files.fullPathForFilename(path);
    return files.isFileExist(fullPath) ? fullPath : std::string();
}

std::vector<unsigned char> ResourceFiles::readData(const std::string& path) {
    if (path.empty()) {
        log(LogPriority::Error, kTag, "no file name given");
        return {};
    }
    // The file look-up logs missing and unreadable files itself.
    return FileUtils::getInstance().getFileData(path);
}

std::optional<PlistValue> ResourceFiles::readPropertyList(const std::string& path) {
    const std::vector<unsigned char> bytes = readData(path);
    // A missing file and a zero-byte one look the same here, and neither reaches the parser.
    if (bytes.empty()) {
        log(LogPriority::Error, kTag, "%s: missing or empty property list", path.c_str());
        return std::nullopt;
    }
    return PropertyList::parse(bytes, path);
}

} // namespace engine
