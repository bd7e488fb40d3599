#pragma once

#include <string>

// Picks the selected locale's variant of a resource file named for English.
// Stateless; engine thread (it reads the selected locale from the host's store).
class MultiLangUtil {
public:
    MultiLangUtil() = delete;

    // With locale ko, a path ending in "_en.png" becomes the same path ending in
    // "_ko.png" when the file look-up finds that file; otherwise, and for a path
    // without "_en.", the path comes back unchanged. Only the last "_en." counts.
    [[nodiscard]] static std::string getMultiLanguageFilePath(const std::string& path);
};
