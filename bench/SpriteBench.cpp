// Sprite throughput: N alpha-blended sprites from one texture, each rotated
// every frame, drawn at 1024x768 in a headless GL ES 2 context with the frame
// finished (glFinish), by three paths measured side by side:
//   Engine  - a scene of N sprites drawn by the director (Director::tick);
//   Sdl     - SDL2's own renderer (GL ES 2 backend, batching on) with
//             SDL_RenderCopyEx into an offscreen window;
//   RawGL   - a hand-written loop that rebuilds every quad on the CPU and
//             draws them from one vertex buffer with one indexed draw call.
// The paths run in interleaved rounds and the medians are printed at the end
// (see main). EngineCpu measures the engine's per-sprite work alone (visit,
// transform, vertex write) without GL.

#include "engine/core/Director.h"
#include "engine/render/GLView.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/context/HeadlessEGLContext.h"
#include "engine/render/GLStateCache.h"
#include "engine/core/RenderSetup.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr float kDegreesPerFrame = 1.f;
constexpr float kPi = 3.14159265f;

// A soft disc: alpha falls off towards the edge, so blending matters.
std::vector<unsigned char> discPixels(int size, bool premultiplied) {
    std::vector<unsigned char> rgba(static_cast<std::size_t>(size * size * 4));
    const float radius = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - radius;
            const float dy = y + 0.5f - radius;
            const float d = std::sqrt(dx * dx + dy * dy) / radius;
            const float alpha = d >= 1.f ? 0.f : 1.f - d * d;
            const auto a = static_cast<unsigned char>(alpha * 255.f);
            unsigned char* p = rgba.data() + (y * size + x) * 4;
            const unsigned char colour[3] = {255, 200, 80};
            for (int c = 0; c < 3; ++c) {
                p[c] = premultiplied ? static_cast<unsigned char>(colour[c] * a / 255) : colour[c];
            }
            p[3] = a;
        }
    }
    return rgba;
}

struct Placement {
    float x, y, angle;
};

std::vector<Placement> placements(int count) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> xs(0.f, kWidth);
    std::uniform_real_distribution<float> ys(0.f, kHeight);
    std::uniform_real_distribution<float> angles(0.f, 360.f);
    std::vector<Placement> result(static_cast<std::size_t>(count));
    for (Placement& p : result) {
        p = {xs(random), ys(random), angles(random)};
    }
    return result;
}

// With DINO_BENCH_SNAPSHOT_DIR set, each path leaves a PNG of its last frame
// there, so the three pictures can be compared by eye.
void saveSnapshot(const std::string& name, const engine::Image& frame) {
    const char* folder = std::getenv("DINO_BENCH_SNAPSHOT_DIR");
    if (folder != nullptr && !frame.isEmpty()) {
        frame.saveToPNG(std::string(folder) + "/" + name + ".png");
    }
}

std::string caseName(const char* path, const benchmark::State& state) {
    return std::string(path) + "-" + std::to_string(state.range(0)) + "-" + std::to_string(state.range(1));
}

// The CPU time of the whole process, every thread included: the software
// renderer's threads do most of the drawing, so this shows the work a path
// costs even when other programs share the machine and wall-clock figures
// swing.
double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Milliseconds of process CPU per frame since `start`.
void reportProcessCpu(benchmark::State& state, double start) {
    const double perFrame = (processCpuSeconds() - start) /
                            static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["cpuMsPerFrame"] = perFrame * 1e3;
}

engine::HeadlessEGLContext* engineContext() {
    static auto* gs_context = engine::HeadlessEGLContext::create(kWidth, kHeight).release();
    return gs_context;
}

// --- (a) the engine -------------------------------------------------------------

