/*
 * Builds one dig site from its layout, pairs bones with shuffled stones and plays the dig as a
 * chain of touches, timed actions and callbacks. A touch goes from onTouchEvent to tapStone, and
 * the last tap on a stone to breakStone, which sends out a bone or a bug. Each landing bone calls
 * checkFinished; once no bone is left to find, delayShowFinish, finishAction and showFinishMov
 * follow one another and hand the scene to m_finishShow. What belongs to a single stone or bone is
 * kept as text on its node, while m_bonesLeft and the flags hold the progress of the whole site.
 * Building must keep its order: stones, shuffle, bones.
 */
#include "games/GameBoneDigBrake.h"

#include "core/UserDataManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/base/String.h"
#include "engine/input/Touch.h"
#include "framework/GavoClipLayer.h"
#include "framework/GavoSoundManager.h"
#include "framework/GavoUtil.h"
#include "framework/strutil.h"
#include "games/GameBoneDigBrush.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <utility>

// Index: creation and building, stage hooks, tapping stones, bones and bugs,
// the finish.

namespace {

constexpr const char* kTag = "GameBoneDigBrake";
constexpr int kLogPriority = 3;

constexpr int kFewestTaps = 4;
constexpr int kTapChoices = 3; // 4, 5 or 6 taps
// With random_int(3) giving 0 to 2, the stone list is shuffled two to four times.
constexpr int kFewestShuffles = 2;
constexpr int kShuffleChoices = 3;
constexpr int kNineBoneIndexA = 2;
constexpr int kNineBoneIndexB = 6;
constexpr int kNineBones = 9;
constexpr int kEightBones = 8;
// A hidden bone fills at most nine tenths of its stone in the tighter direction, so its edges stay
// inside the outline.
constexpr float kBoneFit = 0.9f;

// Added to the touch point in the root's space: a tap at (100, 200) puts the hammer at (180, 170).
const engine::Vec2 kHammerOffset(80.f, -30.f);
constexpr float kShakeStep = 5.f;
constexpr float kShakeHalfSeconds = 0.035f;
constexpr int kTapSwings = 2;
constexpr int kBreakSwings = 1;
constexpr float kBreakScale = 1.5f;
constexpr float kBreakSeconds = 0.3f;

constexpr float kBoneWaitSeconds = 1.f;
constexpr float kBoneFlySeconds = 0.5f;
constexpr float kBoneEaseRate = 0.5f;
// Must stay longer than kBoneWaitSeconds plus kBoneFlySeconds, 1.5 seconds together. The first
// landing with no bone left starts this wait while another bone may still be on its way, and
// delayShowFinish stops the actions of the bones; a shorter wait could cut that flight off.
constexpr float kFinishWaitSeconds = 2.f;
constexpr float kBoneFadeSeconds = 0.5f;

constexpr float kFadeSeconds = 0.8f;
constexpr float kFadeRate = 0.8f;
constexpr float kBodyWaitSeconds = 1.5f;

// Upper limits for the random value that cheerVoice turns into a voice. The voices lie in four
// bands one unit wide, so a limit of 2 keeps to the lower two and a limit of 4 reaches them all.
constexpr float kFewCheers = 2.f;
constexpr float kAllCheers = 4.f;

const char* const kRemoveBugsKey = "removeFinishedBugs";
const char* const kBackgroundTag = "spBG";
const char* const kFrameTag = "spFrame";
const char* const kShadowTag = "spShadow";
const char* const kBodyTag = "spBody";
const char* const kParticleTag = "stoneparticle_%d";
const char* const kParticleFile = "game_bones/01/stone_particle.ccbi";
const char* const kBoneEffectFile = "game_effect/effect.ccbi";
const char* const kHammerFile = "game_bones/01/stone_hammer.ccbi";
const char* const kBugFile = "game_bones/01/bones_bugs_%s_mov.ccbi";
const char* const kWideBackground = "game_bones/01/bones_01_bg_x.png";
const char* const kMoviePattern = "dino_mov/%02d.ccbi";

const char* const kStoneSound = "sound/bone/dig_stone%d.mp3";
const char* const kBreakSound = "sound/bone/dig_stone_last.mp3";
const char* const kGiggleSound = "sound/bone/giggle.mp3";
const char* const kBoneSound = "sound/bone/bone.mp3";
const char* const kChangeSound = "sound/bone/change%d.mp3";

// Where the living dinosaur stands in its parent, by index (others keep the
// layout's own place).
struct MoviePlace {
    int index;
    engine::Vec2 position;
};
const MoviePlace kMoviePlaces[] = {
    {6, {-65.f, -198.f}},
    {8, {0.f, -180.f}},
    {10, {-42.f, -166.f}},
};

// The longest finite float printed with %f has a sign, 39 digits, a point and six decimals, 47
// characters in all, so 64 bytes hold any value.
std::string textOf(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    return text;
}

void setText(engine::Node* node, const char* key, const std::string& text) {
    node->setUserObject(key, engine::String::create(text));
}

// The pointer leads into the String stored on the node, so use it before the key is set again or
// the node goes away. Null means that the key is absent or holds an object of another type.
const std::string* textAt(const engine::Node* node, const char* key) {
    const auto* text = dynamic_cast<const engine::String*>(node->getUserObject(key));
    return text != nullptr ? &text->getText() : nullptr;
}

// A missing text reads as 0, the same as a stored "0"; callers cannot tell the two apart.
int intAt(const engine::Node* node, const char* key) {
    const std::string* text = textAt(node, key);
    return text != nullptr ? std::atoi(text->c_str()) : 0;
}

float floatAt(const engine::Node* node, const char* key) {
    const std::string* text = textAt(node, key);
    return text != nullptr ? static_cast<float>(std::atof(text->c_str())) : 0.f;
}

// A layout's animation manager is read from the user object its root keeps without a key, apart
// from the keyed texts used above.
engine::AnimationManager* timelinesOf(engine::Node* layoutRoot) {
    return layoutRoot != nullptr ? dynamic_cast<engine::AnimationManager*>(layoutRoot->getUserObject())
                                 : nullptr;
}

// A null root, a root without a manager and an unknown name all end in the same log line, and the
// game goes on without the animation. A null listener leaves the delegate as it was; it does not
// clear it.
void playTimeline(engine::Node* layoutRoot, const char* name, engine::AnimationManagerDelegate* listener) {
    engine::AnimationManager* timelines = timelinesOf(layoutRoot);
    if (timelines == nullptr || !timelines->hasSequence(name)) {
        engine::log(kLogPriority, kTag, "no timeline \"%s\" to play", name);
        return;
    }
    if (listener != nullptr) {
        timelines->setDelegate(listener);
    }
    timelines->runTimelineByName(name, 0.f);
}

// Returns the wider action type so that the result fits straight into the lists given to Sequence
// and Spawn.
engine::FiniteTimeAction* eased(engine::ActionInterval* action, float rate) {
    return engine::EaseIn::create(action, rate);
}

} // namespace

