/*
 * Swaps the language letters in a resource path for those of the selected locale and keeps the
 * result only when the file look-up finds it.
 */
#include "core/MultiLangUtil.h"

#include "core/UserDataManager.h"
#include "engine/platform/FileUtils.h"

namespace {
constexpr const char* kEnglishMarker = "_en.";
// The two letters of the language inside the marker start after its underscore.
constexpr std::size_t kLanguageOffset = 1;
constexpr std::size_t kLanguageLength = 2;
} // namespace

std::string MultiLangUtil::getMultiLanguageFilePath(const std::string& path) {
    const std::size_t marker = path.rfind(kEnglishMarker);
    if (marker == std::string::npos) {
        return path;
    }
    std::string candidate = path;
    // In "card_en.png" the marker is at 4, so the two characters at 5 are replaced and the
    // underscore and dot stay.
    candidate.replace(marker + kLanguageOffset, kLanguageLength, UserDataManager::it()->getSelectedLocale());
    engine::FileUtils& files = engine::FileUtils::getInstance();
    if (!files.isFileExist(files.fullPathForFilename(candidate))) {
        return path;
    }
    return candidate;
}
