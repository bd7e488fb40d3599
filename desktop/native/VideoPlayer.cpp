/*
 * Plays a movie or a sound file by pulling packets through FFmpeg on the caller's thread, with no
 * thread or timer of its own. Opening builds the demuxer, decoders and sound output, then decodes
 * the first picture; after that advance moves m_position and shows the frames that have come due.
 * One decoded frame is held in m_nextFrame until the clock reaches it. With a video stream, sound
 * packets are decoded as they turn up between the video packets; without one, sound is read a
 * fixed lead ahead of the clock. Results wait in m_events and m_picture until the host takes them,
 * and close returns the player to a state from which it can open again.
 */
#include "VideoPlayer.h"

#include "NativeLog.h"
#include "ZipEntryReader.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace {
constexpr const char* kTag = "VideoPlayer";
constexpr int kIoBufferSize = 64 * 1024;
constexpr int kAudioRate = 48000;
constexpr int kAudioChannels = 2;
constexpr int kAudioSamples = 1024;
// Must match the 16-bit sample format asked of both SDL and the resampler, as it sizes the sample
// buffer and the queued byte count.
constexpr int kBytesPerSample = 2;
constexpr double kMillisecondsPerSecond = 1000.0;
// How far ahead of the clock sound is decoded and queued.
constexpr double kSoundLeadSeconds = 0.5;
// The scaler's vector code may write a little past the last row of a picture
// whose width is not a multiple of its vector length.
constexpr std::size_t kScalerSlackBytes = 256;

// Read callback for FFmpeg's custom input. FFmpeg expects AVERROR_EOF at the end and not 0, so the
// entry's 0 is translated; a negative result becomes an I/O error.
int readEntry(void* opaque, std::uint8_t* buffer, int size) {
    auto* entry = static_cast<ZipEntryReader*>(opaque);
    const std::int64_t got = entry->read(buffer, static_cast<std::size_t>(size));
    if (got == 0) {
        return AVERROR_EOF;
    }
    return got < 0 ? AVERROR(EIO) : static_cast<int>(got);
}

std::int64_t seekEntry(void* opaque, std::int64_t offset, int whence) {
    auto* entry = static_cast<ZipEntryReader*>(opaque);
    // With AVSEEK_SIZE FFmpeg asks for the total size and wants no move. AVSEEK_FORCE is only a
    // hint and is masked off below, so that the entry gets a plain whence value.
    if ((whence & AVSEEK_SIZE) != 0) {
        return entry->getSize();
    }
    return entry->seek(offset, whence & ~AVSEEK_FORCE);
}
} // namespace

VideoPlayer::VideoPlayer() = default;

// The device outlives close so that the next file can use it again, and is therefore released only
// here.
VideoPlayer::~VideoPlayer() {
    close();
    if (m_audioDevice != 0) {
        SDL_CloseAudioDevice(m_audioDevice);
    }
}

// Takes effect at the next open, since openStreams is where the flag is read.
void VideoPlayer::setAudioEnabled(bool isEnabled) {
    m_isAudioEnabled = isEnabled;
}

void VideoPlayer::openFile(const std::string& path) {
    close();
    // The order matters: openStreams needs the demuxer that openInput sets up. Either may stop
    // half way, and fail then frees whatever was made.
    if (!openInput(path) || !openStreams()) {
        fail(path.c_str());
        return;
    }
    m_events.push_back({Prepared, 0, m_durationMs});
}

void VideoPlayer::openPackage(const std::string& packagePath, const std::string& movie,
                              const std::string& still) {
    close();
    // Must be set before openInput, which chooses between the entry and a plain path by whether
    // m_entry exists.
    m_entry = ZipEntryReader::open(packagePath, movie);
    if (!m_entry || !openInput(packagePath) || !openStreams()) {
        fail(packagePath.c_str());
        return;
    }
    // Read only once the movie has opened, so a failed open leaves no still behind. The
    // StillPicture event follows Prepared and is left out when there are no bytes.
    m_still = ZipEntryReader::readWhole(packagePath, still);
    m_events.push_back({Prepared, 0, m_durationMs});
    if (!m_still.empty()) {
        m_events.push_back({StillPicture, 0, m_durationMs});
    }
}

