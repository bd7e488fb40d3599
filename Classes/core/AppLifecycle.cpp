/*
 * Ties the engine's life-cycle callbacks to the game's start-up, to pausing and resuming, and to
 * the host's content patcher. Launch is a chain in which later steps read what earlier ones set:
 * language, display, resolution flag, resource folders, string table, first scene. Leaving and
 * returning share one time stamp, and the length of the absence decides whether a patch run
 * starts. The patcher then calls back into this object, which hands the list configuration to the
 * catalogue.
 */
#include "core/AppLifecycle.h"

#include "core/DataManager.h"
#include "core/UserDataManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/GLView.h"
#include "engine/core/NotificationCenter.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "framework/GavoLanguageCode.h"
#include "framework/GavoLocalizedString.h"
#include "framework/GavoMaskSprite.h"
#include "framework/GavoSoundManager.h"
#include "host/RendererEntry.h"
#include "scenes/MainMenuScene.h"
#include "scenes/WeloInitScene.h"

#include <cstdlib>

namespace {
constexpr int kLogPriority = 3;
constexpr const char* kTag = "AppLifecycle";

// Compared with the frame width in pixels; a frame exactly 1536 wide already counts as high
// resolution.
constexpr float kHighResolutionMinWidth = 1536.f;
constexpr double kAnimationInterval = 1.0 / 60.0;
constexpr float kEffectsVolume = 1.35f;
constexpr double kPatchAfterAbsenceSeconds = 60.0;
constexpr double kMillisecondsPerSecond = 1000.0;

constexpr const char* kResourceFolderPrefix = "res-";
constexpr const char* kHighResolutionSuffix = "-ipadhd";
constexpr const char* kHighResolutionFolder = "res-ipadhd";
constexpr float kHighResolutionScale = 2.0f;
constexpr float kPlainScale = 1.0f;

constexpr const char* kStringTable = "strings/strings.xml";
constexpr const char* kLocalDataFolder = "localdata";
constexpr const char* kEmptyFileList = "[]";
constexpr const char* kComeToBackground = "come_to_background";
constexpr const char* kComeToForeground = "come_to_foreground";

// The renderer entry makes the application object on the host's first surface;
// it lives for the process.
[[maybe_unused]] const bool g_isApplicationFactoryInstalled = [] {
    RendererEntry::setApplicationFactory([] { new AppLifecycle(); });
    return true;
}();
} // namespace

bool AppLifecycle::g_IsHighResolution = false;

AppLifecycle::~AppLifecycle() {
    KdGamePatcher* patcher = KdGamePatcher::sharedInstance();
    // Only its own registration is withdrawn: when another application object has registered
    // since, that one stays the handler.
    if (patcher->getHandlerImpl() == this) {
        patcher->setHandlerImpl(nullptr);
    }
}

// --- Launch ----------------------------------------------------------------

bool AppLifecycle::onLaunchFinished() {
    g_UseStencilByDefault = true;

    // The device language decides the resource folders and the string table for
    // the whole run; a later choice in the settings changes only the selected locale.
    const std::string language = UserDataManager::it()->getDeviceLocale();
    // The catalogue builds the language suffix of its configuration keys from this code, so it has
    // to be set before the first configuration look-up.
    GavoLanguageCode::setCurrentLanguageCode(language);
    UserDataManager::it()->checkSavedLocale();

    // The game code draws from the C library's 48-bit generator.
    srand48(static_cast<long>(nowInSeconds()));

    setUpDisplay();
    // Stands between its neighbours for a reason: the view is set up before it, and
    // setUpResourceLookUp() reads the flag to choose its folders.
    g_IsHighResolution = engine::GLView::getInstance().getFrameSize().width >= kHighResolutionMinWidth;
    setUpResourceLookUp(language);
    GavoLocalizedString::sharedInstance()->loadXml(kStringTable, language.c_str());
    engine::AudioEngine::getInstance().setEffectsVolume(kEffectsVolume);

    engine::log(kLogPriority, kTag,
                "launch finished for language %s (%s resolution); starting the start-up video",
                language.c_str(), g_IsHighResolution ? "high" : "normal");
    if (engine::Scene* startUp = WeloInitScene::scene()) {
        engine::Director::getInstance().runWithScene(startUp);
    }
    return true;
}

