/*
 * Runs a brushing game in which touches on the loaded layout wear away a sand picture and, once
 * enough hidden markers are passed, bring in a living dinosaur. Building bakes the sand sprites
 * into one render texture. A touch then becomes a queued stroke, and a scheduled update drains the
 * queue into that texture. Moves also test the markers, and the remaining count decides when
 * drawing stops and the finish begins. The finish clears the leftover sand, fades the body in and
 * hands the movie to m_finishShow, which from then on also receives the touches. Building must set
 * the root and layout scale first, because the later steps look up parts under the root and size
 * effects by that scale.
 */
#include "games/GameBoneDigBrush.h"

#include "core/UserDataManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/core/Director.h"
#include "engine/input/Touch.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/render/TextureCache.h"
#include "framework/GavoClipLayer.h"
#include "framework/GavoSoundManager.h"
#include "framework/GavoUtil.h"
#include "framework/strutil.h"
#include "host/KdGameUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>

// Index: creation and building, stage hooks, brushing, erasing, the finish.

namespace {

constexpr const char* kTag = "GameBoneDigBrush";
constexpr int kLogPriority = 3;

constexpr int kGaliIndex = 9;
constexpr int kGaliFrames = 13;
constexpr int kCcbBodyIndex = 3;

// Check points are hidden markers blown up to their hit area.
constexpr float kPointScale = 50.f;
// Both times are cut to whole seconds before they are compared, so the real wait varies. A first
// pass at 100.9 is stored as 100 and clears at 102.0, after 1.1 seconds, while a first pass at
// 100.0 needs the full two seconds.
constexpr std::int64_t kPointClearSeconds = 1; // cleared when now − first pass > 1
constexpr float kFinishShare = 0.4f;           // finish once fewer than 40 % remain
constexpr float kCheerShare = 0.7f;            // all four cheers once fewer than 70 % remain

constexpr int kSandSoundEvents = 50;
constexpr int kCheerEvents = 150;
constexpr float kFewCheers = 2.f;
constexpr float kAllCheers = 4.f;

// With kStampFillShare these set stamp density: a move longer than half a stamp width gets about
// four stamps per width, so neighbouring stamps overlap and the stroke has no gaps.
constexpr float kStampsPerWidth = 4.f;
constexpr float kStampFillShare = 0.5f;
constexpr unsigned int kGLZero = 0;
constexpr unsigned int kGLOneMinusSrcAlpha = 0x0303;

constexpr float kDustRate = 20.f;
constexpr float kDustSizeFactor = 2.f;
constexpr float kToolShare = 0.3f;
constexpr float kEffectShare = 0.5f;
constexpr float kRockAngle = 45.f;
constexpr float kRockSeconds = 0.15f;
const engine::Vec2 kToolStart(400.f, -250.f);

constexpr float kFadeSeconds = 0.8f;
constexpr float kFadeRate = 0.8f;
constexpr float kBodyWaitSeconds = 1.5f;

const char* const kBackgroundTag = "spBG";
const char* const kBoneTag = "spBone";
const char* const kBodyTag = "spBody";
const char* const kCcbBodyTag = "ccbBody";
const char* const kSandTag = "spGround";
const char* const kSand2Tag = "spGround2";
const char* const kDrawLayerTag = "layerDraw";
const char* const kPointLayerTag = "layerPoints";
const char* const kDustTag = "pQuad";

const char* const kStampPicture = "game_bones/02/brush.png";
const char* const kBrushEffectFile = "game_bones/02/brush_effect.ccbi";
const char* const kBrushToolPicture = "game_bones/02/bones_02_brush.png";
const char* const kBrushHintFile = "game_bones/02/brush_mov.ccbi";
const char* const kDustFile = "game_bones/02/brush_particle.ccbi";
const char* const kWideBackground = "game_bones/02/bones_02_g_x.png";
const char* const kMoviePattern = "dino_mov/%02d.ccbi";
const char* const kGaliPicture = "dino_mov/10_gali/gali_%02d.png";

const char* const kSandSound = "sound/bone/dig_sand.mp3";
const char* const kChangeSound = "sound/bone/change%d.mp3";
const char* const kAlmostDoneBoy = "sound/bone/almostdone_b_%s.mp3";
const char* const kAlmostDoneGirl = "sound/bone/almostdone_g_%s.mp3";
const char* const kDoingGreatBoy = "sound/bone/doinggreat_b_%s.mp3";
const char* const kDoingGreatGirl = "sound/bone/doinggreat_g_%s.mp3";

// Where the living dinosaur stands relative to "spBody", by index.
struct MovieOffset {
    // Zero-based game index, while the file names built from the same index count from one.
    int index;
    engine::Vec2 offset;
};
const MovieOffset kMovieOffsets[] = {
    {7, {-124.f, -220.f}},
    {9, {15.f, -42.f}},
    {11, {-39.f, -106.f}},
};

// The time of day in whole seconds, as the host's clock tells it.
std::int64_t nowSeconds() {
    // The cast drops the fraction, which the marker comparison in clearCheckPoint() relies on.
    return static_cast<std::int64_t>(KdGameUtils::sharedInstance()->timeFrom1970());
}

// A marker with no stored text, or with a user object of another type, reads as 0, the same value
// that means "not passed yet". The caller therefore needs no separate case for a missing entry.
std::int64_t touchedTimeOf(const engine::Node* point) {
    const auto* text =
        dynamic_cast<const engine::String*>(point->getUserObject(GameBoneDigBrush::kTouchedTimeKey));
    return text != nullptr ? std::atoll(text->getCString()) : 0;
}

// The time is kept as decimal text because the node's user object slot takes an engine object, not
// a number. touchedTimeOf() parses the same text back, so the two must keep one format.
void setTouchedTime(engine::Node* point, std::int64_t seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%ld", static_cast<long>(seconds));
    point->setUserObject(GameBoneDigBrush::kTouchedTimeKey, engine::String::create(text));
}

engine::FiniteTimeAction* easedFade(engine::ActionInterval* fade) {
    return engine::EaseIn::create(fade, kFadeRate);
}

} // namespace