bool VideoPlayer::openInput(const std::string& path) {
    m_format = avformat_alloc_context();
    if (m_format == nullptr) {
        return false;
    }
    if (m_entry) {
        auto* buffer = static_cast<std::uint8_t*>(av_malloc(kIoBufferSize));
        m_io = avio_alloc_context(buffer, kIoBufferSize, 0, m_entry.get(), readEntry, nullptr, seekEntry);
        if (m_io == nullptr) {
            // The context takes over the buffer only if it was created, so on failure the buffer
            // is freed by hand.
            av_free(buffer);
            return false;
        }
        m_format->pb = m_io;
    }
    // With an entry the bytes come through m_format->pb, so no path is given that FFmpeg could
    // open by itself.
    const char* url = m_entry ? nullptr : path.c_str();
    if (avformat_open_input(&m_format, url, nullptr, nullptr) < 0) {
        // avformat_open_input frees the context on failure.
        m_format = nullptr;
        return false;
    }
    return avformat_find_stream_info(m_format, nullptr) >= 0;
}

// Picks the streams, opens their decoders, and for a video shows the first picture, so that one is
// ready before play is called.
bool VideoPlayer::openStreams() {
    m_videoStream = av_find_best_stream(m_format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (m_videoStream >= 0 && !openDecoder(m_videoStream, m_video)) {
        return false;
    }
    // A missing video stream is a negative error code here, not always -1. The max turns it into
    // the -1 that means no related stream.
    m_audioStream =
        av_find_best_stream(m_format, AVMEDIA_TYPE_AUDIO, -1, std::max(m_videoStream, -1), nullptr, 0);
    if (m_audioStream >= 0 && !openDecoder(m_audioStream, m_audio)) {
        // A video stream that cannot be opened fails the file, but a sound stream does not at this
        // point. With the index at -1 no packet matches it in decodeNextFrame.
        m_audioStream = -1;
    }
    // A file of sound alone plays too; a file of neither is broken.
    if (m_video == nullptr && m_audio == nullptr) {
        return false;
    }
    m_nextFrame = av_frame_alloc();
    m_audioFrame = av_frame_alloc();
    m_packet = av_packet_alloc();
    if (m_nextFrame == nullptr || m_audioFrame == nullptr || m_packet == nullptr) {
        return false;
    }
    if (m_format->duration > 0) {
        // FFmpeg counts the duration in millionths of a second: 12500000 becomes 12500 ms. When it
        // is unknown, the 0 from close stays.
        m_durationMs = static_cast<int>(m_format->duration * kMillisecondsPerSecond / AV_TIME_BASE);
    }
    m_isOpen = true;
    // Has to come before the first decodeNextFrame, which may meet sound packets ahead of the
    // first picture; without a resampler and device decodeAudio would drop them.
    if (m_audio != nullptr && m_isAudioEnabled) {
        openAudioOutput();
    }
    if (m_video == nullptr) {
        return true;
    }
    // A file whose first picture cannot be decoded is broken.
    if (!decodeNextFrame()) {
        m_isOpen = false;
        return false;
    }
    showNextFrame();
    return true;
}

// The context is a reference to m_video or m_audio, so one that was allocated but not opened is
// still held by the member, and close frees it.
bool VideoPlayer::openDecoder(int streamIndex, AVCodecContext*& context) {
    const AVCodecParameters* parameters = m_format->streams[streamIndex]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
    if (codec == nullptr) {
        return false;
    }
    context = avcodec_alloc_context3(codec);
    if (context == nullptr || avcodec_parameters_to_context(context, parameters) < 0) {
        return false;
    }
    return avcodec_open2(context, codec, nullptr) >= 0;
}

// Failure here is logged or leaves m_resampler null, and the file plays on in silence, because
// decodeAudio checks for both the device and the resampler.
void VideoPlayer::openAudioOutput() {
    if (m_audioDevice == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            nativeLog('W', kTag, "no sound: %s", SDL_GetError());
            return;
        }
        SDL_AudioSpec wanted{};
        wanted.freq = kAudioRate;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = kAudioChannels;
        wanted.samples = kAudioSamples;
        // No callback is set, so sound is pushed with SDL_QueueAudio. Allowing no changes makes
        // SDL convert to the hardware itself, which keeps the resampler's fixed output format
        // right. The device starts paused until play.
        m_audioDevice = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        if (m_audioDevice == 0) {
            nativeLog('W', kTag, "no sound device: %s", SDL_GetError());
            return;
        }
    }
    // The device is shared between files, but the resampler is made for each file from its own
    // layout, sample format and rate.
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    if (swr_alloc_set_opts2(&m_resampler, &stereo, AV_SAMPLE_FMT_S16, kAudioRate, &m_audio->ch_layout,
                            m_audio->sample_fmt, m_audio->sample_rate, 0, nullptr) < 0 ||
        swr_init(m_resampler) < 0) {
        swr_free(&m_resampler);
    }
}

