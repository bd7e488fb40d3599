#pragma once

#include "engine/platform/AudioBackend.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

// The simple sound engine: one background music track and short effects, each
// play known by an unsigned id.
//
// Relative paths are resolved through FileUtils; full paths are used as they
// are. A missing or undecodable file is logged and stays silent: music does not
// start, and an effect play returns kInvalidEffectId. Volumes are kept and
// reported exactly as set (values above 1 included); the backend plays with the
// gain clamped to [0, 1].
//
// Process-wide singleton used on the engine thread. The backend is owned; the
// SDL2_mixer backend is created on first use unless one was installed.
// Background preloads decode on one worker thread and deliver their completion
// on the engine thread at the start of the next scheduler update.
class AudioEngine {
public:
    static constexpr unsigned kInvalidEffectId = 0;

    using PreloadCallback = std::function<void(bool isLoaded)>;
    // Hands a function to the engine thread. The default gives it to the
    // director's scheduler.
    using EngineThreadPoster = std::function<void(std::function<void()>)>;

    [[nodiscard]] static AudioEngine& getInstance();
    // Stops everything, waits for the worker, drops the backend and the
    // volumes; the next use starts afresh.
    static void end();

    // Installs `backend` (owned) after stopping and dropping the current one.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    // The current backend (created on demand; not owned by the caller).
    [[nodiscard]] AudioBackend* getBackend();
    // Tests may post completions elsewhere; an empty poster restores the default.
    void setEngineThreadPoster(EngineThreadPoster poster);

    // Background music.
    void preloadBackgroundMusic(const std::string& path);
    // Replaces any playing track and starts this one from its beginning. A
    // track that cannot be played still stops the one that was playing.
    void playBackgroundMusic(const std::string& path, bool loop = false);
    // Stops the track; its data is kept unless `releaseData`.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    // False while paused, stopped, ended or never started.
    [[nodiscard]] bool isBackgroundMusicPlaying();
    [[nodiscard]] float getBackgroundMusicVolume() const;
    void setBackgroundMusicVolume(float volume);

    // Effects.
    [[nodiscard]] float getEffectsVolume() const;
    void setEffectsVolume(float volume);
    // Loads the file first when needed; a new id for every play, or
    // kInvalidEffectId when the file cannot be played.
    unsigned playEffect(const std::string& path, bool loop = false);
    void pauseEffect(unsigned effectId);
    void resumeEffect(unsigned effectId);
    void stopEffect(unsigned effectId);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void preloadEffect(const std::string& path);
    // Decodes the file on the worker thread. `onLoaded` (may be empty) runs
    // exactly once on the engine thread, also when the file is missing or
    // broken; it hears whether the effect is loaded at that moment (not when
    // the engine ended or changed its backend since). Playing the effect
    // before then loads it at once.
    void preloadEffectAsync(const std::string& path, PreloadCallback onLoaded = {});
    // Stops the plays of the file and drops its data. A background preload of
    // it that has not started yet is dropped and answered as not loaded; one
    // being decoded is waited for, so the data never comes back afterwards.
    void unloadEffect(const std::string& path);

    // The full path the engine hands to the backend for `path`.
    [[nodiscard]] static std::string resolvePath(const std::string& path);

private:
    struct PreloadJob {
        std::string fullPath;
        PreloadCallback onLoaded;
        EngineThreadPoster post; // chosen on the engine thread when requested
    };

    AudioEngine() = default;
    ~AudioEngine();

    AudioBackend& backend();
    void shutDown();
    void startWorkerLocked();
    void stopWorker();
    void runWorker();
    [[nodiscard]] EngineThreadPoster currentPoster();
    static void deliver(const EngineThreadPoster& post, PreloadCallback onLoaded, bool isLoaded);
    // Answers a finished decode with whether the effect is still loaded when
    // the answer runs on the engine thread.
    static void deliverLoaded(const EngineThreadPoster& post, PreloadCallback onLoaded,
                              const std::string& fullPath);
    [[nodiscard]] static float clampGain(float volume);

    std::unique_ptr<AudioBackend> m_backend;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
    unsigned m_lastEffectId = kInvalidEffectId;

    std::mutex m_posterMutex;
    EngineThreadPoster m_poster;

    std::mutex m_workerMutex;
    std::condition_variable m_workerWake;
    std::condition_variable m_jobFinished;
    std::deque<PreloadJob> m_jobs;
    std::string m_inFlightPath; // the file the worker is decoding now
    std::thread m_worker;
    bool m_isStopping = false;
};

} // namespace engine