// --- Creation and building -----------------------------------------------------------

GameBoneDigBrush* GameBoneDigBrush::create(int index) {
    // The scene enters the autorelease pool only after a successful init. On failure it is still
    // held by this function alone, so a plain delete is right and no pool entry is left pointing
    // at freed memory.
    auto* scene = new (std::nothrow) GameBoneDigBrush();
    if (scene == nullptr) {
        return nullptr;
    }
    if (!scene->initWithIndex(index)) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

// Only a failing base init makes this return false. A missing layout is tolerated: brushing is
// switched off through m_drawEnabled, and the player still gets a scene that can be left.
bool GameBoneDigBrush::initWithIndex(int index) {
    if (!init(kTypeBoneDig, index)) {
        return false;
    }
    GavoSoundManager::unloadAllEffects();
    if (!buildSite()) {
        // The scene still comes up with its menu, and nothing to dig.
        m_drawEnabled = false;
    }
    return true;
}

bool GameBoneDigBrush::buildSite() {
    // Files count from one, so index 0 loads bones_dino_01.ccbi and index 10 loads
    // bones_dino_11.ccbi.
    const std::string file = strutil::format(kLayoutFile, m_gameIndex + 1);
    engine::Node* root = loadCCBFile(file);
    if (root == nullptr) {
        engine::log(kLogPriority, kTag, "initWithIndex(): %s could not be loaded; no dig site", file.c_str());
        return false;
    }
    // Must be set before the first sitePart() call below, since that lookup starts from
    // m_rootNode.
    m_rootNode = root;
    root->setPosition(m_screenSize.width * 0.5f, m_screenSize.height * 0.5f);
    if (engine::Node* background = sitePart(kBackgroundTag); background != nullptr) {
        const float height = background->getContentSize().height * background->getScaleY();
        if (height > 0.f) {
            // The scale makes the background as tall as the screen. A background 640 high on a
            // 1024 x 768 screen gives 768 / 640 = 1.2, and the design size below becomes about 853
            // x 640. A zero height is skipped, as it would divide by zero; the scale then stays 1.
            m_layoutScale = m_screenSize.height / height;
        }
    } else {
        engine::log(kLogPriority, kTag, "initWithIndex(): no \"%s\"; the site is not fitted", kBackgroundTag);
    }
    m_designSize = engine::Size(m_screenSize.width / m_layoutScale, m_screenSize.height / m_layoutScale);
    // Touches anywhere on the site are reported with the root as their node, which is how
    // onTouchEvent() tells brushing from touches on other nodes.
    registerTouchDownEvent(root, "");
    m_finishShow.attach(this, this, root, m_gameIndex);

    buildSand();
    buildCheckPoints();
    buildEffects();

    auto* clip =
        GavoClipLayer::create(engine::Color4B(0, 0, 0, 0), getContentSize().width, getContentSize().height);
    if (clip != nullptr) {
        addChild(clip);
        m_clipLayer = clip;
        BoneDigFinishShow::buildBackgrounds(m_rootNode, clip, kWideBackground, m_designSize, m_screenSize,
                                            m_layoutScale);
    }

    m_brushHint = loadCCBFile(kBrushHintFile);
    if (m_brushHint != nullptr) {
        // The hint starts where the brush tool waits, so buildEffects() has to run first. Without
        // a tool picture it falls back to the tool's usual start point.
        m_brushHint->setPosition(m_brushTool != nullptr ? m_brushTool->getPosition() : kToolStart);
        root->addChild(m_brushHint);
    }
    return true;
}

// Searches the layout afresh at each call and may find nothing, so callers check the result before
// use.
engine::Node* GameBoneDigBrush::sitePart(const char* tag) const {
    return GavoUtil::findFirstChildByTag(m_rootNode, tag, false);
}

// Flattens one or two sand sprites into a single texture of the first sprite's size, since erasing
// has to work on one image. Without the first sprite or the draw layer no texture is made, and
// later strokes are dropped by onUpdatePendingDraws().
void GameBoneDigBrush::buildSand() {
    m_layerDraw = sitePart(kDrawLayerTag);
    auto* sand = dynamic_cast<engine::Sprite*>(sitePart(kSandTag));
    auto* sand2 = dynamic_cast<engine::Sprite*>(sitePart(kSand2Tag));
    if (sand == nullptr || m_layerDraw == nullptr) {
        engine::log(kLogPriority, kTag, "buildSand(): no \"%s\" or \"%s\"; nothing to brush", kSandTag,
                    kDrawLayerTag);
        return;
    }
    m_sandSize = sand->getContentSize();
    engine::RenderTexture* texture = engine::RenderTexture::create(static_cast<int>(m_sandSize.width),
                                                                   static_cast<int>(m_sandSize.height));
    if (texture == nullptr) {
        engine::log(kLogPriority, kTag, "buildSand(): no render texture of %.0f x %.0f", m_sandSize.width,
                    m_sandSize.height);
        return;
    }
    const engine::Vec2 centre(m_sandSize.width * 0.5f, m_sandSize.height * 0.5f);
    // Starts fully transparent, so areas the sand pictures leave open show the site beneath.
    texture->clear(0.f, 0.f, 0.f, 0.f);
    texture->begin();
    for (engine::Sprite* layer : {sand, sand2}) {
        if (layer != nullptr) {
            // Drawing into the texture uses the texture's own coordinates, whose origin is a
            // corner. Each sprite is therefore moved from its layout position to the texture's
            // middle before it is visited.
            layer->setPosition(centre);
            layer->visit();
        }
    }
    texture->end();
    for (engine::Sprite* layer : {sand, sand2}) {
        if (layer != nullptr) {
            // The originals must go once they are drawn into the texture. Left in place, they
            // would still cover the fossil however much of the texture is erased.
            layer->removeFromParentAndCleanup(true);
        }
    }
    m_layerDraw->addChild(texture);
    m_sandTexture = texture;
}

void GameBoneDigBrush::buildCheckPoints() {
    m_layerPoints = sitePart(kPointLayerTag);
    if (m_layerPoints != nullptr) {
        GavoUtil::findAllChildsByTag(m_layerPoints, kPointTag, m_checkPoints, GavoUtil::kUnlimitedDepth,
                                     false);
    }
    // The markers are made transparent rather than hidden, and scaled up so that their bounding
    // boxes become usable hit areas. Each starts at time 0, meaning not passed yet.
    for (engine::Node* point : m_checkPoints) {
        setTouchedTime(point, 0);
        if (auto* coloured = dynamic_cast<engine::NodeRGBA*>(point); coloured != nullptr) {
            coloured->setOpacity(0);
        }
        point->setScale(kPointScale);
    }
    // The vector keeps its full size for the whole game and only this counter falls, so shares are
    // measured as m_remainingPoints against m_checkPoints.size().
    m_remainingPoints = static_cast<int>(m_checkPoints.size());
}

void GameBoneDigBrush::buildEffects() {
    // The stamp is never added to the scene, so the RefPtr member is what keeps it alive between
    // frames. It supplies the texture and the width used for spacing.
    m_brushStamp = engine::Sprite::create(kStampPicture);
    if (m_brushStamp == nullptr) {
        engine::log(kLogPriority, kTag, "buildEffects(): no stamp %s; the sand stays", kStampPicture);
    }

    m_dustLayout = GavoUtil::loadCCB(kDustFile, m_rootNode);
    if (m_dustLayout != nullptr) {
        m_dust = dynamic_cast<engine::ParticleSystem*>(
            GavoUtil::findFirstChildByTag(m_dustLayout, kDustTag, true));
        m_rootNode->addChild(m_dustLayout);
        // The inverse scale cancels the layout scale for a child of the root; at 1.2 it is about
        // 0.83. The brush effect below gets the same treatment.
        m_dustLayout->setScale(1.f / m_layoutScale);
    }
    if (m_dust != nullptr) {
        // No dust is emitted until effectAtPoints() raises the rate; touchFinish() brings it back
        // to zero.
        m_dust->setEmissionRate(0.f);
        // Sizes and their variances are multiplied alike, which keeps the spread in proportion. At
        // a layout scale of 1.2 the factor is 2.4, so a start size of 10 becomes 24.
        const float factor = kDustSizeFactor * m_layoutScale;
        m_dust->setStartSize(m_dust->getStartSize() * factor);
        m_dust->setStartSizeVar(m_dust->getStartSizeVar() * factor);
        m_dust->setEndSize(m_dust->getEndSize() * factor);
        m_dust->setEndSizeVar(m_dust->getEndSizeVar() * factor);
    }

    m_brushEffect = GavoUtil::loadCCB(kBrushEffectFile, m_rootNode);
    if (m_brushEffect != nullptr) {
        m_brushEffect->setVisible(false);
        m_brushEffect->setScale(1.f / m_layoutScale);
        m_rootNode->addChild(m_brushEffect);
    }

    m_brushTool = engine::Sprite::create(kBrushToolPicture);
    if (m_brushTool != nullptr) {
        m_brushTool->setPosition(kToolStart);
        // Stays hidden while the hint is on show; the first brushing touch removes the hint and
        // reveals the tool.
        m_brushTool->setVisible(false);
        m_rootNode->addChild(m_brushTool);
    }
}

// --- Stage -----------------------------------------------------------------------------

void GameBoneDigBrush::onEnter() {
    GameBaseScene::onEnter();
    setOnCompleteSoundEffects();
    // Touches only queue strokes and this callback draws them, so several moves within one frame
    // share a single pass over the render texture.
    schedule(kUpdateKey, [this](float dt) { onUpdatePendingDraws(dt); });
    m_isScheduled = true;
}

void GameBoneDigBrush::onEnterTransitionDidFinish() {
    GameBaseScene::onEnterTransitionDidFinish();
    // Only this index uses the numbered frames. They are loaded in the background, gali_01 to
    // gali_13, while the child is still brushing, so the finish need not wait for them.
    if (m_gameIndex == kGaliIndex) {
        for (int frame = 1; frame <= kGaliFrames; ++frame) {
            engine::TextureCache::getInstance().addImageAsync(strutil::format(kGaliPicture, frame));
        }
    }
}

void GameBoneDigBrush::onExit() {
    GameBaseScene::onExit();
    unschedule(kUpdateKey);
    m_isScheduled = false;
    // The base removed every child: the sand and the site are gone.
    m_pendingDraws.clear();
    // These pointers do not own their nodes, so each is cleared once the children are removed.
    // Functions that may still be called, such as finishAction() and showFinishMov(), test for
    // null and return.
    m_sandTexture = nullptr;
    m_rootNode = nullptr;
    m_layerDraw = nullptr;
    m_layerPoints = nullptr;
    m_brushEffect = nullptr;
    m_brushTool = nullptr;
    m_brushHint = nullptr;
    m_dustLayout = nullptr;
    m_dust = nullptr;
    m_checkPoints.clear();
    m_clipLayer = nullptr;
    m_drawEnabled = false;
    m_brushing = false;
}

// --- Brushing ----------------------------------------------------------------------------

void GameBoneDigBrush::onTouchEvent(engine::Node* node, engine::Touch* touch, int type) {
    if (node == nullptr || touch == nullptr) {
        return;
    }
    // Once brushing is off, even touches on the root go to the finish show, and only their
    // beginning matters there.
    if (node != m_rootNode || !m_drawEnabled || m_layerDraw == nullptr) {
        if (type == kTouchBegan) {
            m_finishShow.onTouchBegan(node);
        }
        return;
    }
    const engine::Vec2 world = touch->getLocation();
    const engine::Vec2 p = m_layerDraw->convertToNodeSpace(world);
    // p is measured from the draw layer's origin, where the texture's centre lies, while strokes
    // count from the texture's corner. With sand of 800 x 600, p = (-100, 50) becomes q = (300,
    // 350).
    const engine::Vec2 q(p.x + m_sandSize.width * 0.5f, p.y + m_sandSize.height * 0.5f);
    if (m_brushTool != nullptr) {
        const engine::Size tool = m_brushTool->getContentSize();
        m_brushTool->setPosition(p.x + kToolShare * tool.width, p.y + kToolShare * tool.height);
        if (m_brushEffect != nullptr) {
            m_brushEffect->setPosition(p.x + kEffectShare * tool.width, p.y);
        }
    }
    // The hint is removed for good on the first touch of any type, and the pointer is cleared so
    // that this block runs once.
    if (m_brushHint != nullptr) {
        m_brushHint->removeFromParentAndCleanup(true);
        m_brushHint = nullptr;
        if (m_brushTool != nullptr) {
            m_brushTool->setVisible(true);
        }
    }
    switch (type) {
    case kTouchBegan:
        // A second finger that begins while a stroke is active is ignored; otherwise it would
        // restart the event count and the rocking action.
        if (!m_brushing) {
            brushBegan(p, q);
        }
        break;
    case kTouchMoved:
        if (m_brushing) {
            brushMoved(p, q, world);
        }
        break;
    // Every type other than began and moved ends the stroke, so a cancelled touch cannot leave the
    // brush rocking or the dust running.
    default:
        touchFinish();
        break;
    }
}

void GameBoneDigBrush::brushBegan(const engine::Vec2& p, const engine::Vec2& q) {
    m_brushing = true;
    if (m_brushEffect != nullptr) {
        m_brushEffect->setVisible(true);
    }
    m_strokeEvents = 1;
    m_lastPoint = q;
    GavoSoundManager::playEffect(kSandSound);
    // A stroke of zero length with one step puts a single stamp at the touched point, so a tap
    // without movement also removes some sand.
    m_pendingDraws.push_back({q, q, 1});
    effectAtPoints(p);
    if (m_brushTool != nullptr) {
        // The rocking repeats without end, so an earlier one is stopped and the angle reset before
        // a new one starts.
        m_brushTool->stopAllActions();
        m_brushTool->setRotation(0.f);
        m_brushTool->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::RotateTo::create(kRockSeconds, kRockAngle),
                                      engine::RotateTo::create(kRockSeconds, -kRockAngle)})));
    }
}

