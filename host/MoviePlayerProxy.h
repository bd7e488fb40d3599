#pragma once

// Receives the host video player's notifications. At most one handler at a time.
class MoviePlayerProxyHandler {
public:
    virtual ~MoviePlayerProxyHandler() = default;
    virtual void onMoviePlayerPrepared(bool flag, int position, int duration) = 0;
    virtual void onMoviePlayerPlayingInfo(bool flag, int position, int duration) = 0;
    virtual void onMoviePlayerComplete() = 0;
    virtual void onMoviePlayerError() = 0;
    // `bytes` is valid only during the call.
    virtual void onScreenShotReceived(void* bytes, int length) = 0;
};

// Native facade of the host's video player, io.dinoland.app.proxy.MoviePlayerProxy.
//
// Each command is one fire-and-forget static call; a failed bridge is logged and the
// command is not delivered. The host's static natives (nativeNotifyOnPrepareComplete,
// nativeNotifyOnPlayingInfo, nativeNotifyOnMoviePlayerComplete, nativeNotifyOnMoviePlayerError,
// nativeNotifyOnScreenShotReceived) reach the current handler and are dropped when there is none.
//
// Process-wide singleton, created on first sharedInstance() and never destroyed. The
// handler is not owned. Not locked: use and notify on the engine thread only.
class MoviePlayerProxy {
public:
    static MoviePlayerProxy* sharedInstance();
    virtual ~MoviePlayerProxy() = default;

    MoviePlayerProxy(const MoviePlayerProxy&) = delete;
    MoviePlayerProxy& operator=(const MoviePlayerProxy&) = delete;

    void startMoviePlayer();
    void endMoviePlayer();
    void play();
    void pause();
    void seek(int position);
    void loadMovie(const char* path);
    void loadMovieNPK(const char* package, const char* movie, const char* still);
    void setViewMode(int mode);

    // Replaces the handler; null clears it.
    void setHandler(MoviePlayerProxyHandler* handler) { m_handler = handler; }
    [[nodiscard]] MoviePlayerProxyHandler* getHandler() const { return m_handler; }

private:
    MoviePlayerProxy() = default;

    MoviePlayerProxyHandler* m_handler = nullptr; // not owned
};
