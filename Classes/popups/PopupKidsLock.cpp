/*
 * Shows a three-digit code as word pictures, collects digits from the keypad and reports the
 * result to a listener. Each entry onto the stage rebuilds the nodes, while m_numbers, drawn in
 * initWithListener, stays as it is. onClickNum gathers digits until the third hands over to
 * checkEntry, which leads either to a delayed onSuccess or through the shake to another try or
 * onFailed. Success, failure and cancellation meet in answer, which closes the pop-up before it
 * tells the listener.
 */
#include "popups/PopupKidsLock.h"

#include "core/AppLifecycle.h"
#include "core/UserDataManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "framework/GavoRandom.h"
#include "framework/GavoSoundManager.h"
#include "framework/GavoUtil.h"
#include "framework/strutil.h"
#include "popups/PopupDimLayer.h"
#include "popups/PopupKidsLockResultListener.h"

#include <vector>

// Index: building, entering, the word row, digits, the shake, closing and answers.

namespace {

constexpr const char* kLogTag = "PopupKidsLock";

constexpr const char* kPanelFile = "kidslock/kidslock_popup.ccbi";
constexpr const char* kWordFormat = "kidslock/kidslock_wordnum_%d.png";
constexpr const char* kCommaFile = "kidslock/kidslock_wordnum_comma.png";
constexpr const char* kDigitFormat = "kidslock/kidslock_num_%d.png";
constexpr const char* kButtonSound = "sound/main/button.mp3";
constexpr const char* kInputSlotFormat = "inp_%d";
constexpr const char* kWordsSlotTag = "wordnum_placeholder";

constexpr int kDigitValues = 10;
constexpr float kDesignHeight = 768.f;
constexpr float kSuccessDelaySeconds = 0.3f;

// The shake: out to one side, three swings across, back to the middle.
constexpr float kShakeHalfSwing = 10.f;
constexpr float kShakeSwing = 20.f;
constexpr float kShakeHalfSeconds = 0.035f;
constexpr float kShakeSwingSeconds = 0.07f;
constexpr unsigned kShakeSwings = 3;

const engine::Vec2 kWordAnchor(0.f, 0.5f);
const engine::Vec2 kRowAnchor(0.5f, 0.5f);

constexpr const char* kEnglish = "en";
constexpr const char* kLanguageFolderPrefix = "res-";
constexpr const char* kHighResolutionSuffix = "-ipadhd";
constexpr const char* kHighResolutionFolder = "res-ipadhd";
constexpr float kHighResolutionScale = 2.f;
constexpr float kPlainScale = 1.f;

struct PictureFolder {
    std::string folder; // below the resource root; empty for the root itself
    float contentScale;
};

// Where the word pictures of `language` may be, best first: its own folder
// (with the high-resolution twin first on such screens), then the plain
// pictures, which are the English words.
std::vector<PictureFolder> wordFolders(const std::string& language) {
    const bool isHighResolution = AppLifecycle::g_IsHighResolution;
    std::vector<PictureFolder> folders;
    // Example: "ko" gives res-ko-ipadhd, res-ko, res-ipadhd and the root on a high-resolution
    // screen, and res-ko and the root on others. English or an empty language skips this block,
    // since its words are the plain pictures.
    if (!language.empty() && language != kEnglish) {
        const std::string own = kLanguageFolderPrefix + language;
        if (isHighResolution) {
            folders.push_back({own + kHighResolutionSuffix, kHighResolutionScale});
        }
        folders.push_back({own, kPlainScale});
    }
    if (isHighResolution) {
        folders.push_back({kHighResolutionFolder, kHighResolutionScale});
    }
    folders.push_back({"", kPlainScale});
    return folders;
}

// A word picture in the app's selected language rather than the device's:
// the look-up follows the device language, so the folder is chosen here and
// the sprite is sized as a picture of that folder's resolution.
engine::Sprite* makeWordSprite(const std::string& file, const std::string& language) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    std::string root = files.getResourceRoot();
    if (!root.empty() && root.back() != '/') {
        root += '/';
    }
    for (const PictureFolder& folder : wordFolders(language)) {
        const std::string path = root + (folder.folder.empty() ? file : folder.folder + "/" + file);
        // A missing picture just moves the search on, so a language folder may hold part of the
        // set and the rest comes from later folders, in the end the English ones.
        if (!files.isFileExist(path)) {
            continue;
        }
        engine::Sprite* sprite = engine::Sprite::create(path);
        if (sprite == nullptr || sprite->getTexture() == nullptr) {
            continue;
        }
        // Cancels the content scale the engine gave the texture and applies the folder's own. A
        // picture from a folder of scale 2 whose texture reports 1 is drawn at 1 / 2 = 0.5; if the
        // texture reports 2, it stays at 1.
        sprite->setScale(sprite->getTexture()->getContentScale() / folder.contentScale);
        return sprite;
    }
    // No folder gave a usable picture, so the bare name goes to the engine's own look-up. A null
    // result is skipped by showWords.
    return engine::Sprite::create(file);
}

} // namespace

// --- Building ------------------------------------------------------------------------

