/*
 * Builds a home list tile as a node tree under one root, refreshes it from the catalogue and the
 * selected language, and turns a tap into a call to the running home scene. Both factories share
 * the same base set-up, then add either the album pictures, title, badge and gauge or a single
 * banner picture. Later steps find nodes again through the tags and pointers set while building,
 * so changing a tag on one side breaks refreshing or tap handling on the other. A tap is handled
 * in two stages: the touch's start looks up the tagged picture under the finger, and its end
 * checks the distance moved before calling the scene.
 */
#include "scenes/MainMenuItem.h"

#include "core/DataManager.h"
#include "core/UserDataManager.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/core/Director.h"
#include "engine/input/Touch.h"
#include "engine/nodes/NodeRGBA.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Device.h"
#include "framework/GavoClipLayer.h"
#include "framework/GavoUtil.h"
#include "framework/strutil.h"
#include "scenes/MainMenuScene.h"

#include <algorithm>
#include <vector>

namespace {

constexpr const char* kTag = "MainMenuItem";
constexpr int kLogPriority = 3;

constexpr int kTouchPriority = 0;
// A release farther than this many points at 72 points per inch is a drag.
constexpr float kMoveThresholdPoints = 8.f;
constexpr float kPointsPerInch = 72.f;

constexpr const char* kBackgroundTag = "bg";
constexpr const char* kLocaleImageTag = "localeimg";
constexpr const char* kKindVideo = "video";
constexpr const char* kKindGame = "game";
constexpr const char* kKindBoneDig = "bonedig";
constexpr const char* kKindBanner = "banner";

constexpr const char* kShadowFile = "mainmenu/list/bg_half.png";
constexpr float kShadowScale = 2.f;
const engine::Vec2 kShadowAnchor(0.493f, 0.523f);

constexpr const char* kVideoPictureFormat = "mainmenu/list/01/%02d.png";
constexpr const char* kBoneDigPictureFormat = "mainmenu/list/02/%02d.png";
constexpr const char* kGamePictureFormat = "mainmenu/list/03/%02d.png";
// Positions are in tile points with the origin at the lower left, and give the lower-left corner
// of each picture because addPicture sets the anchor to (0, 0).
const engine::Vec2 kVideoPicturePosition(60.f, 227.f);
const engine::Vec2 kGamePicturePosition(270.f, 53.f);
const engine::Vec2 kBoneDigPicturePosition(65.f, 53.f);

constexpr const char* kBrushFile = "mainmenu/main_brush.ccbi";
constexpr const char* kHammerFile = "mainmenu/main_hammer.ccbi";
// Places are fractions of the parent picture's size, not points; placeIn converts them.
const engine::Vec2 kBrushPlace(0.75f, 0.55f);
const engine::Vec2 kHammerPlace(0.9f, 0.4f);
constexpr const char* kTouchHintFile = "mainmenu/game_touch_effect.ccbi";
const engine::Vec2 kTouchHintPlace(0.7f, 0.4f);

constexpr const char* kTitleFormat = "mainmenu/list/title/%s_title_%02d.png";
constexpr const char* kBannerFormat = "mainmenu/list/ad/%s_ad_%s.png";
const engine::Vec2 kTitleAnchor(0.f, 1.f);
const engine::Vec2 kTitlePosition(85.f, 540.f);

constexpr const char* kPlayBadgeFile = "mainmenu/list/btn_play.png";
const engine::Vec2 kPlayBadgePosition(105.f, 270.f);
// One pulse has three steps of this length, so it repeats about every 1.1 seconds.
constexpr float kPulseStepSeconds = 0.3666667f;
constexpr float kPulseEaseRate = 1.f;

const engine::Size kGaugeSize(383.f, 31.f);
// The clip's width here is only the starting value; refreshLayout replaces it with one worked out
// from the album's progress. The height stays as it is.
const engine::Size kGaugeClipSize(192.f, 31.f);
constexpr float kIndicatorY = 34.f;
constexpr const char* kGaugeTag = "slider";
constexpr const char* kGaugeEmptyTag = "sliderEmpty";
constexpr const char* kGaugeClipTag = "sliderGauge";
constexpr const char* kGaugeFillTag = "sliderFill";
constexpr const char* kIndicatorTag = "indiDownload";
constexpr const char* kGaugeEmptyFile = "mainmenu/bg/main_down_01.png";
constexpr const char* kGaugeFillFile = "mainmenu/bg/main_down_04.png";
constexpr const char* kIndicatorFile = "mainmenu/bugs_pink_mov.ccbi";

const engine::Color3B kNotReadyTint(128, 128, 128);

engine::Vec2 tileCentre() {
    return engine::Vec2(MainMenuItem::kTileWidth / 2.f, MainMenuItem::kTileHeight / 2.f);
}

// Turns a fraction of a node's size into a point in that node's own space, for placing a child. On
// a picture of 200 by 100, (0.75, 0.55) gives (150, 55).
engine::Vec2 placeIn(const engine::Node* node, const engine::Vec2& fraction) {
    const engine::Size& size = node->getContentSize();
    return engine::Vec2(size.width * fraction.x, size.height * fraction.y);
}

// A sprite of `file`, or an empty sprite (logged) when the picture is missing,
// so the tile keeps its shape.
engine::Sprite* makeSprite(const std::string& file) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    if (sprite == nullptr) {
        engine::log(kLogPriority, kTag, "picture \"%s\" is missing", file.c_str());
        sprite = engine::Sprite::create();
    }
    return sprite;
}

} // namespace

