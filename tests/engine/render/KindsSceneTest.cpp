/*
 * Builds one scene from a gradient, a nine-slice panel, text and bitmap labels, an animated
 * sprite, particles, a menu and a button, lets the director run it for a second of fixed steps and
 * compares single pixels of the last frame with expected colours. The fixture ties the director to
 * the GL view on top of the headless context that the base class makes. One touch goes in through
 * the director's dispatcher before the last tick, so the frame read back also shows input reaching
 * a menu item. Node positions count up from the bottom-left, while touch coordinates count down
 * from the top.
 */
#include "engine/actions/Animate.h"
#include "engine/core/Director.h"
#include "engine/render/GLView.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/ControlButton.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/LayerGradient.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Animation.h"

#include "KindsDrawing.h"

using kinds_drawing::isNear;

namespace {

class KindsSceneTest : public kinds_drawing::DrawingTest {
protected:
    void SetUp() override {
        // Touches are converted through the GL view; an earlier test may have changed it.
        engine::GLView::getInstance().resetForTests();
        // A skip in the base SetUp returns only from that function, so the two director lines
        // below still run without a context; the test body does not.
        DrawingTest::SetUp();
        engine::Director::getInstance().resetForTests();
        engine::Director::getInstance().setOpenGLView(&engine::GLView::getInstance());
    }
    void TearDown() override {
        // Comes before the base TearDown, which destroys the GL context, so the director is reset
        // while that context still exists.
        engine::Director::getInstance().resetForTests();
        engine::Director::getInstance().setOpenGLView(nullptr);
        DrawingTest::TearDown();
    }
};

} // namespace

