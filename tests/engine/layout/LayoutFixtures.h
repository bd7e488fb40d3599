#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace layout_fixtures {

// The folder of the designer's published test layouts. Only the team's
// machines have it; the conformance tests over it skip themselves elsewhere.
inline std::string folder() {
    return std::string(DINO_SHARED_DIR) + "/testdata/layouts/";
}

// True when the published test layouts are there to check against.
inline bool hasPublishedLayouts() {
    std::error_code error;
    return std::filesystem::is_directory(folder(), error);
}

// The line a conformance test gives when it skips itself.
inline std::string publishedLayoutsMissing() {
    return "the designer's published layouts are not in " + folder() +
           " (only the team's machines have them); this conformance test does not apply";
}

// The folder of the project's own layout fixtures, compiled at build time from
// the JSON sources in tests/engine/layout/layouts/.
inline std::string ownFolder() {
    return std::string(DINO_ENGINE_LAYOUT_DIR) + "/";
}

inline std::vector<unsigned char> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<unsigned char> readFixture(const std::string& relativePath) {
    return readBytes(folder() + relativePath);
}

inline std::vector<unsigned char> readOwnFixture(const std::string& relativePath) {
    return readBytes(ownFolder() + relativePath);
}

// Every compiled layout of the project's own fixtures, relative to ownFolder().
inline const std::vector<std::string>& ownFiles() {
    static const std::vector<std::string> gs_files = {
        "title-bar.ccbi", "animations.ccbi", "callbacks/scenes/callbacks.ccbi", "callbacks/scenes/badge.ccbi",
        "stage.ccbi",     "looks.ccbi",
    };
    return gs_files;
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
