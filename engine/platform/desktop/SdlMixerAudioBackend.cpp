/*
 * Maps music to the mixer's single music stream and each effect play to one mixer channel. Decoded
 * data is cached by path: `trackFor` and `chunkFor` load on first use and return null while the
 * device is closed, which makes loads and plays fail. `m_channelPlays` ties channels to effect
 * ids, and `channelOf` turns an id back into a channel for the commands on one play. The effect
 * store has two mutexes, one for decoding and one for look-ups, taken in that order when both are
 * needed; tracks and channel ids have none.
 */
#include "engine/platform/desktop/SdlMixerAudioBackend.h"

#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

namespace engine {

namespace {

constexpr const char* kTag = "SdlMixerAudioBackend";
constexpr int kChunkSize = 1024;
constexpr int kOutputChannels = 2;
// For Mix_PlayChannel the loop count is the number of repeats after the first pass, so 0 plays a
// sound once and -1 repeats it without end.
constexpr int kLoopForever = -1;
constexpr int kPlayOnce = 0;

// Scales a gain of 0 to 1 to the mixer's whole steps of 0 to 128, rounded to the nearest. A gain
// of 0.3 gives 38.4, stored as 38, which `gainOf` reads back as 0.296875, so compare gains with a
// tolerance.
int mixerVolume(float gain) {
    return static_cast<int>(std::lround(gain * static_cast<float>(MIX_MAX_VOLUME)));
}

float gainOf(int mixerVolumeValue) {
    return static_cast<float>(mixerVolumeValue) / static_cast<float>(MIX_MAX_VOLUME);
}

} // namespace

SdlMixerAudioBackend::SdlMixerAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log(LogPriority::Error, kTag, "cannot start SDL audio: %s", SDL_GetError());
        return;
    }
    // Set before the later steps can fail, so the destructor shuts SDL audio down even when the
    // device did not open.
    m_isAudioSubsystemUp = true;
    const int wanted = MIX_INIT_OGG | MIX_INIT_MP3;
    const int codecs = Mix_Init(wanted);
    if ((codecs & wanted) != wanted) {
        log(LogPriority::Warn, kTag, "some decoders are missing (Ogg %s, MP3 %s): %s",
            (codecs & MIX_INIT_OGG) != 0 ? "yes" : "no", (codecs & MIX_INIT_MP3) != 0 ? "yes" : "no",
            Mix_GetError());
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkSize) != 0) {
        log(LogPriority::Error, kTag, "cannot open the audio device: %s", Mix_GetError());
        return;
    }
    // The table gets one entry per channel, with 0 for a channel without a play. `m_isOpen` is set
    // last, because the other methods take it to mean that the channels and the table are ready.
    Mix_AllocateChannels(kEffectChannels);
    m_channelPlays.assign(kEffectChannels, 0);
    m_isOpen = true;
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    if (m_isOpen) {
        // The order matters: playback stops before its data is freed, the data goes before the
        // device closes, and the libraries shut down last.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& track : m_tracks) {
            Mix_FreeMusic(track.second);
        }
        for (auto& effect : m_effects) {
            Mix_FreeChunk(effect.second);
        }
        Mix_CloseAudio();
    }
    if (m_isAudioSubsystemUp) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool SdlMixerAudioBackend::loadMusic(const std::string& fullPath) {
    return trackFor(fullPath) != nullptr;
}

bool SdlMixerAudioBackend::playMusic(const std::string& fullPath, bool loop) {
    Mix_Music* track = trackFor(fullPath);
    if (track == nullptr) {
        // A track that cannot start still replaces the one that was playing.
        if (m_isOpen) {
            Mix_HaltMusic();
        }
        return false;
    }
    // Changing tracks frees the old one, and Mix_FreeMusic halts it if it is still playing.
    // `track` stays valid because it belongs to another map entry. Other preloaded tracks stay
    // cached.
    if (!m_currentTrack.empty() && m_currentTrack != fullPath) {
        freeTrack(m_currentTrack);
    }
    m_currentTrack = fullPath;
    // Kept for `rewindMusic`, which has to pass the loop count again.
    m_isMusicLooping = loop;
    if (Mix_PlayMusic(track, loop ? kLoopForever : kPlayOnce) != 0) {
        log(LogPriority::Error, kTag, "cannot play music %s: %s", fullPath.c_str(), Mix_GetError());
        return false;
    }
    return true;
}

void SdlMixerAudioBackend::pauseMusic() {
    if (m_isOpen) {
        Mix_PauseMusic();
    }
}

void SdlMixerAudioBackend::resumeMusic() {
    if (m_isOpen && Mix_PlayingMusic() != 0) {
        Mix_ResumeMusic();
    }
}

