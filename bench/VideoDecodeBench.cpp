// Decoding and uploading 1280x720 H.264 frames with the desktop host's video
// player, as playback does: decode the next picture, convert it to RGBA and
// upload it into the player's texture in a headless GL ES context. A clip is
// made with the ffmpeg tool when the benchmark starts.

#include "PbufferSurface.h"
#include "QuadPainter.h"
#include "VideoPlayer.h"

#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <cstdlib>
#include <string>

namespace {
constexpr double kFrameSeconds = 1.0 / 30.0;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

const std::string& clipPath() {
    static const std::string gs_path = [] {
        const std::string path = "video-bench-720p.mp4";
        const std::string command =
            "ffmpeg -loglevel error -y -f lavfi -i testsrc=size=1280x720:rate=30:duration=5 -c:v libx264 "
            "-pix_fmt yuv420p " +
            path;
        return std::system(command.c_str()) == 0 ? path : std::string();
    }();
    return gs_path;
}

void DecodeAndUpload720p(benchmark::State& state) {
    if (clipPath().empty()) {
        state.SkipWithError("ffmpeg could not make the clip");
        return;
    }
    auto surface = PbufferSurface::create(kWidth, kHeight);
    if (!surface) {
        state.SkipWithError("no EGL pbuffer");
        return;
    }
    VideoPlayer player;
    QuadPainter painter;
    player.openFile(clipPath());
    player.play();
    std::int64_t frames = 0;
    for (auto _ : state) {
        player.advance(kFrameSeconds);
        const std::uint8_t* rgba = nullptr;
        int width = 0;
        int height = 0;
        if (player.takePicture(rgba, width, height)) {
            painter.upload(rgba, width, height);
            ++frames;
        }
        glFinish();
        if (!player.isPlaying()) {
            state.PauseTiming();
            player.seek(0);
            player.play();
            state.ResumeTiming();
        }
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(DecodeAndUpload720p)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

BENCHMARK_MAIN();
