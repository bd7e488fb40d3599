#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVIOContext;
struct AVPacket;
struct SwrContext;
struct SwsContext;
class ZipEntryReader;

// A video (or a file of sound alone) decoded with FFmpeg's libraries from a
// plain file or from an entry of a content package. Its clock is the host's frame clock: `advance` moves
// the play position by the frame's delta and decodes up to it, so a scripted
// run with a fixed delta plays the same way every time. Pictures come out as
// RGBA; sound goes to an SDL audio device when one was opened. Positions and
// durations are in milliseconds. What happened is kept as events the host
// turns into notifications on its engine thread. A missing or broken file
// gives an Error event, never a crash. Engine thread only.
class VideoPlayer {
public:
    enum EventKind { Prepared = 1, PlayingInfo = 2, Completed = 3, Error = 4, StillPicture = 5 };
    struct Event {
        int kind = 0;
        int position = 0;
        int duration = 0;
    };
    // Playing-info events while playing: about four a second.
    static constexpr int kPlayingInfoIntervalMs = 250;

    VideoPlayer();
    ~VideoPlayer();
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    // Sound through SDL (windowed runs); off by default.
    void setAudioEnabled(bool isEnabled);

    // Loads a video; Prepared (with the duration) or Error follows at once.
    void openFile(const std::string& path);
    // Loads the entry `movie` of a package; the entry `still` becomes the still picture.
    void openPackage(const std::string& packagePath, const std::string& movie, const std::string& still);
    void close();

    void play();
    void pause();
    void seek(int positionMs);
    // Moves the clock on while playing and decodes the picture due.
    void advance(double seconds);

    [[nodiscard]] std::vector<Event> takeEvents();
    [[nodiscard]] std::vector<std::uint8_t> takeStillPicture();
    // The latest picture, when it changed since the last call.
    [[nodiscard]] bool takePicture(const std::uint8_t*& rgba, int& width, int& height);
    [[nodiscard]] int getPositionMs() const;
    [[nodiscard]] int getDurationMs() const { return m_durationMs; }
    [[nodiscard]] bool isPlaying() const { return m_isPlaying; }
    [[nodiscard]] int getPictureWidth() const { return m_pictureWidth; }
    [[nodiscard]] int getPictureHeight() const { return m_pictureHeight; }

private:
    bool openInput(const std::string& path);
    bool openStreams();
    bool openDecoder(int streamIndex, AVCodecContext*& context);
    void openAudioOutput();
    void fail(const char* what);
    // Decodes the next video frame into m_nextFrame; false at the end of the stream.
    bool decodeNextFrame();
    void decodeAudio(AVPacket* packet);
    void showNextFrame();
    // Sound alone: the clock runs, sound is read ahead of it, and the end is the duration.
    void advanceSound();
    void pumpSoundUntil(double seconds);
    void complete();
    [[nodiscard]] double framePosition(const AVFrame* frame) const;
    void reportPlayingInfo();

    std::unique_ptr<ZipEntryReader> m_entry;
    AVIOContext* m_io = nullptr;
    AVFormatContext* m_format = nullptr;
    AVCodecContext* m_video = nullptr;
    AVCodecContext* m_audio = nullptr;
    AVFrame* m_nextFrame = nullptr;
    AVFrame* m_audioFrame = nullptr;
    AVPacket* m_packet = nullptr;
    SwsContext* m_scaler = nullptr;
    SwrContext* m_resampler = nullptr;
    int m_videoStream = -1;
    int m_audioStream = -1;
    bool m_isOpen = false;
    bool m_hasNextFrame = false;
    bool m_isInputDone = false;
    bool m_isPlaying = false;
    bool m_isCompleted = false;
    bool m_isAudioEnabled = false;
    std::uint32_t m_audioDevice = 0;
    double m_position = 0.0;
    double m_nextFramePosition = 0.0;
    double m_audioReadUntil = 0.0;
    int m_durationMs = 0;
    int m_lastInfoMs = -1;
    std::vector<std::uint8_t> m_picture;
    int m_pictureWidth = 0;
    int m_pictureHeight = 0;
    bool m_isPictureNew = false;
    std::vector<std::uint8_t> m_still;
    std::vector<Event> m_events;
};
