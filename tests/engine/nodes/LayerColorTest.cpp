/*
 * Checks colour layers through their three creation forms and their resizing calls. The first test
 * reads back fill, size, cascade flag and blend function for each form; the second changes width
 * and height apart and together. The window size lives in the shared Director, so a test must set
 * it before it creates a layer that takes its size from the window. The fixture resets the
 * Director before and after each test, so no window size carries over.
 */
#include "engine/nodes/LayerColor.h"

#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"

#include <gtest/gtest.h>

namespace {

using engine::Color4B;
using engine::LayerColor;
using engine::RefPtr;
using engine::Size;

class LayerColorTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::getInstance().resetForTests(); }
    void TearDown() override { engine::Director::getInstance().resetForTests(); }
};

TEST_F(LayerColorTest, CreationFormsSetColourOpacityAndSize) {
    engine::Director::getInstance().setWinSizeForTests({320.f, 240.f});
    struct Row {
        const char* name;
        RefPtr<LayerColor> layer;
        Color4B fill;
        Size size;
    };
    const Row rows[] = {
        {"plain: transparent black over the window", LayerColor::create(), Color4B(0, 0, 0, 0), {320.f, 240.f}},
        {"colour: over the window", LayerColor::create(Color4B(10, 20, 30, 128)), Color4B(10, 20, 30, 128),
         {320.f, 240.f}},
        {"colour and size", LayerColor::create(Color4B(1, 2, 3, 4), 50.f, 60.f), Color4B(1, 2, 3, 4), {50.f, 60.f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Stops the test on a null layer, since the checks below dereference it.
        ASSERT_NE(row.layer, nullptr);
        EXPECT_EQ(row.layer->getDisplayedFillColor(), row.fill);
        EXPECT_EQ(row.layer->getContentSize(), row.size);
        EXPECT_FALSE(row.layer->isCascadeOpacityEnabled());
        EXPECT_EQ(row.layer->getBlendFunc(), engine::BlendFunc::alphaNonPremultiplied());
    }
}

TEST_F(LayerColorTest, WidthAndHeightChangeSeparately) {
    RefPtr<LayerColor> layer = LayerColor::create(Color4B(0, 0, 0, 255), 100.f, 40.f);
    layer->changeWidth(25.f);
    EXPECT_EQ(layer->getContentSize(), Size(25.f, 40.f));
    layer->changeHeight(7.f);
    EXPECT_EQ(layer->getContentSize(), Size(25.f, 7.f));
    layer->changeWidthAndHeight(1.f, 2.f);
    EXPECT_EQ(layer->getContentSize(), Size(1.f, 2.f));
    // The anchor follows the size.
    layer->ignoreAnchorPointForPosition(false);
    // At a size of 1 by 2, an anchor of (0.5, 0.5) gives (0.5, 1).
    EXPECT_EQ(layer->getAnchorPointInPoints(), engine::Vec2(0.5f, 1.f));
}

} // namespace
