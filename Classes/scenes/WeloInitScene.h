#pragma once

#include "engine/nodes/Layer.h"
#include "host/MoviePlayerProxy.h"

namespace engine {
class Scene;
}

// The start-up video: the first scene of the app. It plays the maker's short
// logo video full screen through the host's video player and, when the video
// ends or fails, cross-fades to the intro. It draws nothing itself and has no
// state.
//
// The layer is the player's handler from its building until the video is
// over (or the layer goes). Engine-thread only.
class WeloInitScene : public engine::Layer, public MoviePlayerProxyHandler {
public:
    // The start-up video, below the resource root.
    static constexpr const char* kVideoFile = "weloResource/welo_intro.mp4";

    // A plain scene holding a new start-up video layer. Autoreleased; null
    // when it cannot be made.
    [[nodiscard]] static engine::Scene* scene();
    // Autoreleased; null when it cannot be made.
    [[nodiscard]] static WeloInitScene* create();
    ~WeloInitScene() override;

    // The prepared, playing-info and screen-shot notifications are not used.
    void onMoviePlayerPrepared(bool flag, int position, int duration) override;
    void onMoviePlayerPlayingInfo(bool flag, int position, int duration) override;
    // The end of the video, or an error: on to the intro.
    void onMoviePlayerComplete() override;
    void onMoviePlayerError() override;
    void onScreenShotReceived(void* bytes, int length) override;

protected:
    WeloInitScene() = default;
    bool init() override;

private:
    void startVideo();
    void moveOn();
    void showIntro();
};