void BM_Engine(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int size = static_cast<int>(state.range(1));
    engine::HeadlessEGLContext* context = engineContext();
    if (context == nullptr || !context->makeCurrent()) {
        state.SkipWithError("no headless context");
        return;
    }
    engine::Director& director = engine::Director::getInstance();
    director.resetForTests();
    director.setOpenGLView(&engine::GLView::getInstance());
    engine::Image image;
    image.initWithRawData(discPixels(size, true).data(), size, size, true);
    engine::RefPtr<engine::Texture2D> texture = engine::Texture2D::createWithImage(image);
    engine::Scene* scene = engine::Scene::create();
    std::vector<engine::Sprite*> sprites; // not owned: children of the scene
    for (const Placement& p : placements(count)) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(texture.get());
        sprite->setPosition(p.x, p.y);
        sprite->setRotation(p.angle);
        scene->addChild(sprite);
        sprites.push_back(sprite);
    }
    director.runWithScene(scene);
    director.tick(0.f);
    // The set-up frame must be drawn to its end before timing starts: left
    // pending, the software renderer finishes it inside the first timed frame,
    // which then counts two frames of work (a sixth too much in the fill-bound
    // case of six frames).
    glFinish();
    const double cpuAtStart = processCpuSeconds();
    for (auto _ : state) {
        for (engine::Sprite* sprite : sprites) {
            sprite->setRotation(sprite->getRotation() + kDegreesPerFrame);
        }
        director.tick(1.f / 60.f);
        glFinish();
    }
    reportProcessCpu(state, cpuAtStart);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = engine::Renderer::getInstance().getDrawCallsLastFrame();
    saveSnapshot(caseName("engine", state), context->readPixels());
    director.resetForTests();
}

// The engine's own per-sprite work (rotation change, visit, transform and
// vertex write) with no GL work behind it.
void BM_EngineCpu(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::HeadlessEGLContext* context = engineContext();
    if (context == nullptr || !context->makeCurrent()) {
        state.SkipWithError("no headless context");
        return;
    }
    engine::Image image;
    image.initWithRawData(discPixels(32, true).data(), 32, 32, true);
    engine::RefPtr<engine::Texture2D> texture = engine::Texture2D::createWithImage(image);
    (void)texture->getName();
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    std::vector<engine::Sprite*> sprites;
    for (const Placement& p : placements(count)) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(texture.get());
        sprite->setPosition(p.x, p.y);
        sprite->setRotation(p.angle);
        scene->addChild(sprite);
        sprites.push_back(sprite);
    }
    // Quads are still written; the batcher just has no GL to hand them to.
    engine::GLStateCache::setContextAvailable(false);
    for (auto _ : state) {
        for (engine::Sprite* sprite : sprites) {
            sprite->setRotation(sprite->getRotation() + kDegreesPerFrame);
        }
        engine::RenderSetup::beginFrame(engine::Size(kWidth, kHeight));
        scene->visit();
        engine::RenderSetup::endFrame();
    }
    engine::GLStateCache::setContextAvailable(true);
    // Seconds per sprite (printed with an SI prefix, "n" for nanoseconds).
    state.counters["perSprite"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// --- (b) SDL2's renderer --------------------------------------------------------------

struct SdlRenderer {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_GLContext context = nullptr;
};

SdlRenderer* sdlRenderer() {
    static SdlRenderer* gs_sdl = [] {
        auto* sdl = new SdlRenderer();
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        // Linear filtering, as the engine and the raw loop sample.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            return sdl;
        }
        sdl->window =
            SDL_CreateWindow("sprites", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (sdl->window != nullptr) {
            sdl->renderer = SDL_CreateRenderer(sdl->window, -1, SDL_RENDERER_ACCELERATED);
            sdl->context = SDL_GL_GetCurrentContext();
        }
        return sdl;
    }();
    return gs_sdl;
}

// Draws one frame and counts the pixels that are not black: a renderer that
// silently draws nothing must not pass for a fast one.
int countLitPixels(SdlRenderer* sdl, SDL_Texture* texture, const std::vector<Placement>& sprites, int size) {
    SDL_SetRenderDrawColor(sdl->renderer, 0, 0, 0, 255);
    SDL_RenderClear(sdl->renderer);
    for (const Placement& p : sprites) {
        const SDL_FRect box{p.x - size * 0.5f, p.y - size * 0.5f, static_cast<float>(size),
                            static_cast<float>(size)};
        SDL_RenderCopyExF(sdl->renderer, texture, nullptr, &box, p.angle, nullptr, SDL_FLIP_NONE);
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    if (SDL_RenderReadPixels(sdl->renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(), kWidth * 4) !=
        0) {
        return 0;
    }
    return static_cast<int>(
        std::count_if(pixels.begin(), pixels.end(), [](std::uint32_t p) { return (p & 0x00FFFFFFu) != 0; }));
}

void BM_Sdl(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int size = static_cast<int>(state.range(1));
    SdlRenderer* sdl = sdlRenderer();
    if (sdl->renderer == nullptr) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(sdl->renderer, &info);
    if (std::string(info.name) != "opengles2") {
        state.SkipWithError("SDL did not pick its GL ES 2 renderer");
        return;
    }
    // The engine's benchmarks made their own context current behind SDL's
    // back; SDL only rebinds when it knows its context is not current. This
    // comes before the texture is made: made in the engine's context, the
    // texture would not exist in SDL's, and SDL would draw nothing with it.
    SDL_GL_MakeCurrent(sdl->window, nullptr);
    SDL_GL_MakeCurrent(sdl->window, sdl->context);
    SDL_Texture* texture =
        SDL_CreateTexture(sdl->renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, size, size);
    const std::vector<unsigned char> pixels = discPixels(size, false);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), size * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    std::vector<Placement> sprites = placements(count);
    if (countLitPixels(sdl, texture, sprites, size) == 0) {
        state.SkipWithError("SDL drew nothing");
        SDL_DestroyTexture(texture);
        return;
    }
    const double cpuAtStart = processCpuSeconds();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(sdl->renderer, 0, 0, 0, 255);
        SDL_RenderClear(sdl->renderer);
        for (Placement& p : sprites) {
            p.angle += kDegreesPerFrame;
            const SDL_FRect box{p.x - size * 0.5f, p.y - size * 0.5f, static_cast<float>(size),
                                static_cast<float>(size)};
            SDL_RenderCopyExF(sdl->renderer, texture, nullptr, &box, p.angle, nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderFlush(sdl->renderer);
        glFinish();
    }
    reportProcessCpu(state, cpuAtStart);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    if (std::getenv("DINO_BENCH_SNAPSHOT_DIR") != nullptr) {
        std::vector<unsigned char> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
        SDL_RenderReadPixels(sdl->renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(), kWidth * 4);
        engine::Image frame;
        frame.initWithRawData(pixels.data(), kWidth, kHeight, false);
        saveSnapshot(caseName("sdl", state), frame);
    }
    SDL_DestroyTexture(texture);
}

// --- (c) the raw GL ES 2 loop -----------------------------------------------------------

struct RawVertex {
    float x, y;
    unsigned char r, g, b, a;
    float u, v;
};

const char* const kRawVertexShader = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
})";

