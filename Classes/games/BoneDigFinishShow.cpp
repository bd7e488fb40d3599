/*
 * Plays a creature's movie and, after its first full run, brings in a two-sided card that turns
 * when tapped. attach must come before start, which needs the root, and before any timeline runs,
 * since the ends are reported to the listener it stores. Those ends reach onTimelineCompleted,
 * which sets the states onTouchBegan reads; a tap that starts a timeline clears its state, so
 * further taps wait for the next end. buildBackgrounds stands apart from this flow: it prepares
 * the background pictures and puts the layout into the clip node.
 */
#include "games/BoneDigFinishShow.h"

#include "core/LocalUtil.h"
#include "core/UserDataManager.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "framework/GavoScene.h"
#include "framework/GavoSoundManager.h"
#include "framework/GavoUtil.h"
#include "framework/strutil.h"

#include <cstdio>

namespace {

constexpr const char* kTag = "BoneDigFinishShow";
constexpr int kLogPriority = 3;

constexpr float kCardShareOfWidth = 0.45f;
constexpr float kCardLeftShift = 610.f;

constexpr float kWideScreenRatio = 1.78f;
const char* const kSiteBackgroundTag = "spBG";
const char* const kSiteBackgroundLayerTag = "layerBG";
const char* const kFinishWide = "game_bones/02/bones_last_x.png";
const char* const kFinishNarrow = "game_bones/02/bones_last.jpg";

const char* const kCardPicture = "flashcard/%s_card_%02d_%s.png";
const char* const kNameVoice = "sound/bone/%02d_%s.mp3";
const char* const kCallSound = "sound/bone/%02d_effect.mp3";

// The animation manager travels as the user object of a layout's root node. A null root, or a user
// object of another type, gives null, which playTimeline logs.
engine::AnimationManager* timelinesOf(engine::Node* layoutRoot) {
    return layoutRoot != nullptr ? dynamic_cast<engine::AnimationManager*>(layoutRoot->getUserObject())
                                 : nullptr;
}

std::string selectedLocale() {
    return UserDataManager::it()->getSelectedLocale();
}

} // namespace

// Only stores what the later calls use. The index counts from 0, while the file names count from
// 1.
void BoneDigFinishShow::attach(GavoScene* scene, engine::AnimationManagerDelegate* listener,
                               engine::Node* root, int gameIndex) {
    m_scene = scene;
    m_listener = listener;
    m_root = root;
    m_gameIndex = gameIndex;
}

void BoneDigFinishShow::start(engine::Node* movie, float designWidth) {
    // A second call while a movie is held does nothing; otherwise another card would be added to
    // the root.
    if (m_finishMov != nullptr) {
        return;
    }
    if (movie == nullptr || m_root == nullptr) {
        engine::log(kLogPriority, kTag, "start(): no living dinosaur to show for index %d", m_gameIndex);
        return;
    }
    m_finishMov = movie;
    playTimeline(movie, kMovTimeline);
    m_movPlays = 0;
    m_dinoTappable = false;

    // Both card faces are requested in the background now because showCard needs them only when
    // the movie has run once, which leaves time for them to load.
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    cache.addImageAsync(frontCardPicture());
    cache.addImageAsync(backCardPicture());

    engine::Node* card = GavoUtil::loadCCB(kCardFile, m_root);
    if (card == nullptr) {
        // The show goes on without a card: showCard and cardOpenClose return early when there is
        // none.
        engine::log(kLogPriority, kTag, "start(): %s could not be loaded; no card", kCardFile);
    } else {
        // With a design width of 1024 this gives 460.8 - 610 = -149.2.
        card->setPositionX(designWidth * kCardShareOfWidth - kCardLeftShift);
        // Hidden until showCard, which runs at the first end of the movie.
        card->setVisible(false);
        card->addTagStr(kCardTag);
        m_root->addChild(card);
        m_card = card;
    }
    GavoSoundManager::playEffect(callSound());
    engine::log(kLogPriority, kTag, "the living dinosaur %d plays", m_gameIndex + 1);
}