// Queues the stretch from the previous point to this one, then handles sounds, markers and the
// finish in that order. The marker test comes before the share test so that a point cleared by
// this move already counts.
void GameBoneDigBrush::brushMoved(const engine::Vec2& p, const engine::Vec2& q, const engine::Vec2& world) {
    ++m_strokeEvents;
    const float stampWidth = m_brushStamp != nullptr ? m_brushStamp->getContentSize().width : 0.f;
    m_pendingDraws.push_back({m_lastPoint, q, stepsForDistance(m_lastPoint.distance(q), stampWidth)});
    m_lastPoint = q;
    effectAtPoints(p);

    // The count starts at 1 for the initial touch, so the sand sound repeats on the 49th move of a
    // stroke and a cheer comes on the 149th.
    if (m_strokeEvents % kSandSoundEvents == 0) {
        GavoSoundManager::playEffect(kSandSound);
    }
    if (m_strokeEvents % kCheerEvents == 0) {
        cheer();
    }
    clearCheckPoint(world);

    const float total = static_cast<float>(m_checkPoints.size());
    // With 10 points the limit is 4, so the finish starts when the seventh is cleared and 3
    // remain. With no points the test is 0 < 0, which is false, so an empty site does not finish
    // by itself.
    if (static_cast<float>(m_remainingPoints) < kFinishShare * total && !m_finished) {
        // Drawing is disabled before the finish so that the rest of this touch no longer reaches
        // the brush. touchFinish() then empties the queue before finishAction() wipes the texture.
        m_drawEnabled = false;
        touchFinish();
        finishAction();
    }
}

