#pragma once

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// One folder of the resolution look-up and the content-scale factor of the
// pictures found in it ("res-ipadhd" with 2.0: a picture from there counts
// half its pixel size in points).
struct ResolutionFolder {
    std::string folder;
    float contentScale = 1.0f;
};

// Finds resource files by name and reads them whole.
//
// A relative name is looked up in every search root in order and, inside each
// root, in every resolution folder in order and then in the root itself; the
// first existing regular file wins. The downloaded-content folder
// `<writable path>/localdata/` is searched before the bundled roots when a
// writable path is known, and the writable folder itself after them, where a
// folder matches too (so "localdata" gives the downloaded-content folder). An
// absolute path is used as it is, so the look-up is idempotent. A name found
// nowhere comes back unchanged.
//
// Successful look-ups are cached; the cache is dropped whenever the roots,
// search paths, resolution folders or writable path change, so files added by
// a content update are found.
//
// Process-wide singleton. Every function may be called from any thread (the
// texture cache and the sound engine resolve files on worker threads).
class FileUtils {
public:
    [[nodiscard]] static FileUtils& getInstance();

    // Back to the start-up state: the working folder as resource root, no search paths,
    // no resolution folders, no writable path set by the host, empty cache.
    void resetForTests();

    // The bundled resource root; relative search paths are taken below it. A
    // relative root is made absolute against the working folder.
    void setResourceRoot(const std::string& root);
    [[nodiscard]] std::string getResourceRoot() const;

    // Search roots in order. An empty list means the resource root alone.
    // Relative entries are below the resource root, absolute ones are used as
    // given. A trailing "/" is added where missing.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path);
    [[nodiscard]] std::vector<std::string> getSearchPaths() const;

    // Resolution folders in look-up order, each with its factor. The root of
    // each search path comes after them with factor 1.0.
    void setSearchResolutionsOrder(const std::vector<ResolutionFolder>& folders);
    [[nodiscard]] std::vector<ResolutionFolder> getSearchResolutionsOrder() const;

    // The full path of the first existing candidate, or `filename` unchanged.
    [[nodiscard]] std::string fullPathForFilename(const std::string& filename);
    // The factor of the resolution folder the file was found in; 1.0 for a
    // file found in a root, an absolute path, or a file found nowhere.
    [[nodiscard]] float getContentScaleForFile(const std::string& filename);

    // True when a full path names a regular file, or a relative name is
    // found by the look-up.
    [[nodiscard]] bool isFileExist(const std::string& path) const;
    [[nodiscard]] static bool isAbsolutePath(const std::string& path);

    // The whole file, resolved through the look-up first. Empty with a log line
    // when the file is missing, not a regular file, or cannot be read.
    [[nodiscard]] std::vector<unsigned char> getFileData(const std::string& filename);
    [[nodiscard]] std::string getStringFromFile(const std::string& filename);

    // The folder the app may write to, ending in "/". The host (or a test) sets
    // it; otherwise it is "dinoland/" under the user's data folder
    // ($XDG_DATA_HOME, else $HOME/.local/share). It and its "localdata/"
    // folder are created when the host sets it or when it is asked for. Empty
    // when no such folder can be made.
    void setWritablePath(const std::string& path);
    [[nodiscard]] std::string getWritablePath();

    // Forgets every cached look-up.
    void purgeCachedEntries();

private:
    struct Resolved {
        std::string fullPath;
        float contentScale = 1.0f;
    };

    FileUtils() = default;

    Resolved resolve(const std::string& filename);
    Resolved lookUpLocked(const std::string& filename) const;
    float scaleOfFullPathLocked(const std::string& fullPath) const;
    const std::vector<std::string>& searchRootsLocked() const;
    std::vector<std::string> makeSearchRootsLocked() const;
    void purgeLocked();
    std::string resourceRootLocked() const;
    std::string writablePathLocked() const;

    mutable std::mutex m_mutex;
    std::string m_resourceRoot; // empty: the working folder
    std::vector<std::string> m_searchPaths;
    std::vector<ResolutionFolder> m_resolutionFolders;
    std::string m_writablePath;
    bool m_isWritablePathSetByHost = false;
    std::unordered_map<std::string, Resolved> m_cache;
    mutable std::vector<std::string> m_roots; // built when first needed after a change
};

} // namespace engine
