/*
 * Keeps one texture per resolved file path or caller-given key, and loads files either at once or
 * through a single worker thread. An asynchronous request goes from `addImageAsync` into
 * `m_queue`, is decoded by `runWorker`, and returns through the engine-thread queue to `deliver`,
 * which creates the texture, caches it and calls back. Textures and the cache map are touched on
 * the engine thread only; the worker handles encoded bytes and decoded pictures. `m_mutex` guards
 * the request queue, the stop flag and `m_inFlight`, but not the map.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/EngineThreadQueue.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <utility>

namespace engine {

namespace {
constexpr const char* kTag = "TextureCache";

struct DecodedFile {
    Image image;
    float contentScale = 1.f;
    bool isDecoded = false;
};

// Safe on any thread: FileUtils and Image are thread-safe.
DecodedFile decodeFile(const std::string& path, const std::string& key) {
    DecodedFile result;
    // The resolved key locates the bytes, while the content scale below is looked up with the path
    // as the caller gave it.
    const std::vector<unsigned char> bytes = FileUtils::getInstance().getFileData(key);
    if (bytes.empty()) {
        log(LogPriority::Error, kTag, "cannot load \"%s\": the file is missing or empty", path.c_str());
        return result;
    }
    if (!result.image.initWithEncodedData(bytes, key)) {
        log(LogPriority::Error, kTag, "cannot load \"%s\": the picture is broken", path.c_str());
        return result;
    }
    result.contentScale = FileUtils::getInstance().getContentScaleForFile(path);
    result.isDecoded = true;
    return result;
}
} // namespace

// Shared between the request queue, the worker and the function posted to the engine thread, so it
// lives until the last of them lets go.
struct TextureCache::AsyncRequest {
    std::string path;
    std::string key;
    // Engine-thread fields: retained and released there only.
    RefPtr<Ref> target;
    Completion onLoaded;
    EngineThreadQueue* queue = nullptr; // not owned: the engine's, alive for the process
    // Written by the worker before the hand-over.
    DecodedFile decoded;
};

TextureCache& TextureCache::getInstance() {
    static TextureCache gs_cache;
    return gs_cache;
}

// The flag is set under the mutex, so the worker cannot miss it between testing its condition and
// going to sleep. Requests still queued are dropped without a callback, and the join waits for a
// decode already under way.
TextureCache::~TextureCache() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_isStopping = true;
        m_queue.clear();
    }
    m_wakeWorker.notify_all();
    if (m_worker.joinable()) {
        m_worker.join();
    }
}

std::string TextureCache::keyForPath(const std::string& path) const {
    return FileUtils::getInstance().fullPathForFilename(path);
}

// Caching under the resolved path lets different spellings of one file share a texture. A failure
// is not cached, so the next call tries the file again.
Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty()) {
        log(LogPriority::Error, kTag, "addImage() needs a file name");
        return nullptr;
    }
    const std::string key = keyForPath(path);
    if (Texture2D* cached = textureForKey(key)) {
        return cached;
    }
    DecodedFile decoded = decodeFile(path, key);
    if (!decoded.isDecoded) {
        return nullptr;
    }
    Texture2D* texture = Texture2D::createWithFileImage(std::move(decoded.image), key, decoded.contentScale);
    if (texture != nullptr) {
        m_textures[key] = texture;
    }
    return texture;
}

Texture2D* TextureCache::addImage(const Image& image, const std::string& key) {
    if (key.empty()) {
        log(LogPriority::Error, kTag, "addImage() needs a key for a picture");
        return nullptr;
    }
    // An existing entry wins: `image` is ignored when the key is already taken. Use
    // `updateWithImage` on the texture to change its picture.
    if (Texture2D* cached = textureForKey(key)) {
        return cached;
    }
    Texture2D* texture = Texture2D::createWithImage(image);
    if (texture != nullptr) {
        m_textures[key] = texture;
    }
    return texture;
}

void TextureCache::addImageAsync(const std::string& path) {
    addImageAsync(path, nullptr, nullptr);
}

// For a cached texture, or when there is no engine queue yet, the callback runs before this method
// returns, so callers must be ready for that. A failed load calls back with null.
void TextureCache::addImageAsync(const std::string& path, Ref* target, Completion onLoaded) {
    const std::string key = keyForPath(path);
    if (Texture2D* cached = textureForKey(key)) {
        if (onLoaded) {
            onLoaded(cached);
        }
        return;
    }
    auto request = std::make_shared<AsyncRequest>();
    request->path = path;
    request->key = key;
    request->target = target;
    request->onLoaded = std::move(onLoaded);
    request->queue = EngineThreadQueue::getInstance();
    if (request->queue == nullptr) {
        // No engine runs frames yet to hand the result to: load it now.
        log(LogPriority::Warn, kTag, "addImageAsync(%s): no engine thread yet; loading at once",
            path.c_str());
        Texture2D* texture = addImage(path);
        if (request->onLoaded) {
            request->onLoaded(texture);
        }
        return;
    }
    // Counted without the lock, since `deliver` lowers it on the engine thread; `m_inFlight` is
    // shared with the worker and changes only under the mutex.
    ++m_undelivered;
    startWorkerIfNeeded();
    {
        // Queueing and counting happen under one lock, so the worker cannot finish a request
        // before it has been counted.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back(request);
        ++m_inFlight;
    }
    m_wakeWorker.notify_one();
}

void TextureCache::startWorkerIfNeeded() {
    // The thread stays joinable until the destructor joins it, so at most one worker is ever
    // started.
    if (!m_worker.joinable()) {
        m_worker = std::thread([this] { runWorker(); });
    }
}

void TextureCache::runWorker() {
    for (;;) {
        std::shared_ptr<AsyncRequest> request;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wakeWorker.wait(lock, [this] { return m_isStopping || !m_queue.empty(); });
            // Stopping comes before any work left in the queue.
            if (m_isStopping) {
                return;
            }
            request = m_queue.front();
            m_queue.pop_front();
        }
        // Decoding runs without the lock, so the engine thread can queue more requests in the
        // meantime.
        request->decoded = decodeFile(request->path, request->key);
        // The engine thread takes it from here; the worker keeps no reference
        // to engine objects (the request's target is released in deliver).
        request->queue->performFunctionInEngineThread([this, request] { deliver(request); });
        {
            // Lowered only after the result has been posted, so `waitForPendingDecodes` cannot
            // return with a decoded picture still in the worker's hands.
            std::lock_guard<std::mutex> lock(m_mutex);
            --m_inFlight;
        }
        m_decodeFinished.notify_all();
    }
}

void TextureCache::deliver(const std::shared_ptr<AsyncRequest>& request) {
    if (m_undelivered > 0) {
        --m_undelivered;
    }
    // Another request or a synchronous load may have cached it meanwhile.
    Texture2D* texture = textureForKey(request->key);
    if (texture == nullptr && request->decoded.isDecoded) {
        texture = Texture2D::createWithFileImage(std::move(request->decoded.image), request->key,
                                                 request->decoded.contentScale);
        if (texture != nullptr) {
            m_textures[request->key] = texture;
        }
    }
    // If the texture was already cached, the decoded pixels were not used and are freed here.
    request->decoded.image.clear();
    // The callback is moved out so that whatever it captured is destroyed on this thread. The
    // worker may still hold the request for a moment and could be the last to let it go.
    Completion onLoaded = std::move(request->onLoaded);
    request->onLoaded = nullptr;
    if (onLoaded) {
        onLoaded(texture);
    }
    // Released after the callback, so the target stays alive while it runs, and released
    // explicitly so that the worker never does it.
    request->target.reset();
}

// Tries the text as given first, which finds custom keys and resolved paths without a file lookup,
// and then its resolved form. The result is a plain pointer; the cache keeps its own reference.
Texture2D* TextureCache::textureForKey(const std::string& path) const {
    auto found = m_textures.find(path);
    if (found == m_textures.end()) {
        found = m_textures.find(keyForPath(path));
    }
    return found != m_textures.end() ? found->second.get() : nullptr;
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (texture == nullptr) {
        return;
    }
    // The same texture can be stored under several keys, so the loop goes on after a match.
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        it = it->second.get() == texture ? m_textures.erase(it) : std::next(it);
    }
}

void TextureCache::removeTextureForKey(const std::string& path) {
    // The resolved path is tried only when the text as given removed nothing.
    if (m_textures.erase(path) == 0) {
        m_textures.erase(keyForPath(path));
    }
}

void TextureCache::removeAllTextures() {
    m_textures.clear();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // The cache's own reference is the only one left.
        if (it->second->getReferenceCount() == 1) {
            log(LogPriority::Debug, kTag, "removing unused texture %s", it->first.c_str());
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

// Reaches cached textures only; `Texture2D::reloadAllAfterContextLoss` covers those outside the
// cache as well.
void TextureCache::reloadAllTextures() {
    for (auto& entry : m_textures) {
        entry.second->reloadAfterContextLoss();
    }
}

std::vector<CachedTextureInfo> TextureCache::getCachedTextureInfo() const {
    std::vector<CachedTextureInfo> infos;
    infos.reserve(m_textures.size());
    for (const auto& [key, texture] : m_textures) {
        // The cache's own reference is left out of the count: a texture with three references is
        // reported with two.
        infos.push_back(
            {key, texture->getPixelsWide(), texture->getPixelsHigh(), texture->getReferenceCount() - 1});
    }
    return infos;
}

// Includes requests that are decoded but still waiting for `deliver`, so it can be above zero
// after `waitForPendingDecodes` returns.
std::size_t TextureCache::getPendingAsyncCount() const {
    return m_undelivered;
}

// Blocks until the worker has posted every result. The textures are not cached yet at that point:
// `deliver` still has to run from the engine thread's queue.
void TextureCache::waitForPendingDecodes() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_decodeFinished.wait(lock, [this] { return m_inFlight == 0; });
}

} // namespace engine
