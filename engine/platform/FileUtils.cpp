/*
 * Turns resource names into full paths by trying search roots and resolution folders on disk, and
 * reads the files found. Settings, the look-up cache and the list of roots share one mutex; the
 * helpers ending in "Locked" expect the caller to hold it, and since it is not recursive they must
 * not call the public methods that take it. A change of settings clears both the cache and the
 * roots, which are rebuilt at the next look-up. File contents are read outside the lock.
 */
#include "engine/platform/FileUtils.h"

#include "engine/base/Log.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace engine {

namespace {

constexpr const char* kTag = "FileUtils";
// Folder strings here end in "/" because paths are built by plain concatenation.
constexpr const char* kLocalDataFolder = "localdata/";
constexpr const char* kAppDataFolder = "dinoland/";

namespace fs = std::filesystem;

// An empty path stays empty, so it keeps meaning "not set" instead of turning into "/", the file
// system root.
std::string withTrailingSlash(std::string path) {
    if (!path.empty() && path.back() != '/') {
        path.push_back('/');
    }
    return path;
}

// Normalising is purely textual: "a/../b" becomes "b/" under the working folder, without checking
// the disk or following links. If the working folder cannot be determined, the path comes back as
// given, with its slash.
std::string absoluteFolder(const std::string& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(fs::path(path), error);
    if (error) {
        return withTrailingSlash(path);
    }
    return withTrailingSlash(absolute.lexically_normal().string());
}

bool isRegularFile(const std::string& path) {
    std::error_code error;
    // The error_code overload reports a missing or unreadable path as false instead of throwing.
    // Symbolic links are followed.
    return fs::is_regular_file(fs::path(path), error);
}

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The user's data folder: $XDG_DATA_HOME, else $HOME/.local/share.
std::string userDataFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative value is ignored and HOME is tried instead, so the result does not depend on the
    // working folder.
    if (dataHome != nullptr && dataHome[0] == '/') {
        return withTrailingSlash(dataHome);
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return withTrailingSlash(home) + ".local/share/";
    }
    return {};
}

} // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils gs_instance;
    return gs_instance;
}

void FileUtils::resetForTests() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_resourceRoot.clear();
    m_searchPaths.clear();
    m_resolutionFolders.clear();
    m_writablePath.clear();
    m_isWritablePathSetByHost = false;
    purgeLocked();
}

void FileUtils::setResourceRoot(const std::string& root) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // A relative root is fixed against the working folder at this moment; an empty one leaves the
    // choice to resourceRootLocked().
    m_resourceRoot = root.empty() ? std::string() : absoluteFolder(root);
    purgeLocked();
}

std::string FileUtils::getResourceRoot() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return resourceRootLocked();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_searchPaths.clear();
    for (const std::string& path : paths) {
        if (!path.empty()) {
            // Relative entries are stored as given and joined to the resource root only when the
            // roots are built, so this may be called before or after setResourceRoot().
            m_searchPaths.push_back(withTrailingSlash(path));
        }
    }
    purgeLocked();
}

// The first path added to an empty list takes the place of the resource root, which is then no
// longer searched by itself. Duplicates are kept and only cost extra disk checks.
void FileUtils::addSearchPath(const std::string& path) {
    if (path.empty()) {
        return;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_searchPaths.push_back(withTrailingSlash(path));
    purgeLocked();
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_searchPaths;
}

void FileUtils::setSearchResolutionsOrder(const std::vector<ResolutionFolder>& folders) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_resolutionFolders.clear();
    for (const ResolutionFolder& folder : folders) {
        // An empty folder is the root itself, which always comes last anyway.
        if (!folder.folder.empty()) {
            m_resolutionFolders.push_back({withTrailingSlash(folder.folder), folder.contentScale});
        }
    }
    purgeLocked();
}

std::vector<ResolutionFolder> FileUtils::getSearchResolutionsOrder() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_resolutionFolders;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) {
    return resolve(filename).fullPath;
}

float FileUtils::getContentScaleForFile(const std::string& filename) {
    // A full path skips the look-up, and the file need not exist: its factor is judged from the
    // leading folders alone.
    if (isAbsolutePath(filename)) {
        std::lock_guard<std::mutex> lock(m_mutex);
        return scaleOfFullPathLocked(filename);
    }
    return resolve(filename).contentScale;
}