// For a stamp 40 wide, a move of 20 gives 1 step, 30 gives 30 / 40 x 4 = 3, and 100 gives 10. A
// width of zero, used when the stamp is missing, returns 1 and avoids the division.
int GameBoneDigBrush::stepsForDistance(float distance, float stampWidth) {
    if (stampWidth <= 0.f || distance <= kStampFillShare * stampWidth) {
        return 1;
    }
    return std::max(1, static_cast<int>(std::floor(distance / stampWidth * kStampsPerWidth)));
}

// The bounds are strict, so a draw of exactly 3 falls to the second voice and exactly 1 to the
// last. The locale fills the %s, as in almostdone_b_en.mp3.
std::string GameBoneDigBrush::cheerVoice(float b, const std::string& locale) {
    const char* pattern = b > 3.f   ? kAlmostDoneBoy
                          : b > 2.f ? kAlmostDoneGirl
                          : b > 1.f ? kDoingGreatBoy
                                    : kDoingGreatGirl;
    char path[128];
    std::snprintf(path, sizeof path, pattern, locale.c_str());
    return path;
}

void GameBoneDigBrush::cheer() {
    const std::string locale = UserDataManager::it()->getSelectedLocale();
    float b = GavoUtil::random(kFewCheers);
    const float total = static_cast<float>(m_checkPoints.size());
    // English early in the game draws only up to 2, which keeps to the "doing great" voices. The
    // wider draw applies to other locales at any time, and to English once fewer than 70 % remain.
    if (static_cast<float>(m_remainingPoints) < kCheerShare * total ||
        !strutil::equalsIgnoreCase(locale, "en")) {
        b = GavoUtil::random(kAllCheers);
    }
    GavoSoundManager::playEffect(cheerVoice(b, locale));
}

