#include "engine/nodes/MenuItemImage.h"

#include "engine/nodes/Sprite.h"

#include "KindsDrawing.h"

using engine::MenuItemImage;
using kinds_drawing::isNear;
using kinds_drawing::Rgb;

namespace {

class MenuItemImageTest : public kinds_drawing::DrawingTest {};

} // namespace

TEST_F(MenuItemImageTest, ShowsTheImageOfItsStateTintedByItsColour) {
    struct Case {
        const char* name;
        bool selected;
        bool enabled;
        engine::Color3B color;
        Rgb expected;
    };
    const Case cases[] = {
        {"normal", false, true, engine::Color3B::white(), {0, 0, 255}},
        {"pressed", true, true, engine::Color3B::white(), {255, 0, 0}},
        {"disabled", false, false, engine::Color3B::white(), {128, 128, 128}},
        {"disabled while pressed", true, false, engine::Color3B::white(), {128, 128, 128}},
        {"tinted", false, true, engine::Color3B(255, 255, 0), {0, 0, 0}},
        {"pressed and tinted", true, true, engine::Color3B(128, 255, 255), {128, 0, 0}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        engine::RefPtr<MenuItemImage> item = MenuItemImage::create(
            kinds_drawing::kDataDir + "item-normal.png", kinds_drawing::kDataDir + "item-selected.png",
            kinds_drawing::kDataDir + "item-disabled.png");
        ASSERT_TRUE(item);
        item->setPosition(100, 100);
        item->setEnabled(row.enabled);
        if (row.selected) {
            item->selected();
        }
        item->setColor(row.color);
        const engine::Image frame = drawFrame(item.get());
        EXPECT_TRUE(isNear(at(frame, 100, 100), row.expected, 3));
        EXPECT_TRUE(isNear(at(frame, 82, 92), row.expected, 3));
        EXPECT_TRUE(isNear(at(frame, 77, 100), {0, 0, 0}, 0)) << "the item is 40 x 20 around its position";
    }
}

TEST_F(MenuItemImageTest, FramesFromASheetBecomeItsImages) {
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kinds_drawing::kDataDir +
                                                                                "figure-sheet.plist"));
    engine::RefPtr<MenuItemImage> item = MenuItemImage::create();
    ASSERT_TRUE(item);
    item->setNormalSpriteFrame(engine::SpriteFrameCache::getInstance().spriteFrameByName("figure-body.png"));
    item->setSelectedSpriteFrame(
        engine::SpriteFrameCache::getInstance().spriteFrameByName("figure-head.png"));
    item->setDisabledSpriteFrame(nullptr);
    // The body frame lies rotated in the sheet; as an image it is 20 wide and 40 high.
    EXPECT_EQ(item->getContentSize(), engine::Size(20, 40));
    item->setPosition(100, 100);
    engine::Image frame = drawFrame(item.get());
    keep(frame, "menu-item-from-sheet");
    EXPECT_TRUE(isNear(at(frame, 100, 100), {0, 255, 0}, 3));
    EXPECT_TRUE(isNear(at(frame, 92, 82), {0, 255, 0}, 3));
    EXPECT_TRUE(isNear(at(frame, 88, 100), {0, 0, 0}, 0));
    EXPECT_TRUE(isNear(at(frame, 100, 122), {0, 0, 0}, 0));
    item->selected();
    frame = drawFrame(item.get());
    EXPECT_TRUE(isNear(at(frame, 100, 100), {255, 0, 0}, 3));
}
