// One frame of a scene built from the largest framework test layout, entered
// and drawn at 1024x768 in a headless GL ES 2 context (glFinish), twice: as a
// scripted scene (its layout inside the scene-sized clip layer, its command
// texts run, its touch registration) and as the same layout read into a plain
// engine scene. The difference is the framework's own per-frame work. The
// same pair also runs without a GL context, where only the frame's logic is left.
//
// The layouts are compiled by the framework tests' build into the build tree
// (tests/framework/layouts beside this program's folder); without them the
// cases are skipped.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/render/GLView.h"
#include "engine/layout/LayoutReader.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/context/HeadlessEGLContext.h"
#include "framework/GavoNodeLoaders.h"
#include "framework/GavoScene.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr float kFrameSeconds = 1.f / 60.f;

std::filesystem::path layoutFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return program.parent_path().parent_path() / "tests" / "framework" / "layouts";
}

// The largest compiled layout, by file size; empty when none is there.
std::string largestLayout() {
    std::error_code error;
    std::string largest;
    std::uintmax_t largestSize = 0;
    for (const auto& entry : std::filesystem::directory_iterator(layoutFolder(), error)) {
        if (entry.path().extension() != ".ccbi") {
            continue;
        }
        const std::uintmax_t size = entry.file_size(error);
        if (!error && size > largestSize) {
            largestSize = size;
            largest = entry.path().filename().string();
        }
    }
    return largest;
}

engine::HeadlessEGLContext* context() {
    static auto* gs_context = engine::HeadlessEGLContext::create(kWidth, kHeight).release();
    return gs_context;
}

enum class Kind { Framework, PlainEngine };

engine::Scene* buildScene(Kind kind, const std::string& file) {
    if (kind == Kind::Framework) {
        return GavoScene::create(file, GavoScene::kLayoutModeNone);
    }
    GavoNodeLoaders::registerWithSharedLibrary();
    engine::Scene* scene = engine::Scene::create();
    engine::Node* root = engine::LayoutReader::loadLayout(file, nullptr);
    if (root != nullptr) {
        scene->addChild(root);
    }
    return scene;
}

void runFrames(benchmark::State& state, Kind kind, bool isDrawn) {
    const std::string file = largestLayout();
    if (file.empty()) {
        state.SkipWithError("the framework test layouts are not built (build framework_tests first)");
        return;
    }
    if (isDrawn && (context() == nullptr || !context()->makeCurrent())) {
        state.SkipWithError("no headless context");
        return;
    }
    engine::Log::setMinimumPriority(static_cast<int>(engine::LogPriority::Error));
    engine::Director& director = engine::Director::getInstance();
    director.resetForTests();
    engine::GLView::getInstance().setFrameSize(kWidth, kHeight);
    engine::GLView::getInstance().setHasGLContext(isDrawn);
    director.setOpenGLView(&engine::GLView::getInstance());
    engine::FileUtils::getInstance().setSearchPaths({layoutFolder().string()});
    engine::Scene* scene = buildScene(kind, file);
    director.runWithScene(scene);
    director.tick(0.f);
    for (auto _ : state) {
        director.tick(kFrameSeconds);
        if (isDrawn) {
            glFinish();
        }
    }
    state.SetLabel(file);
    director.resetForTests();
    engine::Log::setMinimumPriority(static_cast<int>(engine::LogPriority::Verbose));
}

void BM_DrawnFrameScriptedScene(benchmark::State& state) {
    runFrames(state, Kind::Framework, true);
}

void BM_DrawnFramePlainScene(benchmark::State& state) {
    runFrames(state, Kind::PlainEngine, true);
}

void BM_LogicFrameScriptedScene(benchmark::State& state) {
    runFrames(state, Kind::Framework, false);
}

void BM_LogicFramePlainScene(benchmark::State& state) {
    runFrames(state, Kind::PlainEngine, false);
}

BENCHMARK(BM_DrawnFrameScriptedScene)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawnFramePlainScene)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LogicFrameScriptedScene)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LogicFramePlainScene)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
