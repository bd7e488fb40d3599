#pragma once

#include "engine/platform/AudioBackend.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

// Plays sound on the desktop through SDL2_mixer: Ogg Vorbis and MP3 (and WAV).
//
// The constructor opens the audio device; when that fails (no device, no
// driver) the failure is logged once and the backend stays silent: every load
// and play reports failure. Effects play on a fixed set of mixer channels;
// a play that finds every channel busy fails. Unloading an effect stops its
// plays before its data is freed. With SDL_AUDIODRIVER=dummy it runs without
// sound hardware, in real time.
//
// Engine thread only, except `loadEffect` and `isEffectLoaded`, which guard the
// store of decoded effects.
class SdlMixerAudioBackend : public AudioBackend {
public:
    static constexpr int kEffectChannels = 32;

    SdlMixerAudioBackend();
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    // Whether the audio device opened.
    [[nodiscard]] bool isOpen() const { return m_isOpen; }

    bool loadMusic(const std::string& fullPath) override;
    bool playMusic(const std::string& fullPath, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic(bool releaseData) override;
    void rewindMusic() override;
    [[nodiscard]] bool isMusicPlaying() const override;
    void setMusicGain(float gain) override;
    [[nodiscard]] float getMusicGain() const override;

    bool loadEffect(const std::string& fullPath) override;
    [[nodiscard]] bool isEffectLoaded(const std::string& fullPath) const override;
    bool playEffect(unsigned effectId, const std::string& fullPath, bool loop, float gain) override;
    void pauseEffect(unsigned effectId) override;
    void resumeEffect(unsigned effectId) override;
    void stopEffect(unsigned effectId) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void unloadEffect(const std::string& fullPath) override;
    void setEffectsGain(float gain) override;
    [[nodiscard]] bool isEffectPlaying(unsigned effectId) const override;
    [[nodiscard]] float getEffectGain(unsigned effectId) const override;

private:
    // The channel of a play that is still its own, or -1.
    [[nodiscard]] int channelOf(unsigned effectId) const;
    _Mix_Music* trackFor(const std::string& fullPath);
    // The decoded effect, decoding it first when needed; null when it cannot be decoded.
    Mix_Chunk* chunkFor(const std::string& fullPath);
    [[nodiscard]] Mix_Chunk* loadedChunk(const std::string& fullPath) const;
    void freeTrack(const std::string& fullPath);

    bool m_isAudioSubsystemUp = false;
    bool m_isOpen = false;
    std::map<std::string, _Mix_Music*> m_tracks; // owned
    std::string m_currentTrack;
    bool m_isMusicLooping = false;
    float m_musicGain = 1.0f;

    mutable std::mutex m_effectsMutex;
    // Held while the mixer decodes a file (engine thread or preload worker).
    std::mutex m_decodeMutex;
    std::map<std::string, Mix_Chunk*> m_effects; // owned
    std::vector<unsigned> m_channelPlays;        // the effect id each channel last played
    float m_effectsGain = 1.0f;
};

} // namespace engine