void VideoPlayer::fail(const char* what) {
    nativeLog('W', kTag, "cannot play %s", what);
    close();
    // Pushed after close, which resets the playing state but leaves m_events alone.
    m_events.push_back({Error, 0, 0});
}

// Can run on a player that has nothing open, as each open does first: the FFmpeg free calls accept
// null and the handles are null again afterwards. The last picture and its size are kept, only no
// longer marked as new.
void VideoPlayer::close() {
    if (m_audioDevice != 0) {
        SDL_PauseAudioDevice(m_audioDevice, 1);
        SDL_ClearQueuedAudio(m_audioDevice);
    }
    swr_free(&m_resampler);
    sws_freeContext(m_scaler);
    m_scaler = nullptr;
    av_packet_free(&m_packet);
    av_frame_free(&m_nextFrame);
    av_frame_free(&m_audioFrame);
    avcodec_free_context(&m_video);
    avcodec_free_context(&m_audio);
    if (m_format != nullptr) {
        avformat_close_input(&m_format);
    }
    // Custom input is not freed with the demuxer, so it goes after it. The buffer is taken from
    // the context because FFmpeg may have replaced the one passed in. The entry goes last, since
    // m_io holds a raw pointer to it.
    if (m_io != nullptr) {
        av_freep(&m_io->buffer);
        avio_context_free(&m_io);
    }
    m_entry.reset();
    m_videoStream = -1;
    m_audioStream = -1;
    m_isOpen = false;
    m_hasNextFrame = false;
    m_isInputDone = false;
    m_isPlaying = false;
    m_isCompleted = false;
    m_position = 0.0;
    m_durationMs = 0;
    m_lastInfoMs = -1;
    m_audioReadUntil = 0.0;
    m_isPictureNew = false;
    m_still.clear();
}

void VideoPlayer::play() {
    if (!m_isOpen) {
        return;
    }
    if (m_isCompleted) {
        // Playing again after the end starts over; the seek also clears m_isCompleted, which would
        // make advance return at once.
        seek(0);
    }
    m_isPlaying = true;
    if (m_audioDevice != 0) {
        SDL_PauseAudioDevice(m_audioDevice, 0);
    }
}

// Sound already queued stays in the device and goes on from there at the next play.
void VideoPlayer::pause() {
    m_isPlaying = false;
    if (m_audioDevice != 0) {
        SDL_PauseAudioDevice(m_audioDevice, 1);
    }
}

// Works while playing or paused, and leaves that state as it was.
void VideoPlayer::seek(int positionMs) {
    if (!m_isOpen) {
        return;
    }
    const double target =
        std::clamp(positionMs / kMillisecondsPerSecond, 0.0, m_durationMs / kMillisecondsPerSecond);
    const int seekStream = m_video != nullptr ? m_videoStream : m_audioStream;
    const AVStream* stream = m_format->streams[seekStream];
    const double startSeconds = stream->start_time == AV_NOPTS_VALUE
                                    ? 0.0
                                    : static_cast<double>(stream->start_time) * av_q2d(stream->time_base);
    // Stream timestamps may not start at 0. With a time base of 1/1000 and a start of 0.5 s, a
    // target of 2 s becomes 2500. The backward flag then lands on a key frame at or before it,
    // from which decoding can begin.
    const auto timestamp = static_cast<std::int64_t>((target + startSeconds) / av_q2d(stream->time_base));
    if (av_seek_frame(m_format, seekStream, timestamp, AVSEEK_FLAG_BACKWARD) < 0) {
        nativeLog('W', kTag, "cannot seek to %d ms", positionMs);
        return;
    }
    // The decoders still hold frames from the old place. Flushing also ends the draining state, so
    // they accept packets again after the end was reached.
    if (m_video != nullptr) {
        avcodec_flush_buffers(m_video);
    }
    if (m_audio != nullptr) {
        avcodec_flush_buffers(m_audio);
    }
    if (m_audioDevice != 0) {
        SDL_ClearQueuedAudio(m_audioDevice);
    }
    m_isInputDone = false;
    m_hasNextFrame = false;
    m_isCompleted = false;
    m_position = target;
    m_audioReadUntil = target;
    // Decode from the key frame up to the target; the last picture before it shows.
    while (m_video != nullptr && decodeNextFrame() && m_nextFramePosition <= target) {
        showNextFrame();
    }
    // Makes the next advance report its position without waiting for the interval.
    m_lastInfoMs = -1;
}

