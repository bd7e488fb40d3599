// Drawing cost of the framework's clipping nodes at 1024x768 in a headless
// GL ES 2 context, each frame finished (glFinish):
//   PlainLayers/N - N colour layers, each holding four smaller ones: the
//                   baseline of the same picture without clipping;
//   ClipLayers/N  - the same tree with every holder a stencil clip layer;
//   NestedClips/N - N clip layers nested in one another (up to the eight
//                   stencil levels; deeper ones draw nothing);
//   SoftMask      - one 256 x 256 mask sprite in its render-target mode with
//                   eight children, rendered into its target every frame.

#include "engine/core/Director.h"
#include "engine/render/GLView.h"
#include "engine/nodes/LayerColor.h"
#include "engine/context/HeadlessEGLContext.h"
#include "engine/render/Image.h"
#include "engine/core/RenderSetup.h"
#include "engine/render/TextureCache.h"
#include "framework/GavoClipLayer.h"
#include "framework/GavoMaskSprite.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <vector>

namespace {

// The context is created with this size and every frame begins with it, so both follow a change
// here. The grid of holders depends on it too: 1024 / 120 truncates to 8 holders in a row.
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr float kHolderSide = 120.f;
constexpr int kChildrenPerHolder = 4;
constexpr int kMaskSide = 256;
constexpr int kMaskChildren = 8;

// The context is made on the first call and its pointer released from its owner, so nothing here
// destroys it and all cases share it. A failed creation is kept as null and not tried again, which
// is why callers test the pointer.
engine::HeadlessEGLContext* context() {
    static auto* gs_context = engine::HeadlessEGLContext::create(kWidth, kHeight).release();
    return gs_context;
}

// Has to succeed before a case creates textures or layers, since those need a current context.
// SkipWithError only marks the state, so each case must return by itself when this gives false.
bool prepareContext(benchmark::State& state) {
    engine::HeadlessEGLContext* headless = context();
    if (headless == nullptr || !headless->makeCurrent()) {
        state.SkipWithError("no headless GL context");
        return false;
    }
    engine::Director::getInstance().setOpenGLView(&engine::GLView::getInstance());
    return true;
}

// The tree is visited directly, without a director tick, so no timers or actions enter the time.
// Without glFinish the loop would measure little more than handing commands to the driver.
void drawFrames(benchmark::State& state, engine::Node* root) {
    for (auto _ : state) {
        engine::RenderSetup::beginFrame(engine::Size(kWidth, kHeight));
        root->visit();
        engine::RenderSetup::endFrame();
        glFinish();
    }
}

// Holders on a grid, each with children overhanging its edges.
template <typename MakeHolder> engine::RefPtr<engine::Node> holderGrid(int count, MakeHolder&& makeHolder) {
    engine::RefPtr<engine::Node> root = engine::Node::create();
    const int perRow = static_cast<int>(kWidth / kHolderSide);
    for (int i = 0; i < count; ++i) {
        engine::LayerColor* holder = makeHolder();
        // The column is i % 8 and the row wraps after six, so 48 holders fill the grid once:
        // number 47 lands at (840, 600). From 48 on, holders would cover earlier ones.
        holder->setPosition(kHolderSide * static_cast<float>(i % perRow),
                            kHolderSide * static_cast<float>((i / perRow) % 6));
        for (int c = 0; c < kChildrenPerHolder; ++c) {
            engine::LayerColor* child = engine::LayerColor::create(engine::Color4B(200, 60 * c, 40, 255),
                                                                   kHolderSide, kHolderSide * 0.5f);
            // The offsets run from (-20, -20) for the first child to (40, 70) for the fourth. With
            // 120 x 60 children in a 120 x 120 holder, this gives the clip layers something to cut
            // off.
            child->setPosition(-20.f + 20.f * static_cast<float>(c), 30.f * static_cast<float>(c) - 20.f);
            holder->addChild(child);
        }
        root->addChild(holder);
    }
    return root;
}

void PlainLayers(benchmark::State& state) {
    if (!prepareContext(state)) {
        return;
    }
    engine::RefPtr<engine::Node> root = holderGrid(static_cast<int>(state.range(0)), [] {
        return engine::LayerColor::create(engine::Color4B(0, 0, 80, 255), kHolderSide, kHolderSide);
    });
    drawFrames(state, root.get());
}

void ClipLayers(benchmark::State& state) {
    if (!prepareContext(state)) {
        return;
    }
    // Size, colour and children match those in PlainLayers; keep them equal, or the difference
    // between the two cases no longer shows the price of clipping alone.
    engine::RefPtr<engine::Node> root = holderGrid(static_cast<int>(state.range(0)), [] {
        GavoClipLayer* clip = GavoClipLayer::create(engine::Color4B(0, 0, 80, 255), kHolderSide, kHolderSide);
        clip->setUseBackgroundColor(true);
        return clip;
    });
    drawFrames(state, root.get());
}

void NestedClips(benchmark::State& state) {
    if (!prepareContext(state)) {
        return;
    }
    engine::RefPtr<engine::Node> root = engine::Node::create();
    engine::Node* parent = root.get();
    for (int i = 0; i < state.range(0); ++i) {
        // Each layer is 40 smaller than its parent and set in by 20, which leaves an even border
        // of 20 around it. With eight layers the sides go from 768 down to 488.
        const float side = static_cast<float>(kHeight) - 40.f * static_cast<float>(i);
        GavoClipLayer* clip = GavoClipLayer::create(engine::Color4B(20 * i, 20 * i, 20 * i, 255), side, side);
        clip->setUseBackgroundColor(true);
        clip->setPosition(20.f, 20.f);
        parent->addChild(clip);
        // Making the new layer the next parent is what nests the clips; without it they would all
        // be siblings under the root.
        parent = clip;
    }
    drawFrames(state, root.get());
}

void SoftMask(benchmark::State& state) {
    if (!prepareContext(state)) {
        return;
    }
    std::vector<unsigned char> rgba(static_cast<std::size_t>(kMaskSide * kMaskSide * 4));
    for (int y = 0; y < kMaskSide; ++y) {
        for (int x = 0; x < kMaskSide; ++x) {
            unsigned char* p = rgba.data() + (y * kMaskSide + x) * 4;
            // All four channels hold the column number, a ramp from 0 at the left to 255 at the
            // right with colour equal to alpha. The side of 256 fits a byte exactly; a wider mask
            // would wrap back to 0.
            p[0] = p[1] = p[2] = p[3] = static_cast<unsigned char>(x);
        }
    }
    engine::Image image;
    image.initWithRawData(rgba.data(), kMaskSide, kMaskSide, true);
    engine::Texture2D* ramp = engine::TextureCache::getInstance().addImage(image, "bench://ramp");
    engine::RefPtr<GavoMaskSprite> sprite = GavoMaskSprite::createWithTexture(ramp);
    sprite->setUseStencilMask(false);
    sprite->setUseMask(true);
    sprite->setClearStart(true);
    sprite->setPosition(kWidth * 0.5f, kHeight * 0.5f);
    for (int c = 0; c < kMaskChildren; ++c) {
        engine::LayerColor* child =
            engine::LayerColor::create(engine::Color4B(255, 30 * c, 0, 255), 64.f, 256.f);
        // Children are 64 wide but only 32 apart, so neighbours overlap by half. The last one
        // starts at 224 and ends at 288, beyond the 256 wide mask.
        child->setPosition(32.f * static_cast<float>(c), 0.f);
        sprite->addChild(child);
    }
    drawFrames(state, sprite.get());
}

} // namespace

BENCHMARK(PlainLayers)->Arg(8)->Arg(48)->Unit(benchmark::kMicrosecond);
// The counts must equal those of PlainLayers for the pairs to compare: 8 is one full row, 48 the
// whole grid.
BENCHMARK(ClipLayers)->Arg(8)->Arg(48)->Unit(benchmark::kMicrosecond);
BENCHMARK(NestedClips)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);
BENCHMARK(SoftMask)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