// --- Creation and building -----------------------------------------------------------

GameBoneDigBrake* GameBoneDigBrake::create(int index) {
    auto* scene = new (std::nothrow) GameBoneDigBrake();
    if (scene == nullptr) {
        return nullptr;
    }
    // Until autorelease is called no pool knows the scene, so a failed initialisation has to
    // delete it here.
    if (!scene->initWithIndex(index)) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

// Ten stones less the bones gives the bugs: one for the indices 2 and 6, two for the others.
int GameBoneDigBrake::boneCountFor(int index) {
    return index == kNineBoneIndexA || index == kNineBoneIndexB ? kNineBones : kEightBones;
}

// Decoded by the sound engine's worker while the child looks at the site, so
// no tap waits for its sound to be read.
void GameBoneDigBrake::preloadSounds() {
    for (const char* path : {kBreakSound, kGiggleSound, kBoneSound}) {
        GavoSoundManager::preloadEffectAsync(path);
    }
    // The numbers 1 and 2 match random_int(2) + 1 where these sounds are played; a further variant
    // has to be added in both places.
    for (int choice = 1; choice <= 2; ++choice) {
        GavoSoundManager::preloadEffectAsync(strutil::format(kStoneSound, choice));
        GavoSoundManager::preloadEffectAsync(strutil::format(kChangeSound, choice));
    }
    // The voices are chosen for the locale selected at this moment, and cheer asks for the locale
    // again when it plays one.
    const std::string locale = UserDataManager::it()->getSelectedLocale();
    // One value in each band of the cheers.
    for (float bonesBand : {3.5f, 2.5f, 1.5f, 0.5f}) {
        GavoSoundManager::preloadEffectAsync(GameBoneDigBrush::cheerVoice(bonesBand, locale));
    }
}

bool GameBoneDigBrake::initWithIndex(int index) {
    if (!init(kTypeBoneDig, index)) {
        return false;
    }
    // Has to come before preloadSounds, or it would throw away the effects just asked for.
    GavoSoundManager::unloadAllEffects();
    preloadSounds();
    // Both counts must be set before buildSite: buildBones loops up to m_boneCount and lowers
    // m_bonesLeft for each bone it cannot place.
    m_boneCount = boneCountFor(m_gameIndex);
    m_bonesLeft = m_boneCount;
    // Without its site the scene still comes up with its menu, nothing to dig.
    buildSite();
    if (m_playBgm) {
        GavoSoundManager::playBackgroundMusic(kMusic, true);
    }
    return true;
}

bool GameBoneDigBrake::buildSite() {
    // Indices start at 0 and the layout files at 1, so index 2 loads bones_dino_03.ccbi.
    const std::string file = strutil::format(kLayoutFile, m_gameIndex + 1);
    engine::Node* root = loadCCBFile(file);
    if (root == nullptr) {
        engine::log(kLogPriority, kTag, "initWithIndex(): %s could not be loaded; no dig site", file.c_str());
        return false;
    }
    // sitePart searches below this node, so it is set before the first part is looked up.
    m_rootNode = root;
    root->setPosition(m_screenSize.width * 0.5f, m_screenSize.height * 0.5f);
    if (engine::Node* background = sitePart(kBackgroundTag); background != nullptr) {
        const float height = background->getContentSize().height * background->getScaleY();
        // Guards the division; a background without height leaves the scale at 1.
        if (height > 0.f) {
            m_layoutScale = m_screenSize.height / height;
        }
    } else {
        engine::log(kLogPriority, kTag, "initWithIndex(): no \"%s\"; the site is not fitted", kBackgroundTag);
    }
    // The screen measured in layout units. With a background 640 high on a 1024 by 768 screen the
    // scale is 1.2 and the design size about 853 by 640.
    m_designSize = engine::Size(m_screenSize.width / m_layoutScale, m_screenSize.height / m_layoutScale);
    m_finishShow.attach(this, this, root, m_gameIndex);

    buildStones();
    // Bones are dealt to stones by their place in m_stones, so the shuffle must fall between the
    // two builds. Before it, bone0 would end up under stone0 on every visit.
    shuffleStones();
    buildBones();

    auto* clip =
        GavoClipLayer::create(engine::Color4B(0, 0, 0, 0), getContentSize().width, getContentSize().height);
    if (clip != nullptr) {
        addChild(clip);
        BoneDigFinishShow::buildBackgrounds(root, clip, kWideBackground, m_designSize, m_screenSize,
                                            m_layoutScale);
    }

    m_boneEffect = GavoUtil::loadCCB(kBoneEffectFile, root);
    if (m_boneEffect != nullptr) {
        // Stays hidden until checkFinished moves it to the first bone that lands.
        m_boneEffect->setVisible(false);
        root->addChild(m_boneEffect);
    }
    m_hammer = loadCCBFile(kHammerFile);
    if (m_hammer != nullptr) {
        // The hammer waits at stone0 until the first tap; if the site lacks that stone it keeps
        // the place its layout gives it.
        if (engine::Node* first = sitePart("stone0"); first != nullptr) {
            m_hammer->setPosition(first->getPosition());
        }
        root->addChild(m_hammer);
        playTimeline(m_hammer, "start", nullptr);
    }
    return true;
}

engine::Node* GameBoneDigBrake::sitePart(const std::string& tag) const {
    return GavoUtil::findFirstChildByTag(m_rootNode, tag, false);
}

void GameBoneDigBrake::buildStones() {
    for (int i = 0; i < kStoneCount; ++i) {
        engine::Node* stone = sitePart(strutil::format("stone%d", i));
        if (stone == nullptr) {
            engine::log(kLogPriority, kTag, "buildStones(): the site has no \"stone%d\"", i);
            // A missing stone only makes m_stones shorter. Nine bones still fit with one stone
            // gone; with two gone, buildBones finds no stone for bone8.
            continue;
        }
        registerTouchDownEvent(stone, "");
        // This shared tag marks a stone as still breakable, and both onTouchEvent and tapStone ask
        // for it. The numbered tag from the layout only serves to find the node.
        stone->addTagStr(kStoneTag);
        // The number from the layout, not the place in m_stones, which the shuffle changes.
        // tapStone needs it to find the matching particle.
        setText(stone, kStoneIndexKey, std::to_string(i));
        setText(stone, kTapsKey, std::to_string(kFewestTaps + GavoUtil::random_int(kTapChoices)));
        setText(stone, kPositionXKey, textOf(stone->getPositionX()));
        m_stones.push_back(stone);

        engine::Node* particle = GavoUtil::loadCCB(kParticleFile, stone);
        if (particle != nullptr) {
            particle->setVisible(false);
            particle->addTagStr(strutil::format(kParticleTag, i));
            particle->setPosition(stone->getPosition());
            // A child of the root rather than of the stone, so the dust does not shake, grow or
            // vanish together with the stone.
            m_rootNode->addChild(particle);
        }
    }
}

void GameBoneDigBrake::shuffleStones() {
    const int shuffles = kFewestShuffles + GavoUtil::random_int(kShuffleChoices);
    for (int round = 0; round < shuffles; ++round) {
        // Fisher–Yates on the framework's random source.
        for (std::size_t i = m_stones.size(); i > 1; --i) {
            // With i at 10, slot 9 is swapped with one of the slots 0 to 9, itself included. A
            // list of one stone or none skips the loop.
            const auto j = static_cast<std::size_t>(GavoUtil::random_int(static_cast<int>(i)));
            std::swap(m_stones[i - 1], m_stones[j]);
        }
    }
}

void GameBoneDigBrake::buildBones() {
    for (int i = 0; i < m_boneCount; ++i) {
        engine::Node* bone = sitePart(strutil::format("bone%d", i));
        if (bone == nullptr || static_cast<std::size_t>(i) >= m_stones.size()) {
            // A bone the site lacks is no bone to find.
            engine::log(kLogPriority, kTag, "buildBones(): no \"bone%d\" or no stone for it", i);
            // Without this the count could never reach zero and the finish would not start.
            // m_boneCount stays as it is, since it also bounds the search for bone tags in
            // delayShowFinish.
            --m_bonesLeft;
            continue;
        }
        bone->setVisible(false);
        setText(bone, kBoneIndexKey, std::to_string(i));
        // The place in the skeleton must be saved before hideBone moves the bone onto its stone;
        // breakStone reads it back as the target of the flight.
        setText(bone, kPositionXKey, textOf(bone->getPositionX()));
        setText(bone, kPositionYKey, textOf(bone->getPositionY()));
        hideBone(bone, m_stones[static_cast<std::size_t>(i)]);
        // This link is what makes a stone a bone stone. Stones past the last bone get none and
        // release a bug: with nine bones that is the stone in slot 9 after the shuffle.
        m_stones[static_cast<std::size_t>(i)]->setUserObject(kRelatedKey, bone);
    }
}

void GameBoneDigBrake::hideBone(engine::Node* bone, engine::Node* stone) {
    if (bone == nullptr || stone == nullptr) {
        return;
    }
    bone->setPosition(stone->getPosition());
    const engine::Size boneSize = bone->getContentSize();
    const engine::Size stoneSize = stone->getContentSize();
    // Avoids dividing by zero; such a bone is moved but keeps its scale.
    if (boneSize.width <= 0.f || boneSize.height <= 0.f) {
        return;
    }
    // A bone of 200 by 100 on a stone of 100 by 80 gives ratios of 0.5 and 0.8, so its scale is
    // 0.9 times 0.5, or 0.45. A bone smaller than its stone is not enlarged, because the result is
    // capped at 1.
    const float fit =
        kBoneFit * std::min(stoneSize.width / boneSize.width, stoneSize.height / boneSize.height);
    bone->setScale(std::min(fit, 1.f));
}

// --- Stage -----------------------------------------------------------------------------

void GameBoneDigBrake::onEnter() {
    GameBaseScene::onEnter();
    setOnCompleteSoundEffects();
}

// --- Tapping stones --------------------------------------------------------------------

void GameBoneDigBrake::onTouchEvent(engine::Node* node, engine::Touch* touch, int type) {
    if (type != kTouchBegan || node == nullptr || touch == nullptr) {
        return;
    }
    // The finish show gets each touch first, and one it accepts never reaches the stones.
    if (m_finishShow.onTouchBegan(node)) {
        return;
    }
    if (node->hasTagStr(kStoneTag) && m_rootNode != nullptr) {
        // The hammer is a child of the root, so the touch is converted to the root's space before
        // it is used as a position.
        tapStone(node, m_rootNode->convertToNodeSpace(touch->getLocation()));
    }
}

int GameBoneDigBrake::tapsLeft(const engine::Node* stone) {
    return stone != nullptr ? intAt(stone, kTapsKey) : 0;
}

engine::Node* GameBoneDigBrake::boneUnder(const engine::Node* stone) {
    return stone != nullptr ? dynamic_cast<engine::Node*>(stone->getUserObject(kRelatedKey)) : nullptr;
}

void GameBoneDigBrake::tapStone(engine::Node* stone, const engine::Vec2& point) {
    if (stone == nullptr || !stone->hasTagStr(kStoneTag)) {
        return;
    }
    // The count is lowered first and then judged: a stone that needs 4 taps goes to 3, 2 and 1
    // with a shake each time and breaks on the fourth, at 0. A stone without a stored count reads
    // as 0 and breaks on its first tap.
    const int taps = tapsLeft(stone) - 1;
    if (engine::Node* particle = sitePart(strutil::format(kParticleTag, intAt(stone, kStoneIndexKey)));
        particle != nullptr) {
        particle->setVisible(true);
        playTimeline(particle, "mov", nullptr);
    }
    setText(stone, kTapsKey, std::to_string(taps));

    // A tap during a shake starts it again from the designed place.
    stone->stopAllActions();
    // Stopping a shake halfway leaves the stone up to 5 points off, and without this reset
    // repeated taps would make it wander. The stored x loses its fraction, so 120.75 becomes 120.
    stone->setPositionX(std::trunc(floatAt(stone, kPositionXKey)));

    if (m_hammer != nullptr) {
        m_hammer->setPosition(point.x + kHammerOffset.x, point.y + kHammerOffset.y);
        playTimeline(m_hammer, "touch", nullptr);
    }
    if (taps >= 1) {
        shake(stone, kTapSwings);
        GavoSoundManager::playEffect(strutil::format(kStoneSound, GavoUtil::random_int(2) + 1));
        return;
    }
    breakStone(stone);
}

// The moves are relative and add up to zero, so the stone ends where it began. Two swings run -5,
// +10, -10, +10, -10, +5 and take 0.35 seconds.
void GameBoneDigBrake::shake(engine::Node* stone, int swings) {
    std::vector<engine::FiniteTimeAction*> moves;
    moves.push_back(engine::MoveBy::create(kShakeHalfSeconds, engine::Vec2(-kShakeStep, 0.f)));
    for (int i = 0; i < swings; ++i) {
        moves.push_back(engine::MoveBy::create(2.f * kShakeHalfSeconds, engine::Vec2(2.f * kShakeStep, 0.f)));
        moves.push_back(
            engine::MoveBy::create(2.f * kShakeHalfSeconds, engine::Vec2(-2.f * kShakeStep, 0.f)));
    }
    moves.push_back(engine::MoveBy::create(kShakeHalfSeconds, engine::Vec2(kShakeStep, 0.f)));
    stone->runAction(engine::Sequence::create(moves));
}

void GameBoneDigBrake::breakStone(engine::Node* stone) {
    // Comes first so that taps during the 0.3 seconds of breaking are ignored; another pass
    // through here would count the same bone twice.
    stone->removeTagStr(kStoneTag);
    std::vector<engine::FiniteTimeAction*> swing = {
        engine::MoveBy::create(kShakeHalfSeconds, engine::Vec2(-kShakeStep, 0.f)),
        engine::MoveBy::create(2.f * kShakeHalfSeconds, engine::Vec2(2.f * kShakeStep, 0.f)),
        engine::MoveBy::create(2.f * kShakeHalfSeconds, engine::Vec2(-2.f * kShakeStep, 0.f)),
        engine::MoveBy::create(kShakeHalfSeconds, engine::Vec2(kShakeStep, 0.f)),
    };
    // Shaking, growing and fading run side by side, and the Spawn lasts as long as its longest
    // part, 0.3 seconds, although the swing is over after 0.21. Only then is the stone hidden.
    stone->runAction(
        engine::Sequence::create({engine::Spawn::create({engine::Sequence::create(swing),
                                                         engine::ScaleBy::create(kBreakSeconds, kBreakScale),
                                                         engine::FadeOut::create(kBreakSeconds)}),
                                  engine::CallFunc::create([this, stone]() { hideStone(stone); })}));

    if (engine::Node* bone = boneUnder(stone); bone != nullptr) {
        // Counted when the stone breaks, not when the bone lands. If the last two stones break
        // within 1.5 seconds of each other, the first of the two bones to land already finds zero
        // here.
        --m_bonesLeft;
        bone->setVisible(true);
        const engine::Vec2 place(std::trunc(floatAt(bone, kPositionXKey)),
                                 std::trunc(floatAt(bone, kPositionYKey)));
        // The bone shows on the breaking stone for a second, then moves and grows together for
        // half a second. Scaling to 1 undoes the shrinking done by hideBone, and checkFinished
        // runs after the landing, so it reads the final position.
        bone->runAction(engine::Sequence::create(
            {engine::DelayTime::create(kBoneWaitSeconds),
             engine::Spawn::create({eased(engine::MoveTo::create(kBoneFlySeconds, place), kBoneEaseRate),
                                    eased(engine::ScaleTo::create(kBoneFlySeconds, 1.f), kBoneEaseRate)}),
             engine::CallFunc::create([this, bone]() { checkFinished(bone); })}));
    } else {
        makeBug(stone->getPosition());
    }
    GavoSoundManager::playEffect(kBreakSound);
    // Tested after every broken stone, bug stones included: with eight bones, a bug on the first
    // break leaves 8 and brings a cheer, while a bone leaves 7 and does not.
    if (m_bonesLeft % 2 == 0) {
        cheer();
    }
}

void GameBoneDigBrake::cheer() {
    const std::string locale = UserDataManager::it()->getSelectedLocale();
    // The half is an integer division, so both eight and nine bones give 4: in English, cheers
    // with 4 or more bones left draw from the smaller range. Other locales use the full range
    // throughout.
    const bool early = strutil::equalsIgnoreCase(locale, "en") && m_bonesLeft >= m_boneCount / 2;
    const float b = GavoUtil::random(early ? kFewCheers : kAllCheers);
    GavoSoundManager::playEffect(GameBoneDigBrush::cheerVoice(b, locale));
}

void GameBoneDigBrake::hideStone(engine::Node* stone) {
    if (stone != nullptr) {
        stone->setVisible(false);
        stone->stopAllActions();
    }
}

// --- Bones and bugs ----------------------------------------------------------------------

void GameBoneDigBrake::makeBug(const engine::Vec2& point) {
    char file[128];
    // The root's x decides the variant: stones right of its origin use the r file, those at 0 or
    // to the left the l file.
    std::snprintf(file, sizeof file, kBugFile, point.x > 0.f ? "r" : "l");
    engine::Node* bug = loadCCBFile(file);
    if (bug != nullptr && m_rootNode != nullptr) {
        bug->setPosition(point);
        bug->addTagStr(kBugTag);
        m_rootNode->addChild(bug);
        // The scene becomes the delegate here, so the end of the run arrives in
        // onAnimationCompleted under this same name.
        playTimeline(bug, kBugTag, this);
    } else {
        engine::log(kLogPriority, kTag, "makeBug(): %s could not be shown", file);
    }
    GavoSoundManager::playEffect(kGiggleSound);
}

void GameBoneDigBrake::removeFinishedBugs() {
    // A completion brings only a timeline name, not the bug, so finished runs are counted and each
    // count removes the first bug the search finds. If none is found, the rest of the count is
    // dropped so that it cannot carry over to a later bug.
    for (; m_bugsToRemove > 0; --m_bugsToRemove) {
        engine::Node* bug = sitePart(kBugTag);
        if (bug == nullptr) {
            m_bugsToRemove = 0;
            return;
        }
        bug->removeFromParentAndCleanup(true);
    }
}

void GameBoneDigBrake::checkFinished(engine::Node* bone) {
    GavoSoundManager::playEffect(kBoneSound);
    // The one effect node is shared by all bones, so a quick second landing moves it on and
    // restarts it there.
    if (m_boneEffect != nullptr && bone != nullptr) {
        m_boneEffect->setPosition(bone->getPosition());
        m_boneEffect->setVisible(true);
        playTimeline(m_boneEffect, "effect", nullptr);
    }
    // The last bones may land together: the finish is set off by the first.
    if (m_bonesLeft == 0 && !m_allBonesIn && m_rootNode != nullptr) {
        m_allBonesIn = true;
        engine::log(kLogPriority, kTag, "every bone is in place");
        if (m_hammer != nullptr) {
            m_hammer->setVisible(false);
        }
        m_rootNode->runAction(
            engine::Sequence::create({engine::DelayTime::create(kFinishWaitSeconds),
                                      engine::CallFunc::create(this, &GameBoneDigBrake::delayShowFinish)}));
    }
}

// --- The finish -------------------------------------------------------------------------------

void GameBoneDigBrake::delayShowFinish() {
    if (m_rootNode == nullptr) {
        return;
    }
    for (int i = 0; i < m_boneCount; ++i) {
        if (engine::Node* bone = sitePart(strutil::format("bone%d", i)); bone != nullptr) {
            // Ends whatever the bone is still doing before it fades. Tags absent from the site are
            // passed over.
            bone->stopAllActions();
            bone->runAction(eased(engine::FadeTo::create(kBoneFadeSeconds, 0), kBoneEaseRate));
        }
    }
    // Waits exactly as long as the bones take to fade, so the site changes only once they are
    // gone.
    m_rootNode->runAction(
        engine::Sequence::create({engine::DelayTime::create(kBoneFadeSeconds),
                                  engine::CallFunc::create(this, &GameBoneDigBrake::finishAction)}));
}

void GameBoneDigBrake::fadeOutNode(engine::Node* node) {
    if (node != nullptr) {
        node->runAction(eased(engine::FadeOut::create(kFadeSeconds), kFadeRate));
    }
}

void GameBoneDigBrake::finishAction() {
    if (m_finished || m_rootNode == nullptr) {
        return;
    }
    // Set before anything is started, so a repeated call cannot run the fades and the body's move
    // twice.
    m_finished = true;
    // Bug stones may still be standing, since the finish depends on the bones alone.
    for (engine::Node* stone : m_stones) {
        stone->setVisible(false);
    }
    fadeOutNode(sitePart(kFrameTag));
    fadeOutNode(sitePart(kShadowTag));
    fadeOutNode(sitePart(kBackgroundTag));
    if (engine::Node* body = sitePart(kBodyTag); body != nullptr) {
        // The body glides to its parent's origin in 0.8 seconds and rests for 1.5, so the living
        // dinosaur appears 2.3 seconds after this point.
        body->runAction(engine::Sequence::create(
            {eased(engine::MoveTo::create(kFadeSeconds, engine::Vec2(0.f, 0.f)), kFadeRate),
             engine::DelayTime::create(kBodyWaitSeconds),
             engine::CallFunc::create(this, &GameBoneDigBrake::showFinishMov)}));
    } else {
        engine::log(kLogPriority, kTag, "finishAction(): no \"%s\"; the dinosaur comes at once", kBodyTag);
        showFinishMov();
    }
    // Searched from the scene, because sitePart looks only below the site's root. It fades in over
    // the same 0.8 seconds in which the old background fades out.
    if (engine::Node* finish =
            GavoUtil::findFirstChildByTag(this, BoneDigFinishShow::kFinishBackgroundTag, false);
        finish != nullptr) {
        finish->runAction(eased(engine::FadeIn::create(kFadeSeconds), kFadeRate));
    }
    GavoSoundManager::playEffect(strutil::format(kChangeSound, GavoUtil::random_int(2) + 1));
}

void GameBoneDigBrake::showFinishMov() {
    if (getFinishMov() != nullptr || m_rootNode == nullptr) {
        return;
    }
    engine::Node* body = sitePart(kBodyTag);
    // The movie joins the body's parent so that it shares the body's coordinates; without a body
    // the root takes it.
    engine::Node* parent = body != nullptr && body->getParent() != nullptr ? body->getParent() : m_rootNode;
    const std::string file = strutil::format(kMoviePattern, m_gameIndex + 1);
    engine::Node* movie = loadCCBFile(file);
    // Leaving before the body is hidden keeps the skeleton in view when the movie cannot be
    // loaded.
    if (movie == nullptr) {
        engine::log(kLogPriority, kTag, "showFinishMov(): %s could not be loaded", file.c_str());
        return;
    }
    parent->addChild(movie);
    if (body != nullptr) {
        body->setVisible(false);
    }
    // Index 6 is moved to (-65, -198), for instance, while an index without a row, such as 2,
    // keeps the position from its layout.
    for (const MoviePlace& row : kMoviePlaces) {
        if (row.index == m_gameIndex) {
            movie->setPosition(row.position);
        }
    }
    if (engine::Node* background = sitePart(kBackgroundTag); background != nullptr) {
        // Registered only now, after the digging, so that touches on the background arrive in
        // onTouchEvent, where the finish show is asked first.
        registerTouchDownEvent(background, "");
    }
    m_finishShow.start(movie, m_designSize.width);
}

void GameBoneDigBrake::onAnimationCompleted(const std::string& timelineName) {
    // The scene listens for the finish show as well as for the bugs, so the show may claim a
    // timeline before its name is compared with the bugs' one.
    if (m_finishShow.onTimelineCompleted(timelineName)) {
        return;
    }
    if (strutil::equalsIgnoreCase(timelineName, kBugTag)) {
        // Two runs ending in the same frame use the same schedule key; the count lets a single
        // callback remove both bugs.
        ++m_bugsToRemove;
        scheduleOnce(
            kRemoveBugsKey, [this](float) { removeFinishedBugs(); }, 0.f);
    }
}
