/*
 * Simulates a sound backend in memory: a command locks `m_mutex`, appends a Call to the log and
 * then updates the state that the queries read. Music is one current track that is stopped,
 * playing or paused; effects are a map from effect id to play, beside a set of loaded paths.
 * Commands are logged before they are tried, so failed ones appear in the log too. Files are
 * judged by their first bytes and never decoded.
 */
#include "engine/platform/RecordingAudioBackend.h"

#include "engine/base/Log.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace engine {

namespace {

constexpr const char* kTag = "RecordingAudioBackend";
// Twelve bytes reach the end of the longest check: a WAV file has "RIFF" in bytes 0 to 3, a size
// in 4 to 7 and "WAVE" in 8 to 11.
constexpr std::size_t kSignatureBytes = 12;

// `length` is the count of bytes really read, which may be less than the array holds. Each check
// tests it first, so the zero padding after a short file is never compared. For the frame check,
// 0xFF 0xFB passes because 0xFB & 0xE0 is 0xE0, while 0xFF 0x1B gives 0 and fails.
bool startsLikeSound(const std::array<unsigned char, kSignatureBytes>& head, std::size_t length) {
    const auto startsWith = [&](const char* magic, std::size_t offset = 0) {
        const std::size_t magicLength = std::strlen(magic);
        return length >= offset + magicLength && std::memcmp(head.data() + offset, magic, magicLength) == 0;
    };
    const bool isOgg = startsWith("OggS");
    const bool isWav = startsWith("RIFF") && startsWith("WAVE", 8);
    const bool isTaggedMp3 = startsWith("ID3");
    // An MPEG audio frame starts with eleven set sync bits.
    const bool isMp3Frame = length >= 2 && head[0] == 0xFF && (head[1] & 0xE0) == 0xE0;
    return isOgg || isWav || isTaggedMp3 || isMp3Frame;
}

} // namespace

// Returns a copy made under the lock, so the caller can walk it while other threads go on
// recording.
std::vector<RecordingAudioBackend::Call> RecordingAudioBackend::getCalls() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

std::vector<std::string> RecordingAudioBackend::getOperations() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> operations;
    operations.reserve(m_calls.size());
    for (const Call& call : m_calls) {
        operations.push_back(call.operation);
    }
    return operations;
}

// Empties the log only. Loaded files, the music state and the plays under way stay, so a test can
// set up a scene and then look at the later calls alone.
void RecordingAudioBackend::clearCalls() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.clear();
}

void RecordingAudioBackend::finishMusic() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // A paused track does not advance, so it cannot end here. The ended track stays current and
    // loaded, and `rewindMusic` can start it again.
    if (m_musicState == MusicState::Playing && !m_isMusicLooping) {
        m_musicState = MusicState::Stopped;
    }
}

void RecordingAudioBackend::finishEffect(unsigned effectId) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto play = m_plays.find(effectId);
    // An unknown or already ended id is ignored. The pause state is not checked, so a paused
    // one-shot play ends as well.
    if (play != m_plays.end() && !play->second.isLooping) {
        m_plays.erase(play);
    }
}

bool RecordingAudioBackend::isDecodable(const std::string& fullPath) {
    std::error_code error;
    // The error_code overload turns a failed look-up into false instead of an exception. A file
    // that is empty or cannot be opened gives a gcount of 0 below, and then no signature matches.
    if (!std::filesystem::is_regular_file(std::filesystem::path(fullPath), error)) {
        return false;
    }
    std::ifstream stream(fullPath, std::ios::binary);
    std::array<unsigned char, kSignatureBytes> head{};
    stream.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    return startsLikeSound(head, static_cast<std::size_t>(stream.gcount()));
}

bool RecordingAudioBackend::loadMusic(const std::string& fullPath) {
    std::lock_guard<std::mutex> lock(m_mutex);
    record({"loadMusic", fullPath, 0, false, 0.0f});
    // A loaded track is not read from disk again, so this succeeds even if its file has gone
    // since.
    if (m_loadedTracks.count(fullPath) != 0) {
        return true;
    }
    if (!isDecodable(fullPath)) {
        log(LogPriority::Error, kTag, "cannot decode music %s", fullPath.c_str());
        return false;
    }
    m_loadedTracks.insert(fullPath);
    return true;
}

