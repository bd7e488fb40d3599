#pragma once

#include "HomeSceneFixture.h"

#include "core/AppLifecycle.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "host/MoviePlayerProxy.h"

#include <memory>
#include <string>
#include <vector>

namespace app_test {

// The start-up, intro and video-player scenes on the staged assets: the home
// scene's fixture with an application object (not launched) whose patch run
// the test completes, and the host player's notifications sent through the
// recording host's native methods.
class VideoSceneFixture : public HomeSceneFixture {
protected:
    void SetUp() override {
        HomeSceneFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        m_app = std::make_unique<AppLifecycle>();
        GavoLanguageCode::setCurrentLanguageCode("en");
        markCalls();
    }
    void TearDown() override {
        resetEngine();
        engine::AutoreleasePool::getInstance().drain();
        MoviePlayerProxy::sharedInstance()->setHandler(nullptr);
        m_app.reset();
        HomeSceneFixture::TearDown();
    }

    // The patch run completes with the catalogue of twelve English albums.
    void completePatchRun() {
        jvm().setAnswer("KdGamePatcher.getListConfig", listConfiguration(allAlbumIds(), "en", {}));
        m_app->onKdPatcherPatchComplete();
    }

    // The host player's notifications, as the host sends them.
    static void notifyComplete() {
        jvm().callStaticVoid(kPlayerClass, "nativeNotifyOnMoviePlayerComplete", "()V");
    }
    static void notifyError() { jvm().callStaticVoid(kPlayerClass, "nativeNotifyOnMoviePlayerError", "()V"); }
    static void notifyPrepared(int position, int duration) {
        jvm().callStaticVoid(kPlayerClass, "nativeNotifyOnPrepareComplete", "(ZII)V", JNI_TRUE, position,
                             duration);
    }
    static void notifyPlayingInfo(int position, int duration) {
        jvm().callStaticVoid(kPlayerClass, "nativeNotifyOnPlayingInfo", "(ZII)V", JNI_TRUE, position,
                             duration);
    }

    // The player's host calls since the last markCalls.
    [[nodiscard]] std::vector<std::string> playerCalls() const { return callsOf("MoviePlayerProxy."); }
    [[nodiscard]] int countCalls(const std::string& prefix) const {
        int count = 0;
        for (const std::string& call : callsOf(prefix)) {
            count += call.rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return count;
    }

    // Runs `scene` as the first scene, one frame in.
    void runFirst(engine::Scene* scene) {
        ASSERT_NE(scene, nullptr);
        engine::Director::getInstance().runWithScene(scene);
        tick(0.f);
    }

    template <typename SceneClass> [[nodiscard]] static SceneClass* running() {
        return dynamic_cast<SceneClass*>(engine::Director::getInstance().getRunningScene());
    }

    // Bytes of the pictures in the texture cache, at four bytes a pixel.
    [[nodiscard]] static std::size_t textureBytes() {
        std::size_t bytes = 0;
        for (const engine::CachedTextureInfo& info :
             engine::TextureCache::getInstance().getCachedTextureInfo()) {
            bytes +=
                static_cast<std::size_t>(info.pixelsWide) * static_cast<std::size_t>(info.pixelsHigh) * 4u;
        }
        return bytes;
    }

    // A direct child sprite of `parent` showing `file`, or null.
    [[nodiscard]] static engine::Sprite* childShowing(engine::Node* parent, const std::string& file) {
        engine::TextureCache& cache = engine::TextureCache::getInstance();
        engine::Texture2D* texture = cache.textureForKey(cache.keyForPath(file));
        for (engine::Node* child : parent->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite != nullptr && texture != nullptr && sprite->getTexture() == texture) {
                return sprite;
            }
        }
        return nullptr;
    }

    static constexpr const char* kPlayerClass = "io/dinoland/app/proxy/MoviePlayerProxy";
    std::unique_ptr<AppLifecycle> m_app;
};

} // namespace app_test