// Handles the markers under the brush for one move. A marker passed for the first time gets its
// time stored, and one passed long enough ago is cleared. Clearing ends the loop, so markers later
// in the list wait for the next move.
void GameBoneDigBrush::clearCheckPoint(const engine::Vec2& world) {
    if (m_layerPoints == nullptr) {
        return;
    }
    const engine::Vec2 at = m_layerPoints->convertToNodeSpace(world);
    // The host's clock is read only when the brush is over a point.
    std::int64_t now = -1;
    for (engine::Node* point : m_checkPoints) {
        // A cleared marker has lost its tag, so this test keeps it from being counted down twice.
        if (!point->hasTagStr(kPointTag) || !point->boundingBox().containsPoint(at)) {
            continue;
        }
        if (now < 0) {
            now = nowSeconds();
        }
        const std::int64_t touched = touchedTimeOf(point);
        if (touched == 0) {
            setTouchedTime(point, now);
            continue;
        }
        // A marker first passed at second 100 is left alone at 101, where the difference is 1, and
        // cleared at 102.
        if (now - touched > kPointClearSeconds) {
            --m_remainingPoints;
            point->setVisible(false);
            point->removeTagStr(kPointTag);
            setTouchedTime(point, now);
            return;
        }
    }
}

void GameBoneDigBrush::effectAtPoints(const engine::Vec2& point) {
    if (m_dustLayout != nullptr) {
        m_dustLayout->setPosition(point);
    }
    if (m_dust != nullptr) {
        m_dust->setEmissionRate(kDustRate);
    }
}

