/*
 * Builds and runs the home screen: a top bar from a layout file, a background with bugs and
 * clouds, the tile list and a walking dinosaur. Building measures the layout first, because the
 * factor and design size found there place what follows, and the background must exist before the
 * bugs and clouds that hang on it. The moving figures then keep themselves going, their actions or
 * timelines ending in a call back into the scene. Touched tiles, banners and buttons arrive as
 * handler calls that open another scene, another app or a pop-up. A tag on the dinosaur doubles as
 * shared state: while it is missing, tiles and banners do not respond.
 */
#include "scenes/MainMenuScene.h"

#include "core/DataManager.h"
#include "core/LocalUtil.h"
#include "core/UserDataManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Sprite.h"
#include "framework/GavoLocalizedString.h"
#include "framework/GavoRandom.h"
#include "framework/GavoSoundManager.h"
#include "framework/GavoUtil.h"
#include "framework/strutil.h"
#include "games/GameBaseScene.h"
#include "host/ADHelper.h"
#include "host/KdGameAppLaunch.h"
#include "host/KdGameProperty.h"
#include "host/KdGameUtils.h"
#include "popups/PopupKidsLock.h"
#include "popups/PopupSettings.h"
#include "scenes/FlashCardScene.h"
#include "scenes/MainMenuItem.h"
#include "scenes/MainMenuList.h"
#include "scenes/MoviePlayerScene.h"

#include <limits>

// Index: building, stage, the walking dinosaur, the bugs, the clouds, tiles and
// banners, buttons, Back, notifications.

bool MainMenuScene::g_hasLeftByBack = false;