// Every drawn kind in one scene, drawn by the director frame by frame.
TEST_F(KindsSceneTest, EveryKindDrawsInOneSceneRunByTheDirector) {
    using namespace engine;
    // Loaded first because the figure, its blink and the button look frames up by name; a failed
    // load ends the test here.
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(kinds_drawing::kDataDir +
                                                                        "figure-sheet.plist"));
    Scene* scene = Scene::create();

    // The first colour is the top one. Half way up, the mix is about (120, 150, 207), for example
    // red (40 + 200) / 2 = 120, which the spark check at the end expects to find.
    LayerGradient* sky = LayerGradient::create(Color4B(40, 80, 160, 255), Color4B(200, 220, 255, 255));
    scene->addChild(sky, -1);

    Scale9Sprite* panel = Scale9Sprite::create(kinds_drawing::kDataDir + "nine-slice.png");
    panel->setInsetLeft(10);
    panel->setInsetRight(10);
    panel->setInsetTop(10);
    panel->setInsetBottom(10);
    // Centred on (90, 170), the panel spans x 20 to 160 and y 130 to 210, so the probe at (22,
    // 132) falls inside its 10-point corner.
    panel->setPreferredSize(Size(140, 80));
    panel->setPosition(90, 170);
    scene->addChild(panel);

    Label* title = Label::create("Dino land", "DejaVuSans-Bold", 18, Size(130, 30), TextAlignment::Center,
                                 VerticalTextAlignment::Center);
    title->setColor(Color3B(200, 0, 0));
    title->setPosition(90, 170);
    scene->addChild(title);

    Sprite* figure = Sprite::createWithSpriteFrameName("figure-head.png");
    figure->setPosition(240, 180);
    scene->addChild(figure);
    Animation* blink = Animation::createWithSpriteFrames(
        {SpriteFrameCache::getInstance().spriteFrameByName("figure-eyes-0.png"),
         SpriteFrameCache::getInstance().spriteFrameByName("figure-eyes-1.png"),
         SpriteFrameCache::getInstance().spriteFrameByName("figure-eyes-2.png")},
        0.1f);
    figure->runAction(Animate::create(blink));

    ParticleSystemQuad* sparks = ParticleSystemQuad::create(60);
    sparks->setRandomSeed(1);
    sparks->setTexture(TextureCache::getInstance().addImage(kinds_drawing::kDataDir + "particle-dot.png"));
    // With 60 sparks a second that live two seconds, none expires during the run, so the count
    // nears 60. Rising at 40 against a pull of 20, a spark climbs at most 40 * 40 / (2 * 20) = 40
    // points, to y 80, well below the probe at y 120.
    sparks->setEmissionRate(60.f);
    sparks->setLife(2.f);
    sparks->setSpeed(40.f);
    sparks->setAngle(90.f);
    sparks->setAngleVar(30.f);
    sparks->setStartSize(6.f);
    sparks->setEndSize(2.f);
    sparks->setStartColor(Color4F(1.f, 0.8f, 0.f, 1.f));
    sparks->setEndColor(Color4F(1.f, 0.2f, 0.f, 0.5f));
    sparks->setGravity(Vec2(0.f, -20.f));
    sparks->setPosition(240, 40);
    scene->addChild(sparks);

    Menu* menu = Menu::create();
    MenuItemImage* play = MenuItemImage::create(kinds_drawing::kDataDir + "item-normal.png",
                                                kinds_drawing::kDataDir + "item-selected.png");
    MenuItemImage* off = MenuItemImage::create(kinds_drawing::kDataDir + "item-normal.png",
                                               kinds_drawing::kDataDir + "item-selected.png",
                                               kinds_drawing::kDataDir + "item-disabled.png");
    off->setEnabled(false);
    menu->addChild(play);
    menu->addChild(off);
    menu->alignItemsHorizontally(10);
    menu->setPosition(90, 60);
    scene->addChild(menu);

    LabelBMFont* blocks = LabelBMFont::create("AB\nBA", kinds_drawing::kDataDir + "bitmap-font.fnt", 0.f,
                                              TextAlignment::Center);
    blocks->setPosition(290, 120);
    scene->addChild(blocks);

    ControlButton* button = ControlButton::create("OK", "Helvetica", 14);
    button->setBackgroundSpriteFrameForState(
        SpriteFrameCache::getInstance().spriteFrameByName("figure-eyes-1.png"), ControlButton::State::Normal);
    button->setTitleColorForState(Color3B(0, 0, 0), ControlButton::State::Normal);
    button->setPreferredSize(Size(60, 30));
    button->setPosition(90, 105);
    scene->addChild(button);

    Director& director = Director::getInstance();
    director.runWithScene(scene);
    for (int frame = 0; frame < 60; ++frame) {
        director.tick(1.f / 60.f);
    }
    // Press the first item so it shows its selected picture.
    const int id = 3;
    const float x = 65.f;
    // Height 60 in the scene is 240 - 60 = 180 from the top.
    const float y = static_cast<float>(kHeight) - 60.f;
    director.getTouchDispatcher()->touchesBegan(1, &id, &x, &y);
    // The earlier frames were drawn before the press, so the scene must be drawn once more before
    // the pixels are read.
    director.tick(1.f / 60.f);
    const Image frame = FrameCapture::readPixels(0, 0, kWidth, kHeight);
    keep(frame, "scene");
    director.getTouchDispatcher()->touchesCancelled(1, &id, &x, &y);

    EXPECT_TRUE(isNear(at(frame, 5, 235), {40, 80, 160}, 12)) << "gradient top";
    EXPECT_TRUE(isNear(at(frame, 5, 2), {200, 220, 255}, 12)) << "gradient bottom";
    EXPECT_TRUE(isNear(at(frame, 22, 132), {0, 0, 255}, 12)) << "panel's bottom-left corner";
    EXPECT_TRUE(isNear(at(frame, 65, 60), {255, 0, 0}, 3)) << "pressed item";
    EXPECT_TRUE(isNear(at(frame, 115, 60), {128, 128, 128}, 3)) << "disabled item";
    // A second after its 0.3 s blink the figure stays on the last eyes frame.
    EXPECT_TRUE(
        figure->isFrameDisplayed(SpriteFrameCache::getInstance().spriteFrameByName("figure-eyes-2.png")));
    EXPECT_TRUE(isNear(at(frame, 240, 180), {255, 0, 255}, 3)) << "figure";
    EXPECT_GT(sparks->getParticleCount(), 50u);
    // The label is centred on (290, 120), which puts the upper line's "A" at x 279 to 289 and y
    // 120 to 136.
    EXPECT_TRUE(isNear(at(frame, 285, 124), {255, 0, 0}, 3)) << "bitmap label's first glyph";
    EXPECT_TRUE(isNear(at(frame, 64, 93), {255, 255, 0}, 3)) << "button background";
    EXPECT_TRUE(isNear(at(frame, 240, 120), {120, 150, 207}, 6)) << "no spark flies that high";
}