// Returns true when the name is one of this show's timelines, so the caller can handle other names
// itself.
bool BoneDigFinishShow::onTimelineCompleted(const std::string& name) {
    if (strutil::equalsIgnoreCase(name, kMovTimeline)) {
        m_dinoTappable = true;
        ++m_movPlays;
        // Replays started by a tap raise the count to 2 and beyond, so the card is brought in once
        // only.
        if (m_movPlays == 1) {
            showCard();
        }
        return true;
    }
    if (strutil::equalsIgnoreCase(name, kOpenTimeline)) {
        m_cardState = kOpenTimeline;
        return true;
    }
    if (strutil::equalsIgnoreCase(name, kCloseTimeline)) {
        m_cardState = kCloseTimeline;
        return true;
    }
    return false;
}

bool BoneDigFinishShow::onTouchBegan(engine::Node* node) {
    // Needed before the comparisons below: until showCard has run the faces are null, and a null
    // node would match them.
    if (node == nullptr) {
        return false;
    }
    const bool isFront = node == m_frontCard.get();
    const bool isBack = node == m_backCard.get();
    // A face reacts only when the matching timeline was the last to finish: the front after
    // closing, the back after opening.
    if ((isFront && m_cardState == kCloseTimeline) || (isBack && m_cardState == kOpenTimeline)) {
        cardOpenClose();
        return true;
    }
    // A face tapped while the card turns (or not showing) does nothing at all.
    if (isFront || isBack) {
        return true;
    }
    // A tap on a node other than the two faces replays the movie with its call. The flag stays off
    // until onTimelineCompleted reports the end, so taps during the run do not restart it.
    if (m_finishMov != nullptr && m_dinoTappable) {
        m_dinoTappable = false;
        playTimeline(m_finishMov.get(), kMovTimeline);
        GavoSoundManager::playEffect(callSound());
        return true;
    }
    return false;
}

void BoneDigFinishShow::cardOpenClose() {
    if (m_card == nullptr) {
        return;
    }
    // The state names the timeline that finished last, so the opposite one is played. The name is
    // spoken only on opening.
    if (m_cardState == kOpenTimeline) {
        playTimeline(m_card.get(), kCloseTimeline);
        engine::log(kLogPriority, kTag, "the card closes");
    } else if (m_cardState == kCloseTimeline) {
        playTimeline(m_card.get(), kOpenTimeline);
        GavoSoundManager::playEffect(nameVoice());
        engine::log(kLogPriority, kTag, "the card opens and says %s", nameVoice().c_str());
    } else {
        return;
    }
    // An empty state means the card is turning; taps on its faces are ignored until the timeline's
    // end sets the state again.
    m_cardState.clear();
}

void BoneDigFinishShow::showCard() {
    if (m_card == nullptr) {
        return;
    }
    // The cast gives null when the layout has no such node or it is not a sprite; that face is
    // then skipped and the other still works.
    auto* front =
        dynamic_cast<engine::Sprite*>(GavoUtil::findFirstChildByTag(m_card.get(), kFrontCardTag, false));
    auto* back =
        dynamic_cast<engine::Sprite*>(GavoUtil::findFirstChildByTag(m_card.get(), kBackCardTag, false));
    if (front != nullptr) {
        // The picture depends on the locale and the index, so it is set here and not in the layout
        // file.
        front->setTexture(frontCardPicture());
        // Relies on attach having been given a scene that is not null.
        m_scene->registerTouchDownEvent(front, "");
    }
    if (back != nullptr) {
        back->setTexture(backCardPicture());
        m_scene->registerTouchDownEvent(back, "");
    }
    m_frontCard = front;
    m_backCard = back;
    m_card->setVisible(true);
    // Keeps the faces from reacting to taps until the opening timeline has finished.
    m_cardState.clear();
    playTimeline(m_card.get(), kOpenTimeline);
    GavoSoundManager::playEffect(nameVoice());
    engine::log(kLogPriority, kTag, "the card comes and says %s", nameVoice().c_str());
}

