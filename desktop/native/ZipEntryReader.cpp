/*
 * Opens one archive entry through libzip and hands out its bytes by read and seek. The reader is
 * filled step by step in open, and readWhole builds on that to copy an entire entry into memory,
 * closing everything when its local reader goes out of scope.
 */
#include "ZipEntryReader.h"

#include "NativeLog.h"

#include <zip.h>

#include <cstdio>

namespace {
constexpr const char* kTag = "ContentPackage";
}

std::unique_ptr<ZipEntryReader> ZipEntryReader::open(const std::string& archivePath,
                                                     const std::string& entryName) {
    int error = 0;
    zip_t* archive = zip_open(archivePath.c_str(), ZIP_RDONLY, &error);
    if (archive == nullptr) {
        nativeLog('W', kTag, "cannot open the package %s (libzip error %d)", archivePath.c_str(), error);
        return nullptr;
    }
    std::unique_ptr<ZipEntryReader> reader(new ZipEntryReader());
    // The reader owns the archive from here on, so the early returns below close it through the
    // destructor.
    reader->m_archive = archive;
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The size must be known, since readWhole allocates its buffer from it.
    if (zip_stat(archive, entryName.c_str(), 0, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0) {
        nativeLog('W', kTag, "the package %s has no entry %s", archivePath.c_str(), entryName.c_str());
        return nullptr;
    }
    reader->m_size = static_cast<std::int64_t>(stat.size);
    reader->m_file = zip_fopen(archive, entryName.c_str(), 0);
    if (reader->m_file == nullptr) {
        nativeLog('W', kTag, "cannot read %s in %s", entryName.c_str(), archivePath.c_str());
        return nullptr;
    }
    return reader;
}

std::vector<std::uint8_t> ZipEntryReader::readWhole(const std::string& archivePath,
                                                    const std::string& entryName) {
    std::unique_ptr<ZipEntryReader> reader = open(archivePath, entryName);
    if (!reader) {
        return {};
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(reader->getSize()));
    std::size_t done = 0;
    // A read may return less than asked: for 10 bytes, a first read of 6 leaves done at 6 and the
    // next asks for 4. An empty entry skips the loop.
    while (done < bytes.size()) {
        const std::int64_t got = reader->read(bytes.data() + done, bytes.size() - done);
        if (got <= 0) {
            nativeLog('W', kTag, "%s in %s is cut short", entryName.c_str(), archivePath.c_str());
            return {};
        }
        done += static_cast<std::size_t>(got);
    }
    return bytes;
}

ZipEntryReader::~ZipEntryReader() {
    // The entry is closed before its archive, which zip_discard then closes without writing
    // changes.
    if (m_file != nullptr) {
        zip_fclose(m_file);
    }
    if (m_archive != nullptr) {
        zip_discard(m_archive);
    }
}

std::int64_t ZipEntryReader::read(std::uint8_t* buffer, std::size_t size) {
    return zip_fread(m_file, buffer, size);
}

std::int64_t ZipEntryReader::seek(std::int64_t offset, int whence) {
    if (zip_fseek(m_file, offset, whence) != 0) {
        return -1;
    }
    // zip_fseek reports only success or failure, so the position is asked for separately.
    return zip_ftell(m_file);
}
