#pragma once

#include "support/TempPath.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace platform_test {

// A fresh folder inside this test process's temporary folder, removed with
// everything in it when the object goes away.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = testing_support::uniqueTempPath("platform-XXXXXX");
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        const char* made = mkdtemp(buffer.data());
        m_path = made != nullptr ? std::string(made) : std::string();
    }
    ~TempFolder() {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder, without a trailing "/".
    [[nodiscard]] const std::string& path() const { return m_path; }
    // `relative` below the folder.
    [[nodiscard]] std::string at(const std::string& relative) const { return m_path + "/" + relative; }

    // Writes `bytes` to `relative`, making the folders on the way.
    std::string write(const std::string& relative, const std::string& bytes) const {
        const std::string full = at(relative);
        std::filesystem::create_directories(std::filesystem::path(full).parent_path());
        std::ofstream stream(full, std::ios::binary);
        stream << bytes;
        return full;
    }
    // Copies the file at `source` to `relative`.
    std::string copy(const std::string& source, const std::string& relative) const {
        const std::string full = at(relative);
        std::filesystem::create_directories(std::filesystem::path(full).parent_path());
        std::filesystem::copy_file(source, full, std::filesystem::copy_options::overwrite_existing);
        return full;
    }

private:
    std::string m_path;
};

// Sets an environment variable for the life of the object, then restores it.
class ScopedEnvironment {
public:
    // A null value unsets the variable.
    ScopedEnvironment(std::string name, const char* value) : m_name(std::move(name)) {
        const char* previous = std::getenv(m_name.c_str());
        m_hadValue = previous != nullptr;
        if (m_hadValue) {
            m_previous = previous;
        }
        if (value != nullptr) {
            setenv(m_name.c_str(), value, 1);
        } else {
            unsetenv(m_name.c_str());
        }
    }
    ~ScopedEnvironment() {
        if (m_hadValue) {
            setenv(m_name.c_str(), m_previous.c_str(), 1);
        } else {
            unsetenv(m_name.c_str());
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string m_name;
    std::string m_previous;
    bool m_hadValue = false;
};

} // namespace platform_test