void GameBoneDigBrush::touchFinish() {
    m_brushing = false;
    // Draws the queued strokes at once instead of waiting for the scheduled update, so the sand is
    // up to date when the stroke ends.
    onUpdatePendingDraws(0.f);
    if (m_brushTool != nullptr) {
        m_brushTool->stopAllActions();
        m_brushTool->setRotation(0.f);
    }
    if (m_dust != nullptr) {
        m_dust->setEmissionRate(0.f);
    }
    if (m_brushEffect != nullptr) {
        m_brushEffect->setVisible(false);
    }
}

// --- Erasing -------------------------------------------------------------------------------

void GameBoneDigBrush::onUpdatePendingDraws(float /*dt*/) {
    if (m_pendingDraws.empty()) {
        return;
    }
    // Without a texture or stamp nothing can be drawn. The queue is still emptied, or it would
    // grow with every move.
    if (m_sandTexture == nullptr || m_brushStamp == nullptr || m_brushStamp->getTexture() == nullptr) {
        m_pendingDraws.clear();
        return;
    }
    engine::Texture2D* stampTexture = m_brushStamp->getTexture();
    // The batch is never added to the scene, so the RefPtr holds it until it has been drawn.
    // Sharing the stamp's texture lets all stamps go out together with one blend mode.
    const engine::RefPtr<engine::SpriteBatchNode> batch =
        engine::SpriteBatchNode::createWithTexture(stampTexture, engine::SpriteBatchNode::kDefaultCapacity);
    if (batch == nullptr) {
        m_pendingDraws.clear();
        return;
    }
    // The source factor is zero, so the stamp's colour adds nothing and only its alpha matters:
    // the sand is multiplied by 1 - alpha. Opacity 51 of 255 is 0.2, so an opaque stamp pixel
    // leaves 80 % of the sand, and five passes leave about 33 %.
    batch->setBlendFunc(engine::BlendFunc{kGLZero, kGLOneMinusSrcAlpha});
    while (!m_pendingDraws.empty()) {
        const Stroke stroke = m_pendingDraws.front();
        m_pendingDraws.pop_front();
        // Keeps the divisions below valid even for a stroke queued with zero steps.
        const int steps = std::max(1, stroke.steps);
        const engine::Vec2 delta((stroke.to.x - stroke.from.x) / static_cast<float>(steps),
                                 (stroke.to.y - stroke.from.y) / static_cast<float>(steps));
        // Starts at 1 because the stroke's first point was already stamped as the end of the one
        // before. From x = 0 to 30 in 3 steps the stamps land at 10, 20 and 30.
        for (int i = 1; i <= steps; ++i) {
            engine::Sprite* stamp = engine::Sprite::createWithTexture(stampTexture);
            if (stamp == nullptr) {
                continue;
            }
            stamp->setPosition(stroke.from.x + delta.x * static_cast<float>(i),
                               stroke.from.y + delta.y * static_cast<float>(i));
            stamp->setOpacity(kStampOpacity);
            batch->addChild(stamp);
        }
    }
    // Visiting the batch between begin and end sends its output into the sand texture instead of
    // to the screen.
    m_sandTexture->begin();
    batch->visit();
    m_sandTexture->end();
}