const char* const kRawFragmentShader = R"(
precision lowp float;
varying vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
})";

GLuint compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

void BM_RawGL(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int size = static_cast<int>(state.range(1));
    engine::HeadlessEGLContext* context = engineContext();
    if (context == nullptr || !context->makeCurrent()) {
        state.SkipWithError("no headless context");
        return;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, kRawVertexShader));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, kRawFragmentShader));
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_color");
    glBindAttribLocation(program, 2, "a_texCoord");
    glLinkProgram(program);
    glUseProgram(program);
    const float projection[16] = {2.f / kWidth, 0, 0, 0, 0, 2.f / kHeight, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
    glUniformMatrix4fv(glGetUniformLocation(program, "u_projection"), 1, GL_FALSE, projection);
    glUniform1i(glGetUniformLocation(program, "u_texture"), 0);

    GLuint texture = 0;
    glGenTextures(1, &texture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const std::vector<unsigned char> pixels = discPixels(size, true);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());

    std::vector<GLuint> indices(static_cast<std::size_t>(count) * 6);
    for (int i = 0; i < count; ++i) {
        const GLuint v = static_cast<GLuint>(i * 4);
        const GLuint quad[6] = {v, v + 1, v + 2, v + 3, v + 2, v + 1};
        std::copy(quad, quad + 6, indices.begin() + i * 6);
    }
    GLuint buffers[2];
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    for (GLuint slot = 0; slot < 3; ++slot) {
        glEnableVertexAttribArray(slot);
    }
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(RawVertex), reinterpret_cast<void*>(0));
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(RawVertex), reinterpret_cast<void*>(8));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(RawVertex), reinterpret_cast<void*>(12));
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, kWidth, kHeight);

    std::vector<Placement> sprites = placements(count);
    std::vector<RawVertex> vertices(static_cast<std::size_t>(count) * 4);
    const float half = size * 0.5f;
    const double cpuAtStart = processCpuSeconds();
    for (auto _ : state) {
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
        RawVertex* out = vertices.data();
        for (Placement& p : sprites) {
            p.angle += kDegreesPerFrame;
            // Clockwise degrees, as the engine's rotation.
            const float radians = -p.angle * kPi / 180.f;
            const float c = std::cos(radians);
            const float s = std::sin(radians);
            const float corners[4][4] = {{-half, -half, 0.f, 1.f},
                                         {half, -half, 1.f, 1.f},
                                         {-half, half, 0.f, 0.f},
                                         {half, half, 1.f, 0.f}};
            for (const auto& corner : corners) {
                *out++ = RawVertex{p.x + corner[0] * c - corner[1] * s,
                                   p.y + corner[0] * s + corner[1] * c,
                                   255,
                                   255,
                                   255,
                                   255,
                                   corner[2],
                                   corner[3]};
            }
        }
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(RawVertex)),
                     vertices.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
        glFinish();
    }
    reportProcessCpu(state, cpuAtStart);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    saveSnapshot(caseName("raw", state), context->readPixels());
    glDeleteBuffers(2, buffers);
    glDeleteTextures(1, &texture);
    glDeleteProgram(program);
    // The engine's cached GL state no longer matches what this loop bound.
    engine::GLStateCache::invalidate();
}