namespace {

constexpr const char* kTag = "MainMenuScene";
constexpr int kLogPriority = 3;

// Fallback for measuring the layout and the fixed base of the top bar's scale: a window 1536 high
// gives 2.
constexpr float kDesignHeight = 768.f;
// The comparison is strict, so a 16:9 screen (about 1.778) still counts as normal.
constexpr float kWideScreenRatio = 1.78f;
// Multiplied by the layout factor for the background and bottom strip; wide screens replace the
// product with a scale fitted to the width.
constexpr float kBackgroundScale = 1.33f;
constexpr int kPopupZOrder = 500;
constexpr float kCrossFadeSeconds = 0.6f;
constexpr float kCardDelaySeconds = 0.5f;
// Two Back presses less than this far apart leave the scene.
constexpr double kExitWindowSeconds = 2.0;

// Higher orders draw later: the bottom strip at 6 covers the lower edge of the list and of the
// dinosaur, both at 5, and the top bar at 9 lies over them.
constexpr int kBackgroundZOrder = 0;
constexpr int kListZOrder = 5;
constexpr int kDinosaurZOrder = 5;
constexpr int kBottomStripZOrder = 6;
constexpr int kTopBarZOrder = 9;

constexpr const char* kTopBarFile = "mainmenu/main_top2.ccbi";
constexpr const char* kBackgroundFile = "mainmenu/bg/main_back.jpg";
constexpr const char* kBottomStripFile = "mainmenu/bg/main_back_bottom.png";
constexpr const char* kCloudFile = "mainmenu/bg/cloud.png";
constexpr const char* kTitleFormat = "mainmenu/bg/main_title_%s.png";
constexpr const char* kDinosaurFile = "mainmenu/main_gali_body_mov.ccbi";
constexpr const char* kBugsFile = "mainmenu/main_bugs_mov.ccbi";
constexpr const char* kMusicFile = "sound/main/BGM_main1.mp3";
constexpr const char* kButtonSound = "sound/main/button.mp3";
constexpr const char* kJumpSoundEven = "sound/main/yipee.mp3";
constexpr const char* kJumpSoundOdd = "sound/main/boingboing.mp3";
constexpr float kMusicVolume = 1.2f;

// Marks the node in the top bar layout that serves as a measuring frame and is removed once read.
constexpr const char* kDesignFrameTag = "spBG";
constexpr const char* kBackgroundTag = "bg";
constexpr const char* kTopBarTag = "topui";
constexpr const char* kTitleTag = "spTitle";
constexpr const char* kLocaleHintTag = "spLocaleChange";
constexpr const char* kCardAnimationTag = "cardani";
// Tag on the dinosaur meaning it can be made to jump. It is taken off for the length of a jump;
// the timeline below has the same text but is a separate name.
constexpr const char* kJumpTag = "jump";
constexpr const char* kJumpTimeline = "jump";
constexpr const char* kBugsTimeline = "mainbugs";
constexpr const char* kCardTimeline = "off";
constexpr const char* kEnglish = "en";

constexpr const char* kBackHomeCountKey = "backHomeCount";
constexpr const char* kSettingPopupOpenedKey = "settingPopupOpened";
constexpr const char* kForegroundNotification = "come_to_foreground";
constexpr const char* kBackgroundNotification = "come_to_background";
constexpr const char* kExitToastKey = "exit_program";
constexpr const char* kBannerKeyPrefix = "banner_";
// Serves both as the default and as the value compared with, so a lock setting absent from the
// configuration means locked.
constexpr const char* kTrue = "true";

constexpr const char* kKindVideo = "video";
constexpr const char* kKindBoneDig = "bonedig";
constexpr const char* kKindGame = "game";

// The language hint drops into place and fades in a second after building,
// and goes back up when the settings open.
constexpr float kHintDelaySeconds = 1.f;
constexpr float kHintMoveSeconds = 0.2f;
// The settings button moves the hint up by the same distance it dropped, so the two moves cancel
// out.
constexpr float kHintDrop = 20.f;
constexpr float kEaseRate = 1.f;

// The dinosaur walks along a feet line between these heights (design points),
// from just off one side of the screen to just off the other.
constexpr float kFeetLineMin = 20.f;
constexpr float kFeetLineMax = 45.f;
// Fractions of the window width: in a window 1000 wide the dinosaur walks between x = -100 and x =
// 1100.
constexpr float kOffScreenLeft = -0.1f;
constexpr float kOffScreenRight = 1.1f;
constexpr float kWalkSecondsMin = 5.f;
constexpr float kWalkSecondsMax = 8.f;

// A fraction of the background's own content size, not of the window, since the bugs are its
// children.
const engine::Vec2 kBugsPlace(0.6f, 0.35f);
constexpr float kBugsRestMin = 4.f;
constexpr float kBugsRestMax = 6.f;

constexpr int kCloudCount = 3;
constexpr float kCloudScaleMin = 0.6f;
constexpr float kCloudScaleMax = 1.f;
constexpr float kCloudXMin = 0.2f;
constexpr float kCloudXMax = 0.8f;
// Fractions of the background's height, drawn anew for each crossing.
constexpr float kCloudHeightMin = 0.3f;
constexpr float kCloudHeightMax = 0.9f;
// Times for the first leg, which sets out from inside the sky; the later legs run from beyond one
// edge to beyond the other and take the longer range below.
constexpr float kCloudFirstSecondsMin = 12.f;
constexpr float kCloudFirstSecondsMax = 18.f;
constexpr float kCloudSecondsMin = 15.f;
constexpr float kCloudSecondsMax = 22.f;

// One node's x as a linear function of the design width, with one pair of numbers per screen
// shape. At a design width of 1000, btnHome lies at 15 - 500 = -485 on a normal screen and at 0 -
// 450 = -450 on a wide one; btnSetting mirrors it at 485 and 450.
struct TopBarPlace {
    const char* tag;
    float normalOffset; // x = offset + normalFactor × design width
    float normalFactor;
    float wideOffset; // on screens wider than 1.78 : 1
    float wideFactor;
};

// x positions of the top bar's nodes relative to the top centre.
constexpr TopBarPlace kTopBarPlaces[] = {
    {"spMoreapps", 77.f, -0.5f, 0.f, -0.4f},         {"btnMoreapps", 80.f, -0.5f, 3.f, -0.4f},
    {"btnHome", 15.f, -0.5f, 0.f, -0.45f},           {"btnSetting", -15.f, 0.5f, 0.f, 0.45f},
    {"spLocaleChange", -210.f, 0.5f, -195.f, 0.45f}, {"cardani", -196.f, 0.5f, -180.f, 0.45f},
    {"btnCard", -196.f, 0.5f, -180.f, 0.45f},
};
// These nodes are placed by the table like the others and then made invisible.
constexpr const char* kHiddenTopBarTags[] = {"spMoreapps", "btnMoreapps"};

bool isWideScreen() {
    return LocalUtil::getScreenScaleRatio() > kWideScreenRatio;
}

void playButtonSound() {
    GavoSoundManager::playEffect(kButtonSound);
}

// Reads the manager from the node's user object. Gives null for a null node, for a node without a
// user object and for a user object of another type, so callers test just the result.
engine::AnimationManager* animationManagerOf(engine::Node* node) {
    return node != nullptr ? dynamic_cast<engine::AnimationManager*>(node->getUserObject()) : nullptr;
}

std::string configString(const std::string& key, const std::string& defaultValue) {
    return DataManager::shareInstance()->getConfigDataAsString(key, defaultValue);
}

} // namespace