// --- The finish -------------------------------------------------------------------------------

void GameBoneDigBrush::fadeOutNode(engine::Node* node) {
    if (node != nullptr) {
        node->runAction(easedFade(engine::FadeOut::create(kFadeSeconds)));
    }
}

// Runs once, guarded by m_finished. The remaining sand vanishes at once while the bone and
// background fade out and the body fades in.
void GameBoneDigBrush::finishAction() {
    if (m_finished || m_rootNode == nullptr) {
        return;
    }
    m_finished = true;
    engine::log(kLogPriority, kTag, "the fossil comes to life with %d of %zu points left", m_remainingPoints,
                m_checkPoints.size());
    if (m_brushTool != nullptr) {
        m_brushTool->setVisible(false);
    }
    if (m_sandTexture != nullptr) {
        m_sandTexture->clear(0.f, 0.f, 0.f, 0.f);
    }
    fadeOutNode(sitePart(kBoneTag));
    fadeOutNode(sitePart(kBackgroundTag));
    if (auto* body = dynamic_cast<engine::NodeRGBA*>(sitePart(kBodyTag)); body != nullptr) {
        // Opacity goes to zero before the node becomes visible, so the body does not flash up at
        // full strength ahead of its fade.
        body->setOpacity(0);
        body->setVisible(true);
        // The movie follows after 0.8 + 1.5 = 2.3 seconds, which leaves the finished body on view
        // for a moment.
        body->runAction(engine::Sequence::create(
            {easedFade(engine::FadeIn::create(kFadeSeconds)), engine::DelayTime::create(kBodyWaitSeconds),
             engine::CallFunc::create(this, &GameBoneDigBrush::showFinishMov)}));
    } else {
        engine::log(kLogPriority, kTag, "finishAction(): no \"%s\"; the dinosaur comes at once", kBodyTag);
        showFinishMov();
    }
    // Searched from the scene, not from the root, because the clip layer that took part in
    // building this background is a child of the scene.
    if (engine::Node* finish =
            GavoUtil::findFirstChildByTag(this, BoneDigFinishShow::kFinishBackgroundTag, false);
        finish != nullptr) {
        finish->runAction(easedFade(engine::FadeIn::create(kFadeSeconds)));
    }
    // Adding 1 matches the file numbering, so a draw of 0 plays change1.mp3.
    GavoSoundManager::playEffect(strutil::format(kChangeSound, GavoUtil::random_int(2) + 1));
}

