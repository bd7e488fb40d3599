/*
 * Plays an intro video, then shows a still cover until the application reports its patch run
 * complete, and goes on to the main menu. The cover and video are chosen once, in initIntro, from
 * the window's shape and the language. Playback starts when the entering transition has finished;
 * completion, an error or a return to the foreground during playback each lead to startCover,
 * which does its work only once. From there onCoverEnd repeats on a delay until the menu scene can
 * be opened. The movie player is shared, so the scene registers as its handler and withdraws
 * again.
 */
#include "scenes/Intro.h"

#include "core/AppLifecycle.h"
#include "core/LocalUtil.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "framework/GavoLanguageCode.h"
#include "framework/GavoSoundManager.h"
#include "scenes/MainMenuScene.h"

#include <cmath>

namespace {
constexpr int kLogPriority = 3;
constexpr const char* kTag = "Intro";

constexpr int kViewMode = 3;
constexpr float kCrossFadeSeconds = 0.3f;
// Larger than the distance of a real window ratio, so the first row replaces it.
constexpr float kNoDistanceYet = 999.f;
// Windows narrower than this play the 16:9 intro, wider ones the 19:9 one.
constexpr double kWideVideoRatio = 1.7787777777777776;

constexpr const char* kCoverFolder = "intro/";
constexpr const char* kFallbackLanguage = "en";
constexpr const char* kNarrowVideo = "intro_cover/intro_16_9.mp4";
constexpr const char* kWideVideo = "intro_cover/intro_19_9.mp4";
constexpr const char* kPathMarker = "intro";
constexpr const char* kNoTitleVoiceLanguage = "zh";
constexpr const char* kTitleVoice = "sound/main/zarvelo.mp3";
constexpr const char* kMusic = "sound/main/BGM_main1.mp3";
constexpr const char* kComeToForeground = "come_to_foreground";
} // namespace

// The sizes matter only as ratios: 1.5, 1.333, 1.775 and 2.165 from top to bottom.
const Intro::CoverRow Intro::kCoverRows[kCoverRowCount] = {
    {960.f, 640.f, "cover_iphone.png"},
    {1024.f, 768.f, "cover_ipad.png"},
    {1136.f, 640.f, "cover_iphone5.png"},
    {1663.f, 768.f, "cover_iphonex.png"},
};

