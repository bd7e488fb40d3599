#pragma once

#include <string>

namespace engine {

// What plays sound under the sound engine: one music track and any number of
// effect plays, each known by the id the sound engine gives it.
//
// The sound engine resolves paths and clamps gains before calling in, so a
// backend receives full paths and gains in [0, 1]. Every function is called on
// the engine thread except `loadEffect`, which background preloading calls on
// a worker thread; a backend guards its store of loaded effects accordingly.
// Failures are logged by the backend and reported through the return value.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Music. `loadMusic` prepares a track without playing it; `playMusic`
    // replaces whatever track is loaded and starts it from the beginning.
    [[nodiscard]] virtual bool loadMusic(const std::string& fullPath) = 0;
    [[nodiscard]] virtual bool playMusic(const std::string& fullPath, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // Stops the track; with `releaseData` its decoded data is dropped too.
    virtual void stopMusic(bool releaseData) = 0;
    // Starts the loaded track again from its beginning.
    virtual void rewindMusic() = 0;
    // True only while the track is audibly playing (not paused, stopped or ended).
    [[nodiscard]] virtual bool isMusicPlaying() const = 0;
    virtual void setMusicGain(float gain) = 0;
    // The gain the track plays with now, in [0, 1].
    [[nodiscard]] virtual float getMusicGain() const = 0;

    // Effects. `loadEffect` decodes and keeps the file (may run on a worker
    // thread); `playEffect` loads it first when needed.
    [[nodiscard]] virtual bool loadEffect(const std::string& fullPath) = 0;
    [[nodiscard]] virtual bool isEffectLoaded(const std::string& fullPath) const = 0;
    [[nodiscard]] virtual bool playEffect(unsigned effectId, const std::string& fullPath, bool loop,
                                          float gain) = 0;
    // The one-play operations ignore ids that are unknown or already finished.
    virtual void pauseEffect(unsigned effectId) = 0;
    virtual void resumeEffect(unsigned effectId) = 0;
    virtual void stopEffect(unsigned effectId) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    // Stops the plays of the file and drops its data.
    virtual void unloadEffect(const std::string& fullPath) = 0;
    // Applies to the plays under way and to later ones.
    virtual void setEffectsGain(float gain) = 0;
    // True while that play is sounding (not paused, stopped or ended).
    [[nodiscard]] virtual bool isEffectPlaying(unsigned effectId) const = 0;
    // The gain that play sounds with now, in [0, 1]; 0 for an unknown id.
    [[nodiscard]] virtual float getEffectGain(unsigned effectId) const = 0;
};

} // namespace engine