void BoneDigFinishShow::playTimeline(engine::Node* layoutRoot, const char* name) {
    engine::AnimationManager* timelines = timelinesOf(layoutRoot);
    if (timelines == nullptr || !timelines->hasSequence(name)) {
        engine::log(kLogPriority, kTag, "playTimeline(): no timeline \"%s\" to play", name);
        return;
    }
    // Set before the run so that the end of this timeline reaches the listener, which the show
    // needs to move on.
    timelines->setDelegate(m_listener);
    timelines->runTimelineByName(name, 0.f);
}

std::string BoneDigFinishShow::cardPicture(const char* side) const {
    char path[128];
    // Index 0 with locale "ko" and side "f" gives "flashcard/ko_card_01_f.png". snprintf cuts a
    // longer path to fit the buffer.
    std::snprintf(path, sizeof path, kCardPicture, selectedLocale().c_str(), m_gameIndex + 1, side);
    return path;
}

std::string BoneDigFinishShow::frontCardPicture() const {
    return cardPicture("f");
}

std::string BoneDigFinishShow::backCardPicture() const {
    return cardPicture("b");
}

std::string BoneDigFinishShow::nameVoice() const {
    char path[128];
    // Index 0 with locale "ko" gives "sound/bone/01_ko.mp3"; the call sound below has no locale in
    // its name.
    std::snprintf(path, sizeof path, kNameVoice, m_gameIndex + 1, selectedLocale().c_str());
    return path;
}

std::string BoneDigFinishShow::callSound() const {
    char path[128];
    std::snprintf(path, sizeof path, kCallSound, m_gameIndex + 1);
    return path;
}

void BoneDigFinishShow::buildBackgrounds(engine::Node* root, engine::Node* clip, const char* wideSitePicture,
                                         const engine::Size& designSize, const engine::Size& screenSize,
                                         float layoutScale) {
    if (root == nullptr || clip == nullptr) {
        return;
    }
    engine::Sprite* finish = nullptr;
    // A 16:9 screen has a ratio of about 1.778 and takes the narrow branch; 2340 by 1080, about
    // 2.17, takes the wide one.
    if (LocalUtil::getScreenScaleRatio() > kWideScreenRatio) {
        if (engine::Node* old = GavoUtil::findFirstChildByTag(root, kSiteBackgroundTag, false);
            old != nullptr) {
            // The old background leaves first because the wide picture takes over its tag, and a
            // search by that tag should find the new one.
            old->removeFromParentAndCleanup(true);
        }
        finish = engine::Sprite::create(kFinishWide);
        if (finish != nullptr && finish->getContentSize().width > 0.f) {
            finish->setScale(screenSize.width / finish->getContentSize().width);
        }
        engine::Sprite* wide = engine::Sprite::create(wideSitePicture);
        if (wide != nullptr && wide->getContentSize().width > 0.f) {
            const engine::Size size = wide->getContentSize();
            wide->setScale(designSize.width / size.width);
            wide->addTagStr(kSiteBackgroundTag);
            if (engine::Node* layer = GavoUtil::findFirstChildByTag(root, kSiteBackgroundLayerTag, false);
                layer != nullptr) {
                layer->addChild(wide);
            }
            // Fitting the width may leave the height short. For a 1024 by 768 design, a 2048 by
            // 1000 picture scaled by 0.5 is only 500 high, so the scale becomes 0.768 and the
            // sides run over the edge.
            if (designSize.height > size.height * wide->getScale()) {
                wide->setScale(designSize.height / size.height);
                // The finish background then fills the height too, so no band
                // of the window stays uncovered.
                if (finish != nullptr && finish->getContentSize().height > 0.f) {
                    finish->setScale(screenSize.height / finish->getContentSize().height);
                }
            }
        }
    } else {
        finish = engine::Sprite::create(kFinishNarrow);
        if (finish != nullptr && finish->getContentSize().height > 0.f) {
            finish->setScale(screenSize.height / finish->getContentSize().height);
        }
    }
    if (finish != nullptr) {
        // Starts fully transparent; the tag set below lets it be found again when it is to appear.
        finish->setOpacity(0);
        finish->setPosition(root->getPosition());
        finish->addTagStr(kFinishBackgroundTag);
        clip->addChild(finish);
    }
    root->setScale(layoutScale);
    // Added after the finish background, so at equal z-order the layout is drawn over it.
    clip->addChild(root);
}