bool FileUtils::isFileExist(const std::string& path) const {
    if (path.empty()) {
        return false;
    }
    if (isAbsolutePath(path)) {
        return isRegularFile(path);
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto cached = m_cache.find(path);
    if (cached != m_cache.end()) {
        // The disk is asked again because a cached file may have been deleted since. A name that
        // matched a folder gives false here, although fullPathForFilename() returns its path.
        return isRegularFile(cached->second.fullPath);
    }
    // This const method does not store what it finds; only resolve() fills the cache.
    return isRegularFile(lookUpLocked(path).fullPath);
}

bool FileUtils::isAbsolutePath(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

// An empty file also gives an empty vector, but without a log line, so the result alone does not
// tell it from a failure.
std::vector<unsigned char> FileUtils::getFileData(const std::string& filename) {
    if (filename.empty()) {
        log(LogPriority::Error, kTag, "getFileData: empty file name");
        return {};
    }
    const std::string fullPath = fullPathForFilename(filename);
    std::error_code error;
    const fs::file_status status = fs::status(fs::path(fullPath), error);
    if (error || !fs::exists(status)) {
        log(LogPriority::Error, kTag, "getFileData: file not found: %s", filename.c_str());
        return {};
    }
    // A folder, pipe or device is refused: reading one could block or never end.
    if (!fs::is_regular_file(status)) {
        log(LogPriority::Error, kTag, "getFileData: not a regular file: %s", fullPath.c_str());
        return {};
    }
    std::ifstream stream(fullPath, std::ios::binary);
    if (!stream) {
        log(LogPriority::Error, kTag, "getFileData: cannot open %s", fullPath.c_str());
        return {};
    }
    const std::uintmax_t size = fs::file_size(fs::path(fullPath), error);
    if (error) {
        log(LogPriority::Error, kTag, "getFileData: cannot size %s", fullPath.c_str());
        return {};
    }
    std::vector<unsigned char> data(static_cast<std::size_t>(size));
    // Reads at most the size measured above, so bytes appended since then are left out. For an
    // empty file zero bytes are requested and the count check below still holds.
    stream.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()));
    // A short read (an I/O error, a file cut while being read) gives nothing
    // rather than a truncated file.
    if (static_cast<std::uintmax_t>(stream.gcount()) != size) {
        log(LogPriority::Error, kTag, "getFileData: read error in %s", fullPath.c_str());
        return {};
    }
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& filename) {
    const std::vector<unsigned char> data = getFileData(filename);
    // Bytes are copied unchanged, including any zero bytes and line endings.
    return std::string(data.begin(), data.end());
}

void FileUtils::setWritablePath(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_writablePath = path.empty() ? std::string() : absoluteFolder(path);
    m_isWritablePathSetByHost = !m_writablePath.empty();
    // The roots begin with a folder below the writable path, so cached results could point to the
    // old location.
    purgeLocked();
    if (m_isWritablePathSetByHost) {
        // Failures show when the path is asked for.
        std::error_code error;
        fs::create_directories(fs::path(m_writablePath + kLocalDataFolder), error);
    }
}

std::string FileUtils::getWritablePath() {
    std::string path;
    {
        // The lock covers only the reading of the path; creating folders and logging happen after
        // it is released.
        std::lock_guard<std::mutex> lock(m_mutex);
        path = writablePathLocked();
    }
    if (path.empty()) {
        log(LogPriority::Error, kTag, "getWritablePath: no user data folder is known");
        return {};
    }
    std::error_code error;
    // Folders that already exist are not an error, so repeated calls are fine. Creating the inner
    // folder creates its parents too.
    fs::create_directories(fs::path(path + kLocalDataFolder), error);
    if (error || !fs::is_directory(fs::path(path), error)) {
        log(LogPriority::Error, kTag, "getWritablePath: cannot create %s", path.c_str());
        return {};
    }
    return path;
}

void FileUtils::purgeCachedEntries() {
    std::lock_guard<std::mutex> lock(m_mutex);
    purgeLocked();
}

