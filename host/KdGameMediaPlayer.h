#pragma once

// Receives the play state of the host's simple media player.
class KdGameMediaPlayerEventHandler {
public:
    virtual ~KdGameMediaPlayerEventHandler() = default;
    virtual void onKdGameMediaPlayerPlayState(int state) = 0;
};

// A second, simple media-player bridge to the host's io.dinoland.app.KdGameMediaPlayer.
// Three commands reach the host; the others do nothing. The host's static native
// onKdGameMediaPlayerPlayState(state) reaches the handler set with setHandler, if any.
//
// Process-wide singleton, created on first sharedInstance() and never destroyed. The
// handler is process-wide and not owned. Use on the engine thread.
class KdGameMediaPlayer {
public:
    static KdGameMediaPlayer* sharedInstance();
    virtual ~KdGameMediaPlayer() = default;

    KdGameMediaPlayer(const KdGameMediaPlayer&) = delete;
    KdGameMediaPlayer& operator=(const KdGameMediaPlayer&) = delete;

    void initPlayer(bool flag);
    void releasePlayer();
    void playMovie(const char* path, bool flag);

    void pause() {}
    void resume() {}
    void playNPKMovie(const char* /*path*/, const char* /*name*/) {}
    void setVolume(float /*volume*/) {}
    [[nodiscard]] int getTotalPlayTime() const { return 0; }
    [[nodiscard]] int getCurrentPlayTime() const { return 0; }

    void setHandler(KdGameMediaPlayerEventHandler* handler);
    [[nodiscard]] static KdGameMediaPlayerEventHandler* getHandler();

private:
    KdGameMediaPlayer() = default;
};