void VideoPlayer::advance(double seconds) {
    if (!m_isOpen || !m_isPlaying || m_isCompleted) {
        return;
    }
    m_position += std::max(0.0, seconds);
    if (m_video == nullptr) {
        advanceSound();
        return;
    }
    // Shows every frame that has come due, so the last one wins after a long step. At 25 frames a
    // second, a step of 0.1 s from the start shows 0.04 and 0.08 and holds 0.12.
    for (;;) {
        if (!m_hasNextFrame && !m_isInputDone) {
            decodeNextFrame();
        }
        if (!m_hasNextFrame || m_nextFramePosition > m_position) {
            break;
        }
        showNextFrame();
    }
    // For a video the end is where the decoder has no more frames, not the stated duration.
    if (!m_hasNextFrame && m_isInputDone) {
        complete();
        return;
    }
    reportPlayingInfo();
}

void VideoPlayer::advanceSound() {
    pumpSoundUntil(m_position + kSoundLeadSeconds);
    // Both conditions are needed: the input runs out ahead of the clock because sound is read half
    // a second early.
    if (m_isInputDone && m_position * kMillisecondsPerSecond >= m_durationMs) {
        complete();
        return;
    }
    reportPlayingInfo();
}

void VideoPlayer::pumpSoundUntil(double seconds) {
    const AVStream* stream = m_format->streams[m_audioStream];
    while (!m_isInputDone && m_audioReadUntil < seconds) {
        if (av_read_frame(m_format, m_packet) < 0) {
            m_isInputDone = true;
            return;
        }
        if (m_packet->stream_index == m_audioStream) {
            if (m_packet->pts != AV_NOPTS_VALUE) {
                // The end time of the packet just read. With a time base of 1/48000, a pts of
                // 48000 and a duration of 1024 give about 1.021 s. A packet without a pts leaves
                // the mark where it was.
                m_audioReadUntil =
                    static_cast<double>(m_packet->pts + m_packet->duration) * av_q2d(stream->time_base);
            }
            decodeAudio(m_packet);
        }
        av_packet_unref(m_packet);
    }
}

void VideoPlayer::complete() {
    m_isPlaying = false;
    m_isCompleted = true;
    // The clock snaps to the duration so that getPositionMs agrees with the two events, of which
    // Completed comes last.
    m_position = m_durationMs / kMillisecondsPerSecond;
    m_events.push_back({PlayingInfo, m_durationMs, m_durationMs});
    m_events.push_back({Completed, m_durationMs, m_durationMs});
}

// Limits the events by play position, not by calls. With steps of 16 ms the first comes at 16 and
// the next at 272, since 256 is only 240 further on.
void VideoPlayer::reportPlayingInfo() {
    const int position = getPositionMs();
    if (m_lastInfoMs >= 0 && position - m_lastInfoMs < kPlayingInfoIntervalMs) {
        return;
    }
    m_lastInfoMs = position;
    m_events.push_back({PlayingInfo, position, m_durationMs});
}

// Asks the decoder for a frame first and feeds it a packet only when it wants more, as one packet
// may yield no frame or several.
bool VideoPlayer::decodeNextFrame() {
    m_hasNextFrame = false;
    for (;;) {
        const int received = avcodec_receive_frame(m_video, m_nextFrame);
        if (received == 0) {
            m_nextFramePosition = framePosition(m_nextFrame);
            m_hasNextFrame = true;
            return true;
        }
        if (received != AVERROR(EAGAIN)) {
            // The end of the stream, or a decoder that gave up.
            m_isInputDone = true;
            return false;
        }
        const int read = av_read_frame(m_format, m_packet);
        if (read < 0) {
            // No more packets: drain what the decoder still holds.
            avcodec_send_packet(m_video, nullptr);
            continue;
        }
        if (m_packet->stream_index == m_videoStream) {
            if (avcodec_send_packet(m_video, m_packet) < 0) {
                nativeLog('W', kTag, "a broken video packet was skipped");
            }
        } else if (m_packet->stream_index == m_audioStream) {
            decodeAudio(m_packet);
        }
        av_packet_unref(m_packet);
    }
}

