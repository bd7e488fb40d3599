/*
 * Plays a list of album videos through the shared MoviePlayerProxy and lays sliding controls, a
 * seek bar and a pulsing touch ring over the picture. Init builds the nodes and the play list,
 * onEnter claims the proxy and loads the first video, and play is requested once the entry
 * transition ends. From then on the proxy's notifications drive the scene: they move the seek bar,
 * and on completion or error load the next video or go home after the last one. Taps toggle the
 * controls, a one-shot timer hides them again, and m_isDragging keeps both that timer and the
 * progress updates away from a held thumb.
 */
#include "scenes/MoviePlayerScene.h"

#include "core/DataManager.h"
#include "core/LocalUtil.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "framework/GavoCommand.h"
#include "framework/GavoLocalizedString.h"
#include "framework/GavoSoundManager.h"
#include "framework/GavoUtil.h"
#include "framework/strutil.h"
#include "scenes/MainMenuScene.h"

#include <algorithm>
#include <cmath>

// Index: building, stage, loading and the seek bar, controls, touches,
// buttons and Back, player notifications.

namespace {

constexpr int kLogPriority = 3;
constexpr const char* kTag = "MoviePlayerScene";

constexpr float kDesignHeight = 768.f;
constexpr float kWideScreenRatio = 1.78f;
constexpr float kWideControlScale = 1.33f;
constexpr float kWideHomeX = 0.05f;
constexpr float kWideHomeY = 0.98f;
constexpr float kWideSliderShare = 0.95f;
constexpr int kViewMode = 5;

constexpr const char* kTopBarFile = "video/video_control_top.ccbi";
constexpr const char* kBottomBarFile = "video/video_control_bottom.ccbi";
constexpr const char* kHomeFile = "video/video_control_home.ccbi";
constexpr const char* kTouchIndicatorFile = "video/img/movie_touch.png";
constexpr const char* kButtonSound = "sound/main/button.mp3";
// Entry names handed to loadMovieNPK. They are the same for every album; only the path of the
// package changes from one play list item to the next.
constexpr const char* kMovieEntry = "song.mp4";
constexpr const char* kStillEntry = "s.jpg";

// Tags looked up in the loaded layouts. They must match the tags set there: without the background
// or the slider fitSeekBar changes nothing, and without the gauge or the thumb setSeekBar does not
// move the bar.
constexpr const char* kBottomBackgroundTag = "bottomControlBG";
constexpr const char* kSliderTag = "slider";
constexpr const char* kSliderEmptyTag = "sliderEmpty";
constexpr const char* kSliderFillTag = "sliderFill";
constexpr const char* kSeekGaugeTag = "sliderGauge";
constexpr const char* kSeekThumbTag = "sliderThumb";

constexpr const char* kFirstSongKey = "play_noti_first_song";
constexpr const char* kLastSongKey = "play_noti_last_song";
constexpr float kToastSeconds = 1.0f;

// Timer names double as state: isScheduled on them tells whether a hide or a way home is already
// pending, so the two must stay distinct.
constexpr const char* kAutoHideTimer = "autoHide";
constexpr const char* kGoHomeTimer = "goHome";
constexpr float kGoHomeDelaySeconds = 0.3f;
constexpr float kHomeCrossFadeSeconds = 0.6f;

constexpr float kThumbHeldScale = 1.3f;
constexpr float kThumbScale = 1.f;

constexpr float kIndicatorStartScale = 0.1f;
constexpr float kIndicatorSmallScale = 0.2f;
constexpr float kIndicatorLargeScale = 1.75f;
constexpr float kIndicatorPulseSeconds = 0.5f;
constexpr float kIndicatorEaseRate = 0.5f;

constexpr std::uint8_t kOpaque = 255;
constexpr std::uint8_t kTransparent = 0;

bool isWideScreen() {
    return LocalUtil::getScreenScaleRatio() > kWideScreenRatio;
}

void playButtonSound() {
    GavoSoundManager::playEffect(kButtonSound);
}

// Changes the width only and keeps the height. Null is accepted, so callers can pass the result of
// a tag search directly.
void setWidth(engine::Node* node, float width) {
    if (node != nullptr) {
        node->setContentSize(engine::Size(width, node->getContentSize().height));
    }
}

} // namespace

