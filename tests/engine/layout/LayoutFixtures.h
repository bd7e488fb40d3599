#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace layout_fixtures {

// The folder of the published test layouts.
inline std::string folder() {
    return std::string(DINO_SHARED_DIR) + "/testdata/layouts/";
}

inline std::vector<unsigned char> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<unsigned char> readFixture(const std::string& relativePath) {
    return readBytes(folder() + relativePath);
}

// Every published layout of the test data, relative to folder().
inline const std::vector<std::string>& publishedFiles() {
    static const std::vector<std::string> gs_files = {
        "TestScrollViewsContentA.ccbi",
        "TestAnimationsSub.ccbi",
        "TestHeader.ccbi",
        "TestAnimations.ccbi",
        "TestScrollViews.ccbi",
        "TestParticleSystems.ccbi",
        "TestButtons.ccbi",
        "TestMenus.ccbi",
        "jstests/ccb/ccb/TestTimelineCallback.ccbi",
        "jstests/ccb/ccb/TestHeader.ccbi",
        "js-controlled/About.ccbi",
        "worked-example.ccbi",
    };
    return gs_files;
}

} // namespace layout_fixtures