// Two-step creation: a scene whose set-up fails is deleted here and null is returned. A finished
// one is autoreleased, so the caller must hand it to the director or retain it before the pool is
// drained.
MainMenuScene* MainMenuScene::create(int albumIndex, bool fromIntro) {
    auto* scene = new MainMenuScene();
    if (!scene->initWithIndex(albumIndex, fromIntro)) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

MainMenuScene::~MainMenuScene() {
    // The layouts' timelines outlive no scene, but their managers must not
    // call a scene that is gone.
    for (engine::Node* node : {m_dinosaur, m_bugs}) {
        // Either member may still be null if its layout did not load or set-up stopped early; the
        // helper turns that into a null manager.
        if (engine::AnimationManager* manager = animationManagerOf(node)) {
            manager->setDelegate(nullptr);
        }
    }
}

// --- Building ------------------------------------------------------------------------

bool MainMenuScene::initWithIndex(int albumIndex, bool fromIntro) {
    if (!GavoScene::init()) {
        return false;
    }
    // Read first, because the layout factor and the placing steps below are computed from it.
    m_windowSize = engine::Director::getInstance().getWinSize();
    // With minus infinity the first Back press is an infinite time after the last one, so it can
    // never count as the second press of a pair.
    m_lastBackTime = -std::numeric_limits<double>::infinity();
    if (!fromIntro) {
        KdGameProperty* properties = KdGameProperty::sharedInstance();
        // Counts how often the home screen was built other than from the intro. It must go up
        // before showLanguageHint() reads it, so the first return already qualifies for the hint.
        properties->setInt(kBackHomeCountKey, properties->getInt(kBackHomeCountKey, 0) + 1);
    }
    // Comes before the other steps because it sets m_layoutFactor, m_designSize and m_topBar,
    // which they use.
    loadTopBar();
    // Sets m_background, which startBugs() and startClouds() use without a null check.
    placeBackground();
    if (m_topBar != nullptr) {
        placeTopBarNodes(m_topBar);
        // For English the title picture that came with the layout stays in place at this point.
        if (UserDataManager::it()->getSelectedLocale() != kEnglish) {
            showTitle();
        }
        showLanguageHint();
    }
    m_mainMenuList = MainMenuList::create(albumIndex);
    // A list that cannot be made leaves a home screen without tiles; the later uses of
    // m_mainMenuList therefore test it for null.
    if (m_mainMenuList != nullptr) {
        m_mainMenuList->setAnchorPoint(engine::Vec2(0.f, 0.f));
        addChild(m_mainMenuList, kListZOrder);
    }
    // Coming from the intro, no music is started here, but the volume below is set in both cases.
    if (!fromIntro) {
        GavoSoundManager::playBackgroundMusic(kMusicFile);
    }
    startDinosaurWalk();
    startBugs();
    startClouds();
    GavoSoundManager::setBackgroundMusicVolume(kMusicVolume);
    return true;
}

void MainMenuScene::loadTopBar() {
    // Without the layout the scene still comes up, at the design height.
    m_layoutFactor = m_windowSize.height / kDesignHeight;
    // Finds how many window points one design point covers, from the height of the layout's frame.
    // A frame 768 high in a window of 2732 by 1536 gives a factor of 2 and a design size of 1366
    // by 768. Without a layout, a frame or a positive frame height, the factor computed from the
    // design height above stays in force.
    engine::Node* topBar = GavoUtil::loadCCB(kTopBarFile, this);
    if (topBar == nullptr) {
        engine::log(kLogPriority, kTag, "the top bar \"%s\" could not be loaded", kTopBarFile);
    } else if (engine::Node* frame = GavoUtil::findFirstChildByTag(topBar, kDesignFrameTag, true)) {
        // The content size does not include the node's own scale, so it is multiplied in.
        const float frameHeight = frame->getContentSize().height * frame->getScaleY();
        if (frameHeight > 0.f) {
            m_layoutFactor = m_windowSize.height / frameHeight;
        }
        // The frame is needed for its size alone and must not be drawn with the bar.
        frame->removeFromParent();
    }
    m_designSize = engine::Size(m_windowSize.width / m_layoutFactor, m_windowSize.height / m_layoutFactor);
    if (topBar != nullptr) {
        // The bar's scale comes from the fixed design height, while m_layoutFactor follows the
        // measured frame; the two agree when the frame is 768 high.
        topBar->setScale(m_windowSize.height / kDesignHeight);
        // The bar's origin sits at the top centre of the window, which is why the x values in
        // kTopBarPlaces run negative to the left and positive to the right.
        topBar->setPosition(m_windowSize.width / 2.f, m_windowSize.height);
        topBar->addTagStr(kTopBarTag);
        addChild(topBar, kTopBarZOrder);
        m_topBar = topBar;
    }
}

void MainMenuScene::placeBackground() {
    const float scale = m_layoutFactor * kBackgroundScale;
    engine::Sprite* background = engine::Sprite::create(kBackgroundFile);
    if (background == nullptr) {
        engine::log(kLogPriority, kTag, "the background \"%s\" is missing", kBackgroundFile);
        // An empty sprite takes the place of the missing picture, so the bugs and clouds still
        // have a parent.
        background = engine::Sprite::create();
    }
    background->setPosition(m_windowSize.width / 2.f, m_windowSize.height / 2.f);
    background->setScale(scale);
    background->addTagStr(kBackgroundTag);
    addChild(background, kBackgroundZOrder);
    m_background = background;

    engine::Sprite* bottom = engine::Sprite::create(kBottomStripFile);
    if (bottom != nullptr) {
        // Anchored at the middle of its lower edge, the strip grows upwards from the window's
        // bottom whatever its scale.
        bottom->setAnchorPoint(engine::Vec2(0.5f, 0.f));
        bottom->setScale(scale);
        bottom->setPosition(m_windowSize.width / 2.f, 0.f);
        addChild(bottom, kBottomStripZOrder);
    }
    const float backgroundWidth = background->getContentSize().width;
    if (!isWideScreen() || backgroundWidth <= 0.f) {
        return;
    }
    // Wide screens: the sky spans the width and stands on the bottom edge.
    const float wideScale = m_windowSize.width / backgroundWidth;
    // Replaces the scale set above. A picture 2000 wide in a window 2400 wide gets 1.2, and what
    // is too tall for the window runs off the top because the anchor is now at the bottom.
    background->setScale(wideScale);
    background->setAnchorPoint(engine::Vec2(0.5f, 0.f));
    background->setPosition(m_windowSize.width / 2.f, 0.f);
    if (bottom != nullptr) {
        // The strip takes the background's scale again, so the two pictures keep matching.
        bottom->setScale(wideScale);
    }
}

// Sets x alone; the heights stay as the layout has them. Needs m_designSize, so it runs after
// loadTopBar(). A tag the layout does not contain is skipped.
void MainMenuScene::placeTopBarNodes(engine::Node* topBar) {
    const bool isWide = isWideScreen();
    const float designWidth = m_designSize.width;
    for (const TopBarPlace& place : kTopBarPlaces) {
        engine::Node* node = GavoUtil::findFirstChildByTag(topBar, place.tag, false);
        if (node == nullptr) {
            continue;
        }
        const float x = isWide ? place.wideOffset + place.wideFactor * designWidth
                               : place.normalOffset + place.normalFactor * designWidth;
        node->setPositionX(x);
    }
    for (const char* tag : kHiddenTopBarTags) {
        if (engine::Node* node = GavoUtil::findFirstChildByTag(topBar, tag, false)) {
            node->setVisible(false);
        }
    }
}

void MainMenuScene::showTitle() {
    // The cast also gives null when the tagged node is not a sprite, and the title is then left
    // alone.
    auto* title = dynamic_cast<engine::Sprite*>(GavoUtil::findFirstChildByTag(m_topBar, kTitleTag, false));
    if (title == nullptr) {
        return;
    }
    // The locale code becomes part of the file name: "en" gives mainmenu/bg/main_title_en.png.
    title->setTexture(strutil::format(kTitleFormat, UserDataManager::it()->getSelectedLocale().c_str()));
}

// The hint is for users who have returned home at least once but have never opened the settings.
// It is hidden first, so an early return leaves it out of sight. Callers make sure that m_topBar
// is set.
void MainMenuScene::showLanguageHint() {
    engine::Node* hint = GavoUtil::findFirstChildByTag(m_topBar, kLocaleHintTag, false);
    if (hint == nullptr) {
        return;
    }
    hint->setVisible(false);
    KdGameProperty* properties = KdGameProperty::sharedInstance();
    // A count never stored reads as -1 and fails the test just as 0 does.
    const bool hasReturnedHome = properties->getInt(kBackHomeCountKey, -1) > 0;
    if (!hasReturnedHome || properties->getBool(kSettingPopupOpenedKey, false)) {
        return;
    }
    // Made transparent before it becomes visible; otherwise it would stand at full strength during
    // the one-second delay and then have nothing to fade in from.
    if (engine::NodeRGBA* colored = hint->asNodeRGBA()) {
        colored->setOpacity(0);
    }
    hint->setVisible(true);
    hint->runAction(engine::Sequence::create({
        engine::DelayTime::create(kHintDelaySeconds),
        engine::Spawn::create({
            engine::EaseOut::create(engine::MoveBy::create(kHintMoveSeconds, engine::Vec2(0.f, -kHintDrop)),
                                    kEaseRate),
            engine::FadeTo::create(kHintMoveSeconds, 255),
        }),
    }));
}

// --- Stage ---------------------------------------------------------------------------

void MainMenuScene::onEnter() {
    GavoScene::onEnter();
    engine::NotificationCenter& notifications = engine::NotificationCenter::getInstance();
    // The callbacks capture this scene, so onExit() has to remove both observers, and the host
    // handler with them, before the scene can go away.
    notifications.addObserver(this, kForegroundNotification, [this](engine::Ref*) { onComeToForeground(); });
    notifications.addObserver(this, kBackgroundNotification, [this](engine::Ref*) { onComeToBackground(); });
    HostClientProxy::sharedInstance()->addHandler(this);
}

// Mirrors onEnter(): whatever is registered there is removed here, so a scene that enters again
// does not register twice.
void MainMenuScene::onExit() {
    GavoScene::onExit();
    ADHelper::hideAD();
    engine::NotificationCenter& notifications = engine::NotificationCenter::getInstance();
    notifications.removeObserver(this, kForegroundNotification);
    notifications.removeObserver(this, kBackgroundNotification);
    HostClientProxy::sharedInstance()->removeHandler(this);
}

// --- The walking dinosaur -----------------------------------------------------------------

void MainMenuScene::startDinosaurWalk() {
    // The two heights are drawn separately, so the path may slope a little. At a layout factor of
    // 2 the feet lie between 40 and 90 window points above the bottom.
    const float startFeet = GavoRandom::random(kFeetLineMin, kFeetLineMax);
    const float endFeet = GavoRandom::random(kFeetLineMin, kFeetLineMax);
    const float f = m_layoutFactor;
    const float width = m_windowSize.width;
    // The node is made on the first walk and reused for the later ones. If the layout cannot be
    // loaded the method returns before queuing an action, so no further walk is tried.
    if (m_dinosaur == nullptr) {
        engine::Node* dinosaur = loadCCBFile(kDinosaurFile);
        if (dinosaur == nullptr) {
            engine::log(kLogPriority, kTag, "the dinosaur \"%s\" could not be loaded", kDinosaurFile);
            return;
        }
        dinosaur->setScale(f);
        dinosaur->setPosition(kOffScreenLeft * width, f * startFeet);
        // Ready to jump from the start; jumpDinosaur() takes the tag off again.
        dinosaur->addTagStr(kJumpTag);
        registerTouchDownEvent(dinosaur, "");
        if (engine::AnimationManager* manager = animationManagerOf(dinosaur)) {
            // Brings the end of the jump timeline to onAnimationCompleted(), which puts the tag
            // back.
            manager->setDelegate(this);
        }
        addChild(dinosaur, kDinosaurZOrder);
        m_dinosaur = dinosaur;
    }
    engine::Vec2 start;
    engine::Vec2 end;
    // The art faces left: unmirrored it walks from the right.
    if (GavoRandom::random(1.f) > 0.5f) {
        // Only the x scale changes here; its sign mirrors the art while the y scale keeps the
        // factor set at creation.
        m_dinosaur->setScaleX(f);
        start = engine::Vec2(kOffScreenRight * width, f * startFeet);
        end = engine::Vec2(kOffScreenLeft * width, f * endFeet);
    } else {
        m_dinosaur->setScaleX(-f);
        start = engine::Vec2(kOffScreenLeft * width, f * startFeet);
        end = engine::Vec2(kOffScreenRight * width, f * endFeet);
    }
    m_dinosaur->setPosition(start);
    // The walk ends by calling this method again, which picks new heights, a new side and a new
    // duration. The loop lives in the dinosaur's own actions.
    m_dinosaur->runAction(engine::Sequence::create({
        engine::MoveTo::create(GavoRandom::random(kWalkSecondsMin, kWalkSecondsMax), end),
        engine::CallFunc::create(this, &MainMenuScene::startDinosaurWalk),
    }));
}

// A touch counts only as it begins, on the dinosaur itself and while it carries the jump tag, so
// touches during a jump do nothing.
void MainMenuScene::onTouchEvent(engine::Node* node, engine::Touch* /*touch*/, int type) {
    if (type != kTouchBegan || node == nullptr || node != m_dinosaur || !node->hasTagStr(kJumpTag)) {
        return;
    }
    jumpDinosaur();
}

void MainMenuScene::jumpDinosaur() {
    // Taking the tag off blocks further jumps and makes isDinosaurJumping() true until the
    // timeline reports its end.
    m_dinosaur->removeTagStr(kJumpTag);
    GavoUtil::runAnimationForSequenceName(m_dinosaur, kJumpTimeline, false);
    // The sounds alternate, beginning with the even one as the count is 0 at the first jump.
    GavoSoundManager::playEffect(m_jumpCount % 2 == 0 ? kJumpSoundEven : kJumpSoundOdd);
    ++m_jumpCount;
}

// Both layouts report to this one delegate, so the timeline's name tells which of them has
// finished.
void MainMenuScene::onAnimationCompleted(const std::string& timelineName) {
    if (timelineName == kJumpTimeline && m_dinosaur != nullptr) {
        m_dinosaur->addTagStr(kJumpTag);
    } else if (timelineName == kBugsTimeline && m_bugs != nullptr) {
        // The bugs are hidden for a random rest of 4 to 6 seconds, after which startBugs() shows
        // them and plays the timeline again.
        m_bugs->setVisible(false);
        m_bugs->stopAllActions();
        m_bugs->runAction(engine::Sequence::create({
            engine::DelayTime::create(GavoRandom::random(kBugsRestMin, kBugsRestMax)),
            engine::CallFunc::create(this, &MainMenuScene::startBugs),
        }));
    }
}

// --- The bugs and the clouds -------------------------------------------------------------

void MainMenuScene::startBugs() {
    // Loads the bugs on the first call and merely shows them on later ones. Each run of the
    // timeline leads through onAnimationCompleted() to the next call.
    if (m_bugs == nullptr) {
        engine::Node* bugs = loadCCBFile(kBugsFile);
        if (bugs == nullptr) {
            engine::log(kLogPriority, kTag, "the bugs \"%s\" could not be loaded", kBugsFile);
            return;
        }
        const engine::Size& size = m_background->getContentSize();
        // In the background's own coordinates: for a picture 1000 by 600 the bugs sit at (600,
        // 210). As children they follow the scale that placeBackground() gave it.
        bugs->setPosition(kBugsPlace.x * size.width, kBugsPlace.y * size.height);
        m_background->addChild(bugs);
        if (engine::AnimationManager* manager = animationManagerOf(bugs)) {
            manager->setDelegate(this);
        }
        m_bugs = bugs;
    } else {
        m_bugs->setVisible(true);
    }
    GavoUtil::runAnimationForSequenceName(m_bugs, kBugsTimeline, false);
}

void MainMenuScene::startClouds() {
    // Clouds live in the background's unscaled coordinates, so its content size is the sky they
    // cross.
    const engine::Size& sky = m_background->getContentSize();
    for (int i = 0; i < kCloudCount; ++i) {
        engine::Sprite* cloud = engine::Sprite::create(kCloudFile);
        if (cloud == nullptr) {
            engine::log(kLogPriority, kTag, "the cloud \"%s\" is missing", kCloudFile);
            // All the clouds use the same picture, so once it is missing there is no point in
            // trying the rest.
            return;
        }
        cloud->setScale(GavoRandom::random(kCloudScaleMin, kCloudScaleMax));
        const float x = GavoRandom::random(kCloudXMin, kCloudXMax) * GavoRandom::random(sky.width);
        const float y = GavoRandom::random(kCloudHeightMin, kCloudHeightMax) * sky.height;
        cloud->setPosition(x, y);
        m_background->addChild(cloud);
        // The bounding box includes the cloud's scale, so the target lies one visible cloud width
        // beyond the sky's edge.
        const float cloudWidth = cloud->boundingBox().size.width;
        engine::Vec2 target(sky.width + cloudWidth, y);
        if (GavoRandom::random(1.f) <= 0.5f) {
            // Unmirrored clouds go right and mirrored ones go left; moveCloudAcross() relies on
            // this pairing.
            cloud->setScaleX(-cloud->getScaleX());
            target = engine::Vec2(-cloudWidth, y);
        }
        // The callback holds a plain pointer to the cloud. The action runs on that same cloud, so
        // it cannot fire after the cloud has been removed.
        cloud->runAction(engine::Sequence::create({
            engine::MoveTo::create(GavoRandom::random(kCloudFirstSecondsMin, kCloudFirstSecondsMax), target),
            engine::CallFunc::create([this, cloud]() { moveCloudAcross(cloud); }),
        }));
    }
}

void MainMenuScene::moveCloudAcross(engine::Node* cloud) {
    const engine::Size& sky = m_background->getContentSize();
    // Each leg goes the opposite way to the one before, so flipping the sign once per leg keeps
    // the picture facing its direction.
    cloud->setScaleX(-cloud->getScaleX());
    const float y = GavoRandom::random(kCloudHeightMin, kCloudHeightMax) * sky.height;
    cloud->setPositionY(y);
    // This method is called from the cloud's own sequence, which is cleared before the next one
    // starts.
    cloud->stopAllActions();
    const float cloudWidth = cloud->boundingBox().size.width;
    const engine::Vec2 target =
        cloud->getPosition().x < 0.f ? engine::Vec2(sky.width + cloudWidth, y) : engine::Vec2(-cloudWidth, y);
    cloud->runAction(engine::Sequence::create({
        engine::MoveTo::create(GavoRandom::random(kCloudSecondsMin, kCloudSecondsMax), target),
        engine::CallFunc::create([this, cloud]() { moveCloudAcross(cloud); }),
    }));
}

// --- Tiles and banners -----------------------------------------------------------------

bool MainMenuScene::isDinosaurJumping() const {
    // A missing tag means a jump is under way. Without a dinosaur the answer is false, so a layout
    // that failed to load does not block the tiles.
    return m_dinosaur != nullptr && !m_dinosaur->hasTagStr(kJumpTag);
}

// Chooses the scene by the kind of button touched on a tile. During a jump, or once the flash
// cards are on their way, the touch is dropped without a sound. An album that is absent or not
// ready, or an unknown kind, gives the button sound and nothing more.
void MainMenuScene::listItemHandler(MainMenuItem* /*item*/, const std::string& kind, int albumIndex) {
    if (isDinosaurJumping() || m_isBusy) {
        return;
    }
    const AlbumData* album = DataManager::shareInstance()->getAlbumDataFromZeroIdx(albumIndex);
    if (album != nullptr && album->ready) {
        if (kind == kKindVideo) {
            openVideo(albumIndex);
        } else if (kind == kKindBoneDig) {
            openGame(kGameTypeBoneDig, albumIndex);
        } else if (kind == kKindGame) {
            openGame(kGameTypeTouch, albumIndex);
        }
    }
    playButtonSound();
}

// Lists the albums the catalogue knows, in tile order, whether or not they are ready. If album 3
// were unknown the list would run 0, 1, 2, 4 and so on up to 11.
std::vector<int> MainMenuScene::makePlayList() {
    std::vector<int> playList;
    DataManager* catalogue = DataManager::shareInstance();
    for (int index = 0; index < MainMenuList::kAlbumTileCount; ++index) {
        if (catalogue->getAlbumDataFromZeroIdx(index) != nullptr) {
            playList.push_back(index);
        }
    }
    return playList;
}

// Turns an album index into its place in the play list, which differ once an album is left out:
// without album 3, album 4 stands at position 3. An album not in the list gives 0, the first
// entry.
int MainMenuScene::playListPosition(const std::vector<int>& playList, int albumIndex) {
    for (std::size_t position = 0; position < playList.size(); ++position) {
        if (playList[position] == albumIndex) {
            return static_cast<int>(position);
        }
    }
    return 0;
}

void MainMenuScene::openVideo(int albumIndex) {
    const std::vector<int> playList = makePlayList();
    // The player is given the whole list and a position in it, not the album index itself.
    openScene(MoviePlayerScene::create(playList, playListPosition(playList, albumIndex)));
}

void MainMenuScene::openGame(int type, int albumIndex) {
    const bool playsMusic = true;
    openScene(GameBaseScene::create(type, albumIndex, playsMusic));
}

// Every change of scene by tile or card button ends here. A null scene is logged and the home
// screen stays.
void MainMenuScene::openScene(engine::Scene* scene) {
    if (scene == nullptr) {
        engine::log(kLogPriority, kTag, "the next scene could not be made; staying home");
        return;
    }
    LocalUtil::replaceSceneByDefaultTransition(kCrossFadeSeconds, scene);
}

// Decides between opening the other app at once and asking for the parental lock first. Running an
// installed app and installing a missing one have separate lock settings; any value other than
// "true", in whatever case, switches that lock off.
void MainMenuScene::bannerHandler(const std::string& prefix) {
    if (isDinosaurJumping()) {
        return;
    }
    playButtonSound();
    const bool isInstalled = isAppInstalled(prefix);
    const std::string lockKey = isInstalled ? "lock_banner_run" : "lock_banner_install";
    const bool isLockNeeded = strutil::equalsIgnoreCase(configString(lockKey, kTrue), kTrue);
    if (!isLockNeeded) {
        runOrInstallOtherApp(prefix);
        return;
    }
    // The prefix travels inside the key and comes back in onPopupKidsLockResult(), so the scene
    // need not remember which banner was touched.
    showKidsLock(kBannerKeyPrefix + prefix);
}

void MainMenuScene::showKidsLock(const std::string& key) {
    PopupKidsLock* lock = PopupKidsLock::create(key, this);
    if (lock == nullptr) {
        // Without the lock nothing leaves the app.
        engine::log(kLogPriority, kTag, "the parental lock for \"%s\" could not be made; nothing opens",
                    key.c_str());
        return;
    }
    lock->showPopup(this, kPopupZOrder);
}

// Continues what bannerHandler() began. A cancelled lock needs no branch of its own, since nothing
// happens without success, and keys that do not begin with "banner_" are ignored.
void MainMenuScene::onPopupKidsLockResult(const std::string& key, bool success, bool /*cancelled*/) {
    if (!success || !strutil::startsWith(key, kBannerKeyPrefix)) {
        return;
    }
    // Everything after "banner_" is the prefix, so a prefix holding "_" still
    // names its own app.
    runOrInstallOtherApp(key.substr(std::string(kBannerKeyPrefix).size()));
}

// Collects an app's launch data from configuration keys built on the prefix: "abc" reads
// abc_urlscheme, abc_appid and abc_market. The package name is not filled in here.
AppLaunchInfo MainMenuScene::makeAppLaunchInfo(const std::string& prefix) {
    AppLaunchInfo info;
    info.urlScheme = configString(prefix + "_urlscheme", "");
    info.appId = configString(prefix + "_appid", "");
    info.market = configString(prefix + "_market", "googlemarket");
    return info;
}

bool MainMenuScene::isAppInstalled(const std::string& prefix) {
    return KdGameAppLaunch::sharedInstance()->isInstalled(makeAppLaunchInfo(prefix));
}

void MainMenuScene::runOrInstallOtherApp(const std::string& prefix) {
    AppLaunchInfo info = makeAppLaunchInfo(prefix);
    KdGameAppLaunch* launcher = KdGameAppLaunch::sharedInstance();
    // Asked again rather than passed on from bannerHandler(), because the parental lock may have
    // been open in between and the app's state may have changed.
    if (launcher->isInstalled(info)) {
        // Only running needs the package name, so it is looked up just in this branch.
        info.packageName = launcher->getProperPkgName(info);
        launcher->runApp(info);
    } else {
        launcher->installApp(info);
    }
}

// --- Buttons ---------------------------------------------------------------------------

engine::LayoutMenuCallback MainMenuScene::onResolveMenuItemSelector(engine::Ref* /*target*/,
                                                                    const std::string& selectorName) {
    // Ties the selector names to methods of this scene. A name not listed gets an empty callback.
    if (selectorName == "onClickSettings") {
        return [this](engine::Ref* sender) { onClickSettings(sender); };
    }
    if (selectorName == "onClickCard") {
        return [this](engine::Ref* sender) { onClickCard(sender); };
    }
    if (selectorName == "onClickHome") {
        return [this](engine::Ref* sender) { onClickHome(sender); };
    }
    return engine::LayoutMenuCallback();
}

void MainMenuScene::onClickSettings(engine::Ref* /*sender*/) {
    playButtonSound();
    // Stored as a property, so showLanguageHint() leaves the hint out when the scene is built
    // again.
    KdGameProperty::sharedInstance()->setBool(kSettingPopupOpenedKey, true);
    if (engine::Node* hint = GavoUtil::findFirstChildByTag(m_topBar, kLocaleHintTag, false)) {
        hint->runAction(engine::Sequence::create({
            engine::Spawn::create({
                engine::EaseOut::create(
                    engine::MoveBy::create(kHintMoveSeconds, engine::Vec2(0.f, kHintDrop)), kEaseRate),
                engine::FadeTo::create(kHintMoveSeconds, 0),
            }),
            engine::CallFunc::create([hint]() {
                // Also ends a drop-in that is still waiting out its delay, which would otherwise
                // go on moving the hidden hint.
                hint->stopAllActions();
                hint->setVisible(false);
            }),
        }));
    }
    showSettings();
}

void MainMenuScene::showSettings() {
    PopupSettings* settings = PopupSettings::create(this);
    if (settings == nullptr) {
        engine::log(kLogPriority, kTag, "the settings pop-up could not be made");
        return;
    }
    settings->showPopup(this, kPopupZOrder);
}

void MainMenuScene::onClickCard(engine::Ref* /*sender*/) {
    // Drops further presses during the half second before the change of scene; listItemHandler()
    // tests the same flag, so no tile can open a second scene meanwhile.
    if (m_isBusy) {
        return;
    }
    // The flash cards lead away: the scene stays busy until it goes.
    m_isBusy = true;
    GavoUtil::runAnimationForSequenceName(GavoUtil::findFirstChildByTag(m_topBar, kCardAnimationTag, false),
                                          kCardTimeline, false);
    playButtonSound();
    // The delay gives the card animation time to be seen before the scene is replaced.
    runAction(engine::Sequence::create({
        engine::DelayTime::create(kCardDelaySeconds),
        engine::CallFunc::create([this]() {
            // The index is read after the delay, so the cards open at the tile the list shows
            // then; without a list they open at 0.
            openScene(FlashCardScene::create(m_mainMenuList != nullptr ? m_mainMenuList->getIndex() : 0));
        }),
    }));
}

void MainMenuScene::onClickHome(engine::Ref* /*sender*/) {
    engine::Director::getInstance().popScene();
}

void MainMenuScene::onClickMoreapps(engine::Ref* /*sender*/) {
    playButtonSound();
}

// --- Back ------------------------------------------------------------------------------

void MainMenuScene::keyBackClicked() {
    if (!isKeypadEnabled()) {
        return;
    }
    // A pop-up that was closed uses up the press, which neither shows the message nor starts the
    // two-second window.
    if (LocalUtil::hidePopup()) {
        return;
    }
    const double now = KdGameUtils::sharedInstance()->timeFrom1970();
    // Presses at 10.0 and 11.5 seconds leave; at 10.0 and 12.0 the difference is not below 2, so
    // the second one shows the message and starts a new window.
    if (now - m_lastBackTime < kExitWindowSeconds) {
        // The app leaves once per process, whatever follows.
        if (!g_hasLeftByBack) {
            g_hasLeftByBack = true;
            engine::Director::getInstance().popScene();
        }
        return;
    }
    const char* text = GavoLocalizedString::sharedInstance()->getString(kExitToastKey);
    if (text == nullptr) {
        engine::log(kLogPriority, kTag, "the string table has no \"%s\"", kExitToastKey);
    }
    // A missing text is replaced by an empty string, and the window for the second press still
    // opens.
    LocalUtil::showToast(this, text != nullptr ? text : "", 0.f);
    m_lastBackTime = now;
}

// --- Notifications -----------------------------------------------------------------------

void MainMenuScene::onKdPatcherPatchComplete() {
    // Redraws the tiles' album state once a patch has completed; without a list there is nothing
    // to redraw.
    if (m_mainMenuList != nullptr) {
        m_mainMenuList->refreshItemPanels();
    }
}

void MainMenuScene::onComeToForeground() {
    if (m_mainMenuList != nullptr) {
        m_mainMenuList->refreshItemPanels();
    }
    if (m_topBar != nullptr) {
        // Unlike the build, this does not skip English, as the title may be showing another
        // locale's picture by now.
        showTitle();
    }
    if (m_mainMenuList != nullptr) {
        m_mainMenuList->refreshItemPanelLocale();
    }
}

// Still registered as an observer in onEnter(), but going to the background changes nothing in the
// scene.
void MainMenuScene::onComeToBackground() {}

// "action" is the one name the scene knows, and it asks for nothing here.
void MainMenuScene::onHostClientProxy_OnMessageFromHost(const char* /*name*/, const char* /*data*/) {}
