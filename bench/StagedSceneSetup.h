#pragma once

// What the scene and game benchmarks share: the staged assets beside the
// program, one headless GL context, and a director reset for a window of the
// benchmark's size with only errors logged.

#include "engine/base/Log.h"
#include "engine/context/HeadlessEGLContext.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLView.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace bench_support {

// <build>/assets: the staged root, beside the folder of this program.
inline std::filesystem::path stagedAssetRoot() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return program.parent_path().parent_path() / "assets";
}

// One context for the process, kept for the size it was made at.
inline engine::HeadlessEGLContext* headlessContext(int width, int height) {
    static auto* gs_context = engine::HeadlessEGLContext::create(width, height).release();
    return gs_context;
}

// Skips the benchmark, saying why, when `probe` (a path below the staged root)
// is missing or a drawn run has no context. Otherwise the director runs a
// width × height window, drawing only when `isDrawn`, and files are looked up
// in `foldersFirst`, then the staged root.
inline bool setUpStagedScene(benchmark::State& state, int width, int height, bool isDrawn,
                             const std::filesystem::path& probe, std::vector<std::string> foldersFirst = {}) {
    std::error_code error;
    if (!std::filesystem::exists(stagedAssetRoot() / probe, error)) {
        state.SkipWithError("the staged assets are not built (build the `assets` target)");
        return false;
    }
    engine::HeadlessEGLContext* context = headlessContext(width, height);
    if (isDrawn && (context == nullptr || !context->makeCurrent())) {
        state.SkipWithError("no headless context");
        return false;
    }
    // No sound device is needed to measure frames.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Log::setMinimumPriority(static_cast<int>(engine::LogPriority::Error));
    engine::Director& director = engine::Director::getInstance();
    director.resetForTests();
    engine::GLView::getInstance().setFrameSize(width, height);
    engine::GLView::getInstance().setHasGLContext(isDrawn);
    director.setOpenGLView(&engine::GLView::getInstance());
    foldersFirst.push_back(stagedAssetRoot().string() + "/");
    engine::FileUtils::getInstance().setSearchPaths(foldersFirst);
    return true;
}

} // namespace bench_support
