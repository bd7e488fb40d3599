#pragma once

#include "framework/GavoScene.h"
#include "host/MoviePlayerProxy.h"

#include <string>
#include <vector>

namespace engine {
class Layer;
class Node;
class Ref;
class Sprite;
class Touch;
} // namespace engine

class GavoCommand;

// One entry of the video player's play list: the album's content package
// (the catalogue's video url) and the album's 0-based tile index.
struct PlayListItem {
    std::string videoPath;
    int albumIndex = 0;
};

// The song-video player: plays the videos of a list of albums one after the
// other through the host's video player and draws only the controls over the
// video (a top bar, a bottom bar with the seek bar, previous/pause/play/next,
// a Home button, and a pulsing ring under the finger). A tap on the screen
// slides the controls in or out; they hide themselves 3 seconds after the last
// use. The seek bar seeks when its thumb is let go. When the last video ends,
// or on Home or Back, a new home scene is shown on the album that was playing.
//
// Ownership: the scene graph owns every node; the members pointing at nodes
// are not owned. The scene is the player's handler from entering the stage to
// leaving it. Engine-thread only.
class MoviePlayerScene : public GavoScene, public MoviePlayerProxyHandler {
public:
    // Seconds the controls stay after their last use, and of a full slide.
    static constexpr float kAutoHideSeconds = 3.0f;
    static constexpr float kSlideSeconds = 0.35f;
    // The bars' height in design points: a hidden bar sits this far (× the
    // control scale) beyond its edge.
    static constexpr float kBarHeight = 101.f;
    // The string tag of the full-screen layer that receives taps.
    static constexpr const char* kTouchLayerCommand = "touchLayer";

    // `albumIndexes` are 0-based albums in play order; albums the catalogue
    // does not hold are left out. `startPosition` indexes the list. Autoreleased;
    // null when the scene cannot be made.
    [[nodiscard]] static MoviePlayerScene* create(const std::vector<int>& albumIndexes, int startPosition);
    ~MoviePlayerScene() override;

    virtual bool initWithPlayList(const std::vector<int>& albumIndexes, int startPosition);

    // --- Buttons and keys ------------------------------------------------------------

    // Home: after 0.3 s a cross-fade of 0.6 s to the home scene on the album
    // that was playing. The button sound plays only with a sender.
    void onClickHomeBtn(engine::Ref* sender);
    void onClickPrevBtn(engine::Ref* sender);
    void onClickPauseBtn(engine::Ref* sender);
    void onClickPlayBtn(engine::Ref* sender);
    void onClickNextBtn(engine::Ref* sender);
    void keyBackClicked() override;

    // Moves to the previous or next video and loads it; false (nothing
    // changes) when there is none.
    bool playPrev();
    bool playNext();
    // Loads the video at the current position (and plays it once started).
    void loadMovie();
    // Shows `position` (in the player's unit) on the seek bar.
    void setSeekBar(int position);

    void showControls();
    void hideControls();
    void onAutoHideControls();

    // --- Player notifications -----------------------------------------------------------

    void onMoviePlayerPrepared(bool flag, int position, int duration) override;
    void onMoviePlayerPlayingInfo(bool flag, int position, int duration) override;
    void onMoviePlayerComplete() override;
    void onMoviePlayerError() override;
    void onScreenShotReceived(void* bytes, int length) override;

    // --- State, for the scene's users and tests ---------------------------------------

    [[nodiscard]] const std::vector<PlayListItem>& getPlayList() const { return m_playList; }
    [[nodiscard]] int getCurrentPosition() const { return m_currentPosition; }
    [[nodiscard]] int getDuration() const { return m_duration; }
    [[nodiscard]] bool isControlsShown() const { return m_isControlsShown; }
    [[nodiscard]] bool isDragging() const { return m_isDragging; }
    [[nodiscard]] float getControlScale() const { return m_scale; }
    [[nodiscard]] engine::Layer* getStillLayer() const { return m_stillLayer; }
    [[nodiscard]] engine::Node* getTopBar() const { return m_topBar; }
    [[nodiscard]] engine::Node* getBottomBar() const { return m_bottomBar; }
    [[nodiscard]] engine::Node* getHomeLayout() const { return m_homeLayout; }
    [[nodiscard]] engine::Node* getSeekGauge() const { return m_seekGauge; }
    [[nodiscard]] engine::Node* getSeekThumb() const { return m_seekThumb; }
    [[nodiscard]] engine::Sprite* getTouchIndicator() const { return m_touchIndicator; }

    // --- Layout and engine hooks ------------------------------------------------------

    [[nodiscard]] engine::LayoutMenuCallback
    onResolveMenuItemSelector(engine::Ref* target, const std::string& selectorName) override;
    void onClickEvent(engine::Node* node, GavoCommand* command, engine::Touch* touch) override;
    void onTouchEvent(engine::Node* node, engine::Touch* touch, int type) override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

protected:
    MoviePlayerScene() = default;

private:
    void addControls();
    [[nodiscard]] engine::Node* loadControl(const std::string& file);
    void fitSeekBar();
    void fillPlayList(const std::vector<int>& albumIndexes);
    void addTouchIndicator();
    void stopControlActions();
    void armAutoHide();
    void cancelAutoHide();
    void onThumbTouch(engine::Touch* touch, int type);
    void onScreenTouch(engine::Touch* touch, int type);
    [[nodiscard]] int seekTargetOf(engine::Touch* touch) const;
    void clearStill();
    [[nodiscard]] bool isInsidePlayList(int position) const;
    [[nodiscard]] int homeAlbumIndex() const;

    std::vector<PlayListItem> m_playList;
    int m_currentPosition = 0;
    int m_duration = 100;
    bool m_isControlsShown = false;
    bool m_isDragging = false;
    bool m_isStarted = false;
    float m_scale = 1.f;
    engine::Size m_size;
    engine::Layer* m_stillLayer = nullptr;      // not owned
    engine::Node* m_topBar = nullptr;           // not owned
    engine::Node* m_bottomBar = nullptr;        // not owned
    engine::Node* m_homeLayout = nullptr;       // not owned
    engine::Node* m_seekGauge = nullptr;        // not owned
    engine::Node* m_seekThumb = nullptr;        // not owned
    engine::Sprite* m_touchIndicator = nullptr; // not owned
};