MainMenuItem* MainMenuItem::createWithAlbumIdx(int index) {
    auto* item = new MainMenuItem();
    // A failed tile is deleted directly because it has not been handed to autorelease yet; doing
    // both would release it twice.
    if (!item->initWithAlbumIdx(index)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

MainMenuItem* MainMenuItem::createWithBannerIdx(int index, const std::string& prefix) {
    auto* item = new MainMenuItem();
    if (!item->initWithBannerIdx(index, prefix)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MainMenuItem::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(false);
    setContentSize(engine::Size(kTileWidth, kTileHeight));
    // With the anchor in the middle and no longer ignored, the position the list sets is the
    // tile's centre, and scaling the tile keeps that centre in place.
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    ignoreAnchorPointForPosition(false);
    return true;
}

bool MainMenuItem::initCommon(int index) {
    if (!init()) {
        return false;
    }
    // The index has to be stored before anything is built, since the picture file names are
    // derived from it.
    m_index = index;
    engine::NodeRGBA* background = engine::NodeRGBA::create();
    background->setContentSize(engine::Size(kTileWidth, kTileHeight));
    // The root has the tile's size and its anchor in the corner, so positions inside the root
    // equal positions inside the tile.
    background->setAnchorPoint(engine::Vec2(0.f, 0.f));
    background->addTagStr(kBackgroundTag);
    addChild(background);
    m_background = background;
    // The shadow is the first child of the root, so the pictures added later with the same z-order
    // are drawn over it.
    addShadow();
    return true;
}

bool MainMenuItem::initWithAlbumIdx(int index) {
    if (!initCommon(index)) {
        return false;
    }
    m_isBanner = false;
    addAlbumPictures();
    addTitle();
    addPlayBadge();
    addGauge();
    // This comes after all the building steps because it sets a flag on the nodes that exist at
    // this moment; a picture added later would need the flag set as well. The first refreshLayout
    // comes last, as it needs both the flags for the tint and the gauge nodes.
    enableColorCascading();
    setTouchEnabled(true);
    refreshLayout();
    return true;
}

bool MainMenuItem::initWithBannerIdx(int index, const std::string& prefix) {
    if (!initCommon(index)) {
        return false;
    }
    // The banner flag and the prefix must be set before localeImagePath is called, which reads
    // both to choose the file.
    m_isBanner = true;
    m_prefix = prefix;
    engine::Node* picture = addPicture(localeImagePath(), tileCentre(), kKindBanner);
    // addPicture anchors at the corner, but this picture is placed at the tile's centre, so the
    // anchor moves to the middle. The second tag lets refreshLocale find the picture, while the
    // button tag still serves the touch look-up.
    picture->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    picture->addTagStr(kLocaleImageTag);
    setTouchEnabled(true);
    return true;
}

// --- Building --------------------------------------------------------------------

void MainMenuItem::addShadow() {
    engine::Sprite* shadow = makeSprite(kShadowFile);
    shadow->setScale(kShadowScale);
    // The anchor is slightly off the middle, so the scaled shadow's centre lies a little to the
    // right of and below the tile's centre.
    shadow->setAnchorPoint(kShadowAnchor);
    shadow->setPosition(tileCentre());
    m_background->addChild(shadow);
}

engine::Node* MainMenuItem::addPicture(const std::string& file, const engine::Vec2& position,
                                       const char* kind) {
    engine::Sprite* picture = makeSprite(file);
    picture->setAnchorPoint(engine::Vec2(0.f, 0.f));
    picture->setPosition(position);
    // The tag and the user object together make a picture tappable: buttonKindAt searches by the
    // tag and reads the kind from the object. A picture lacking the tag is ignored by the look-up.
    picture->addTagStr(kButtonTag);
    picture->setUserObject(kButtonTypeKey, engine::String::create(kind));
    m_background->addChild(picture);
    return picture;
}

void MainMenuItem::addAlbumPictures() {
    // Files are numbered from 1 with two digits while the index starts at 0: index 0 uses 01.png
    // and index 11 uses 12.png.
    const int number = m_index + 1;
    addPicture(strutil::format(kVideoPictureFormat, number), kVideoPicturePosition, kKindVideo);
    engine::Node* game =
        addPicture(strutil::format(kGamePictureFormat, number), kGamePicturePosition, kKindGame);
    addTouchHint(game);
    // The bone-dig picture comes after the game picture, so it is drawn over it.
    engine::Node* boneDig =
        addPicture(strutil::format(kBoneDigPictureFormat, number), kBoneDigPicturePosition, kKindBoneDig);
    addToolAnimation(boneDig);
}

void MainMenuItem::addToolAnimation(engine::Node* boneDigPicture) {
    // Odd tiles lead to the brush game, even tiles to the hammer game.
    const bool isBrush = m_index % 2 == 1;
    // Odd and even refer to the zero-based index, so index 1, whose pictures are numbered 02, gets
    // the brush. If the animation cannot be loaded, the tile is still complete and tappable
    // without it.
    engine::Node* tool = GavoUtil::loadCCB(isBrush ? kBrushFile : kHammerFile, nullptr);
    if (tool == nullptr) {
        return;
    }
    tool->setPosition(placeIn(boneDigPicture, isBrush ? kBrushPlace : kHammerPlace));
    boneDigPicture->addChild(tool);
}

void MainMenuItem::addTouchHint(engine::Node* gamePicture) {
    engine::Node* hint = GavoUtil::loadCCB(kTouchHintFile, nullptr);
    if (hint == nullptr) {
        return;
    }
    hint->setPosition(placeIn(gamePicture, kTouchHintPlace));
    gamePicture->addChild(hint);
}

void MainMenuItem::addTitle() {
    engine::Sprite* title = makeSprite(localeImagePath());
    // Anchoring at the top left keeps the title's upper left corner fixed when the pictures of
    // different languages differ in size.
    title->setAnchorPoint(kTitleAnchor);
    title->setPosition(kTitlePosition);
    title->addTagStr(kLocaleImageTag);
    m_background->addChild(title);
}

void MainMenuItem::addPlayBadge() {
    // The badge has no button tag, so a tap on it counts for the tagged picture beneath it, if
    // there is one.
    engine::Sprite* badge = makeSprite(kPlayBadgeFile);
    badge->setPosition(kPlayBadgePosition);
    m_background->addChild(badge);
    // The zero-second step puts the scale back to exactly 1 before each round, so the repeats all
    // start from the same size.
    engine::Sequence* pulse = engine::Sequence::create({
        engine::ScaleTo::create(0.f, 1.f, 1.f),
        engine::EaseIn::create(engine::ScaleTo::create(kPulseStepSeconds, 0.895f, 0.958f), kPulseEaseRate),
        engine::EaseOut::create(engine::ScaleTo::create(kPulseStepSeconds, 0.91f, 0.892f), kPulseEaseRate),
        engine::ScaleTo::create(kPulseStepSeconds, 1.f, 1.f),
    });
    badge->runAction(engine::RepeatForever::create(pulse));
}

// The gauge is two pictures on the same spot: the empty bar, and the filled bar inside a clip
// layer. Progress changes only the clip's width, so the filled picture is uncovered rather than
// stretched.
void MainMenuItem::addGauge() {
    engine::Node* gauge = engine::Node::create();
    gauge->setContentSize(kGaugeSize);
    gauge->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    gauge->setPosition(tileCentre());
    gauge->addTagStr(kGaugeTag);
    m_background->addChild(gauge);
    m_gaugeGroup = gauge;

    const engine::Vec2 topLeftAnchor(0.f, 1.f);
    const engine::Vec2 topLeft(0.f, kGaugeSize.height);
    engine::Sprite* empty = makeSprite(kGaugeEmptyFile);
    empty->setAnchorPoint(topLeftAnchor);
    empty->setPosition(topLeft);
    empty->addTagStr(kGaugeEmptyTag);
    gauge->addChild(empty);

    GavoClipLayer* clip =
        GavoClipLayer::create(engine::Color4B(0, 0, 0, 0), kGaugeClipSize.width, kGaugeClipSize.height);
    if (clip == nullptr) {
        // Without a clip layer the gauge shows just the empty bar; m_gaugeClip stays null, which
        // refreshLayout checks for.
        return;
    }
    clip->ignoreAnchorPointForPosition(false);
    // The top-left anchor keeps the clip's left edge in place, so a wider clip grows to the right
    // only. The fill can use the same top-left point as the empty bar because clip and gauge are
    // both 31 high.
    clip->setAnchorPoint(topLeftAnchor);
    clip->setPosition(topLeft);
    clip->addTagStr(kGaugeClipTag);
    gauge->addChild(clip);
    m_gaugeClip = clip;

    engine::Sprite* fill = makeSprite(kGaugeFillFile);
    fill->setAnchorPoint(topLeftAnchor);
    fill->setPosition(topLeft);
    fill->addTagStr(kGaugeFillTag);
    clip->addChild(fill);

    engine::Node* indicator = GavoUtil::loadCCB(kIndicatorFile, nullptr);
    if (indicator != nullptr) {
        indicator->setPosition(kGaugeClipSize.width, kIndicatorY);
        indicator->addTagStr(kIndicatorTag);
        gauge->addChild(indicator);
    }
}

// refreshLayout sets the tint on the tile alone; it reaches the pictures only through nodes that
// pass their colour on to their children.
void MainMenuItem::enableColorCascading() {
    std::vector<engine::NodeRGBA*> colored;
    GavoUtil::findAllChildsByClass(this, colored, GavoUtil::kUnlimitedDepth, true);
    for (engine::NodeRGBA* node : colored) {
        node->setCascadeColorEnabled(true);
    }
}

// --- Refreshing ----------------------------------------------------------------------

void MainMenuItem::refreshLayout() {
    if (m_isBanner) {
        return;
    }
    // A tile whose album is missing from the catalogue shows as not ready
    // with an empty gauge; its taps open nothing either.
    const AlbumData* album = DataManager::shareInstance()->getAlbumDataFromZeroIdx(m_index);
    const bool isReady = album != nullptr && album->ready;
    const float progress = album != nullptr ? album->progress : 0.f;
    // Hiding the group hides the bar, the clip and the indicator together, so they need no
    // separate handling on a ready tile.
    if (m_gaugeGroup != nullptr) {
        m_gaugeGroup->setVisible(!isReady);
    }
    const engine::Color3B tint = isReady ? engine::Color3B::white() : kNotReadyTint;
    // Setting a colour runs through the whole tree, so a refresh that changes nothing skips it.
    if (getColor() != tint) {
        setColor(tint);
    }
    // A ready tile keeps its old clip width, which cannot be seen while the group is hidden; the
    // width is worked out again as soon as a refresh finds the album not ready.
    if (isReady || m_gaugeGroup == nullptr) {
        return;
    }
    if (m_gaugeClip != nullptr) {
        // Progress is a fraction and is held between 0 and 1, so the clip never gets a negative
        // width or one beyond the bar: 0.5 gives 383 * 0.5 = 191.5, and 1.2 gives 383.
        const float clamped = std::min(std::max(progress, 0.f), 1.f);
        m_gaugeClip->setContentSize(engine::Size(m_gaugeGroup->getContentSize().width * clamped,
                                                 m_gaugeClip->getContentSize().height));
    }
    engine::Node* indicator = GavoUtil::findFirstChildByTag(m_gaugeGroup, kIndicatorTag, false);
    if (indicator != nullptr) {
        indicator->setVisible(false);
    }
}

void MainMenuItem::refreshLocale() {
    // Album titles and banner pictures carry the same tag, so one look-up serves both kinds of
    // tile. Only the texture is replaced; the node keeps its place, anchor and tags.
    auto* picture =
        dynamic_cast<engine::Sprite*>(GavoUtil::findFirstChildByTag(m_background, kLocaleImageTag, false));
    if (picture == nullptr) {
        return;
    }
    picture->setTexture(localeImagePath());
}

// For the locale "en", album index 0 gives mainmenu/list/title/en_title_01.png, and a banner with
// the prefix "otherapp1" gives mainmenu/list/ad/en_ad_otherapp1.png.
std::string MainMenuItem::localeImagePath() const {
    const std::string locale = UserDataManager::it()->getSelectedLocale();
    if (m_isBanner) {
        return strutil::format(kBannerFormat, locale.c_str(), m_prefix.c_str());
    }
    return strutil::format(kTitleFormat, locale.c_str(), m_index + 1);
}

// --- Touches -------------------------------------------------------------------------

bool MainMenuItem::onTouchBegan(engine::Touch* touch) {
    // The test is made in the root's own space, so the tile's scale and the list's scroll offset
    // are already accounted for.
    const engine::Vec2 point = m_background->convertTouchToNodeSpace(touch);
    if (!GavoUtil::isPositionInsideNode(m_background, point)) {
        m_isPressed = false;
        // Returning false declines the touch, so a one-by-one layer gets no further events for it.
        return false;
    }
    m_isPressed = true;
    const std::string kind = buttonKindAt(touch);
    if (!kind.empty()) {
        m_kind = kind;
    }
    return true;
}

void MainMenuItem::onTouchMoved(engine::Touch* /*touch*/) {}

void MainMenuItem::onTouchEnded(engine::Touch* touch) {
    // A drag only clears the pressed flag; the check below then ends the handling, as it does for
    // a press that was already cleared.
    if (hasMovedTooFar(touch)) {
        m_isPressed = false;
    }
    if (!m_isPressed) {
        return;
    }
    // The flag is cleared before the scene is called, so the tile no longer reports itself as
    // pressed while the handler runs.
    m_isPressed = false;
    // The tap is dropped when the running scene is not the home scene, for example while another
    // scene is being shown.
    auto* home = dynamic_cast<MainMenuScene*>(engine::Director::getInstance().getRunningScene());
    if (home == nullptr) {
        return;
    }
    // The handlers may replace the scene; the tile stays alive until they return.
    const engine::RefPtr<MainMenuItem> keepAlive(this);
    // A banner is identified by its app prefix, an album tile by the button kind and the album
    // index.
    if (strutil::equalsIgnoreCase(m_kind, kKindBanner)) {
        home->bannerHandler(m_prefix);
    } else {
        home->listItemHandler(this, m_kind, m_index);
    }
}

void MainMenuItem::onTouchCancelled(engine::Touch* /*touch*/) {
    m_isPressed = false;
}

// Each button is tested in its own space, so its position and size count. The first match ends the
// search, even if it holds no kind; an empty string means that no kind was found.
std::string MainMenuItem::buttonKindAt(const engine::Touch* touch) const {
    std::vector<engine::Node*> buttons;
    GavoUtil::findAllChildsByTag(m_background, kButtonTag, buttons);
    for (engine::Node* button : buttons) {
        if (!GavoUtil::isPositionInsideNode(button, button->convertTouchToNodeSpace(touch))) {
            continue;
        }
        auto* kind = dynamic_cast<engine::String*>(button->getUserObject(kButtonTypeKey));
        return kind != nullptr ? kind->getText() : std::string();
    }
    return std::string();
}

bool MainMenuItem::hasMovedTooFar(const engine::Touch* touch) {
    // The limit grows with the screen's density so that it stays the same physical distance: at
    // 160 dots per inch it is 160 / 72 * 8, about 17.8. The cast comes before the division to keep
    // the fraction.
    const float threshold =
        static_cast<float>(engine::Device::getDPI()) / kPointsPerInch * kMoveThresholdPoints;
    const engine::Vec2 end = touch->getLocation();
    // The distance from the start catches slow drags; the distance from the previous point catches
    // a fast last movement that happens to end near the start. A distance exactly at the limit
    // still counts as a tap.
    return end.distance(touch->getStartLocation()) > threshold ||
           end.distance(touch->getPreviousLocation()) > threshold;
}