// Decodes one packet and queues its sound. Without a resampler or device the packet is dropped, so
// a silent run spends no time on it.
void VideoPlayer::decodeAudio(AVPacket* packet) {
    if (m_resampler == nullptr || m_audioDevice == 0 || avcodec_send_packet(m_audio, packet) < 0) {
        return;
    }
    std::vector<std::uint8_t> samples;
    while (avcodec_receive_frame(m_audio, m_audioFrame) == 0) {
        // An upper bound that includes samples the resampler kept from earlier calls. 1024 samples
        // need 4096 bytes; only the count really converted is queued.
        const int capacity = swr_get_out_samples(m_resampler, m_audioFrame->nb_samples);
        samples.resize(static_cast<std::size_t>(capacity * kAudioChannels * kBytesPerSample));
        std::uint8_t* out = samples.data();
        const int converted = swr_convert(m_resampler, &out, capacity,
                                          const_cast<const std::uint8_t**>(m_audioFrame->extended_data),
                                          m_audioFrame->nb_samples);
        if (converted > 0) {
            SDL_QueueAudio(m_audioDevice, samples.data(),
                           static_cast<std::uint32_t>(converted * kAudioChannels * kBytesPerSample));
        }
        av_frame_unref(m_audioFrame);
    }
}

void VideoPlayer::showNextFrame() {
    if (!m_hasNextFrame) {
        return;
    }
    const int width = m_nextFrame->width;
    const int height = m_nextFrame->height;
    // Source and target sizes are equal, so only the pixel format changes. The cached context is
    // reused until the size or format differs.
    m_scaler = sws_getCachedContext(m_scaler, width, height, static_cast<AVPixelFormat>(m_nextFrame->format),
                                    width, height, AV_PIX_FMT_RGBA, SWS_POINT, nullptr, nullptr, nullptr);
    if (m_scaler == nullptr) {
        return;
    }
    // A 640x360 picture takes 921600 bytes plus the slack. The slack lies past the last row and is
    // not part of the picture.
    m_picture.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u +
                     kScalerSlackBytes);
    std::uint8_t* planes[1] = {m_picture.data()};
    const int strides[1] = {width * 4};
    sws_scale(m_scaler, m_nextFrame->data, m_nextFrame->linesize, 0, height, planes, strides);
    m_pictureWidth = width;
    m_pictureHeight = height;
    m_isPictureNew = true;
    av_frame_unref(m_nextFrame);
    m_hasNextFrame = false;
}

// Gives seconds from the start of the stream, the scale of m_position. With a start of 9000 and a
// time base of 1/90000, timestamp 99000 is 1.0 s. A frame with no timestamp counts as due now.
double VideoPlayer::framePosition(const AVFrame* frame) const {
    const AVStream* stream = m_format->streams[m_videoStream];
    std::int64_t timestamp = frame->best_effort_timestamp;
    if (timestamp == AV_NOPTS_VALUE) {
        timestamp = frame->pts;
    }
    if (timestamp == AV_NOPTS_VALUE) {
        return m_position;
    }
    const std::int64_t start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
    return static_cast<double>(timestamp - start) * av_q2d(stream->time_base);
}

std::vector<VideoPlayer::Event> VideoPlayer::takeEvents() {
    std::vector<Event> events;
    events.swap(m_events);
    return events;
}

std::vector<std::uint8_t> VideoPlayer::takeStillPicture() {
    std::vector<std::uint8_t> still;
    still.swap(m_still);
    return still;
}

// The pointer stays owned by the player and holds until the next showNextFrame, which may resize
// or overwrite the buffer.
bool VideoPlayer::takePicture(const std::uint8_t*& rgba, int& width, int& height) {
    if (!m_isPictureNew) {
        return false;
    }
    m_isPictureNew = false;
    rgba = m_picture.data();
    width = m_pictureWidth;
    height = m_pictureHeight;
    return true;
}

int VideoPlayer::getPositionMs() const {
    return static_cast<int>(std::lround(m_position * kMillisecondsPerSecond));
}
