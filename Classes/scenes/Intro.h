#pragma once

#include "framework/GavoScene.h"
#include "host/HostClientProxy.h"
#include "host/MoviePlayerProxy.h"

#include <string>

// The intro: after the start-up video it plays the intro video made for the
// screen's shape, then shows the cover picture in the device language with
// the title voice and the main music, starts a content patch run and, at
// least 2 seconds later and once the run has completed, cross-fades to the
// home scene. While it waits for the run it shows the loading indicator.
// Coming back from the background skips the rest of the intro video.
//
// The scene is the player's handler while the intro video plays, observes
// "come_to_foreground" and receives host messages while on the stage.
// Ownership: the scene graph owns the cover sprite. Engine-thread only.
class Intro : public GavoScene, public MoviePlayerProxyHandler, public HostClientProxyHandler {
public:
    // One cover picture and the screen shape it is made for.
    struct CoverRow {
        float width;
        float height;
        const char* picture;
    };
    static constexpr int kCoverRowCount = 4;
    static const CoverRow kCoverRows[kCoverRowCount];

    // Seconds the cover shows at least, and between checks of the patch run.
    static constexpr float kCoverSeconds = 2.0f;
    static constexpr float kPatchCheckSeconds = 0.5f;

    // Autoreleased; null when the scene cannot be made.
    [[nodiscard]] static Intro* create();
    ~Intro() override;

    virtual bool initIntro();

    // The cover row whose width / height is nearest to the window's (the
    // earlier row on a tie).
    [[nodiscard]] static int chooseCoverRow(float windowWidth, float windowHeight);
    // The cover of `language` for that row, or the English one when the
    // language has none.
    [[nodiscard]] static std::string coverPathFor(int row, const std::string& language);
    // The intro video for the window's shape.
    [[nodiscard]] static std::string introVideoFor(float windowWidth, float windowHeight);
    // What the host's player is given for a bundled video `file`: the path
    // the file look-up finds, from the first `marker` of the part it found
    // below its folder, so that the look-up's folders are left out.
    [[nodiscard]] static std::string playerPathFor(const std::string& file, const std::string& marker);

    [[nodiscard]] const std::string& getCoverPath() const { return m_coverPath; }
    [[nodiscard]] const std::string& getIntroVideoPath() const { return m_introVideoPath; }
    [[nodiscard]] bool isPlaying() const { return m_isPlaying; }
    [[nodiscard]] bool isCoverShown() const { return m_isCoverShown; }

    // --- Player, host and notifications ------------------------------------------

    void onMoviePlayerPrepared(bool flag, int position, int duration) override;
    void onMoviePlayerPlayingInfo(bool flag, int position, int duration) override;
    // The end of the intro video, or an error: the cover.
    void onMoviePlayerComplete() override;
    void onMoviePlayerError() override;
    void onScreenShotReceived(void* bytes, int length) override;
    // No host message has an effect here.
    void onHostClientProxy_OnMessageFromHost(const char* name, const char* data) override;
    // Back from the background while the intro video plays: straight to the cover.
    virtual void onComeToForeground();

    // --- Keys and stage ------------------------------------------------------------------

    // Leaves the app only while the intro video plays.
    void keyBackClicked() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

protected:
    Intro() = default;

private:
    void playIntroVideo();
    void startCover();
    void addCoverSprite();
    void runCoverEndAfter(float seconds);
    void onCoverEnd();
    static void releasePlayer(MoviePlayerProxyHandler* handler);

    std::string m_coverPath;
    std::string m_introVideoPath;
    bool m_isPlaying = false;
    bool m_isCoverShown = false;
};