Intro* Intro::create() {
    auto* scene = new Intro();
    if (!scene->initIntro()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

// The shared player outlives this scene and must not keep a pointer to it. A handler that someone
// else has set since is left alone.
Intro::~Intro() {
    MoviePlayerProxy* player = MoviePlayerProxy::sharedInstance();
    if (player->getHandler() == this) {
        player->setHandler(nullptr);
    }
}

bool Intro::initIntro() {
    if (!GavoScene::init()) {
        return false;
    }
    const engine::Size window = engine::Director::getInstance().getWinSize();
    const std::string language = GavoLanguageCode::getCurrentLanguageCode();
    m_coverPath = coverPathFor(chooseCoverRow(window.width, window.height), language);
    m_introVideoPath = introVideoFor(window.width, window.height);
    MoviePlayerProxy::sharedInstance()->setViewMode(kViewMode);
    return true;
}

// --- Choices -----------------------------------------------------------------------

int Intro::chooseCoverRow(float windowWidth, float windowHeight) {
    // A window without height has no ratio; the first row is used rather than dividing by zero.
    if (windowHeight <= 0.f) {
        return 0;
    }
    const float ratio = windowWidth / windowHeight;
    float bestDistance = kNoDistanceYet;
    int best = 0;
    for (int row = 0; row < kCoverRowCount; ++row) {
        const float distance = std::fabs(ratio - kCoverRows[row].width / kCoverRows[row].height);
        // A 1920 by 1080 window has the ratio 1.778, which is nearest to the 1.775 of row 2. The
        // strict comparison lets the earlier row win a tie.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = row;
        }
    }
    return best;
}

std::string Intro::coverPathFor(int row, const std::string& language) {
    // A row outside the table falls back to row 0. Row 3 with "zh" gives
    // intro/zh/cover_iphonex.png; if that file does not exist, the same picture name is taken from
    // the "en" folder. That second path is not checked here: addCoverSprite deals with a missing
    // picture.
    const char* picture = kCoverRows[row >= 0 && row < kCoverRowCount ? row : 0].picture;
    const std::string path = kCoverFolder + language + "/" + picture;
    if (engine::FileUtils::getInstance().isFileExist(path)) {
        return path;
    }
    return std::string(kCoverFolder) + kFallbackLanguage + "/" + picture;
}

std::string Intro::introVideoFor(float windowWidth, float windowHeight) {
    // A height of zero counts as ratio 0 and so selects the narrow video. A 16:9 window, about
    // 1.7778, lies just under the limit and gets it too.
    const double ratio = windowHeight > 0.f ? static_cast<double>(windowWidth) / windowHeight : 0.0;
    return ratio < kWideVideoRatio ? kNarrowVideo : kWideVideo;
}

std::string Intro::playerPathFor(const std::string& file, const std::string& marker) {
    const std::string fullPath = engine::FileUtils::getInstance().fullPathForFilename(file);
    // The look-up puts the file name last: the marker is looked for from
    // there, so that a folder of the resource root that happens to hold the
    // marker's letters does not shorten the path.
    std::size_t from = 0;
    // If the full path does not end with the requested name, the search starts at the beginning of
    // the path instead.
    if (fullPath.size() >= file.size() &&
        fullPath.compare(fullPath.size() - file.size(), file.size(), file) == 0) {
        from = fullPath.size() - file.size();
    }
    // For a full path of /data/intro_x/intro_cover/intro_16_9.mp4 the search starts at
    // intro_cover, and the result is intro_cover/intro_16_9.mp4. A path without the marker is
    // returned whole.
    const std::size_t start = fullPath.find(marker, from);
    return start == std::string::npos ? fullPath : fullPath.substr(start);
}

// --- Stage -------------------------------------------------------------------------

void Intro::onEnter() {
    GavoScene::onEnter();
    engine::NotificationCenter::getInstance().addObserver(this, kComeToForeground,
                                                          [this](engine::Ref*) { onComeToForeground(); });
    HostClientProxy::sharedInstance()->addHandler(this);
}

void Intro::onEnterTransitionDidFinish() {
    GavoScene::onEnterTransitionDidFinish();
    // If the scene is entered again after the cover has appeared, the video does not start a
    // second time.
    if (!m_isCoverShown) {
        playIntroVideo();
    }
}

void Intro::onExit() {
    GavoScene::onExit();
    releasePlayer(this);
    // The observer's lambda holds a bare pointer to this scene, so it has to be removed before the
    // scene can go away.
    engine::NotificationCenter::getInstance().removeObserver(this, kComeToForeground);
    HostClientProxy::sharedInstance()->removeHandler(this);
}

void Intro::playIntroVideo() {
    MoviePlayerProxy* player = MoviePlayerProxy::sharedInstance();
    player->setHandler(this);
    player->startMoviePlayer();
    const std::string path = playerPathFor(m_introVideoPath, kPathMarker);
    // The handler and this flag are set before loading, so an error reported from within loadMovie
    // or play finds them ready and its reset of the flag is not overwritten.
    m_isPlaying = true;
    player->loadMovie(path.c_str());
    player->play();
}

// Runs both when the cover starts and when the scene leaves, so it may be called twice for one
// video. The handler is cleared only if it is still the given one.
void Intro::releasePlayer(MoviePlayerProxyHandler* handler) {
    MoviePlayerProxy* player = MoviePlayerProxy::sharedInstance();
    player->endMoviePlayer();
    if (player->getHandler() == handler) {
        player->setHandler(nullptr);
    }
}

// --- Player and notifications --------------------------------------------------------

void Intro::onMoviePlayerPrepared(bool /*flag*/, int /*position*/, int /*duration*/) {}

void Intro::onMoviePlayerPlayingInfo(bool /*flag*/, int /*position*/, int /*duration*/) {}

void Intro::onMoviePlayerComplete() {
    m_isPlaying = false;
    startCover();
}

// An error takes the same way on as a normal end, so a video that cannot be played does not hold
// up the start.
void Intro::onMoviePlayerError() {
    engine::log(kLogPriority, kTag, "the intro video could not be played; showing the cover");
    m_isPlaying = false;
    startCover();
}

void Intro::onScreenShotReceived(void* /*bytes*/, int /*length*/) {}

void Intro::onHostClientProxy_OnMessageFromHost(const char* /*name*/, const char* /*data*/) {}

void Intro::onComeToForeground() {
    // Coming back while the video plays skips the rest of it. Once the cover is up, the
    // notification changes nothing and the waiting steps carry on.
    if (m_isPlaying) {
        m_isPlaying = false;
        startCover();
    }
}

void Intro::keyBackClicked() {
    // The Back key reaches the base scene only during the video; on the cover it is ignored.
    if (m_isPlaying) {
        GavoScene::keyBackClicked();
    }
}

// --- Cover -----------------------------------------------------------------------------

void Intro::startCover() {
    if (m_isCoverShown) {
        return;
    }
    // Set before the player is released, so a further player callback during the release returns
    // at once instead of adding a second cover, voice and patch run.
    m_isCoverShown = true;
    releasePlayer(this);
    addCoverSprite();
    if (GavoLanguageCode::getCurrentLanguageCode() != kNoTitleVoiceLanguage) {
        GavoSoundManager::playEffect(kTitleVoice);
    }
    GavoSoundManager::playBackgroundMusic(kMusic);
    if (auto* app = dynamic_cast<AppLifecycle*>(engine::Application::getInstance())) {
        engine::log(kLogPriority, kTag, "showing the cover %s; a patch run starts", m_coverPath.c_str());
        app->startPatch();
    } else {
        engine::log(kLogPriority, kTag, "no application object: no patch run starts");
    }
    runCoverEndAfter(kCoverSeconds);
}

void Intro::runCoverEndAfter(float seconds) {
    // An action rather than a timer: the step arms itself again from inside.
    runAction(engine::Sequence::create({
        engine::DelayTime::create(seconds),
        engine::CallFunc::create([this]() { onCoverEnd(); }),
    }));
}

void Intro::addCoverSprite() {
    engine::Sprite* cover = engine::Sprite::create(m_coverPath);
    if (cover == nullptr) {
        engine::log(kLogPriority, kTag, "the cover %s is missing", m_coverPath.c_str());
        // Only the picture is lost: startCover still goes on to the sound, the patch run and the
        // delay.
        return;
    }
    const engine::Size window = engine::Director::getInstance().getWinSize();
    const engine::Size picture = cover->getContentSize();
    cover->setAnchorPoint(engine::Vec2(0.f, 0.f));
    cover->setPosition(0.f, 0.f);
    if (picture.width > 0.f && picture.height > 0.f) {
        // Width and height are stretched separately, so the cover fills the window exactly. A 1136
        // by 640 picture in a 1920 by 1080 window gets 1.690 and 1.688; choosing the nearest ratio
        // keeps that distortion small.
        cover->setScaleX(window.width / picture.width);
        cover->setScaleY(window.height / picture.height);
    }
    addChild(cover);
}

void Intro::onCoverEnd() {
    auto* app = dynamic_cast<AppLifecycle*>(engine::Application::getInstance());
    // The menu opens only after the patch run is reported complete. Returning after the scene
    // change matters, since falling through would arm another check.
    if (app != nullptr && app->isPatchComplete()) {
        if (MainMenuScene* home = MainMenuScene::create(0, true)) {
            LocalUtil::replaceSceneByDefaultTransition(kCrossFadeSeconds, home);
            return;
        }
        engine::log(kLogPriority, kTag, "the home scene could not be made; trying again");
    }
    // Reached while the patch run is unfinished and also when the menu scene could not be made;
    // both cases are tried again after kPatchCheckSeconds.
    LocalUtil::showLoading();
    runCoverEndAfter(kPatchCheckSeconds);
}
