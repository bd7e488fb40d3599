/*
 * Draws small node trees into an image and compares chosen pixels with expected colours to check
 * where scroll views and tables let their content show. The fixture clears the frame to blue, so a
 * blue pixel means nothing was drawn there, and a red or green one means content got through. A
 * test builds a tree, hands its root to drawFrame and passes the image to expectPixels with a list
 * of probes. Many probes outside a view lie over content that reaches beyond it, so a lost clip
 * would turn them from blue to the content's colour.
 */
#include "engine/render/GLTestSupport.h"

#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/nodes/LayerColor.h"
#include "engine/platform/FileUtils.h"
#include "framework/GavoClipLayer.h"
#include "framework/GavoNodeLoaders.h"
#include "framework/GavoScrollView.h"
#include "framework/GavoStencil.h"
#include "framework/GavoTableView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Size;
using engine::Vec2;
using render_test::isNear;
using render_test::pixelAt;
using render_test::Rgba;

const Rgba kRed{255, 0, 0, 255};
// The byte form of the clear colour set in SetUp: (0, 0, 1, 1) reads back as {0, 0, 255, 255}.
// Change both together.
const Rgba kBackground{0, 0, 255, 255};

class GavoScrollViewDrawingTest : public render_test::GLTest {
protected:
    void SetUp() override {
        render_test::GLTest::SetUp();
        engine::RenderSetup::setClearColor(engine::Color4F(0.f, 0.f, 1.f, 1.f));
    }
    void TearDown() override {
        GavoStencil::resetCurrentLevel();
        // Undoes the search path set by the layout test, so that it does not carry over to a later
        // test.
        engine::FileUtils::getInstance().resetForTests();
        render_test::GLTest::TearDown();
    }

    // A 40 × 40 view whose container is a red square much larger than the view.
    static GavoScrollView* redView() {
        engine::LayerColor* content =
            engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 300.f, 300.f);
        GavoScrollView* view = GavoScrollView::create(Size(40.f, 40.f), content);
        // With this offset the square reaches from -100 to 200 in the view's coordinates. It fills
        // the view and covers at least 100 points beyond each side, which is what gives the probes
        // outside the view their meaning.
        view->setContentOffset(Vec2(-100.f, -100.f), false);
        return view;
    }

    struct Probe {
        Vec2 at;
        Rgba expected;
        const char* where;
    };
    // A wrong pixel is a non-fatal failure that prints `where`, so one run shows the whole pattern
    // of a broken clip. Coordinates count from the bottom left of the frame.
    void expectPixels(const engine::Image& frame, const std::vector<Probe>& probes) {
        for (const Probe& probe : probes) {
            EXPECT_TRUE(isNear(pixelAt(frame, static_cast<int>(probe.at.x), static_cast<int>(probe.at.y)),
                               probe.expected))
                << probe.where;
        }
    }
};

// The view covers 20 to 60 on both axes. The probes next to its edges keep two pixels away from
// them, so rounding at an edge does not decide the result.
TEST_F(GavoScrollViewDrawingTest, TheContentIsDrawnOnlyInsideTheView) {
    engine::Node* root = engine::Node::create();
    GavoScrollView* view = redView();
    view->setPosition(20.f, 20.f);
    root->addChild(view);
    expectPixels(drawFrame(root), {{{22, 22}, kRed, "inside, bottom left"},
                                   {{58, 58}, kRed, "inside, top right"},
                                   {{62, 40}, kBackground, "right of the view"},
                                   {{40, 62}, kBackground, "above the view"},
                                   {{18, 40}, kBackground, "left of the view"},
                                   {{40, 18}, kBackground, "below the view"}});
    // The content reaches to 220, so the pixel at (62, 40) turns red once clipping is off. This
    // shows that it was blue before because of the clip and not for want of content.
    view->setClippingToBounds(false);
    expectPixels(drawFrame(root), {{{62, 40}, kRed, "without clipping the content spills over"}});
}

