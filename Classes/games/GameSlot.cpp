/*
 * Builds three vertical reels from one shuffled order of dinosaurs and spins them to differing
 * pictures. The child then scrolls the reels until all three show the same one. Each reel that
 * comes to rest has its cell recorded and triggers a comparison. A new match locks the reels,
 * flies a picture to its result node and plays an effect, after which the result is revealed. A
 * delayed call then either spins again or completes the game. The reels carry their own state as
 * user objects, and the reel list and the list of last offsets run in parallel.
 */
#include "games/GameSlot.h"

#include "core/LocalUtil.h"
#include "core/UserDataManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/core/Director.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"
#include "framework/GavoClipLayer.h"
#include "framework/GavoOnlyInScreenDrawNode.h"
#include "framework/GavoSoundManager.h"
#include "framework/GavoUtil.h"
#include "framework/strutil.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <numeric>
#include <utility>

// Index: creation and building, stage hooks, reels, matches, helpers.

namespace {

constexpr const char* kTag = "GameSlot";
constexpr int kLogPriority = 3;

constexpr const char* kLayoutPattern = "game_touch/%02d/%02d.ccbi";
constexpr const char* kStripPattern = "game_touch/%02d/puzzle_dino_%02d_%02d.png";
constexpr const char* kPicturePattern = "game_touch/%02d/puzzle_dino_%02d.png";
constexpr const char* kWideBackground = "game_touch/06/bg_x.png";
constexpr const char* kBackgroundTag = "spBG";
constexpr const char* kBackgroundLayerTag = "layerBG";
constexpr const char* kPuzzleTag = "spPuzzle";
constexpr const char* kEffectAllTag = "effectall";
constexpr const char* kResultPattern = "result%d";
constexpr const char* kEffectPattern = "effect%d";
constexpr const char* kEffectTimeline = "effect";

constexpr const char* kMusic = "sound/slot/bgmscroll.mp3";
constexpr const char* kScrollUpSound = "sound/slot/scroll_u.mp3";
constexpr const char* kScrollDownSound = "sound/slot/scroll_d.mp3";
constexpr const char* kTurnSound = "sound/slot/turn.mp3";
constexpr const char* kDingSound = "sound/slot/ding.mp3";
// The dinosaurs' names by game, in result order; "%s" is the locale.
constexpr const char* kNamesOfFour[] = {"sound/slot/08argent_%s.mp3", "sound/slot/11tricera_%s.mp3",
                                        "sound/slot/04ankyl_%s.mp3", "sound/slot/06stego_%s.mp3"};
constexpr const char* kNamesOfThree[] = {"sound/slot/duckanatotitan_%s.mp3", "sound/slot/rhinotricera_%s.mp3",
                                         "sound/slot/girrafebrachio_%s.mp3"};

// Game indexes count from zero while the resource folders count from one, so index 5 loads
// game_touch/06/06.ccbi and index 10 loads game_touch/11/11.ccbi.
constexpr int kFourDinoIndex = 5;
constexpr int kThreeDinoIndex = 10;
constexpr float kWideScreenRatio = 1.78f;

// Reels inside "spPuzzle".
constexpr float kReelX = 90.f;
// Distance between the left edges of neighbouring reels: they stand at x = 90, 282 and 474 inside
// the puzzle node.
constexpr float kReelStep = 192.f;
constexpr float kReelY = 61.f;
// Copies of the strip loop in a reel; the offset is kept in the middle one.
constexpr int kLoopCopies = 3;

// Shuffles: a fresh draw of 0..9 before each; the order stops once that many are done.
constexpr int kShuffleDraw = 10;

// Spins and settles.
constexpr float kSettleSeconds = 0.2f;
constexpr float kSpinRandomSeconds = 0.5f;
constexpr float kSpinBaseSeconds = 0.3f;

// The flying picture.
constexpr std::uint8_t kFlyOpacity = 200;
constexpr float kFlyGrowScale = 1.4f;
constexpr float kFlyGrowSeconds = 0.3f;
// The flight follows the growing step, so the picture lives for 0.3 + 0.6 = 0.9 seconds before it
// removes itself.
constexpr float kFlySeconds = 0.6f;
constexpr float kFlyFadeRate = 0.3f;
constexpr float kResultShowSeconds = 2.f;
constexpr float kCompleteDelay = 1.f;

// The pattern may ask for no more than two integers. Text beyond 127 characters is cut off, not
// written past the buffer.
std::string format(const char* pattern, int a, int b) {
    char text[128];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

std::string format(const char* pattern, int a) {
    char text[128];
    std::snprintf(text, sizeof text, pattern, a);
    return text;
}

std::string stripPath(int folder, int dino, int reel) {
    char path[128];
    std::snprintf(path, sizeof path, kStripPattern, folder, dino, reel);
    return path;
}

// Walks from the back and swaps each place with a random one at or before it. The draw includes
// the place itself, so a value may stay put, which an even shuffle needs. Lists of fewer than two
// values are left as they are.
void uniformShuffle(std::vector<int>& values) {
    for (std::size_t i = values.size(); i > 1; --i) {
        const auto j = static_cast<std::size_t>(GavoUtil::random_int(static_cast<int>(i)));
        std::swap(values[i - 1], values[j]);
    }
}

// Yields -1 for a null pointer, for an object that is not a string and for text that does not
// start with a number. Callers can therefore treat a key that was not set like a bad value, since
// real cells and dinosaur numbers are not negative.
int parseInt(const engine::Ref* value) {
    const auto* text = dynamic_cast<const engine::String*>(value);
    if (text == nullptr) {
        return -1;
    }
    char* end = nullptr;
    const long number = std::strtol(text->getCString(), &end, 10);
    return end == text->getCString() ? -1 : static_cast<int>(number);
}

// Key under which a reel stores the dinosaur of one cell, such as "idx7" for cell 7. The cell
// counts through all copies of the strip, not just one loop.
std::string cellKey(int cell) {
    char key[32];
    std::snprintf(key, sizeof key, "idx%d", cell);
    return key;
}

} // namespace

// --- Creation and building -----------------------------------------------------------

GameSlot* GameSlot::create(int index) {
    auto* scene = new (std::nothrow) GameSlot();
    if (scene == nullptr) {
        return nullptr;
    }
    if (!scene->initWithIndex(index)) {
        // The scene has not been handed to the autorelease pool yet, so it is deleted directly
        // here.
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

// Zero means that the index is not a slot game; initWithIndex() turns that into a failure. The
// count also sets the loop length, the number of result nodes and the choice of name sounds.
int GameSlot::dinoCountFor(int index) {
    if (index == kFourDinoIndex) {
        return 4;
    }
    return index == kThreeDinoIndex ? 3 : 0;
}

bool GameSlot::initWithIndex(int index) {
    if (!init(kTypeTouch, index)) {
        return false;
    }
    // Has to come before preloadSounds() at the end of this method, or the effects just loaded for
    // this game would be dropped again.
    GavoSoundManager::unloadAllEffects();
    m_dinoCount = dinoCountFor(index);
    if (m_dinoCount == 0) {
        engine::log(kLogPriority, kTag, "initWithIndex(): index %d is no slot game", index);
        return false;
    }
    const std::string file = format(kLayoutPattern, index + 1, index + 1);
    m_rootNode = loadCCBFile(file);
    if (m_rootNode == nullptr) {
        // The scene still comes up with its menu, with nothing to play.
        engine::log(kLogPriority, kTag, "initWithIndex(): %s could not be loaded; no reels", file.c_str());
        setOnCompleteNode();
        return true;
    }
    fitLayout();
    // One order serves all three reels, so a given cell number means the same dinosaur in each of
    // them. resumeGame() relies on this when it picks different cells to get different pictures.
    m_buildOrder = mixedOrder();
    if (engine::Node* puzzle = layoutChild(kPuzzleTag); puzzle != nullptr) {
        buildReels(puzzle);
    } else {
        engine::log(kLogPriority, kTag, "initWithIndex(): the layout has no \"%s\"; no reels", kPuzzleTag);
    }
    // Must follow fitLayout(): the scale is measured on the first background, which the wide one
    // replaces, and the wide one is sized from the design size computed there.
    if (LocalUtil::getScreenScaleRatio() > kWideScreenRatio) {
        fitWideBackground();
    }
    setOnCompleteNode();
    if (m_playBgm) {
        GavoSoundManager::playBackgroundMusic(kMusic);
    }
    preloadSounds();
    return true;
}

void GameSlot::fitLayout() {
    const engine::Size window = engine::Director::getInstance().getVisibleSize();
    m_rootNode->setPosition(window.width * 0.5f, window.height * 0.5f);
    engine::Node* background = layoutChild(kBackgroundTag);
    const float backgroundHeight =
        background != nullptr ? background->getContentSize().height * background->getScaleY() : 0.f;
    if (backgroundHeight > 0.f) {
        m_layoutScale = window.height / backgroundHeight;
    } else {
        engine::log(kLogPriority, kTag, "the layout has no \"%s\" with a height; it is not fitted",
                    kBackgroundTag);
    }
    m_designSize = engine::Size(window.width / m_layoutScale, window.height / m_layoutScale);
    m_rootNode->setScale(m_layoutScale);
    GavoClipLayer* clip = GavoClipLayer::create();
    if (clip == nullptr) {
        addChild(m_rootNode);
        return;
    }
    clip->setContentSize(getContentSize());
    addChild(clip);
    clip->addChild(m_rootNode);
}

// Returns a permutation of 0 to m_dinoCount - 1. The limit is drawn anew before each shuffle: with
// three done, a draw of 0 to 3 stops and 4 to 9 goes on. The largest draw is 9, so there are at
// most nine shuffles. A first draw of 0 returns the numbers in ascending order.
std::vector<int> GameSlot::mixedOrder() const {
    std::vector<int> order(static_cast<std::size_t>(m_dinoCount));
    std::iota(order.begin(), order.end(), 0);
    for (int done = 0;; ++done) {
        if (done >= GavoUtil::random_int(kShuffleDraw)) {
            break;
        }
        uniformShuffle(order);
    }
    return order;
}

// Each reel shows one cell at a time out of three copies of the loop, stacked from the bottom up.
// An offset of -k cell heights shows cell k. With four dinosaurs there are cells 0 to 11, and the
// middle copy is 4 to 7. The copies on either side let the view cross the ends of the middle one
// without running out of pictures.
void GameSlot::buildReels(engine::Node* puzzle) {
    const int cells = m_dinoCount * kLoopCopies;
    const float loop = kCellHeight * static_cast<float>(m_dinoCount);
    for (int j = 0; j < kReelCount; ++j) {
        GavoScrollView* reel = GavoScrollView::create(engine::Size(kCellWidth, kCellHeight), nullptr);
        if (reel == nullptr) {
            engine::log(kLogPriority, kTag, "buildReels(): reel %d could not be made", j);
            continue;
        }
        reel->setDirection(GavoScrollView::kDirectionVertical);
        reel->setContentSize(engine::Size(kCellWidth, kCellHeight * static_cast<float>(cells)));
        reel->setAnchorPoint(engine::Vec2(0.f, 0.f));
        reel->ignoreAnchorPointForPosition(false);
        // The first offset is set before the reel reports to us, so building plays no scroll sound.
        reel->setContentOffset(
            engine::Vec2(0.f, -kCellHeight * static_cast<float>(m_buildOrder.front()) - loop), false);
        reel->setDelegate(this);
        reel->setScrollFinishedListener(this);
        reel->setPosition(kReelX + kReelStep * static_cast<float>(j), kReelY);
        setRestingCell(reel, m_buildOrder.front());
        puzzle->addChild(reel);
        // Reels stay locked until resumeGame() enables them, which first happens when the scene
        // transition has finished.
        reel->setTouchEnabled(false);
        for (int k = 0; k < cells; ++k) {
            const int dino = m_buildOrder[static_cast<std::size_t>(k % m_dinoCount)] + 1;
            // Stores the dinosaur's number, counted from one as in the file names, even if its
            // picture turns out to be missing. checkResult() subtracts one to get the index of the
            // result node.
            reel->setUserObject(cellKey(k), engine::String::create(std::to_string(dino)));
            engine::Sprite* strip = engine::Sprite::create(stripPath(m_gameIndex + 1, dino, j + 1));
            if (strip == nullptr) {
                engine::log(kLogPriority, kTag, "buildReels(): strip %d of dinosaur %d is missing", j + 1,
                            dino);
                continue;
            }
            strip->setAnchorPoint(engine::Vec2(0.f, 0.f));
            strip->setPosition(0.f, static_cast<float>(k) * kCellHeight);
            GavoOnlyInScreenDrawNode* cell = GavoOnlyInScreenDrawNode::create(strip);
            reel->addChild(cell != nullptr ? static_cast<engine::Node*>(cell) : strip);
        }
        // Added last and together with its offset: the scroll callbacks look a reel up in m_reels
        // and use its position there as the index into m_lastOffsets. The two lists must keep the
        // same length and order.
        m_reels.push_back(reel);
        m_lastOffsets.push_back(reel->getContentOffset().y);
    }
}

void GameSlot::fitWideBackground() {
    engine::Node* layer = layoutChild(kBackgroundLayerTag);
    engine::Sprite* wide = engine::Sprite::create(kWideBackground);
    // All checks come before the first background is removed, so on failure the layout keeps the
    // one it has.
    if (layer == nullptr || wide == nullptr || wide->getContentSize().width <= 0.f ||
        wide->getContentSize().height <= 0.f) {
        engine::log(kLogPriority, kTag, "no \"%s\" or no %s; the first background stays", kBackgroundLayerTag,
                    kWideBackground);
        return;
    }
    if (engine::Node* first = layoutChild(kBackgroundTag); first != nullptr) {
        first->removeFromParent();
    }
    const engine::Size size = wide->getContentSize();
    // Covers the whole design area without distortion: fit the width first, then enlarge if the
    // height falls short. For a 1000 x 400 picture and a 1300 x 600 area, scale 1.3 gives a height
    // of only 520, so 1.5 is used and the sides overhang.
    wide->setScale(m_designSize.width / size.width);
    if (m_designSize.height > size.height * wide->getScaleY()) {
        wide->setScale(m_designSize.height / size.height);
    }
    layer->addChild(wide);
    wide->addTagStr(kBackgroundTag);
}

void GameSlot::preloadSounds() {
    for (const char* path : {kScrollUpSound, kScrollDownSound, kTurnSound, kDingSound}) {
        GavoSoundManager::preloadEffect(path);
    }
    for (int result = 0; result < m_dinoCount; ++result) {
        GavoSoundManager::preloadEffect(nameSound(result));
    }
}

// --- Stage hooks -----------------------------------------------------------------------

void GameSlot::onEnter() {
    GameBaseScene::onEnter();
    setOnCompleteSoundEffects();
}

void GameSlot::onEnterTransitionDidFinish() {
    resumeGame();
    GameBaseScene::onEnterTransitionDidFinish();
}

// Detaches the scene from the effect's timelines and from the reels while those objects still
// exist, since the base call removes the children. Clearing the pointers and lists afterwards
// makes layoutChild() return null and the reel loops do nothing.
void GameSlot::onExit() {
    forgetEffectDelegate();
    for (GavoScrollView* reel : m_reels) {
        reel->setDelegate(nullptr);
        reel->setScrollFinishedListener(nullptr);
        reel->stopScrollAnimation();
    }
    GameBaseScene::onExit();
    // The base removed every child: the reels and pictures are gone.
    m_rootNode = nullptr;
    m_reels.clear();
    m_lastOffsets.clear();
}

void GameSlot::onTouchEvent(engine::Node*, engine::Touch*, int) {}

// --- Reels -------------------------------------------------------------------------------

void GameSlot::slotEnable(bool isEnabled) {
    for (GavoScrollView* reel : m_reels) {
        reel->setTouchEnabled(isEnabled);
    }
}

// Makes the reel endless by keeping its offset between one and two loops below zero. With four
// dinosaurs, an offset of -8.5 cells becomes -4.5 and one of -3.5 becomes -7.5; both show the same
// pictures as before, because the copies are identical.
void GameSlot::scrollViewDidScroll(GavoScrollView* view) {
    const auto found = std::find(m_reels.begin(), m_reels.end(), view);
    if (found == m_reels.end()) {
        return;
    }
    const auto reel = static_cast<std::size_t>(found - m_reels.begin());
    const float loop = kCellHeight * static_cast<float>(m_dinoCount);
    const float upper = -loop;
    engine::Vec2 offset = view->getContentOffset();
    // Taken before the wrap, so that the jump of a whole loop does not count as movement and
    // reverse the direction of the sound.
    const float step = offset.y - m_lastOffsets[reel];
    if (offset.y < 2.f * upper || offset.y > upper) {
        offset.y += offset.y < 2.f * upper ? loop : -loop;
        // Set straight on the container: the view would report this move back to us.
        view->getContainer()->setPosition(offset);
    }
    m_lastOffsets[reel] = offset.y;
    // The flag is shared by all reels, so three reels spinning together start one scroll sound. It
    // is cleared when a reel comes to rest.
    if (!m_isScrollSoundPlayed) {
        m_isScrollSoundPlayed = true;
        GavoSoundManager::playEffect(step > 0.f ? kScrollUpSound : kScrollDownSound);
    }
}

void GameSlot::onScrollViewXScrollFinished(GavoScrollView*) {}

void GameSlot::onScrollViewYScrollFinished(GavoScrollView* view) {
    if (std::find(m_reels.begin(), m_reels.end(), view) == m_reels.end()) {
        return;
    }
    // Rounds to the nearest cell, as the offset is zero or negative: at -5.6 cells, 5.6 + 0.5 is
    // cut to 6. With four dinosaurs that is the third entry of the build order, since 6 % 4 = 2.
    const int cell = static_cast<int>(-view->getContentOffset().y / kCellHeight + 0.5f);
    view->setContentOffsetInDuration(
        engine::Vec2(0.f, static_cast<float>(static_cast<int>(-kCellHeight * cell))), kSettleSeconds);
    // Must be recorded before checkResult(), which compares the stored cells and does not look at
    // the offsets.
    setRestingCell(view, cell);
    engine::log(engine::LogPriority::Debug, kTag, "reel %d rests on dinosaur %d",
                static_cast<int>(std::find(m_reels.begin(), m_reels.end(), view) - m_reels.begin()),
                cellDino(view, cell));
    checkResult();
    m_isScrollSoundPlayed = false;
}

void GameSlot::setRestingCell(GavoScrollView* reel, int cell) {
    reel->setUserObject(kRestKey, engine::String::create(std::to_string(cell)));
}

int GameSlot::restingCell(const engine::Node* reel) {
    return reel != nullptr ? parseInt(reel->getUserObject(kRestKey)) : -1;
}

int GameSlot::cellDino(const engine::Node* reel, int cell) {
    return reel != nullptr ? parseInt(reel->getUserObject(cellKey(cell))) : -1;
}

// Starts a round: after the scene transition, and again two seconds after each result is revealed.
// It lifts the lock that showResult() set, then either completes the game when all dinosaurs are
// found or spins the reels.
void GameSlot::resumeGame() {
    m_isShowingResult = false;
    if (m_foundCount == m_dinoCount) {
        onComplete(kCompleteDelay);
        return;
    }
    if (m_reels.empty()) {
        return;
    }
    const std::vector<int> order = mixedOrder();
    const float loop = kCellHeight * static_cast<float>(m_dinoCount);
    for (std::size_t j = 0; j < m_reels.size(); ++j) {
        GavoScrollView* reel = m_reels[j];
        // Three reels, three different dinosaurs (there are at least three).
        const int target = order[j % order.size()];
        // Aims at the third copy of the loop. With four dinosaurs and target 2 this is -4 - 6 =
        // -10 cells, and cell 10 holds the same dinosaur as cell 2.
        const float y = -loop - kCellHeight * static_cast<float>(m_dinoCount + target);
        const float distance = std::fabs(y - reel->getContentOffset().y);
        // The time grows with the distance, and the random factor is drawn per reel, so they tend
        // to stop one after another. A reel already at its target still gets 0.3 seconds.
        reel->setContentOffsetInDuration(engine::Vec2(0.f, y),
                                         distance / kCellHeight * GavoUtil::random(kSpinRandomSeconds) +
                                             kSpinBaseSeconds);
        // Recorded when the spin starts, not when it ends. The first reel to stop is then compared
        // with the new, differing targets of the others and not with the cells of the last match.
        setRestingCell(reel, target);
    }
    GavoSoundManager::playEffect(kTurnSound);
    slotEnable(true);
}

// --- Matches -------------------------------------------------------------------------------

void GameSlot::checkResult() {
    // A reel still coming to rest while a match shows must not count that match again.
    if (m_isShowingResult || m_reels.size() != static_cast<std::size_t>(kReelCount)) {
        return;
    }
    int dinos[kReelCount];
    for (int i = 0; i < kReelCount; ++i) {
        const engine::Node* reel = m_reels[static_cast<std::size_t>(i)];
        dinos[i] = cellDino(reel, restingCell(reel)) - 1;
    }
    // An unreadable cell gives -1 - 1 = -2. Testing the first value is enough, because the other
    // two must equal it.
    if (dinos[0] < 0 || dinos[0] != dinos[1] || dinos[1] != dinos[2]) {
        return;
    }
    engine::Node* result = layoutChild(format(kResultPattern, dinos[0]));
    // A visible result node is the record that this dinosaur was found, so matching it again
    // neither counts nor plays anything.
    if (result == nullptr || result->isVisible()) {
        return;
    }
    m_currentResult = dinos[0];
    // May go through both phases at once if the effect is absent. The count is still right,
    // because resumeGame(), which reads it, runs only after the delay started in phase 1.
    showResult(0);
    ++m_foundCount;
    engine::log(engine::LogPriority::Debug, kTag, "found %d of %d: dinosaur %d", m_foundCount, m_dinoCount,
                m_currentResult + 1);
}

// Phase 0 locks the reels, says the name and starts the picture's flight and the common effect.
// Phase 1 reveals the result and schedules the next round. The end of the effect's timeline leads
// from one to the other; without that timeline phase 1 follows immediately, so the game cannot get
// stuck.
void GameSlot::showResult(int phase) {
    if (m_currentResult < 0) {
        return;
    }
    engine::Node* resultNode = layoutChild(format(kResultPattern, m_currentResult));
    if (resultNode == nullptr) {
        return;
    }
    if (phase == 0) {
        m_isShowingResult = true;
        slotEnable(false);
        GavoSoundManager::playEffect(nameSound(m_currentResult));
        flyPicture(resultNode);
        engine::Node* effect = layoutChild(kEffectAllTag);
        m_effectTimelines =
            effect != nullptr ? dynamic_cast<engine::AnimationManager*>(effect->getUserObject()) : nullptr;
        if (m_effectTimelines == nullptr || !m_effectTimelines->hasSequence(kEffectTimeline)) {
            // Without the effect the result still shows.
            engine::log(kLogPriority, kTag, "showResult(): \"%s\" has no \"%s\" timeline", kEffectAllTag,
                        kEffectTimeline);
            m_effectTimelines = nullptr;
            showResult(1);
            return;
        }
        effect->setVisible(true);
        m_effectTimelines->setDelegate(this);
        m_effectTimelines->runTimelineByName(kEffectTimeline);
        return;
    }
    resultNode->setVisible(true);
    resultNode->runAction(engine::Sequence::create({engine::DelayTime::create(kResultShowSeconds),
                                                    engine::CallFunc::create(this, &GameSlot::resumeGame)}));
    GavoSoundManager::playEffect(kDingSound);
    if (engine::Node* effect = layoutChild(format(kEffectPattern, m_currentResult)); effect != nullptr) {
        effect->setVisible(true);
        GavoUtil::runAnimationForSequenceName(effect, kEffectTimeline, false);
    }
}

void GameSlot::onAnimationCompleted(const std::string& timelineName) {
    if (!strutil::equalsIgnoreCase(timelineName, kEffectTimeline)) {
        return;
    }
    // Detached before the reveal, so a further completion of the same timeline does not start
    // phase 1 again.
    forgetEffectDelegate();
    showResult(1);
}

void GameSlot::forgetEffectDelegate() {
    // The delegate is cleared only while it is still this scene; one set by another object stays
    // in place.
    if (m_effectTimelines != nullptr && m_effectTimelines->getDelegate() == this) {
        m_effectTimelines->setDelegate(nullptr);
    }
    m_effectTimelines = nullptr;
}

// Purely decorative: if the picture is missing, showResult() carries on without it. Start and end
// are the raw positions of the puzzle and result nodes, so both need to lie in the root's
// coordinate space, where the picture is added.
void GameSlot::flyPicture(engine::Node* resultNode) {
    engine::Node* puzzle = layoutChild(kPuzzleTag);
    engine::Sprite* picture =
        engine::Sprite::create(format(kPicturePattern, m_gameIndex + 1, m_currentResult + 1));
    if (picture == nullptr || puzzle == nullptr || picture->getContentSize().height <= 0.f) {
        engine::log(kLogPriority, kTag, "flyPicture(): no picture of dinosaur %d", m_currentResult + 1);
        return;
    }
    picture->setPosition(puzzle->getPosition());
    picture->setOpacity(kFlyOpacity);
    m_rootNode->addChild(picture);
    // Shrinks the picture to the height of the result node: a 300 point picture and a 120 point
    // node give 0.4. The height check above keeps this from dividing by zero.
    const float landingScale = resultNode->getContentSize().height / picture->getContentSize().height;
    picture->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(kFlyGrowSeconds, kFlyGrowScale),
         engine::Spawn::create(
             {engine::MoveTo::create(kFlySeconds, resultNode->getPosition()),
              engine::ScaleTo::create(kFlySeconds, landingScale),
              engine::EaseOut::create(engine::FadeTo::create(kFlySeconds, 0), kFlyFadeRate)}),
         engine::RemoveSelf::create()}));
}

// --- Helpers ---------------------------------------------------------------------------------

std::string GameSlot::nameSound(int result) const {
    const char* pattern = nullptr;
    if (m_dinoCount == 4 && result >= 0 && result < 4) {
        pattern = kNamesOfFour[result];
    } else if (m_dinoCount == 3 && result >= 0 && result < 3) {
        pattern = kNamesOfThree[result];
    }
    if (pattern == nullptr) {
        return {};
    }
    char path[128];
    std::snprintf(path, sizeof path, pattern, UserDataManager::it()->getSelectedLocale().c_str());
    return path;
}

// Returns null if the layout failed to load or after onExit(), as well as for an unknown tag, so
// callers have to check the result.
engine::Node* GameSlot::layoutChild(const std::string& tag) const {
    return m_rootNode != nullptr ? GavoUtil::findFirstChildByTag(m_rootNode, tag, false) : nullptr;
}
