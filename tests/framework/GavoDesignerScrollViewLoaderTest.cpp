/*
 * Loads a layout whose nodes carry the designer's scroll view class and checks what that class
 * turns into, depending on the loaders in the library. With the framework's loaders it becomes a
 * GavoScrollView, without them a plain layer, and a loader the app registered first is left in
 * place. Each test fills its own library, so registrations do not carry over; the search paths are
 * global and are reset by the fixture.
 */
#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/nodes/Layer.h"
#include "engine/platform/FileUtils.h"
#include "framework/GavoNodeLoaders.h"
#include "framework/GavoScrollView.h"
#include "framework/GavoScrollViewLoader.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class GavoDesignerScrollViewLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance().resetForTests();
        engine::FileUtils::getInstance().setSearchPaths({DINO_FRAMEWORK_LAYOUT_DIR});
    }
    void TearDown() override { engine::FileUtils::getInstance().resetForTests(); }

    engine::RefPtr<engine::Node> load(engine::NodeLoaderLibrary& library) {
        // The reader works with a pointer to the caller's library, so the library has to outlive
        // the load.
        engine::RefPtr<engine::LayoutReader> reader = engine::LayoutReader::create(&library);
        // Taken into a RefPtr at once, so the caller holds the node graph itself and does not
        // depend on the reader, which goes away on return.
        return engine::RefPtr<engine::Node>(
            reader->readNodeGraphFromFile("scroll_designer.ccbi", nullptr, engine::Size(300.f, 100.f)));
    }
};

TEST_F(GavoDesignerScrollViewLoaderTest,
       TheDesignersScrollViewBecomesAScrollViewWithItsDirectionAndClipping) {
    // Has to exist before the layout is loaded, as the warning about the direction is written
    // during the load.
    testing_support::LogCapture log;
    engine::NodeLoaderLibrary library;
    GavoNodeLoaders::registerWith(library);
    engine::RefPtr<engine::Node> root = load(library);
    ASSERT_NE(root, nullptr);
    // An assertion, because the loop below indexes the children without a further check.
    ASSERT_EQ(root->getChildrenCount(), 3u);

    struct Row {
        const char* name;
        int direction;
        bool isClipping;
    };
    // In the order of the layout's children, since one index serves both. The third node carries
    // direction 7, which is logged and then ignored, so the view stays vertical.
    const Row rows[] = {
        {"horizontal, not clipping", GavoScrollView::kDirectionHorizontal, false},
        {"both directions, clipping", GavoScrollView::kDirectionBoth, true},
        {"an unknown direction keeps the view's own", GavoScrollView::kDirectionVertical, true},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(rows[i].name);
        auto* view = dynamic_cast<GavoScrollView*>(root->getChildren()[i]);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->getDirection(), rows[i].direction);
        EXPECT_EQ(view->isClippingToBounds(), rows[i].isClipping);
        EXPECT_EQ(view->getViewSize(), engine::Size(60.f, 40.f));
        ASSERT_NE(view->getContainer(), nullptr);
        EXPECT_EQ(view->getContainer()->getContentSize(), engine::Size(200.f, 300.f))
            << "the embedded layout is the scrolled content";
    }
    EXPECT_TRUE(log.contains("unknown scroll direction 7"));
}

TEST_F(GavoDesignerScrollViewLoaderTest, WithoutTheFrameworkTheClassStaysTheEnginesPlainLayer) {
    engine::NodeLoaderLibrary library;
    engine::RefPtr<engine::Node> root = load(library);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getChildrenCount(), 3u);
    EXPECT_EQ(dynamic_cast<GavoScrollView*>(root->getChildren()[0]), nullptr);
    EXPECT_NE(dynamic_cast<engine::Layer*>(root->getChildren()[0]), nullptr);
}

TEST_F(GavoDesignerScrollViewLoaderTest, ALoaderRegisteredByTheAppForTheClassIsKept) {
    engine::NodeLoaderLibrary library;
    // Registered before the framework's loaders; the order is the point of this test.
    auto own = std::make_shared<GavoScrollViewLoader>();
    library.registerNodeLoader("CCScrollView", own);
    GavoNodeLoaders::registerWith(library);
    // Compared by address, as another loader of the same class would otherwise pass for this one.
    EXPECT_EQ(library.getNodeLoader("CCScrollView"), own.get());
}

} // namespace
