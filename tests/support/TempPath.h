#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace testing_support {

// The temporary folder of this test process. CTest runs test cases in parallel
// processes, so a shared fixed name would let one case overwrite another's
// files while it reads them. The folder is removed when the process ends,
// unless DINO_KEEP_TEST_FILES is set (to look at the pictures tests write).
inline const std::string& processTempFolder() {
    // Never destroyed, so the clean-up at exit still sees it.
    static const std::string* gs_folder = [] {
        auto* folder = new std::string(::testing::TempDir() + "dino-tests-" + std::to_string(::getpid()) + "/");
        std::error_code error;
        std::filesystem::create_directories(*folder, error);
        if (std::getenv("DINO_KEEP_TEST_FILES") == nullptr) {
            std::atexit([] {
                std::error_code ignored;
                std::filesystem::remove_all(processTempFolder(), ignored);
            });
        }
        return folder;
    }();
    return *gs_folder;
}

// `name` inside this process's temporary folder.
inline std::string uniqueTempPath(const std::string& name) {
    return processTempFolder() + name;
}

} // namespace testing_support