void SdlMixerAudioBackend::stopMusic(bool releaseData) {
    if (!m_isOpen) {
        return;
    }
    Mix_HaltMusic();
    if (releaseData && !m_currentTrack.empty()) {
        freeTrack(m_currentTrack);
        m_currentTrack.clear();
    }
}

void SdlMixerAudioBackend::rewindMusic() {
    if (!m_isOpen || m_currentTrack.empty()) {
        return;
    }
    const auto track = m_tracks.find(m_currentTrack);
    if (track == m_tracks.end()) {
        return;
    }
    // Starts the track anew instead of seeking, so it also plays again after its end or after
    // `stopMusic(false)`.
    if (Mix_PlayMusic(track->second, m_isMusicLooping ? kLoopForever : kPlayOnce) != 0) {
        log(LogPriority::Error, kTag, "cannot restart music %s: %s", m_currentTrack.c_str(), Mix_GetError());
    }
}

bool SdlMixerAudioBackend::isMusicPlaying() const {
    // Mix_PlayingMusic stays nonzero for a paused track, so the pause needs its own test.
    return m_isOpen && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void SdlMixerAudioBackend::setMusicGain(float gain) {
    m_musicGain = gain;
    if (m_isOpen) {
        Mix_VolumeMusic(mixerVolume(gain));
    }
}

float SdlMixerAudioBackend::getMusicGain() const {
    // Passing -1 reads the volume without changing it. While the device is closed, the last gain
    // set is returned instead.
    return m_isOpen ? gainOf(Mix_VolumeMusic(-1)) : m_musicGain;
}

bool SdlMixerAudioBackend::loadEffect(const std::string& fullPath) {
    return chunkFor(fullPath) != nullptr;
}

bool SdlMixerAudioBackend::isEffectLoaded(const std::string& fullPath) const {
    std::lock_guard<std::mutex> lock(m_effectsMutex);
    return m_effects.count(fullPath) != 0;
}

bool SdlMixerAudioBackend::playEffect(unsigned effectId, const std::string& fullPath, bool loop, float gain) {
    Mix_Chunk* chunk = chunkFor(fullPath);
    if (chunk == nullptr) {
        return false;
    }
    // A paused channel counts as busy, so a paused play is never taken over.
    int channel = 0;
    while (channel < kEffectChannels && Mix_Playing(channel) != 0) {
        ++channel;
    }
    if (channel == kEffectChannels) {
        log(LogPriority::Warn, kTag, "every effect channel is busy; %s stays silent", fullPath.c_str());
        return false;
    }
    // The gain is set first so the play starts at its level.
    Mix_Volume(channel, mixerVolume(gain));
    if (Mix_PlayChannel(channel, chunk, loop ? kLoopForever : kPlayOnce) < 0) {
        log(LogPriority::Error, kTag, "cannot play effect %s: %s", fullPath.c_str(), Mix_GetError());
        return false;
    }
    // Written only once the play has started. The entry is not cleared when the sound ends by
    // itself; `channelOf` filters it out, and the next play on this channel overwrites it.
    m_channelPlays[static_cast<std::size_t>(channel)] = effectId;
    return true;
}

void SdlMixerAudioBackend::pauseEffect(unsigned effectId) {
    const int channel = channelOf(effectId);
    if (channel >= 0) {
        Mix_Pause(channel);
    }
}

void SdlMixerAudioBackend::resumeEffect(unsigned effectId) {
    const int channel = channelOf(effectId);
    if (channel >= 0) {
        Mix_Resume(channel);
    }
}

void SdlMixerAudioBackend::stopEffect(unsigned effectId) {
    const int channel = channelOf(effectId);
    if (channel >= 0) {
        Mix_HaltChannel(channel);
        m_channelPlays[static_cast<std::size_t>(channel)] = 0;
    }
}

void SdlMixerAudioBackend::pauseAllEffects() {
    if (m_isOpen) {
        Mix_Pause(-1);
    }
}

void SdlMixerAudioBackend::resumeAllEffects() {
    if (m_isOpen) {
        Mix_Resume(-1);
    }
}

void SdlMixerAudioBackend::stopAllEffects() {
    if (!m_isOpen) {
        return;
    }
    Mix_HaltChannel(-1);
    m_channelPlays.assign(kEffectChannels, 0);
}

void SdlMixerAudioBackend::unloadEffect(const std::string& fullPath) {
    Mix_Chunk* chunk = nullptr;
    {
        // The entry leaves the map under the lock, so look-ups no longer find the chunk. The lock
        // is released before the mixer calls, which do not need it.
        std::lock_guard<std::mutex> lock(m_effectsMutex);
        const auto effect = m_effects.find(fullPath);
        if (effect == m_effects.end()) {
            return;
        }
        chunk = effect->second;
        m_effects.erase(effect);
    }
    // The mixer must be done with the data before it is freed.
    for (int channel = 0; channel < kEffectChannels; ++channel) {
        if (Mix_GetChunk(channel) == chunk) {
            Mix_HaltChannel(channel);
            m_channelPlays[static_cast<std::size_t>(channel)] = 0;
        }
    }
    Mix_FreeChunk(chunk);
}

void SdlMixerAudioBackend::setEffectsGain(float gain) {
    m_effectsGain = gain;
    if (m_isOpen) {
        // Sets all channels at once, but `playEffect` sets its channel again from its own `gain`
        // argument.
        Mix_Volume(-1, mixerVolume(gain));
    }
}

bool SdlMixerAudioBackend::isEffectPlaying(unsigned effectId) const {
    const int channel = channelOf(effectId);
    // `channelOf` has already checked Mix_Playing, which counts paused channels too, so only the
    // pause is left to test.
    return channel >= 0 && Mix_Paused(channel) == 0;
}

float SdlMixerAudioBackend::getEffectGain(unsigned effectId) const {
    const int channel = channelOf(effectId);
    return channel >= 0 ? gainOf(Mix_Volume(channel, -1)) : 0.0f;
}

int SdlMixerAudioBackend::channelOf(unsigned effectId) const {
    // Id 0 marks an empty table entry, so it can never name a play.
    if (!m_isOpen || effectId == 0) {
        return -1;
    }
    for (int channel = 0; channel < kEffectChannels; ++channel) {
        // Both tests are needed: if play 7 ran on channel 3 and ended, the table still holds 7
        // there, and only Mix_Playing shows that it is over.
        if (m_channelPlays[static_cast<std::size_t>(channel)] == effectId && Mix_Playing(channel) != 0) {
            return channel;
        }
    }
    return -1;
}

// The returned track stays owned by `m_tracks` and is valid until `freeTrack` or the destructor. A
// failed load is not cached, so the next call tries again.
Mix_Music* SdlMixerAudioBackend::trackFor(const std::string& fullPath) {
    if (!m_isOpen) {
        return nullptr;
    }
    const auto found = m_tracks.find(fullPath);
    if (found != m_tracks.end()) {
        return found->second;
    }
    Mix_Music* track = Mix_LoadMUS(fullPath.c_str());
    if (track == nullptr) {
        log(LogPriority::Error, kTag, "cannot load music %s: %s", fullPath.c_str(), Mix_GetError());
        return nullptr;
    }
    m_tracks.emplace(fullPath, track);
    return track;
}

// Takes the effects lock itself, so a caller must not already hold it.
Mix_Chunk* SdlMixerAudioBackend::loadedChunk(const std::string& fullPath) const {
    std::lock_guard<std::mutex> lock(m_effectsMutex);
    const auto found = m_effects.find(fullPath);
    return found != m_effects.end() ? found->second : nullptr;
}

Mix_Chunk* SdlMixerAudioBackend::chunkFor(const std::string& fullPath) {
    if (!m_isOpen) {
        return nullptr;
    }
    if (Mix_Chunk* loaded = loadedChunk(fullPath)) {
        return loaded;
    }
    // The mixer's decoders are not safe to run on two threads at once (a
    // concurrent load fails with "Unrecognized audio format"), so decoding is
    // serialised; the effects lock stays free for look-ups meanwhile.
    std::lock_guard<std::mutex> decodeLock(m_decodeMutex);
    // Looks again because another thread may have decoded this file while this one waited for the
    // lock.
    if (Mix_Chunk* loaded = loadedChunk(fullPath)) {
        return loaded;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
    if (chunk == nullptr) {
        log(LogPriority::Error, kTag, "cannot load effect %s: %s", fullPath.c_str(), Mix_GetError());
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(m_effectsMutex);
    const auto inserted = m_effects.emplace(fullPath, chunk);
    if (!inserted.second) {
        // Another thread decoded the same file meanwhile; keep the first copy.
        Mix_FreeChunk(chunk);
    }
    return inserted.first->second;
}

// Leaves `m_currentTrack` alone; `stopMusic` and `playMusic` update it after the call.
void SdlMixerAudioBackend::freeTrack(const std::string& fullPath) {
    const auto track = m_tracks.find(fullPath);
    if (track == m_tracks.end()) {
        return;
    }
    Mix_FreeMusic(track->second);
    m_tracks.erase(track);
}

} // namespace engine
