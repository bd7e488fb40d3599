#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/nodes/Node.h"

#include <string>

namespace engine {
class AnimationManagerDelegate;
} // namespace engine

class GavoScene;

// The end of both bone-dig games: the living dinosaur plays its "mov"
// timeline and calls, then its flash card slides in, opens and says the
// dinosaur's name. The card turns on a tap of the face it shows; after each
// play the dinosaur may be tapped to play again.
//
// The game builds the dinosaur's layout and places it, then hands it to
// `start`; it forwards its timeline completions and touches here.
//
// Ownership: the dinosaur and the card are children of the dig site's root
// (owned by the scene graph); the show keeps them alive while it refers to
// them. The scene and the listener are not owned. Engine-thread only.
class BoneDigFinishShow {
public:
    static constexpr const char* kMovTimeline = "mov";
    static constexpr const char* kOpenTimeline = "open";
    static constexpr const char* kCloseTimeline = "close";
    static constexpr const char* kCardTag = "cardmov";
    static constexpr const char* kFrontCardTag = "frontcard";
    static constexpr const char* kBackCardTag = "backcard";
    static constexpr const char* kCardFile = "game_bones/02/card_mov.ccbi";
    static constexpr const char* kFinishBackgroundTag = "finishbg";

    // The site's background and the finish background both digs share: on a
    // screen wider than 1.78 the site's "spBG" gives way to `wideSitePicture`
    // fitted to the design width (to its height when that is short of the
    // window) and the finish background is the wide one, else the narrow one,
    // fitted to the window. The finish background starts transparent under
    // `root`, which is scaled by `layoutScale`; both go into `clip`.
    static void buildBackgrounds(engine::Node* root, engine::Node* clip, const char* wideSitePicture,
                                 const engine::Size& designSize, const engine::Size& screenSize,
                                 float layoutScale);

    // `scene` registers the card's faces for touch; `listener` hears the
    // timelines end; `root` is the dig site's root; `gameIndex` the dinosaur.
    void attach(GavoScene* scene, engine::AnimationManagerDelegate* listener, engine::Node* root,
                int gameIndex);

    // Plays the placed dinosaur `movie`, preloads the card's faces, adds the
    // hidden card at x = `designWidth` × 0.45 − 610 and plays the dinosaur's
    // call. Only the first call does anything; a null movie is refused.
    void start(engine::Node* movie, float designWidth);

    // "mov", "open" and "close" (any case); true when the name was one of them.
    bool onTimelineCompleted(const std::string& name);

    // A touch began on `node`: a card face turns the card when it shows that
    // face and no turn is under way; any other node replays the dinosaur once
    // its last play has ended. True when the touch was used.
    bool onTouchBegan(engine::Node* node);

    // Closes an open card, opens a closed one (saying the name); taps during
    // a turn are ignored.
    void cardOpenClose();

    [[nodiscard]] engine::Node* getFinishMov() const { return m_finishMov.get(); }
    [[nodiscard]] engine::Node* getCard() const { return m_card.get(); }
    [[nodiscard]] engine::Node* getFrontCard() const { return m_frontCard.get(); }
    [[nodiscard]] engine::Node* getBackCard() const { return m_backCard.get(); }
    [[nodiscard]] bool isDinoTappable() const { return m_dinoTappable; }
    [[nodiscard]] int getMovPlays() const { return m_movPlays; }
    [[nodiscard]] const std::string& getCardState() const { return m_cardState; }

    // The card's face pictures and the name voice for the selected locale.
    [[nodiscard]] std::string frontCardPicture() const;
    [[nodiscard]] std::string backCardPicture() const;
    [[nodiscard]] std::string nameVoice() const;
    [[nodiscard]] std::string callSound() const;

private:
    void playTimeline(engine::Node* layoutRoot, const char* name);
    void showCard();
    [[nodiscard]] std::string cardPicture(const char* side) const;

    GavoScene* m_scene = nullptr;                           // not owned
    engine::AnimationManagerDelegate* m_listener = nullptr; // not owned
    engine::Node* m_root = nullptr;                         // not owned
    int m_gameIndex = 0;
    engine::RefPtr<engine::Node> m_finishMov;
    engine::RefPtr<engine::Node> m_card;
    engine::RefPtr<engine::Node> m_frontCard;
    engine::RefPtr<engine::Node> m_backCard;
    bool m_dinoTappable = false;
    int m_movPlays = 0;
    std::string m_cardState;
};
