#pragma once

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

namespace testing_support {

// A path below the test temporary folder that no other test process shares:
// CTest runs test cases in parallel processes, so a fixed name would let one
// case overwrite another's files while it reads them.
inline std::string uniqueTempPath(const std::string& name) {
    return ::testing::TempDir() + "dino-" + std::to_string(::getpid()) + "-" + name;
}

} // namespace testing_support
