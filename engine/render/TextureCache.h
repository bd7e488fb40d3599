#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// One cached texture as listed for tests and diagnostics.
struct CachedTextureInfo {
    std::string path;   // the cache key: the full path
    int pixelsWide = 0;
    int pixelsHigh = 0;
    unsigned int holders = 0; // references besides the cache's own
};

// Textures by full path. Paths are resolved through FileUtils; a texture's point
// size is its pixel size divided by the factor of the folder its file was found
// in. The cache retains every texture it holds.
//
// Asynchronous loads decode on one worker thread, in request order, and hand the
// picture to the engine thread through the scheduler; the upload and the
// completion happen there. A completion is called exactly once per request: at
// once (inside the request) when the texture is already cached, with the
// texture once decoded, or with null when the file is missing or broken. A
// request retains its target until it has been delivered.
// Engine-thread only, except for the internal worker.
class TextureCache {
public:
    using Completion = std::function<void(Texture2D*)>;

    [[nodiscard]] static TextureCache& getInstance();

    // The cached texture, or the file decoded and cached now; null (logged) for
    // a missing or broken file.
    Texture2D* addImage(const std::string& path);
    // Caches a texture made from a decoded picture under `key`.
    Texture2D* addImage(const Image& image, const std::string& key);
    void addImageAsync(const std::string& path, Ref* target, Completion onLoaded);
    // Loads into the cache with nothing to call.
    void addImageAsync(const std::string& path);

    [[nodiscard]] Texture2D* textureForKey(const std::string& path) const;
    // Resolves `path` the way addImage does (the cache key).
    [[nodiscard]] std::string keyForPath(const std::string& path) const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();
    // Drops every texture nothing else holds (reference count 1, the cache's
    // own). References held by the autorelease pool count as holders.
    void removeUnusedTextures();
    // After a context loss: every cached texture rebuilds itself in place.
    void reloadAllTextures();

    [[nodiscard]] std::vector<CachedTextureInfo> getCachedTextureInfo() const;
    [[nodiscard]] std::size_t getTextureCount() const { return m_textures.size(); }
    // Requests decoded or decoding but not yet delivered.
    [[nodiscard]] std::size_t getPendingAsyncCount() const;

    // Blocks until the worker has decoded every queued request (their
    // completions still arrive through the scheduler). For tests and shutdown.
    void waitForPendingDecodes();

    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

private:
    struct AsyncRequest;

    TextureCache() = default;
    void startWorkerIfNeeded();
    void runWorker();
    void deliver(const std::shared_ptr<AsyncRequest>& request);

    std::map<std::string, RefPtr<Texture2D>> m_textures;

    mutable std::mutex m_mutex;
    std::condition_variable m_wakeWorker;
    std::condition_variable m_decodeFinished;
    std::deque<std::shared_ptr<AsyncRequest>> m_queue;
    std::size_t m_inFlight = 0;    // queued or decoding
    std::size_t m_undelivered = 0; // engine-thread count of requests not yet delivered
    bool m_isStopping = false;
    std::thread m_worker;
};

} // namespace engine
