#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct zip;
struct zip_file;

// One entry of a ZIP archive (a content package) read as a seekable stream.
// Seeking needs a stored (uncompressed) entry, as content packages use.
// Not thread-safe: one reader per user.
class ZipEntryReader {
public:
    // Null (with a log line) when the archive cannot be opened or has no such entry.
    [[nodiscard]] static std::unique_ptr<ZipEntryReader> open(const std::string& archivePath,
                                                              const std::string& entryName);
    // The whole entry; empty (with a log line) when missing or unreadable.
    [[nodiscard]] static std::vector<std::uint8_t> readWhole(const std::string& archivePath,
                                                             const std::string& entryName);

    ~ZipEntryReader();
    ZipEntryReader(const ZipEntryReader&) = delete;
    ZipEntryReader& operator=(const ZipEntryReader&) = delete;

    // Bytes read, 0 at the end, negative on a read error.
    std::int64_t read(std::uint8_t* buffer, std::size_t size);
    // The new position, negative when the entry cannot seek there.
    std::int64_t seek(std::int64_t offset, int whence);
    [[nodiscard]] std::int64_t getSize() const { return m_size; }

private:
    ZipEntryReader() = default;

    zip* m_archive = nullptr;
    zip_file* m_file = nullptr;
    std::int64_t m_size = 0;
};