// Returns an autoreleased scene, or null when init fails. The failed scene is deleted by hand,
// which is right only because autorelease has not been called on it yet.
MoviePlayerScene* MoviePlayerScene::create(const std::vector<int>& albumIndexes, int startPosition) {
    auto* scene = new MoviePlayerScene();
    if (!scene->initWithPlayList(albumIndexes, startPosition)) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

MoviePlayerScene::~MoviePlayerScene() {
    MoviePlayerProxy* player = MoviePlayerProxy::sharedInstance();
    // The proxy is shared and holds a plain pointer to its handler. It is cleared only when it
    // still points here, because another scene may have registered itself before this one is
    // destroyed.
    if (player->getHandler() == this) {
        player->setHandler(nullptr);
    }
}

// --- Building ----------------------------------------------------------------------

bool MoviePlayerScene::initWithPlayList(const std::vector<int>& albumIndexes, int startPosition) {
    if (!GavoScene::init()) {
        return false;
    }
    m_size = getContentSize();
    // Layouts are drawn for a height of 768, so a scene 1536 high gets a scale of 2.0, or 2.66 on
    // a wide screen. Bar travel and the touch ring use this factor too.
    m_scale = m_size.height / kDesignHeight;
    if (isWideScreen()) {
        m_scale *= kWideControlScale;
    }
    m_stillLayer = engine::Layer::create();
    addChild(m_stillLayer);

    // A layer as large as the scene, placed under the controls added later. A click on it comes
    // back to onClickEvent with kTouchLayerCommand and toggles the controls.
    engine::Layer* touchLayer = engine::Layer::create();
    touchLayer->setContentSize(m_size);
    addChild(touchLayer);
    registerClickEvent(touchLayer, kTouchLayerCommand);

    addControls();
    fitSeekBar();
    // The search starts at the scene, so it can succeed only after addControls has attached the
    // bottom bar. Both pointers stay null when that layout is absent, which setSeekBar tolerates.
    m_seekGauge = GavoUtil::findFirstChildByTag(this, kSeekGaugeTag, false);
    m_seekThumb = GavoUtil::findFirstChildByTag(this, kSeekThumbTag, false);
    registerTouchableNode(m_seekThumb);
    setSeekBar(0);

    fillPlayList(albumIndexes);
    // A position in m_playList, not an album index. It is not checked here; loadMovie returns
    // without loading when it lies outside the list.
    m_currentPosition = startPosition;
    // Added last so that the ring is drawn above the video controls.
    addTouchIndicator();
    return true;
}

engine::Node* MoviePlayerScene::loadControl(const std::string& file) {
    engine::Node* control = loadCCBFile(file);
    if (control == nullptr) {
        engine::log(kLogPriority, kTag, "the controls \"%s\" could not be loaded", file.c_str());
        return nullptr;
    }
    control->setScale(m_scale);
    return control;
}

void MoviePlayerScene::addControls() {
    m_topBar = loadControl(kTopBarFile);
    m_bottomBar = loadControl(kBottomBarFile);
    m_homeLayout = loadControl(kHomeFile);
    const float hiddenOffset = m_scale * kBarHeight;
    if (m_homeLayout != nullptr) {
        // Anchored at its top left corner, so the positions below state where that corner goes:
        // exactly in the screen's corner normally, a little inside it on wide screens.
        m_homeLayout->setAnchorPoint(engine::Vec2(0.f, 1.f));
        if (isWideScreen()) {
            m_homeLayout->setPosition(m_size.width * kWideHomeX, m_size.height * kWideHomeY);
        } else {
            m_homeLayout->setPosition(0.f, m_size.height);
        }
    }
    // Both bars start hidden beyond their edges.
    if (m_topBar != nullptr) {
        m_topBar->setPosition(m_size.width * 0.5f, m_size.height + hiddenOffset);
        addChild(m_topBar);
    }
    if (m_bottomBar != nullptr) {
        m_bottomBar->setPosition(m_size.width * 0.5f, -hiddenOffset);
        addChild(m_bottomBar);
    }
    if (m_homeLayout != nullptr) {
        addChild(m_homeLayout);
    }
}

void MoviePlayerScene::fitSeekBar() {
    if (m_bottomBar == nullptr) {
        return;
    }
    engine::Node* background = GavoUtil::findFirstChildByTag(m_bottomBar, kBottomBackgroundTag, false);
    engine::Node* slider = GavoUtil::findFirstChildByTag(m_bottomBar, kSliderTag, false);
    if (background == nullptr || slider == nullptr || background->getContentSize().width <= 0.f) {
        engine::log(kLogPriority, kTag, "the bottom bar has no seek bar to fit");
        return;
    }
    // Must be computed before the background is resized below, since it relies on the widths from
    // the layout. The check above keeps the divisor positive.
    float share = slider->getContentSize().width / background->getContentSize().width;
    if (isWideScreen()) {
        share *= kWideSliderShare;
    }
    setWidth(background, m_size.width / m_scale);
    const float width = share * background->getContentSize().width;
    setWidth(slider, width);
    setWidth(GavoUtil::findFirstChildByTag(m_bottomBar, kSliderEmptyTag, false), width);
    setWidth(GavoUtil::findFirstChildByTag(m_bottomBar, kSliderFillTag, false), width);
}

void MoviePlayerScene::fillPlayList(const std::vector<int>& albumIndexes) {
    DataManager* catalogue = DataManager::shareInstance();
    for (const int index : albumIndexes) {
        const AlbumData* album = catalogue->getAlbumDataFromZeroIdx(index);
        if (album == nullptr) {
            engine::log(kLogPriority, kTag, "album %d is not in the catalogue; left out of the play list",
                        index);
            continue;
        }
        // The album index is stored with the path because positions shift when an album is
        // dropped: for 3, 5, 7 with 5 missing, position 1 holds album 7. An album without web data
        // still takes a place in the list.
        m_playList.push_back({album->webData != nullptr ? album->webData->url : std::string(), index});
    }
}

void MoviePlayerScene::addTouchIndicator() {
    m_touchIndicator = engine::Sprite::create(kTouchIndicatorFile);
    if (m_touchIndicator == nullptr) {
        engine::log(kLogPriority, kTag, "the touch ring \"%s\" is missing", kTouchIndicatorFile);
        // An empty sprite stands in for the picture, so the touch code can use m_touchIndicator
        // without a null check.
        m_touchIndicator = engine::Sprite::create();
    }
    m_touchIndicator->setVisible(false);
    m_touchIndicator->setScale(kIndicatorStartScale);
    addChild(m_touchIndicator);
}

// --- Stage -------------------------------------------------------------------------

void MoviePlayerScene::onEnter() {
    GavoScene::onEnter();
    GavoSoundManager::stopBackgroundMusic();
    MoviePlayerProxy* player = MoviePlayerProxy::sharedInstance();
    // The handler is registered before the player starts and loads, so that notifications sent
    // during those calls already reach this scene.
    player->setHandler(this);
    player->startMoviePlayer();
    player->setViewMode(kViewMode);
    loadMovie();
}

void MoviePlayerScene::onEnterTransitionDidFinish() {
    GavoScene::onEnterTransitionDidFinish();
    showControls();
    // From here on loadMovie starts playback itself. The first video was loaded in onEnter, before
    // this flag was set, so it needs the explicit play call below.
    m_isStarted = true;
    MoviePlayerProxy::sharedInstance()->play();
}

void MoviePlayerScene::onExit() {
    GavoScene::onExit();
    MoviePlayerProxy* player = MoviePlayerProxy::sharedInstance();
    player->endMoviePlayer();
    if (player->getHandler() == this) {
        player->setHandler(nullptr);
    }
}

// --- Loading and the seek bar ---------------------------------------------------------

bool MoviePlayerScene::isInsidePlayList(int position) const {
    return position >= 0 && position < static_cast<int>(m_playList.size());
}

// Loads the item at m_currentPosition; the caller moves the position first. Outside the list it
// does nothing, which also covers an empty play list.
void MoviePlayerScene::loadMovie() {
    if (!isInsidePlayList(m_currentPosition)) {
        return;
    }
    m_stillLayer->removeAllChildren();
    m_stillLayer->setVisible(true);
    const PlayListItem& item = m_playList[static_cast<std::size_t>(m_currentPosition)];
    const std::string fullPath = engine::FileUtils::getInstance().fullPathForFilename(item.videoPath);
    engine::log(kLogPriority, kTag, "loading the video of album %d", item.albumIndex);
    MoviePlayerProxy* player = MoviePlayerProxy::sharedInstance();
    player->loadMovieNPK(fullPath.c_str(), kMovieEntry, kStillEntry);
    if (m_isStarted) {
        player->play();
    }
}

// Shows `position` as a part of m_duration by setting the gauge's width and the thumb's x to the
// same value. With a duration of 120, a position of 30 and a parent 640 wide, both become 160. It
// only draws; seeking is done in onThumbTouch.
void MoviePlayerScene::setSeekBar(int position) {
    // A duration of 0 or less counts as 1, which avoids a division by zero before the length is
    // known. The ratio is then limited to 0 to 1, so odd values end at one of the bar's ends.
    double ratio = static_cast<double>(position) / std::max(m_duration, 1);
    if (!(ratio > 0.0)) {
        ratio = 0.0;
    }
    ratio = std::min(ratio, 1.0);
    if (m_seekGauge == nullptr || m_seekThumb == nullptr || m_seekGauge->getParent() == nullptr) {
        return;
    }
    const float parentWidth = m_seekGauge->getParent()->getContentSize().width;
    const float width = static_cast<float>(ratio) * parentWidth;
    setWidth(m_seekGauge, width);
    m_seekThumb->setPositionX(width);
}

// --- Controls --------------------------------------------------------------------------

void MoviePlayerScene::stopControlActions() {
    for (engine::Node* control : {m_topBar, m_bottomBar, m_homeLayout}) {
        if (control != nullptr) {
            control->stopAllActions();
        }
    }
}

// Slides the bars in from wherever they are, at constant speed: the time is the remaining distance
// as a fraction of the full travel, times kSlideSeconds. A bar fully outside takes the whole time,
// one caught halfway takes half, and one already in place takes none. Ends by restarting the
// auto-hide wait.
void MoviePlayerScene::showControls() {
    m_isControlsShown = true;
    // Running slides must end first. Otherwise an unfinished hide would pull against the new
    // movement, and its closing Hide action would make the home button vanish after it was shown.
    stopControlActions();
    const float travel = m_scale * kBarHeight;
    float topSeconds = 0.f;
    if (m_topBar != nullptr) {
        topSeconds = std::max(0.f, (m_topBar->getPositionY() - m_size.height) / travel * kSlideSeconds);
        m_topBar->runAction(engine::Spawn::create({
            engine::MoveTo::create(topSeconds, engine::Vec2(m_size.width * 0.5f, m_size.height)),
            engine::FadeTo::create(topSeconds, kOpaque),
        }));
    }
    if (m_bottomBar != nullptr) {
        const float bottomSeconds =
            std::max(0.f, (0.f - m_bottomBar->getPositionY()) / travel * kSlideSeconds);
        m_bottomBar->runAction(engine::Spawn::create({
            engine::MoveTo::create(bottomSeconds, engine::Vec2(m_size.width * 0.5f, 0.f)),
            engine::FadeTo::create(bottomSeconds, kOpaque),
        }));
    }
    if (m_homeLayout != nullptr) {
        // hideControls ends by making this node invisible, and a fade alone would not bring it
        // back.
        m_homeLayout->setVisible(true);
        m_homeLayout->runAction(engine::FadeTo::create(topSeconds, kOpaque));
    }
    armAutoHide();
}

// The reverse of showControls, with the time taken from the distance still to go outwards: a bar
// in place has 1 - 0 = 1 of the travel left and takes kSlideSeconds, one already halfway out takes
// half of that.
void MoviePlayerScene::hideControls() {
    m_isControlsShown = false;
    stopControlActions();
    const float travel = m_scale * kBarHeight;
    float topSeconds = 0.f;
    if (m_topBar != nullptr) {
        topSeconds =
            std::max(0.f, (1.f - (m_topBar->getPositionY() - m_size.height) / travel) * kSlideSeconds);
        m_topBar->runAction(engine::Spawn::create({
            engine::MoveTo::create(topSeconds, engine::Vec2(m_size.width * 0.5f, m_size.height + travel)),
            engine::FadeTo::create(topSeconds, kTransparent),
        }));
    }
    if (m_bottomBar != nullptr) {
        const float bottomSeconds =
            std::max(0.f, (1.f - (0.f - m_bottomBar->getPositionY()) / travel) * kSlideSeconds);
        m_bottomBar->runAction(engine::Spawn::create({
            engine::MoveTo::create(bottomSeconds, engine::Vec2(m_size.width * 0.5f, -travel)),
            engine::FadeTo::create(bottomSeconds, kTransparent),
        }));
    }
    if (m_homeLayout != nullptr) {
        // The home button stays where it is and only fades, in step with the top bar; it is made
        // invisible after the fade has finished.
        m_homeLayout->runAction(engine::Sequence::create({
            engine::FadeTo::create(topSeconds, kTransparent),
            engine::Hide::create(),
        }));
    }
    cancelAutoHide();
}

void MoviePlayerScene::armAutoHide() {
    // A fresh timer each time: the wait starts again from now.
    cancelAutoHide();
    scheduleOnce(
        kAutoHideTimer, [this](float) { onAutoHideControls(); }, kAutoHideSeconds);
}

void MoviePlayerScene::cancelAutoHide() {
    if (isScheduled(kAutoHideTimer)) {
        unschedule(kAutoHideTimer);
    }
}

void MoviePlayerScene::onAutoHideControls() {
    // Grabbing the thumb cancels the timer, but a button pressed during the drag arms it again, so
    // the flag has to be checked here too. Nothing is lost by skipping: releasing the thumb starts
    // a new wait.
    if (!m_isDragging) {
        hideControls();
    }
}

// --- Touches ----------------------------------------------------------------------------

void MoviePlayerScene::onClickEvent(engine::Node* /*node*/, GavoCommand* command, engine::Touch* /*touch*/) {
    if (command == nullptr || !strutil::equalsIgnoreCase(command->getParam(0), kTouchLayerCommand)) {
        return;
    }
    // The flag changes when a slide starts, not when it ends, so a tap in the middle of a slide
    // turns the controls around.
    if (m_isControlsShown) {
        hideControls();
    } else {
        showControls();
    }
}

void MoviePlayerScene::onTouchEvent(engine::Node* node, engine::Touch* touch, int type) {
    GavoScene::onTouchEvent(node, touch, type);
    if (touch == nullptr) {
        return;
    }
    // The null check on the node matters when the layout has no thumb: m_seekThumb is then null as
    // well, and a null node must not be taken for it. The thumb handlers rely on this and use
    // m_seekThumb unchecked.
    if (node != nullptr && node == m_seekThumb) {
        onThumbTouch(touch, type);
    } else {
        onScreenTouch(touch, type);
    }
}

// The inverse of setSeekBar: maps the finger's x within the bar to a player position. At x 160 on
// a bar 640 wide with a duration of 120 the result is 30. Returns 0 when the bar has no width.
int MoviePlayerScene::seekTargetOf(engine::Touch* touch) const {
    engine::Node* parent = m_seekThumb->getParent();
    const float parentWidth = parent != nullptr ? parent->getContentSize().width : 0.f;
    if (parentWidth <= 0.f) {
        return 0;
    }
    // Converting into the parent's space removes the bar's scale and position, so x and
    // parentWidth are in the same units.
    const float x = parent->convertToNodeSpace(touch->getLocation()).x;
    // A finger beyond either end of the bar seeks to that end, as the bar shows.
    const double target = static_cast<double>(x) * m_duration / parentWidth;
    return static_cast<int>(std::clamp(target, 0.0, static_cast<double>(std::max(m_duration, 0))));
}

// While the thumb is held only the bar follows the finger; the player is asked to seek once, on
// release. m_isDragging must be reset on both release and cancel, or progress updates and
// auto-hide would stay blocked.
void MoviePlayerScene::onThumbTouch(engine::Touch* touch, int type) {
    const int target = seekTargetOf(touch);
    switch (type) {
    case kTouchBegan:
        m_isDragging = true;
        cancelAutoHide();
        m_seekThumb->setScale(kThumbHeldScale);
        break;
    case kTouchMoved:
        setSeekBar(target);
        break;
    case kTouchEnded:
        m_isDragging = false;
        MoviePlayerProxy::sharedInstance()->seek(target);
        armAutoHide();
        m_seekThumb->setScale(kThumbScale);
        break;
    // A cancelled touch does not seek. The next playing notification puts the bar back to the real
    // position.
    case kTouchCancelled:
        m_isDragging = false;
        armAutoHide();
        m_seekThumb->setScale(kThumbScale);
        break;
    default:
        break;
    }
}

void MoviePlayerScene::onScreenTouch(engine::Touch* touch, int type) {
    // Done for every touch type before the switch, which is why a move needs no case of its own.
    m_touchIndicator->setPosition(convertToNodeSpace(touch->getLocation()));
    switch (type) {
    case kTouchBegan:
        // Ends the shrinking of an earlier touch, whose final Hide would otherwise remove the ring
        // under the new finger.
        m_touchIndicator->stopAllActions();
        m_touchIndicator->setScale(m_scale * kIndicatorSmallScale);
        m_touchIndicator->setVisible(true);
        m_touchIndicator->runAction(engine::RepeatForever::create(engine::Sequence::create({
            engine::EaseIn::create(
                engine::ScaleTo::create(kIndicatorPulseSeconds, m_scale * kIndicatorLargeScale),
                kIndicatorEaseRate),
            engine::EaseOut::create(
                engine::ScaleTo::create(kIndicatorPulseSeconds, m_scale * kIndicatorSmallScale),
                kIndicatorEaseRate),
        })));
        break;
    case kTouchEnded:
    case kTouchCancelled:
        // The pulse repeats forever and has to be stopped before the ring can shrink from its
        // current size and disappear.
        m_touchIndicator->stopAllActions();
        m_touchIndicator->runAction(engine::Sequence::create({
            engine::EaseOut::create(
                engine::ScaleTo::create(kIndicatorPulseSeconds, m_scale * kIndicatorSmallScale),
                kIndicatorEaseRate),
            engine::Hide::create(),
        }));
        break;
    default:
        break;
    }
}

// --- Buttons and Back ----------------------------------------------------------------------

engine::LayoutMenuCallback MoviePlayerScene::onResolveMenuItemSelector(engine::Ref* /*target*/,
                                                                       const std::string& selectorName) {
    using Handler = void (MoviePlayerScene::*)(engine::Ref*);
    // Ties the selector names used by the layouts to the handlers. A new button needs an entry
    // here, spelled exactly as in the layout; an unknown name yields an empty callback.
    struct Selector {
        const char* name;
        Handler handler;
    };
    static constexpr Selector kSelectors[] = {
        {"onClickHomeSceneBtn", &MoviePlayerScene::onClickHomeBtn},
        {"onClickPrevBtn", &MoviePlayerScene::onClickPrevBtn},
        {"onClickPauseBtn", &MoviePlayerScene::onClickPauseBtn},
        {"onClickPlayBtn", &MoviePlayerScene::onClickPlayBtn},
        {"onClickNextBtn", &MoviePlayerScene::onClickNextBtn},
    };
    for (const Selector& selector : kSelectors) {
        if (selectorName == selector.name) {
            const Handler handler = selector.handler;
            // The callback holds a plain pointer to the scene, so it must not be called after the
            // scene is gone.
            return [this, handler](engine::Ref* sender) { (this->*handler)(sender); };
        }
    }
    return engine::LayoutMenuCallback();
}

void MoviePlayerScene::onClickPauseBtn(engine::Ref* /*sender*/) {
    playButtonSound();
    armAutoHide();
    MoviePlayerProxy::sharedInstance()->pause();
}

void MoviePlayerScene::onClickPlayBtn(engine::Ref* /*sender*/) {
    playButtonSound();
    armAutoHide();
    MoviePlayerProxy::sharedInstance()->play();
}

void MoviePlayerScene::onClickPrevBtn(engine::Ref* /*sender*/) {
    playButtonSound();
    armAutoHide();
    // playPrev changes nothing when it returns false, so at the start of the list the current
    // video carries on and only the toast appears.
    if (!playPrev()) {
        LocalUtil::showToast(this, GavoLocalizedString::sharedInstance()->getString(kFirstSongKey),
                             kToastSeconds);
    }
}

void MoviePlayerScene::onClickNextBtn(engine::Ref* /*sender*/) {
    playButtonSound();
    armAutoHide();
    if (!playNext()) {
        LocalUtil::showToast(this, GavoLocalizedString::sharedInstance()->getString(kLastSongKey),
                             kToastSeconds);
    }
}

int MoviePlayerScene::homeAlbumIndex() const {
    // The album that was playing; albums left out of the play list would make
    // its position point at another tile.
    if (isInsidePlayList(m_currentPosition)) {
        return m_playList[static_cast<std::size_t>(m_currentPosition)].albumIndex;
    }
    return 0;
}

// Goes home after a short delay. A null sender marks a call from code rather than from the button
// and keeps it silent: keyBackClicked has already played the sound, and the end of the list needs
// none.
void MoviePlayerScene::onClickHomeBtn(engine::Ref* sender) {
    if (sender != nullptr) {
        playButtonSound();
    }
    // Further presses, or a video ending during the delay, must not start a second scene change.
    if (isScheduled(kGoHomeTimer)) {
        return;
    }
    scheduleOnce(
        kGoHomeTimer,
        [this](float) {
            // Read when the timer fires rather than at the press, so if the next video starts
            // during the delay, the home scene scrolls to that one.
            const int albumIndex = homeAlbumIndex();
            engine::log(kLogPriority, kTag, "back home on album %d", albumIndex);
            MainMenuScene* home = MainMenuScene::create(albumIndex, false);
            if (home == nullptr) {
                engine::log(kLogPriority, kTag, "the home scene could not be made; the video stays");
                return;
            }
            LocalUtil::replaceSceneByDefaultTransition(kHomeCrossFadeSeconds, home);
        },
        kGoHomeDelaySeconds);
}

void MoviePlayerScene::keyBackClicked() {
    playButtonSound();
    onClickHomeBtn(nullptr);
}

bool MoviePlayerScene::playPrev() {
    // The second test covers a position outside the list, from which stepping back could reach
    // another invalid one.
    if (m_currentPosition == 0 || !isInsidePlayList(m_currentPosition)) {
        return false;
    }
    --m_currentPosition;
    loadMovie();
    return true;
}

bool MoviePlayerScene::playNext() {
    // Tested before the position moves, so after the last video m_currentPosition still names it
    // and homeAlbumIndex returns its album. With an empty list and position 0 this fails as well.
    if (!isInsidePlayList(m_currentPosition + 1)) {
        return false;
    }
    ++m_currentPosition;
    loadMovie();
    return true;
}

// --- Player notifications ---------------------------------------------------------------------

void MoviePlayerScene::clearStill() {
    m_stillLayer->removeAllChildren();
}

void MoviePlayerScene::onMoviePlayerPrepared(bool /*flag*/, int position, int duration) {
    // The duration has to be stored first, because setSeekBar divides by it.
    m_duration = duration;
    setSeekBar(position);
}

void MoviePlayerScene::onMoviePlayerPlayingInfo(bool /*flag*/, int position, int duration) {
    // Updated even during a drag, since seekTargetOf needs the current duration; only the bar
    // itself is left to the finger.
    m_duration = duration;
    if (!m_isDragging) {
        setSeekBar(position);
    }
    if (position > 0) {
        clearStill();
    }
}

void MoviePlayerScene::onMoviePlayerComplete() {
    // Reached by videos that end and by videos that fail. The null sender makes the way home
    // silent.
    if (!playNext()) {
        onClickHomeBtn(nullptr);
    }
}

void MoviePlayerScene::onMoviePlayerError() {
    engine::log(kLogPriority, kTag, "video %d could not be played; moving on", m_currentPosition);
    // A failed video is treated like a finished one. Each failure moves one place forward, so a
    // list in which nothing plays cannot loop: with three videos failing from position 1, position
    // 2 is tried and then the scene goes home.
    onMoviePlayerComplete();
}

void MoviePlayerScene::onScreenShotReceived(void* /*bytes*/, int /*length*/) {
    clearStill();
}
