// From the application's launch to the home scene on the staged assets at
// 2048x1536, with both videos ending at once (the host reports them complete
// as soon as they are loaded) and the content patch run already complete:
// launch, the start-up scene, the cross-fade to the intro, the cover and the
// cross-fade to the home scene, frame by frame on a fixed 1/60 s step.
//
// The iteration time is the time that whole path takes to compute, starting
// with an empty texture cache: the frame clock is stepped without sleeping,
// so the cover's two seconds and the two cross-fades (waits of the scenes'
// own design) cost only their frames; `frames` counts them.
//
// No Java host runs here: host calls are logged and dropped. The staged root
// is <build>/assets beside this program's folder; without it the case is
// skipped.
#include "core/AppLifecycle.h"
#include "core/DataManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/GLView.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "host/MoviePlayerProxy.h"
#include "scenes/Intro.h"
#include "scenes/MainMenuScene.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace {

constexpr float kWidth = 2048.f;
constexpr float kHeight = 1536.f;
constexpr float kFrameSeconds = 1.f / 60.f;
// Far more than the path needs: a run that does not arrive is an error.
constexpr int kFrameLimit = 60 * 30;

std::filesystem::path assetRoot() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return program.parent_path().parent_path() / "assets";
}

// A host player that reports every video complete as soon as it is played.
void endVideoAtOnce() {
    if (MoviePlayerProxyHandler* handler = MoviePlayerProxy::sharedInstance()->getHandler()) {
        handler->onMoviePlayerComplete();
    }
}

void tick() {
    engine::Director::getInstance().tick(kFrameSeconds);
    engine::AutoreleasePool::getInstance().drain();
}

// One launch to the home scene; the number of frames it took, or -1.
int launchToHome(const std::string& listConfig) {
    engine::Director& director = engine::Director::getInstance();
    director.resetForTests();
    engine::TextureCache::getInstance().removeAllTextures();
    engine::GLView::getInstance().resetForTests();
    engine::GLView::getInstance().setFrameSize(kWidth, kHeight);
    engine::GLView::getInstance().setHasGLContext(false);
    engine::FileUtils::getInstance().setResourceRoot(assetRoot().string() + "/");

    auto app = std::make_unique<AppLifecycle>();
    if (!app->run()) {
        return -1;
    }
    // The patch run has completed before the cover shows.
    app->onKdPatcherPatchComplete();
    DataManager::shareInstance()->parseData(listConfig);
    for (int frame = 0; frame < kFrameLimit; ++frame) {
        endVideoAtOnce();
        tick();
        if (dynamic_cast<MainMenuScene*>(director.getRunningScene()) != nullptr) {
            director.resetForTests();
            engine::AutoreleasePool::getInstance().drain();
            return frame + 1;
        }
    }
    return -1;
}

void LaunchToHome(benchmark::State& state) {
    std::error_code error;
    if (!std::filesystem::exists(assetRoot() / "mainmenu" / "main_top2.ccbi", error)) {
        state.SkipWithError("the staged assets are not built (build the `assets` target)");
        return;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Log::setMinimumPriority(static_cast<int>(engine::LogPriority::Error));
    engine::FileUtils::getInstance().setResourceRoot(assetRoot().string() + "/");
    const std::string listConfig =
        engine::FileUtils::getInstance().getStringFromFile("content/list_config.json");
    int frames = 0;
    for (auto _ : state) {
        frames = launchToHome(listConfig);
        if (frames < 0) {
            state.SkipWithError("the home scene never came");
            break;
        }
    }
    state.counters["frames"] = frames;
    engine::Log::setMinimumPriority(static_cast<int>(engine::LogPriority::Verbose));
}
BENCHMARK(LaunchToHome)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

} // namespace

BENCHMARK_MAIN();