PopupKidsLock* PopupKidsLock::create(const std::string& key, PopupKidsLockResultListener* listener) {
    auto* popup = new PopupKidsLock();
    if (!popup->initWithListener(key, listener)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool PopupKidsLock::initWithListener(const std::string& key, PopupKidsLockResultListener* listener) {
    m_key = key;
    m_listener = listener;
    // The code is drawn here and nowhere else, which is why a second showing or a wrong entry
    // keeps it. Each digit is drawn on its own, so the same one may occur twice.
    for (int& number : m_numbers) {
        number = GavoRandom::random_int(kDigitValues);
    }
    return GavoPopupScene::init();
}

// Ties the layout's selector names to methods; an unknown name yields an empty callback. The
// lambdas hold a bare `this`, so they must not be called once the pop-up is gone.
engine::LayoutMenuCallback PopupKidsLock::onResolveMenuItemSelector(engine::Ref* /*target*/,
                                                                    const std::string& selectorName) {
    if (selectorName == "onClickClose") {
        return [this](engine::Ref* sender) { onClickCloseBtn(sender); };
    }
    if (selectorName == "onClickNum") {
        return [this](engine::Ref* sender) { onClickNum(sender); };
    }
    return engine::LayoutMenuCallback();
}

// --- Entering ------------------------------------------------------------------------

void PopupKidsLock::onEnter() {
    GavoPopupScene::onEnter();
    // Each showing starts afresh with the same code and gives its own answer;
    // entering has just switched off the keypad of an earlier showing.
    removeAllChildrenWithCleanup(true);
    // These pointed into the children just removed. If loadPanel then gets no layout,
    // refreshLayout does not run, and without this reset they would dangle.
    m_inputSlots = {};
    m_wordsSlot = nullptr;
    m_enteredCount = 0;
    m_isAllCorrect = true;
    m_failedAttempts = 0;
    m_hasAnswered = false;
    engine::TextureCache::getInstance().removeUnusedTextures();
    // The order matters from here: placePanel measures the dim layer and adopts the panel, and
    // runEntrance needs the holder that placePanel makes.
    m_dimLayer = PopupDimLayer::addTo(this);
    loadPanel();
    placePanel();
    PopupDimLayer::runEntrance(m_dimLayer, m_holder);
}

void PopupKidsLock::loadPanel() {
    m_panel = GavoUtil::loadCCB(kPanelFile, this);
    if (m_panel == nullptr) {
        // The reader has logged why; the dimmed screen with nothing to type
        // still lets Back cancel.
        return;
    }
    refreshLayout();
}

void PopupKidsLock::placePanel() {
    const engine::Size size = m_dimLayer->getContentSize();
    m_holder = engine::Node::create();
    m_holder->setPosition(engine::Vec2(size.width / 2.f, size.height / 2.f));
    if (m_panel != nullptr) {
        // The fit to the screen sits on the panel and the entrance animates the holder, so neither
        // scale overwrites the other. At a height of 1536 the panel is scaled by 1536 / 768 = 2.
        m_panel->setScale(getContentSize().height / kDesignHeight);
        m_panel->setPosition(engine::Vec2(0.f, 0.f));
        m_holder->addChild(m_panel);
    }
    m_dimLayer->addChild(m_holder);
}

// --- The word row ----------------------------------------------------------------------

void PopupKidsLock::refreshLayout() {
    if (m_panel == nullptr) {
        return;
    }
    for (int slot = 0; slot < kDigitCount; ++slot) {
        m_inputSlots[slot] =
            GavoUtil::findFirstChildByTag(m_panel, strutil::format(kInputSlotFormat, slot + 1), false);
    }
    m_wordsSlot = GavoUtil::findFirstChildByTag(m_panel, kWordsSlotTag, false);
    m_enteredCount = 0;
    m_isAllCorrect = true;
    for (engine::Node* slot : m_inputSlots) {
        if (slot != nullptr) {
            slot->removeAllChildrenWithCleanup(true);
        }
    }
    if (m_wordsSlot != nullptr) {
        m_wordsSlot->removeAllChildrenWithCleanup(true);
    }
    showWords();
}

void PopupKidsLock::showWords() {
    if (m_wordsSlot == nullptr) {
        engine::log(engine::LogPriority::Warn, kLogTag, "the layout has no \"%s\"; the words are not shown",
                    kWordsSlotTag);
        return;
    }
    const std::string language = UserDataManager::it()->getSelectedLocale();
    std::vector<std::string> files;
    for (int i = 0; i < kDigitCount; ++i) {
        if (i > 0) {
            files.emplace_back(kCommaFile);
        }
        files.push_back(strutil::format(kWordFormat, m_numbers[i]));
    }
    engine::Node* row = engine::Node::create();
    float width = 0.f;
    for (const std::string& file : files) {
        engine::Sprite* word = makeWordSprite(file, language);
        if (word == nullptr) {
            continue;
        }
        word->setAnchorPoint(kWordAnchor);
        word->setPosition(engine::Vec2(width, 0.f));
        row->addChild(word);
        // The anchor is the left edge, so the running width is where the next word begins. The
        // scale has to be counted in: a picture 100 wide at 0.5 moves the next one by 50.
        width += word->getContentSize().width * word->getScaleX();
    }
    row->setContentSize(engine::Size(width, 0.f));
    row->setAnchorPoint(kRowAnchor);
    m_wordsSlot->addChild(row);
}

// --- Digits ----------------------------------------------------------------------------

void PopupKidsLock::onClickNum(engine::Ref* sender) {
    // The count stays at three while the panel shakes and during the wait before success, so
    // further presses are dropped until refreshLayout sets it back to 0.
    if (m_enteredCount >= kDigitCount || m_hasAnswered) {
        return;
    }
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (button == nullptr || button->getTag() < 0 || button->getTag() >= kDigitValues) {
        engine::log(engine::LogPriority::Warn, kLogTag, "onClickNum(): the sender carries no digit");
        return;
    }
    GavoSoundManager::playEffect(kButtonSound);
    const int digit = button->getTag();
    // One wrong digit spoils the whole entry: with the code 4, 0, 7, typing 4, 1, 7 gives true,
    // false, false. The comparison has to come before the count goes up, as the count is the index
    // of the expected digit.
    m_isAllCorrect = m_isAllCorrect && digit == m_numbers[m_enteredCount];
    if (engine::Node* slot = m_inputSlots[m_enteredCount]) {
        if (engine::Sprite* typed = engine::Sprite::create(strutil::format(kDigitFormat, digit))) {
            slot->addChild(typed);
        }
    }
    ++m_enteredCount;
    if (m_enteredCount == kDigitCount) {
        checkEntry();
    }
}

void PopupKidsLock::checkEntry() {
    if (m_isAllCorrect) {
        // The third digit stays in view for 0.3 s. The pop-up can still be closed in that time,
        // and then the cancellation is the answer.
        runAction(engine::Sequence::create({
            engine::DelayTime::create(kSuccessDelaySeconds),
            engine::CallFunc::create([this]() { onSuccess(); }),
        }));
        return;
    }
    shakePanel();
}

// --- The shake -------------------------------------------------------------------------

void PopupKidsLock::shakePanel() {
    if (m_panel == nullptr) {
        onShakeFinished();
        return;
    }
    // The moves are relative and add up to zero: -10, then three times +20 and -20, then +10. The
    // panel is thus back in place when the callback runs, after 0.035 + 3 x 0.14 + 0.035 = 0.49 s.
    m_panel->runAction(engine::Sequence::create({
        engine::MoveBy::create(kShakeHalfSeconds, engine::Vec2(-kShakeHalfSwing, 0.f)),
        engine::Repeat::create(
            engine::Sequence::create({
                engine::MoveBy::create(kShakeSwingSeconds, engine::Vec2(kShakeSwing, 0.f)),
                engine::MoveBy::create(kShakeSwingSeconds, engine::Vec2(-kShakeSwing, 0.f)),
            }),
            kShakeSwings),
        engine::MoveBy::create(kShakeHalfSeconds, engine::Vec2(kShakeHalfSwing, 0.f)),
        engine::CallFunc::create([this]() { onShakeFinished(); }),
    }));
}

void PopupKidsLock::onShakeFinished() {
    // The test comes before the increment: the first two wrong entries raise the count to 1 and 2
    // and clear the slots, and the third finds 2 < 2 false and fails.
    if (m_failedAttempts < kMaxFailedAttempts) {
        ++m_failedAttempts;
        refreshLayout();
        return;
    }
    onFailed();
}

// --- Closing and answers ---------------------------------------------------------------

void PopupKidsLock::closePopup() {
    GavoPopupScene::closePopup();
}

void PopupKidsLock::onClickCloseBtn(engine::Ref* sender) {
    if (sender != nullptr) {
        GavoSoundManager::playEffect(kButtonSound);
    }
    if (getParent() != nullptr) {
        onCancel();
    }
}

void PopupKidsLock::keyBackClicked() {
    GavoSoundManager::playEffect(kButtonSound);
    onClickCloseBtn(nullptr);
}

void PopupKidsLock::onCancel() {
    answer(false, true);
}

void PopupKidsLock::onFailed() {
    answer(false, false);
}

void PopupKidsLock::onSuccess() {
    answer(true, false);
}

void PopupKidsLock::answer(bool success, bool cancelled) {
    // Closing may drop the last reference to the pop-up; it stays alive until
    // the listener has been told.
    engine::RefPtr<PopupKidsLock> keepAlive(this);
    closePopup();
    // One answer per showing: a cancel during the wait before success, or a
    // second close, finds the answer already given.
    if (m_hasAnswered) {
        return;
    }
    // Set before the listener is called, so a close made from inside the callback gives no second
    // result.
    m_hasAnswered = true;
    engine::log(engine::LogPriority::Info, kLogTag, "result for \"%s\": success %d, cancelled %d",
                m_key.c_str(), success ? 1 : 0, cancelled ? 1 : 0);
    if (m_listener != nullptr) {
        m_listener->onPopupKidsLockResult(m_key, success, cancelled);
    }
}