bool RecordingAudioBackend::playMusic(const std::string& fullPath, bool loop) {
    std::lock_guard<std::mutex> lock(m_mutex);
    record({"playMusic", fullPath, 0, loop, 0.0f});
    if (m_loadedTracks.count(fullPath) == 0 && !isDecodable(fullPath)) {
        log(LogPriority::Error, kTag, "cannot decode music %s", fullPath.c_str());
        // The failed play ends the music but leaves `m_currentTrack` as it was, so `rewindMusic`
        // still refers to the earlier track.
        m_musicState = MusicState::Stopped;
        return false;
    }
    // Changing tracks drops the old one's data: after playing A and then B, A is no longer loaded,
    // and playing it again checks its file anew.
    if (!m_currentTrack.empty() && m_currentTrack != fullPath) {
        m_loadedTracks.erase(m_currentTrack);
    }
    m_loadedTracks.insert(fullPath);
    m_currentTrack = fullPath;
    m_isMusicLooping = loop;
    m_musicState = MusicState::Playing;
    return true;
}

void RecordingAudioBackend::pauseMusic() {
    std::lock_guard<std::mutex> lock(m_mutex);
    record({"pauseMusic", {}, 0, false, 0.0f});
    if (m_musicState == MusicState::Playing) {
        m_musicState = MusicState::Paused;
    }
}

void RecordingAudioBackend::resumeMusic() {
    std::lock_guard<std::mutex> lock(m_mutex);
    record({"resumeMusic", {}, 0, false, 0.0f});
    if (m_musicState == MusicState::Paused) {
        m_musicState = MusicState::Playing;
    }
}

void RecordingAudioBackend::stopMusic(bool releaseData) {
    std::lock_guard<std::mutex> lock(m_mutex);
    record({"stopMusic", {}, 0, releaseData, 0.0f});
    m_musicState = MusicState::Stopped;
    // Whether the track stays current decides what `rewindMusic` does next: after
    // `stopMusic(false)` it plays the track again, after `stopMusic(true)` it finds none and does
    // nothing.
    if (releaseData && !m_currentTrack.empty()) {
        m_loadedTracks.erase(m_currentTrack);
        m_currentTrack.clear();
    }
}

void RecordingAudioBackend::rewindMusic() {
    std::lock_guard<std::mutex> lock(m_mutex);
    record({"rewindMusic", {}, 0, false, 0.0f});
    if (!m_currentTrack.empty()) {
        m_musicState = MusicState::Playing;
    }
}

bool RecordingAudioBackend::isMusicPlaying() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_musicState == MusicState::Playing;
}

void RecordingAudioBackend::setMusicGain(float gain) {
    std::lock_guard<std::mutex> lock(m_mutex);
    record({"setMusicGain", {}, 0, false, gain});
    m_musicGain = gain;
}

float RecordingAudioBackend::getMusicGain() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_musicGain;
}

bool RecordingAudioBackend::loadEffect(const std::string& fullPath) {
    std::lock_guard<std::mutex> lock(m_mutex);
    record({"loadEffect", fullPath, 0, false, 0.0f});
    return loadEffectLocked(fullPath);
}

bool RecordingAudioBackend::isEffectLoaded(const std::string& fullPath) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_loadedEffects.count(fullPath) != 0;
}

bool RecordingAudioBackend::playEffect(unsigned effectId, const std::string& fullPath, bool loop,
                                       float gain) {
    std::lock_guard<std::mutex> lock(m_mutex);
    record({"playEffect", fullPath, effectId, loop, gain});
    // Loads on demand, so no earlier `loadEffect` is needed. On failure `m_plays` is untouched,
    // and a play already under this id goes on.
    if (!loadEffectLocked(fullPath)) {
        return false;
    }
    // Reusing an id replaces its play, so the old path, pause state and gain are lost.
    m_plays[effectId] = Play{fullPath, loop, false, gain};
    return true;
}