TEST_F(GavoScrollViewDrawingTest, TheClipFollowsARotatedAndScaledParent) {
    // The view is a square of 60 × 60 on the screen turned by 45 degrees
    // around (64, 64): a diamond reaching 42 pixels from its centre.
    engine::Node* root = engine::Node::create();
    engine::Node* parent = engine::Node::create();
    parent->setPosition(64.f, 64.f);
    parent->setRotation(45.f);
    parent->setScale(1.5f);
    GavoScrollView* view = redView();
    // Half the view's size, which puts its centre on the parent's origin. Rotation and scale then
    // leave the centre at (64, 64).
    view->setPosition(-20.f, -20.f);
    parent->addChild(view);
    root->addChild(parent);
    // A point is inside the diamond when its x and y distances from (64, 64) add up to less than
    // 42.4. (100, 64) gives 36 and is inside; (90, 90) gives 26 + 26 = 52 and is outside. A clip
    // to the upright box around the diamond would wrongly paint (90, 90) and (38, 38) red.
    expectPixels(drawFrame(root), {{{64, 64}, kRed, "the centre"},
                                   {{100, 64}, kRed, "towards the right corner of the diamond"},
                                   {{64, 28}, kRed, "towards the bottom corner"},
                                   {{90, 90}, kBackground, "a corner of the unturned square"},
                                   {{38, 38}, kBackground, "the opposite corner of the unturned square"},
                                   {{110, 64}, kBackground, "past the right corner"}});
}

TEST_F(GavoScrollViewDrawingTest, InsideAClipLayerOnlyTheIntersectionShows) {
    // Alpha 0 keeps the clip layer's own colour out of the picture, so the probe at (10, 10) still
    // sees the background. The layer covers 0 to 40 and the view 20 to 60, which leaves 20 to 40
    // in common.
    GavoClipLayer* clip = GavoClipLayer::create(engine::Color4B(0, 0, 0, 0), 40.f, 40.f);
    clip->setPosition(0.f, 0.f);
    GavoScrollView* view = redView();
    view->setPosition(20.f, 20.f);
    clip->addChild(view);
    expectPixels(drawFrame(clip), {{{30, 30}, kRed, "inside both"},
                                   {{50, 50}, kBackground, "inside the view only"},
                                   {{30, 50}, kBackground, "inside the view, above the clip layer"},
                                   {{10, 10}, kBackground, "inside the clip layer only"}});
}

// The areas 0 to 40 and 60 to 100 do not meet. An empty intersection has to hide everything rather
// than count as no clip: the content spans -40 to 260, so each of the three probes would be red
// without clipping.
TEST_F(GavoScrollViewDrawingTest, AViewEntirelyOutsideAnEnclosingClipLayerShowsNothing) {
    GavoClipLayer* clip = GavoClipLayer::create(engine::Color4B(0, 0, 0, 0), 40.f, 40.f);
    GavoScrollView* view = redView();
    view->setPosition(60.f, 60.f);
    clip->addChild(view);
    expectPixels(drawFrame(clip), {{{80, 80}, kBackground, "inside the view"},
                                   {{20, 20}, kBackground, "inside the clip layer"},
                                   {{50, 50}, kBackground, "between them"}});
}

TEST_F(GavoScrollViewDrawingTest, ScrollingMovesWhatTheViewShows) {
    // A content of two colours: red at the bottom, green above y 100.
    engine::LayerColor* content = engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 40.f, 200.f);
    engine::LayerColor* top = engine::LayerColor::create(engine::Color4B(0, 255, 0, 255), 40.f, 100.f);
    top->setPosition(0.f, 100.f);
    content->addChild(top);
    GavoScrollView* view = GavoScrollView::create(Size(40.f, 40.f), content);
    view->setPosition(20.f, 20.f);
    // A pixel at frame y shows content y = frame y - 20 + 80, so 30 shows 90 (red) and 50 shows
    // 110 (green). After the second offset the sum is frame y - 20 + 130, and 22 shows 132.
    view->setContentOffset(Vec2(0.f, -80.f), false);
    expectPixels(drawFrame(view),
                 {{{40, 30}, kRed, "content y 90"}, {{40, 50}, {0, 255, 0, 255}, "content y 110"}});
    view->setContentOffset(Vec2(0.f, -130.f), false);
    expectPixels(drawFrame(view), {{{40, 22}, {0, 255, 0, 255}, "content y 132"}});
}

