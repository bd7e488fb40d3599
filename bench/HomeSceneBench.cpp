// The home scene on the staged assets at 1920x1080 and 2048x1536, its list
// scrolling a few points every frame across all its tiles and back:
//  - one frame without drawing (actions, timelines, timers);
//  - one drawn frame in a headless GL ES 2 context, submission only and with
//    glFinish, with counters for the draw calls of the last frame and for what
//    the frame could at best be drawn in: the distinct textures of the
//    pictures on screen plus the changes of blend function in drawing order
//    ("floor"), and their ratio.
//
// The catalogue holds the twelve albums, ready. No Java host runs here, so
// the selected locale reads empty: the locale's
// pictures of that empty locale are links to the English ones in a folder
// searched before the staged root. The staged root is <build>/assets beside
// this program's folder; without it the cases are skipped.
#include "core/DataManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/context/HeadlessEGLContext.h"
#include "engine/core/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"
#include "framework/GavoOnlyInScreenDrawNode.h"
#include "framework/GavoScrollView.h"
#include "framework/GavoViewRect.h"
#include "scenes/MainMenuList.h"
#include "scenes/MainMenuScene.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr float kFrameSeconds = 1.f / 60.f;
// The frame width from which the app takes its high-resolution pictures.
constexpr int kHighResolutionMinWidth = 1536;
// Points the list moves each frame: about a tile a second.
constexpr float kScrollStep = 6.f;

std::filesystem::path assetRoot() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return program.parent_path().parent_path() / "assets";
}

void linkEnglish(const std::filesystem::path& folder, const std::string& file, const std::string& english) {
    std::error_code error;
    const std::filesystem::path link = folder / file;
    std::filesystem::create_directories(link.parent_path(), error);
    std::filesystem::remove(link, error);
    std::filesystem::create_symlink(assetRoot() / english, link, error);
}

// A folder whose pictures of the empty locale link to the English ones, in
// both resolution folders.
std::string emptyLocalePictures() {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "dino-home-bench";
    for (const std::string& resolution : {std::string(), std::string("res-ipadhd/")}) {
        linkEnglish(folder, resolution + "mainmenu/bg/main_title_.png",
                    resolution + "mainmenu/bg/main_title_en.png");
        for (int album = 1; album <= MainMenuList::kAlbumTileCount; ++album) {
            char name[64];
            std::snprintf(name, sizeof name, "mainmenu/list/title/_title_%02d.png", album);
            char english[64];
            std::snprintf(english, sizeof english, "mainmenu/list/title/en_title_%02d.png", album);
            linkEnglish(folder, resolution + name, resolution + english);
        }
        for (const std::string& prefix : MainMenuList::defaultBannerPrefixes()) {
            linkEnglish(folder, resolution + "mainmenu/list/ad/_ad_" + prefix + ".png",
                        resolution + "mainmenu/list/ad/en_ad_" + prefix + ".png");
        }
    }
    return folder.string() + "/";
}

engine::HeadlessEGLContext* context(int width, int height) {
    static engine::HeadlessEGLContext* gs_context = nullptr;
    static int gs_width = 0;
    static int gs_height = 0;
    if (gs_context == nullptr || gs_width != width || gs_height != height) {
        delete gs_context;
        gs_context = engine::HeadlessEGLContext::create(width, height).release();
        gs_width = width;
        gs_height = height;
    }
    return gs_context;
}

bool setUp(benchmark::State& state, int width, int height, bool isDrawn) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(assetRoot() / "mainmenu" / "main_top2.ccbi", error)) {
        state.SkipWithError("the staged assets are not built (build the `assets` target)");
        return false;
    }
    if (isDrawn && (context(width, height) == nullptr || !context(width, height)->makeCurrent())) {
        state.SkipWithError("no headless context");
        return false;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Log::setMinimumPriority(static_cast<int>(engine::LogPriority::Error));
    engine::Director& director = engine::Director::getInstance();
    director.resetForTests();
    engine::GLView::getInstance().setFrameSize(static_cast<float>(width), static_cast<float>(height));
    engine::GLView::getInstance().setHasGLContext(isDrawn);
    director.setOpenGLView(&engine::GLView::getInstance());
    const std::string root = assetRoot().string() + "/";
    const std::string links = emptyLocalePictures();
    // High-resolution pictures at twice the pixels on wide frames, as the app's launch sets up.
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setSearchPaths({links, root});
    std::vector<engine::ResolutionFolder> resolutions;
    if (width >= kHighResolutionMinWidth) {
        resolutions.push_back({"res-ipadhd", 2.f});
    }
    files.setSearchResolutionsOrder(resolutions);
    return true;
}

void tearDown() {
    engine::Director::getInstance().resetForTests();
    engine::AutoreleasePool::getInstance().drain();
    engine::Log::setMinimumPriority(static_cast<int>(engine::LogPriority::Verbose));
}

// What the frame could at best be drawn in: the distinct textures of the
// visible pictures on screen and the changes of blend function between them
// in drawing order.
struct DrawFloor {
    std::set<const engine::Texture2D*> textures;
    int blendChanges = 0;
    bool hasBlend = false;
    engine::BlendFunc lastBlend{};
    engine::Rect window;

