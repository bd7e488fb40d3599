#pragma once

#include "engine/platform/AudioBackend.h"

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace engine {

// A backend that plays nothing and keeps every command it receives, in order,
// for tests of the layers above the sound engine. It keeps the state a real
// backend would have (loaded files, the track and its pause state, the plays
// under way and their gains), so queries answer as a real backend does.
//
// A file counts as decodable when it is a regular file that starts like an
// Ogg stream, an MP3 (an ID3 tag or a frame header) or a WAV file. Plays never
// end on their own: `finishMusic` and `finishEffect` stand for a track or a
// play reaching its end. Queries are not recorded. Thread-safe.
class RecordingAudioBackend : public AudioBackend {
public:
    struct Call {
        std::string operation; // the AudioBackend function's name
        std::string path;
        unsigned effectId = 0;
        bool flag = false; // `loop` or `releaseData`
        float gain = 0.0f;

        friend bool operator==(const Call& a, const Call& b) {
            return a.operation == b.operation && a.path == b.path && a.effectId == b.effectId &&
                   a.flag == b.flag && a.gain == b.gain;
        }
    };

    [[nodiscard]] std::vector<Call> getCalls() const;
    // The operation names only, in order.
    [[nodiscard]] std::vector<std::string> getOperations() const;
    void clearCalls();

    // A non-looping track or play reaching its end (looping ones go on).
    void finishMusic();
    void finishEffect(unsigned effectId);

    [[nodiscard]] static bool isDecodable(const std::string& fullPath);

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
    enum class MusicState { Stopped, Playing, Paused };
    struct Play {
        std::string path;
        bool isLooping = false;
        bool isPaused = false;
        float gain = 1.0f;
    };

    void record(Call call);
    bool loadEffectLocked(const std::string& fullPath);

    mutable std::mutex m_mutex;
    std::vector<Call> m_calls;
    std::set<std::string> m_loadedTracks;
    std::string m_currentTrack;
    bool m_isMusicLooping = false;
    MusicState m_musicState = MusicState::Stopped;
    float m_musicGain = 1.0f;
    std::set<std::string> m_loadedEffects;
    std::map<unsigned, Play> m_plays;
};

} // namespace engine