void GameBoneDigBrush::showFinishMov() {
    // A movie that is already running, or a site that has been taken down, ends the call here, so
    // a second dinosaur is not loaded.
    if (getFinishMov() != nullptr || m_rootNode == nullptr) {
        return;
    }
    engine::Node* body = sitePart(kBodyTag);
    engine::Node* movie = nullptr;
    // This index has its dinosaur inside the layout already, so it is only made visible and keeps
    // its own position. Other indices load a separate file, for example index 7 loads
    // dino_mov/08.ccbi.
    if (m_gameIndex == kCcbBodyIndex) {
        movie = sitePart(kCcbBodyTag);
        if (movie != nullptr) {
            movie->setVisible(true);
        }
    } else {
        movie = loadCCBFile(strutil::format(kMoviePattern, m_gameIndex + 1));
        if (movie != nullptr) {
            m_rootNode->addChild(movie);
        }
    }
    if (movie == nullptr) {
        engine::log(kLogPriority, kTag, "showFinishMov(): no living dinosaur for index %d", m_gameIndex);
        return;
    }
    if (body != nullptr) {
        // The still body is hidden only after a movie was found; if none could be loaded, it stays
        // on screen as the result.
        body->setVisible(false);
        if (m_gameIndex != kCcbBodyIndex) {
            engine::Vec2 offset;
            for (const MovieOffset& row : kMovieOffsets) {
                if (row.index == m_gameIndex) {
                    offset = row.offset;
                }
            }
            // For index 7 and a body at (300, 400), the movie stands at (176, 180). An index
            // without a row keeps the default offset.
            movie->setPosition(body->getPosition().x + offset.x, body->getPosition().y + offset.y);
        }
    }
    m_finishShow.start(movie, m_designSize.width);
}

void GameBoneDigBrush::onAnimationCompleted(const std::string& timelineName) {
    m_finishShow.onTimelineCompleted(timelineName);
}
