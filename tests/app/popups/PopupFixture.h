#pragma once

#include "app/scenes/HomeSceneFixture.h"

#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "framework/GavoRandom.h"
#include "framework/GavoUtil.h"
#include "popups/PopupKidsLock.h"
#include "popups/PopupKidsLockResultListener.h"

#include <array>
#include <string>
#include <vector>

namespace app_test {

// Writes each answer of a parental lock as "<key> success", "<key> failure"
// or "<key> cancel" ("<key> ?" for an answer that is none of the three).
class RecordingLockListener : public PopupKidsLockResultListener {
public:
    void onPopupKidsLockResult(const std::string& key, bool success, bool cancelled) override {
        const char* kind = success && !cancelled    ? "success"
                           : !success && cancelled  ? "cancel"
                           : !success && !cancelled ? "failure"
                                                    : "?";
        results.push_back(key + " " + kind);
    }
    std::vector<std::string> results;
};

// The home scene on the staged assets with pop-ups shown over it.
class PopupFixture : public HomeSceneFixture {
protected:
    using Digits = std::array<int, PopupKidsLock::kDigitCount>;

    void SetUp() override {
        HomeSceneFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        m_home = runHome();
        ASSERT_NE(m_home, nullptr);
    }

    // The first seed from which the framework's generator draws `digits`.
    static std::int64_t seedDrawing(const Digits& digits) {
        for (std::int64_t seed = 1;; ++seed) {
            GavoRandom::seedFromSeconds(seed);
            bool isMatch = true;
            for (int digit : digits) {
                isMatch = GavoRandom::random_int(10) == digit && isMatch;
            }
            if (isMatch) {
                return seed;
            }
        }
    }

    // A lock whose code is `digits`, shown over the home scene, its entrance over.
    PopupKidsLock* openLock(const Digits& digits, const std::string& key = "banner_test") {
        GavoRandom::seedFromSeconds(seedDrawing(digits));
        PopupKidsLock* lock = PopupKidsLock::create(key, &m_listener);
        EXPECT_NE(lock, nullptr);
        if (lock == nullptr) {
            return nullptr;
        }
        EXPECT_EQ(lock->getNumbers(), digits);
        lock->showPopup(m_home, 500);
        tickFor(0.5f);
        return lock;
    }

    // The image buttons of a layout, by their integer tags (-1 for none).
    static engine::MenuItem* buttonTagged(engine::Node* layout, int tag) {
        std::vector<engine::MenuItem*> items;
        GavoUtil::findAllChildsByClass(layout, items, GavoUtil::kUnlimitedDepth, false);
        for (engine::MenuItem* item : items) {
            if (item->getTag() == tag) {
                return item;
            }
        }
        return nullptr;
    }

    // The one image button of a layout that carries no tag at all.
    static engine::MenuItem* closeButton(engine::Node* layout) {
        std::vector<engine::MenuItem*> items;
        GavoUtil::findAllChildsByClass(layout, items, GavoUtil::kUnlimitedDepth, false);
        for (engine::MenuItem* item : items) {
            if (item->getTag() == engine::Node::kInvalidTag && item->getTagStrs().empty()) {
                return item;
            }
        }
        return nullptr;
    }

    // Taps the middle of a node through the touch dispatcher.
    static void tapNode(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        tap(1, worldPointOf(node, engine::Vec2(0.5f, 0.5f)));
    }

    void typeDigits(PopupKidsLock* lock, const std::vector<int>& digits) {
        for (int digit : digits) {
            tapNode(buttonTagged(lock->getPanel(), digit));
            tick();
        }
    }

    [[nodiscard]] std::size_t buttonSounds() const {
        const std::vector<std::string> effects = effectsPlayed();
        return static_cast<std::size_t>(std::count(effects.begin(), effects.end(), "button"));
    }

    // Whether a sprite shows the picture of `file` (a name for the look-up or a full path).
    static bool showsPicture(const engine::Node* node, const std::string& file) {
        auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        engine::TextureCache& cache = engine::TextureCache::getInstance();
        return sprite != nullptr && sprite->getTexture() != nullptr &&
               sprite->getTexture() == cache.textureForKey(cache.keyForPath(file));
    }

    MainMenuScene* m_home = nullptr; // the scene graph owns it
    RecordingLockListener m_listener;
};

} // namespace app_test