struct Case {
    int count;
    int size;
    int frames; // fixed, so that interleaved repeats measure the same work
};
constexpr Case kCases[] = {{1000, 32, 120}, {10000, 32, 30}, {50000, 32, 10}, {10000, 128, 6}};

void registerFramePaths() {
    const std::pair<const char*, void (*)(benchmark::State&)> paths[] = {
        {"BM_Engine", BM_Engine}, {"BM_Sdl", BM_Sdl}, {"BM_RawGL", BM_RawGL}};
    for (const auto& [name, function] : paths) {
        for (const Case& c : kCases) {
            // One family per case: repeats of families sharing a name get mixed up.
            const std::string family =
                std::string(name) + "_" + std::to_string(c.count) + "x" + std::to_string(c.size) + "px";
            benchmark::RegisterBenchmark(family.c_str(), function)
                ->Args({c.count, c.size})
                ->Iterations(c.frames)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
}

BENCHMARK(BM_EngineCpu)->Arg(10000)->Arg(50000)->Iterations(100)->Unit(benchmark::kMicrosecond);

} // namespace

// Keeps every run's time per frame so that medians over the rounds can be
// printed at the end, with the ratios between the paths and the number of
// rounds each figure comes from. Colours only on a terminal.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    MedianReporter()
        : benchmark::ConsoleReporter(isatty(fileno(stdout)) != 0 ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (!run.error_occurred && run.iterations > 0) {
                // Seconds per frame, whatever unit the run prints in.
                m_secondsPerFrame[run.benchmark_name()].push_back(run.real_accumulated_time /
                                                                  static_cast<double>(run.iterations));
                const auto cpu = run.counters.find("cpuMsPerFrame");
                if (cpu != run.counters.end()) {
                    m_cpuMsPerFrame[run.benchmark_name()].push_back(cpu->second.value);
                }
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    struct Figure {
        double fps = 0.0;
        std::size_t rounds = 0; // the rounds whose run of this case succeeded
    };

    // The median frames per second of a case over the rounds.
    [[nodiscard]] Figure median(const std::string& name) const {
        const Figure seconds = medianOf(m_secondsPerFrame, name);
        return seconds.rounds > 0 ? Figure{1.0 / seconds.fps, seconds.rounds} : Figure{};
    }

    void printSummary(int rounds) const {
        printFrameRates(rounds);
        printProcessCpu();
    }

private:
    // `name`'s median of `values` (in the figure's `fps` slot) and its count.
    static Figure medianOf(const std::map<std::string, std::vector<double>>& values,
                           const std::string& name) {
        const auto found = values.find(name);
        if (found == values.end() || found->second.empty()) {
            return {};
        }
        std::vector<double> sorted = found->second;
        std::sort(sorted.begin(), sorted.end());
        return {sorted[sorted.size() / 2], sorted.size()};
    }

    static std::string suffixOf(const Case& c) {
        return "_" + std::to_string(c.count) + "x" + std::to_string(c.size) + "px/" +
               std::to_string(c.count) + "/" + std::to_string(c.size) +
               "/iterations:" + std::to_string(c.frames) + "/real_time";
    }

    void printProcessCpu() const {
        std::printf(
            "\nProcess CPU per frame, every thread (ms, medians [rounds]): the work each path costs,\n"
            "steadier than frames per second when other programs share the machine:\n");
        std::printf("%-14s %12s %12s %12s %11s %11s\n", "case", "engine", "sdl", "raw", "engine/raw",
                    "engine/sdl");
        for (const Case& c : kCases) {
            const Figure engineCpu = medianOf(m_cpuMsPerFrame, "BM_Engine" + suffixOf(c));
            const Figure sdlCpu = medianOf(m_cpuMsPerFrame, "BM_Sdl" + suffixOf(c));
            const Figure rawCpu = medianOf(m_cpuMsPerFrame, "BM_RawGL" + suffixOf(c));
            if (engineCpu.rounds + sdlCpu.rounds + rawCpu.rounds == 0) {
                continue;
            }
            std::printf("%6d @%4dpx %12s %12s %12s %11s %11s\n", c.count, c.size, cell(engineCpu).c_str(),
                        cell(sdlCpu).c_str(), cell(rawCpu).c_str(), ratio(engineCpu, rawCpu).c_str(),
                        ratio(engineCpu, sdlCpu).c_str());
        }
    }

    void printFrameRates(int rounds) const {
        std::printf(
            "\nMedians over %d interleaved rounds, in frames per second; [n] is the number of rounds a\n"
            "figure comes from (a round whose run failed or was filtered out adds nothing):\n",
            rounds);
        std::printf("%-14s %12s %12s %12s %11s %11s\n", "case", "engine", "sdl", "raw", "engine/raw",
                    "engine/sdl");
        for (const Case& c : kCases) {
            const std::string suffix = suffixOf(c);
            const Figure engineFigure = median("BM_Engine" + suffix);
            const Figure sdlFigure = median("BM_Sdl" + suffix);
            const Figure rawFigure = median("BM_RawGL" + suffix);
            if (engineFigure.rounds + sdlFigure.rounds + rawFigure.rounds == 0) {
                continue;
            }
            std::printf("%6d @%4dpx %12s %12s %12s %11s %11s\n", c.count, c.size, cell(engineFigure).c_str(),
                        cell(sdlFigure).c_str(), cell(rawFigure).c_str(),
                        ratio(engineFigure, rawFigure).c_str(), ratio(engineFigure, sdlFigure).c_str());
        }
    }

    static std::string cell(const Figure& figure) {
        if (figure.rounds == 0) {
            return "-";
        }
        char text[32];
        std::snprintf(text, sizeof text, "%.1f [%zu]", figure.fps, figure.rounds);
        return text;
    }

    static std::string ratio(const Figure& top, const Figure& bottom) {
        if (top.rounds == 0 || bottom.rounds == 0) {
            return "-";
        }
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", top.fps / bottom.fps);
        return text;
    }

    std::map<std::string, std::vector<double>> m_secondsPerFrame;
    std::map<std::string, std::vector<double>> m_cpuMsPerFrame;
};

// Headless by default. Every selected benchmark runs once per round for
// DINO_BENCH_ROUNDS rounds (5), so the paths share the machine's conditions,
// and the medians are printed at the end. Google Benchmark's flags (a filter,
// for example) apply to every round.
int main(int argc, char** argv) {
    setenv("EGL_PLATFORM", "surfaceless", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    registerFramePaths();
    benchmark::Initialize(&argc, argv);
    const char* roundsText = std::getenv("DINO_BENCH_ROUNDS");
    const int rounds = roundsText != nullptr ? std::max(1, std::atoi(roundsText)) : 5;
    MedianReporter reporter;
    for (int round = 0; round < rounds; ++round) {
        benchmark::RunSpecifiedBenchmarks(&reporter);
    }
    reporter.printSummary(rounds);
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