FileUtils::Resolved FileUtils::resolve(const std::string& filename) {
    if (filename.empty()) {
        return {};
    }
    if (isAbsolutePath(filename)) {
        std::lock_guard<std::mutex> lock(m_mutex);
        return {filename, scaleOfFullPathLocked(filename)};
    }
    // Held from the cache check to the insert, so a change of settings on another thread cannot
    // slip in between and leave an outdated entry in the cache.
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto cached = m_cache.find(filename);
    if (cached != m_cache.end()) {
        return cached->second;
    }
    Resolved resolved = lookUpLocked(filename);
    // Only hits are cached, so a file that appears later is still found.
    if (isAbsolutePath(resolved.fullPath)) {
        m_cache.emplace(filename, resolved);
    }
    return resolved;
}

// The root order outranks the resolution folders. With roots "/w/localdata/" and "/res/" and a
// folder "hd/", the name "a.png" is tried as "/w/localdata/hd/a.png", "/w/localdata/a.png",
// "/res/hd/a.png" and "/res/a.png". A plain downloaded file therefore wins over a bundled "hd"
// one.
FileUtils::Resolved FileUtils::lookUpLocked(const std::string& filename) const {
    for (const std::string& root : searchRootsLocked()) {
        for (const ResolutionFolder& folder : m_resolutionFolders) {
            std::string candidate = root + folder.folder + filename;
            if (isRegularFile(candidate)) {
                return {std::move(candidate), folder.contentScale};
            }
        }
        std::string candidate = root + filename;
        if (isRegularFile(candidate)) {
            return {std::move(candidate), 1.0f};
        }
    }
    // Last comes the app's own folder, where a folder counts too: "localdata"
    // names the downloaded-content folder the host fills.
    const std::string writable = writablePathLocked();
    if (!writable.empty()) {
        std::string candidate = writable + filename;
        std::error_code error;
        if (fs::exists(fs::path(candidate), error)) {
            return {std::move(candidate), 1.0f};
        }
    }
    return {filename, 1.0f};
}

float FileUtils::scaleOfFullPathLocked(const std::string& fullPath) const {
    for (const std::string& root : searchRootsLocked()) {
        for (const ResolutionFolder& folder : m_resolutionFolders) {
            // The stored folder ends in "/", so whole folder names are compared: with "hd/" at 2.0
            // below "/res/", "/res/hd/a.png" gives 2.0 while "/res/hdx/a.png" gives 1.0.
            if (startsWith(fullPath, root + folder.folder)) {
                return folder.contentScale;
            }
        }
    }
    return 1.0f;
}

// Both members are derived from the settings, so every setter must call this after a change or
// look-ups go on using the old folders.
void FileUtils::purgeLocked() {
    m_cache.clear();
    m_roots.clear();
}

const std::vector<std::string>& FileUtils::searchRootsLocked() const {
    // A built list holds at least one root, so empty can stand for "not built yet". The returned
    // reference is valid only while the mutex is held, as a purge clears the list.
    if (m_roots.empty()) {
        m_roots = makeSearchRootsLocked();
    }
    return m_roots;
}

std::vector<std::string> FileUtils::makeSearchRootsLocked() const {
    std::vector<std::string> roots;
    const std::string writable = writablePathLocked();
    if (!writable.empty()) {
        roots.push_back(writable + kLocalDataFolder);
    }
    const std::string resourceRoot = resourceRootLocked();
    if (m_searchPaths.empty()) {
        roots.push_back(resourceRoot);
        return roots;
    }
    for (const std::string& path : m_searchPaths) {
        // Normalising resolves ".." in a relative entry: "../shared/" below "/app/res/" becomes
        // "/app/shared/".
        roots.push_back(isAbsolutePath(path) ? path : absoluteFolder(resourceRoot + path));
    }
    return roots;
}

std::string FileUtils::resourceRootLocked() const {
    // Unset, the working folder is read at each call, but look-ups keep the value stored in the
    // roots until the next purge.
    return m_resourceRoot.empty() ? absoluteFolder(".") : m_resourceRoot;
}

// Only works out the path and creates nothing, so look-ups leave the disk unchanged. Empty means
// that neither the host nor the environment names a folder.
std::string FileUtils::writablePathLocked() const {
    if (m_isWritablePathSetByHost) {
        return m_writablePath;
    }
    const std::string dataFolder = userDataFolder();
    return dataFolder.empty() ? std::string() : dataFolder + kAppDataFolder;
}

} // namespace engine
