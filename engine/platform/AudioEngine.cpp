/*
 * Puts volumes, effect ids, path lookup and background preloading on top of a replaceable audio
 * backend. Most calls resolve the path or clamp the volume and pass straight to backend(), which
 * creates the default backend on first use. Asynchronous preloads queue up for one worker thread,
 * started on demand, and their completions are handed to a poster that runs them on the engine
 * thread. m_workerMutex guards the queue, the stop flag and the path being decoded. The worker
 * uses the backend without that lock, so the worker must be joined before the backend is replaced.
 */
#include "engine/platform/AudioEngine.h"

#include "engine/base/EngineThreadQueue.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/desktop/SdlMixerAudioBackend.h"

#include <cmath>

namespace engine {

namespace {

constexpr const char* kTag = "AudioEngine";

} // namespace

AudioEngine& AudioEngine::getInstance() {
    static AudioEngine gs_instance;
    return gs_instance;
}

void AudioEngine::end() {
    getInstance().shutDown();
}

AudioEngine::~AudioEngine() {
    // A std::thread destroyed while still joinable ends the process, and the worker uses members
    // of this object.
    stopWorker();
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // Must come first: the worker may be inside loadEffect() on the old backend. This blocks until
    // that decode ends.
    stopWorker();
    if (m_backend) {
        m_backend->stopAllEffects();
        m_backend->stopMusic(true);
    }
    m_backend = std::move(backend);
    if (m_backend) {
        // A new backend takes over the volumes set so far, including those set before any backend
        // existed.
        m_backend->setMusicGain(clampGain(m_musicVolume));
        m_backend->setEffectsGain(clampGain(m_effectsVolume));
    }
}

AudioBackend* AudioEngine::getBackend() {
    // Creates the default backend if there is none, so the result is not null.
    return &backend();
}

void AudioEngine::setEngineThreadPoster(EngineThreadPoster poster) {
    std::lock_guard<std::mutex> lock(m_posterMutex);
    m_poster = std::move(poster);
}

void AudioEngine::preloadBackgroundMusic(const std::string& path) {
    if (path.empty()) {
        log(LogPriority::Warn, kTag, "preloadBackgroundMusic: empty path");
        return;
    }
    if (!backend().loadMusic(resolvePath(path))) {
        log(LogPriority::Warn, kTag, "preloadBackgroundMusic: cannot load %s", path.c_str());
    }
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    if (path.empty()) {
        log(LogPriority::Warn, kTag, "playBackgroundMusic: empty path");
        return;
    }
    if (!backend().playMusic(resolvePath(path), loop)) {
        log(LogPriority::Warn, kTag, "playBackgroundMusic: cannot play %s", path.c_str());
    }
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    backend().stopMusic(releaseData);
}

void AudioEngine::pauseBackgroundMusic() {
    backend().pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    backend().resumeMusic();
}

void AudioEngine::rewindBackgroundMusic() {
    backend().rewindMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() {
    return backend().isMusicPlaying();
}

float AudioEngine::getBackgroundMusicVolume() const {
    return m_musicVolume;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // The volume is stored as given and only the gain is clamped: after setting 1.7 the getter
    // returns 1.7 while the backend plays at 1.
    m_musicVolume = volume;
    backend().setMusicGain(clampGain(volume));
}

float AudioEngine::getEffectsVolume() const {
    return m_effectsVolume;
}

void AudioEngine::setEffectsVolume(float volume) {
    m_effectsVolume = volume;
    backend().setEffectsGain(clampGain(volume));
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop) {
    if (path.empty()) {
        log(LogPriority::Warn, kTag, "playEffect: empty path");
        return kInvalidEffectId;
    }
    ++m_lastEffectId;
    // The counter is unsigned and wraps around; the id that means failure is skipped so that it is
    // not given to a real play. A play that fails still uses up its id.
    if (m_lastEffectId == kInvalidEffectId) {
        ++m_lastEffectId;
    }
    const unsigned effectId = m_lastEffectId;
    if (!backend().playEffect(effectId, resolvePath(path), loop, clampGain(m_effectsVolume))) {
        log(LogPriority::Warn, kTag, "playEffect: cannot play %s", path.c_str());
        return kInvalidEffectId;
    }
    return effectId;
}

void AudioEngine::pauseEffect(unsigned effectId) {
    backend().pauseEffect(effectId);
}

void AudioEngine::resumeEffect(unsigned effectId) {
    backend().resumeEffect(effectId);
}

void AudioEngine::stopEffect(unsigned effectId) {
    backend().stopEffect(effectId);
}

void AudioEngine::pauseAllEffects() {
    backend().pauseAllEffects();
}

void AudioEngine::resumeAllEffects() {
    backend().resumeAllEffects();
}

void AudioEngine::stopAllEffects() {
    backend().stopAllEffects();
}

void AudioEngine::preloadEffect(const std::string& path) {
    if (path.empty()) {
        log(LogPriority::Warn, kTag, "preloadEffect: empty path");
        return;
    }
    if (!backend().loadEffect(resolvePath(path))) {
        log(LogPriority::Warn, kTag, "preloadEffect: cannot load %s", path.c_str());
    }
}

void AudioEngine::preloadEffectAsync(const std::string& path, PreloadCallback onLoaded) {
    // Fetched before m_workerMutex is taken: creating the backend goes through setBackend() and
    // stopWorker(), which lock that mutex themselves. It also ensures that m_backend exists before
    // the worker uses it.
    AudioBackend& audio = backend();
    // The poster is captured with the request, so replacing it later does not redirect completions
    // already asked for.
    EngineThreadPoster post = currentPoster();
    if (path.empty()) {
        log(LogPriority::Warn, kTag, "preloadEffectAsync: empty path");
        deliver(post, std::move(onLoaded), false);
        return;
    }
    const std::string fullPath = resolvePath(path);
    if (audio.isEffectLoaded(fullPath)) {
        // Nothing to decode; the completion still comes on a later update.
        deliver(post, std::move(onLoaded), true);
        return;
    }
    // The job is queued under the lock before the worker is started or woken, so the worker finds
    // it when it tests its wait condition.
    std::lock_guard<std::mutex> lock(m_workerMutex);
    m_jobs.push_back({fullPath, std::move(onLoaded), std::move(post)});
    startWorkerLocked();
    m_workerWake.notify_one();
}

void AudioEngine::unloadEffect(const std::string& path) {
    if (path.empty()) {
        return;
    }
    const std::string fullPath = resolvePath(path);
    // A preload still waiting for the worker would bring the data back after
    // the unload; it is dropped and answered as not loaded.
    std::deque<PreloadJob> dropped;
    {
        std::unique_lock<std::mutex> lock(m_workerMutex);
        // If this very file is being decoded, blocks the caller until that is done; otherwise the
        // worker would store the data just after the unload. Decodes of other files do not hold it
        // up.
        m_jobFinished.wait(lock, [this, &fullPath]() { return m_inFlightPath != fullPath; });
        for (auto job = m_jobs.begin(); job != m_jobs.end();) {
            if (job->fullPath == fullPath) {
                dropped.push_back(std::move(*job));
                job = m_jobs.erase(job);
            } else {
                ++job;
            }
        }
    }
    // Delivered after the lock is released, so the poster's code does not run while the worker and
    // other requests are shut out.
    for (PreloadJob& job : dropped) {
        deliver(job.post, std::move(job.onLoaded), false);
    }
    backend().unloadEffect(fullPath);
}

std::string AudioEngine::resolvePath(const std::string& path) {
    return FileUtils::getInstance().fullPathForFilename(path);
}

AudioBackend& AudioEngine::backend() {
    if (!m_backend) {
        // Goes through setBackend() so that the stored volumes reach the new backend.
        setBackend(std::make_unique<SdlMixerAudioBackend>());
    }
    return *m_backend;
}

void AudioEngine::shutDown() {
    // Joins the worker, stops all sound and drops the backend. A later call creates a fresh one,
    // at the full volumes set below.
    setBackend(nullptr);
    m_musicVolume = 1.0f;
    m_effectsVolume = 1.0f;
}

void AudioEngine::startWorkerLocked() {
    // One worker serves all requests. It stays joinable while it waits for work, and after
    // stopWorker() has joined it the next request starts a new one.
    if (m_worker.joinable()) {
        return;
    }
    m_isStopping = false;
    m_worker = std::thread([this]() { runWorker(); });
}

void AudioEngine::stopWorker() {
    std::deque<PreloadJob> abandoned;
    {
        std::lock_guard<std::mutex> lock(m_workerMutex);
        m_isStopping = true;
        // Emptying the queue is what lets the worker leave, since it returns only when it finds no
        // jobs. At most the decode under way is finished before the join returns.
        abandoned.swap(m_jobs);
    }
    m_workerWake.notify_all();
    if (m_worker.joinable()) {
        m_worker.join();
    }
    // Every request hears back exactly once, also the ones never decoded.
    for (PreloadJob& job : abandoned) {
        deliver(job.post, std::move(job.onLoaded), false);
    }
    std::lock_guard<std::mutex> lock(m_workerMutex);
    // Lowered again so that a worker started later waits for jobs instead of returning at once.
    m_isStopping = false;
}

void AudioEngine::runWorker() {
    for (;;) {
        PreloadJob job;
        {
            std::unique_lock<std::mutex> lock(m_workerMutex);
            m_workerWake.wait(lock, [this]() { return m_isStopping || !m_jobs.empty(); });
            // The wait ends with an empty queue only when stopping, so this is the way out of the
            // thread.
            if (m_jobs.empty()) {
                return;
            }
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
            // Published under the same lock that takes the job off the queue. unloadEffect() thus
            // sees a path either queued or in flight, with no gap between.
            m_inFlightPath = job.fullPath;
        }
        // The backend outlives this thread: it is only replaced after a join.
        const bool isLoaded = m_backend->loadEffect(job.fullPath);
        {
            std::lock_guard<std::mutex> lock(m_workerMutex);
            m_inFlightPath.clear();
        }
        // Wakes an unloadEffect() waiting for this path, before the completion is posted. If the
        // unload gets in first, the check in deliverLoaded() reports the file as not loaded.
        m_jobFinished.notify_all();
        if (!isLoaded) {
            log(LogPriority::Warn, kTag, "preloadEffectAsync: cannot load %s", job.fullPath.c_str());
            deliver(job.post, std::move(job.onLoaded), false);
            continue;
        }
        deliverLoaded(job.post, std::move(job.onLoaded), job.fullPath);
    }
}

AudioEngine::EngineThreadPoster AudioEngine::currentPoster() {
    {
        std::lock_guard<std::mutex> lock(m_posterMutex);
        if (m_poster) {
            // Returns a copy, so the poster is called without holding the mutex. It can be called
            // from the worker as well as from the engine thread.
            return m_poster;
        }
    }
    // The engine's queue (the director's scheduler) lives as long as the process.
    EngineThreadQueue* queue = EngineThreadQueue::getInstance();
    if (queue == nullptr) {
        // An empty poster makes the deliver functions log and drop the completion.
        return {};
    }
    return [queue](std::function<void()> function) {
        queue->performFunctionInEngineThread(std::move(function));
    };
}

void AudioEngine::deliver(const EngineThreadPoster& post, PreloadCallback onLoaded, bool isLoaded) {
    if (!post) {
        log(LogPriority::Error, kTag, "no engine thread to deliver a preload completion to");
        return;
    }
    // A missing callback is tolerated here, so callers may preload without asking for an answer.
    post([onLoaded = std::move(onLoaded), isLoaded]() {
        if (onLoaded) {
            onLoaded(isLoaded);
        }
    });
}

void AudioEngine::deliverLoaded(const EngineThreadPoster& post, PreloadCallback onLoaded,
                                const std::string& fullPath) {
    if (!post) {
        log(LogPriority::Error, kTag, "no engine thread to deliver a preload completion to");
        return;
    }
    post([onLoaded = std::move(onLoaded), fullPath]() {
        // The engine may have ended or changed its backend since the decode:
        // the data went with the old backend, and the answer says so.
        AudioEngine& engine = getInstance();
        // Reads m_backend directly because backend() would create a new one just to answer.
        const bool isLoaded = engine.m_backend != nullptr && engine.m_backend->isEffectLoaded(fullPath);
        if (onLoaded) {
            onLoaded(isLoaded);
        }
    });
}

float AudioEngine::clampGain(float volume) {
    // NaN and negative volumes are silence.
    if (!(volume > 0.0f)) {
        return 0.0f;
    }
    return volume > 1.0f ? 1.0f : volume;
}

} // namespace engine