TEST_F(GavoScrollViewDrawingTest, ALayoutBuildsAScrollViewWithItsViewSizeScaleAndContainer) {
    engine::FileUtils::getInstance().resetForTests();
    engine::FileUtils::getInstance().setSearchPaths({DINO_FRAMEWORK_LAYOUT_DIR});
    engine::NodeLoaderLibrary library;
    GavoNodeLoaders::registerWith(library);
    // The reader is given a pointer to `library`, which is declared first and so outlives it.
    engine::RefPtr<engine::LayoutReader> reader = engine::LayoutReader::create(&library);
    engine::RefPtr<engine::Node> root =
        reader->readNodeGraphFromFile("scroll_view.ccbi", nullptr, engine::Size(128.f, 128.f));
    ASSERT_NE(root, nullptr);
    // A fatal check, because the next line indexes the first child.
    ASSERT_EQ(root->getChildrenCount(), 1u);
    auto* view = dynamic_cast<GavoScrollView*>(root->getChildren()[0]);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getViewSize(), Size(60.f, 40.f));
    EXPECT_FLOAT_EQ(view->getScale(), 1.5f);
    ASSERT_NE(view->getContainer(), nullptr);
    EXPECT_EQ(view->getContentSize(), Size(200.f, 300.f)) << "the embedded layout is the container";
    EXPECT_EQ(view->getDirection(), GavoScrollView::kDirectionVertical)
        << "the file's direction is not taken";
    EXPECT_TRUE(view->isClippingToBounds()) << "nor its clipping switch";
    // The view's 60 × 40 box, scaled by 1.5 about its centre (40, 40): x -5 to 85, y 10 to 70.
    expectPixels(drawFrame(root.get()), {{{20, 40}, kRed, "inside"},
                                         {{80, 65}, kRed, "near the top right corner"},
                                         {{90, 40}, kBackground, "right of the view"},
                                         {{40, 75}, kBackground, "above the view"},
                                         {{40, 5}, kBackground, "below the view"}});
}

// Cells of alternating colours, 25 points tall.
class StripedSource : public GavoTableViewDataSource {
public:
    Size defaultCellSize(GavoTableView*) override { return Size(40.f, 25.f); }
    GavoTableViewCell* makeCellAtIndex(GavoTableView* table, unsigned int idx) override {
        // A dequeued cell still has the fill child and the colour of its former index. The child
        // is therefore added only to a new cell, while the colour is set on both paths.
        GavoTableViewCell* cell = table->dequeueCell();
        if (cell == nullptr) {
            cell = GavoTableViewCell::create();
            cell->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), 40.f, 25.f));
        }
        // The cast relies on the fill being the first child of a cell, as the branch above makes
        // it.
        auto* fill = static_cast<engine::LayerColor*>(cell->getChildren()[0]);
        fill->setColor(idx % 2 == 0 ? engine::Color3B(255, 0, 0) : engine::Color3B(0, 255, 0));
        return cell;
    }
    unsigned int numberOfCells(GavoTableView*) override { return 20; }
};

// The view covers y 20 to 80, so cell 0 spans 55 to 80, cell 1 spans 30 to 55 and cell 2 spans 5
// to 30, of which 20 to 30 is in view. The probe at y 15 lies on cell 2 and would be red without
// the clip.
TEST_F(GavoScrollViewDrawingTest, ATableDrawsItsCellsInOrderInsideItsView) {
    StripedSource source;
    GavoTableView* table = GavoTableView::create(&source, Size(40.f, 60.f));
    table->setVerticalFillOrder(GavoTableView::kFillTopDown);
    table->setPosition(20.f, 20.f);
    table->reloadData();
    const Rgba green{0, 255, 0, 255};
    // Top down: cell 0 fills the top 25 points of the view, cell 1 the next 25.
    expectPixels(drawFrame(table), {{{40, 70}, kRed, "cell 0"},
                                    {{40, 50}, green, "cell 1"},
                                    {{40, 25}, kRed, "the part of cell 2 in view"},
                                    {{40, 85}, kBackground, "above the view"},
                                    {{40, 15}, kBackground, "cell 2 is cut at the bottom of the view"}});
}

} // namespace