    void visit(const engine::Node* node) {
        if (!node->isVisible()) {
            return;
        }
        if (dynamic_cast<const GavoOnlyInScreenDrawNode*>(node) != nullptr &&
            !GavoViewRect::of(*node).intersectsRect(window)) {
            return;
        }
        const auto& children = node->getChildren();
        auto child = children.begin();
        for (; child != children.end() && (*child)->getZOrder() < 0; ++child) {
            visit(*child);
        }
        count(node);
        for (; child != children.end(); ++child) {
            visit(*child);
        }
    }
    void count(const engine::Node* node) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        if (sprite == nullptr || sprite->getTexture() == nullptr || sprite->getDisplayedOpacity() == 0) {
            return;
        }
        const engine::Size& size = sprite->getContentSize();
        if (!sprite->nodeToWorldTransform()
                 .apply(engine::Rect(0.f, 0.f, size.width, size.height))
                 .intersectsRect(window)) {
            return;
        }
        textures.insert(sprite->getTexture());
        const engine::BlendFunc& blend = sprite->getBlendFunc();
        if (hasBlend && (blend.src != lastBlend.src || blend.dst != lastBlend.dst)) {
            ++blendChanges;
        }
        lastBlend = blend;
        hasBlend = true;
    }
    [[nodiscard]] double floor() const { return static_cast<double>(textures.size() + blendChanges); }
};

// The twelve albums, all ready, as after a completed patch run.
void fillCatalogue() {
    std::string text = "{\"album_list\": [";
    for (int album = 1; album <= MainMenuList::kAlbumTileCount; ++album) {
        char entry[160];
        std::snprintf(entry, sizeof entry,
                      "%s{\"album_item_id\": %d, \"lang\": \"en\", \"data\": {\"url\": \"v%d.npk\"}}",
                      album == 1 ? "" : ", ", album, album);
        text += entry;
    }
    DataManager::shareInstance()->parseData(text + "], \"config\": []}");
}

MainMenuScene* startHome() {
    fillCatalogue();
    MainMenuScene* home = MainMenuScene::create(0, true);
    if (home != nullptr) {
        engine::Director::getInstance().runWithScene(home);
        engine::Director::getInstance().tick(0.f);
    }
    return home;
}

// Moves the list by one step, back and forth over its whole range.
class ListScroller {
public:
    explicit ListScroller(GavoScrollView* view) : m_view(view) {}
    void step() {
        engine::Vec2 offset = m_view->getContentOffset();
        offset.x += m_direction * kScrollStep;
        if (offset.x < m_view->minContainerOffset().x || offset.x > m_view->maxContainerOffset().x) {
            m_direction = -m_direction;
            offset.x += 2.f * m_direction * kScrollStep;
        }
        m_view->setContentOffset(offset, false);
    }

private:
    GavoScrollView* m_view; // not owned
    float m_direction = -1.f;
};

void runScrollingFrames(benchmark::State& state, bool isDrawn, bool waitsForTheGpu) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    if (!setUp(state, width, height, isDrawn)) {
        return;
    }
    MainMenuScene* home = startHome();
    if (home == nullptr || home->getMainMenuList() == nullptr) {
        state.SkipWithError("the home scene could not be built");
        tearDown();
        return;
    }
    ListScroller scroller(home->getMainMenuList()->getScrollView());
    double drawCalls = 0.0;
    double floors = 0.0;
    double frames = 0.0;
    for (auto _ : state) {
        scroller.step();
        engine::Director::getInstance().tick(kFrameSeconds);
        if (waitsForTheGpu) {
            glFinish();
        }
        if (isDrawn) {
            state.PauseTiming();
            DrawFloor floor;
            floor.window = engine::Rect(0.f, 0.f, static_cast<float>(width), static_cast<float>(height));
            floor.visit(home);
            drawCalls += engine::Renderer::getInstance().getDrawCallsLastFrame();
            floors += floor.floor();
            frames += 1.0;
            state.ResumeTiming();
        }
    }
    if (frames > 0.0) {
        state.counters["draw_calls"] = drawCalls / frames;
        state.counters["floor"] = floors / frames;
        state.counters["ratio"] = drawCalls / floors;
    }
    tearDown();
}

void BM_HomeScrollingLogicFrame(benchmark::State& state) {
    runScrollingFrames(state, false, false);
}

void BM_HomeScrollingDrawnFrameSubmitted(benchmark::State& state) {
    runScrollingFrames(state, true, false);
}

void BM_HomeScrollingDrawnFrameFinished(benchmark::State& state) {
    runScrollingFrames(state, true, true);
}

void screens(benchmark::internal::Benchmark* benchmark) {
    benchmark->Args({1920, 1080})->Args({2048, 1536})->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_HomeScrollingLogicFrame)->Apply(screens);
BENCHMARK(BM_HomeScrollingDrawnFrameSubmitted)->Apply(screens);
BENCHMARK(BM_HomeScrollingDrawnFrameFinished)->Apply(screens);

} // namespace

BENCHMARK_MAIN();