void AppLifecycle::setUpDisplay() {
    engine::Director& director = engine::Director::getInstance();
    engine::GLView& view = engine::GLView::getInstance();
    director.setOpenGLView(&view);
    // One design unit is one pixel. The engine draws with the 2-D projection only.
    const engine::Size frame = view.getFrameSize();
    // With the design size equal to the frame size, ExactFit scales by 1 on both axes: a 2048 x
    // 1536 frame gives 2048 x 1536 units and nothing is stretched.
    view.setDesignResolutionSize(frame.width, frame.height, engine::ResolutionPolicy::ExactFit);
    director.setAnimationInterval(kAnimationInterval);
    director.setDepthTest(false);
}

// Lists the folders in the order they are to be searched. For "ko" in high resolution that is
// res-ko-ipadhd (scale 2), res-ko (scale 1), res-ipadhd (scale 2); in normal resolution it is
// res-ko alone.
void AppLifecycle::setUpResourceLookUp(const std::string& language) {
    const std::string languageFolder = kResourceFolderPrefix + language;
    std::vector<engine::ResolutionFolder> folders;
    if (g_IsHighResolution) {
        folders.push_back({languageFolder + kHighResolutionSuffix, kHighResolutionScale});
    }
    folders.push_back({languageFolder, kPlainScale});
    // The folder without a language comes last, so a picture made for the language wins over the
    // shared one even at the lower scale.
    if (g_IsHighResolution) {
        folders.push_back({kHighResolutionFolder, kHighResolutionScale});
    }
    engine::FileUtils::getInstance().setSearchResolutionsOrder(folders);
}

// --- Background and foreground ------------------------------------------------

void AppLifecycle::onEnteredBackground() {
    engine::Director::getInstance().stopAnimation();
    GavoSoundManager::pauseBackgroundMusic();
    m_lastBackgroundTime = nowInSeconds();
    engine::NotificationCenter::getInstance().postNotification(kComeToBackground);
}

void AppLifecycle::onEnteringForeground() {
    engine::Director::getInstance().startAnimation();
    GavoSoundManager::resumeBackgroundMusic();
    const double now = nowInSeconds();
    // Strictly more than the limit: away from second 1000 to 1060 starts nothing, to 1061 starts a
    // run. Before any background change the stamp is 0, so a first call here counts as a very long
    // absence and starts a run too.
    if (now - m_lastBackgroundTime > kPatchAfterAbsenceSeconds) {
        startPatch();
    }
    // Stamped on return as well, so a second foreground call without a background change between
    // them measures from this return and does not start another run at once.
    m_lastBackgroundTime = now;
    engine::NotificationCenter::getInstance().postNotification(kComeToForeground);
}

// The division is done in floating point and keeps the fraction: 1500 ms reads as 1.5 s.
double AppLifecycle::nowInSeconds() {
    return static_cast<double>(engine::Clock::get().wallMilliseconds()) / kMillisecondsPerSecond;
}

// --- Content patcher -----------------------------------------------------------

void AppLifecycle::startPatch() {
    KdGamePatcher* patcher = KdGamePatcher::sharedInstance();
    // The handler is registered before the run starts, so that the run's callbacks have an object
    // to reach.
    patcher->setHandlerImpl(this);
    const std::string localData = engine::FileUtils::getInstance().fullPathForFilename(kLocalDataFolder);
    patcher->initPatcher(localData.c_str());
}

const char* AppLifecycle::onKdPatcherCheckToBeUpdatedFile(const char* listConfig) {
    // A std::string must not be built from a null pointer, and the catalogue takes one, so null is
    // answered here with the same "[]" that stands for nothing to fetch.
    if (listConfig == nullptr) {
        return kEmptyFileList;
    }
    return DataManager::shareInstance()->parseDataToBeUpdatedFile(listConfig);
}

void AppLifecycle::onKdPatcherPatchComplete() {
    m_isPatchComplete = true;
    // The catalogue is filled before the home scene is told. Loading a valid configuration frees
    // the old album records, so pointers to them taken earlier must be fetched again after this
    // call.
    DataManager::shareInstance()->parseData(KdGamePatcher::sharedInstance()->getListConfig());
    // The home scene refreshes its tiles; before it runs nothing else happens.
    if (auto* home = dynamic_cast<MainMenuScene*>(engine::Director::getInstance().getRunningScene())) {
        home->onKdPatcherPatchComplete();
    }
}