void RecordingAudioBackend::pauseEffect(unsigned effectId) {
    std::lock_guard<std::mutex> lock(m_mutex);
    record({"pauseEffect", {}, effectId, false, 0.0f});
    const auto play = m_plays.find(effectId);
    if (play != m_plays.end()) {
        play->second.isPaused = true;
    }
}

void RecordingAudioBackend::resumeEffect(unsigned effectId) {
    std::lock_guard<std::mutex> lock(m_mutex);
    record({"resumeEffect", {}, effectId, false, 0.0f});
    const auto play = m_plays.find(effectId);
    if (play != m_plays.end()) {
        play->second.isPaused = false;
    }
}

void RecordingAudioBackend::stopEffect(unsigned effectId) {
    std::lock_guard<std::mutex> lock(m_mutex);
    record({"stopEffect", {}, effectId, false, 0.0f});
    m_plays.erase(effectId);
}

void RecordingAudioBackend::pauseAllEffects() {
    std::lock_guard<std::mutex> lock(m_mutex);
    record({"pauseAllEffects", {}, 0, false, 0.0f});
    for (auto& entry : m_plays) {
        entry.second.isPaused = true;
    }
}

void RecordingAudioBackend::resumeAllEffects() {
    std::lock_guard<std::mutex> lock(m_mutex);
    record({"resumeAllEffects", {}, 0, false, 0.0f});
    for (auto& entry : m_plays) {
        entry.second.isPaused = false;
    }
}

void RecordingAudioBackend::stopAllEffects() {
    std::lock_guard<std::mutex> lock(m_mutex);
    record({"stopAllEffects", {}, 0, false, 0.0f});
    m_plays.clear();
}

void RecordingAudioBackend::unloadEffect(const std::string& fullPath) {
    std::lock_guard<std::mutex> lock(m_mutex);
    record({"unloadEffect", fullPath, 0, false, 0.0f});
    // The plays of the file go together with its data, so no play is left on an unloaded effect.
    // `erase` returns the next valid iterator; advancing the erased one would be undefined.
    for (auto play = m_plays.begin(); play != m_plays.end();) {
        play = play->second.path == fullPath ? m_plays.erase(play) : std::next(play);
    }
    m_loadedEffects.erase(fullPath);
}

void RecordingAudioBackend::setEffectsGain(float gain) {
    std::lock_guard<std::mutex> lock(m_mutex);
    record({"setEffectsGain", {}, 0, false, gain});
    // Only plays under way change. Nothing is kept for later ones, which start at the gain given
    // to `playEffect`.
    for (auto& entry : m_plays) {
        entry.second.gain = gain;
    }
}

bool RecordingAudioBackend::isEffectPlaying(unsigned effectId) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto play = m_plays.find(effectId);
    return play != m_plays.end() && !play->second.isPaused;
}

float RecordingAudioBackend::getEffectGain(unsigned effectId) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto play = m_plays.find(effectId);
    // An unknown or ended id gives 0, which looks the same as a silent play.
    return play != m_plays.end() ? play->second.gain : 0.0f;
}

// Takes no lock itself: the caller must hold `m_mutex`, which also keeps the log in the same order
// as the state changes.
void RecordingAudioBackend::record(Call call) {
    m_calls.push_back(std::move(call));
}

// Expects `m_mutex` to be held, since `std::mutex` cannot be locked twice by one thread. A failed
// path is not remembered, so the next try reads the file again.
bool RecordingAudioBackend::loadEffectLocked(const std::string& fullPath) {
    if (m_loadedEffects.count(fullPath) != 0) {
        return true;
    }
    if (!isDecodable(fullPath)) {
        log(LogPriority::Error, kTag, "cannot decode effect %s", fullPath.c_str());
        return false;
    }
    m_loadedEffects.insert(fullPath);
    return true;
}

} // namespace engine
