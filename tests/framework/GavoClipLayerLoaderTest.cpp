/*
 * Loads a layout file through a NodeLoaderLibrary filled with the framework's loaders, then checks
 * the node types it yields and the pixels one of them draws. The loaders must be registered before
 * load is called, which SetUp takes care of.
 */
#include "engine/render/GLTestSupport.h"

#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "framework/GavoClipLayer.h"
#include "framework/GavoClipNode.h"
#include "framework/GavoMaskSprite.h"
#include "framework/GavoNodeLoaders.h"
#include "framework/GavoStencil.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using render_test::isNear;
using render_test::pixelAt;

const std::string kLayout = std::string(DINO_FRAMEWORK_LAYOUT_DIR) + "/clip_nodes.ccbi";

class GavoClipLayerLoaderTest : public render_test::GLTest {
protected:
    void SetUp() override {
        render_test::GLTest::SetUp();
        // Without this the library would lack the framework's loaders, and the casts to the Gavo
        // types would have nothing to find.
        GavoNodeLoaders::registerWith(m_library);
    }
    void TearDown() override {
        // The stencil level is static and outlives the test, so it is reset before the base
        // fixture tears down.
        GavoStencil::resetCurrentLevel();
        render_test::GLTest::TearDown();
    }

    engine::RefPtr<engine::Node> load() {
        engine::RefPtr<engine::LayoutReader> reader = engine::LayoutReader::create(&m_library);
        return reader->readNodeGraphFromFile(kLayout, nullptr, engine::Size(128.f, 128.f));
    }

    // The reader is given a pointer to this library, so it is a member and outlives each load.
    engine::NodeLoaderLibrary m_library;
};

TEST_F(GavoClipLayerLoaderTest, LayoutsBuildTheFrameworkClipNodesWithTheirOwnProperties) {
    engine::RefPtr<engine::Node> root = load();
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getChildrenCount(), 3u);
    // The casts rely on the order of children in the layout: clip layer, mask sprite, clip node.
    auto* clip = dynamic_cast<GavoClipLayer*>(root->getChildren()[0]);
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->getUseBackgroundColor());
    auto* mask = dynamic_cast<GavoMaskSprite*>(root->getChildren()[1]);
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(mask->getUseMask());
    EXPECT_TRUE(mask->hasClippingArea());
    EXPECT_NE(dynamic_cast<GavoClipNode*>(root->getChildren()[2]), nullptr);
}

TEST_F(GavoClipLayerLoaderTest, ALoadedClipLayerDrawsItsColourAndClipsItsChild) {
    engine::RefPtr<engine::Node> root = load();
    ASSERT_NE(root, nullptr);
    // Draws the clip layer alone, without its siblings, so they cannot colour the pixels read
    // below.
    const engine::Image frame = drawFrame(root->getChildren()[0]);
    EXPECT_TRUE(isNear(pixelAt(frame, 30, 30), {0, 0, 255, 255})) << "the layer's colour";
    EXPECT_TRUE(isNear(pixelAt(frame, 70, 70), {255, 0, 0, 255})) << "the child inside";
    EXPECT_TRUE(isNear(pixelAt(frame, 90, 70), {0, 0, 0, 255})) << "the child cut at the layer's edge";
    EXPECT_TRUE(isNear(pixelAt(frame, 10, 10), {0, 0, 0, 255}));
}

} // namespace
