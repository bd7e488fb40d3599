/*
 * Plays one video through the shared host player and swaps to the intro when the player reports
 * its end or an error. Building the layer already starts playback: scene() calls create(), whose
 * init() runs startVideo(). Both reports lead to moveOn(), which closes the player and schedules
 * showIntro() for a later frame. The player is a singleton shared with other scenes, so this layer
 * registers itself as handler and gives that place up again.
 */
#include "scenes/WeloInitScene.h"

#include "core/LocalUtil.h"
#include "engine/base/Log.h"
#include "engine/core/TransitionCrossFade.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/FileUtils.h"
#include "scenes/Intro.h"

namespace {
constexpr int kLogPriority = 3;
constexpr const char* kTag = "WeloInitScene";

constexpr int kViewMode = 2;
constexpr const char* kPathMarker = "welo";
constexpr float kCrossFadeSeconds = 0.3f;
constexpr const char* kMoveOnTimer = "moveOn";
} // namespace

engine::Scene* WeloInitScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    WeloInitScene* layer = create();
    if (scene == nullptr || layer == nullptr) {
        engine::log(kLogPriority, kTag, "the start-up video scene could not be made");
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

WeloInitScene* WeloInitScene::create() {
    auto* layer = new WeloInitScene();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Clears the handler only while it is still this layer. After moveOn() another scene may have
// registered itself, and its registration must survive this layer's end.
WeloInitScene::~WeloInitScene() {
    MoviePlayerProxy* player = MoviePlayerProxy::sharedInstance();
    if (player->getHandler() == this) {
        player->setHandler(nullptr);
    }
}

bool WeloInitScene::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    startVideo();
    return true;
}

// The handler is set before the player starts, so a report sent during startMoviePlayer() or
// loadMovie() already reaches this layer, even with init() still running. play() follows without
// waiting for the prepared notification, which is why that handler can stay empty.
void WeloInitScene::startVideo() {
    MoviePlayerProxy* player = MoviePlayerProxy::sharedInstance();
    player->setViewMode(kViewMode);
    player->setHandler(this);
    player->startMoviePlayer();
    const std::string path = Intro::playerPathFor(kVideoFile, kPathMarker);
    engine::log(kLogPriority, kTag, "playing the start-up video %s", path.c_str());
    player->loadMovie(path.c_str());
    player->play();
}

void WeloInitScene::onMoviePlayerPrepared(bool /*flag*/, int /*position*/, int /*duration*/) {}

void WeloInitScene::onMoviePlayerPlayingInfo(bool /*flag*/, int /*position*/, int /*duration*/) {}

void WeloInitScene::onMoviePlayerComplete() {
    moveOn();
}

void WeloInitScene::onMoviePlayerError() {
    engine::log(kLogPriority, kTag, "the start-up video could not be played; on to the intro");
    moveOn();
}

void WeloInitScene::onScreenShotReceived(void* /*bytes*/, int /*length*/) {}

void WeloInitScene::moveOn() {
    MoviePlayerProxy* player = MoviePlayerProxy::sharedInstance();
    player->endMoviePlayer();
    player->setHandler(nullptr);
    // The host may answer while the layer is still being built, before its
    // scene runs: the change waits for the layer's first frame on the stage.
    scheduleOnce(
        kMoveOnTimer, [this](float) { showIntro(); }, 0.f);
}

// Either failure returns before replaceScene(), so the current scene keeps running; nothing here
// tries again.
void WeloInitScene::showIntro() {
    Intro* intro = Intro::create();
    if (intro == nullptr) {
        engine::log(kLogPriority, kTag, "the intro could not be made; the start-up video stays");
        return;
    }
    engine::TransitionCrossFade* transition = engine::TransitionCrossFade::create(kCrossFadeSeconds, intro);
    if (transition == nullptr) {
        engine::log(kLogPriority, kTag, "no cross-fade to the intro could be made");
        return;
    }
    LocalUtil::replaceScene(transition);
}
