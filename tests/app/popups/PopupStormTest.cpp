#include "PopupFixture.h"

#include "core/UserDataManager.h"
#include "popups/PopupSettings.h"
#include "popups/WeloTobbleUi.h"

#include <random>

namespace app_test {
namespace {

// Taps, drags and Back presses over the settings pop-up and the parental
// lock, one of them always open over the home scene (the next opens as soon
// as one closes). Built with the sanitizers this is the crash and leak check
// of both pop-ups (jvm-leaks.supp beside this file says how to run it with
// leak detection, which the test suite's own settings leave to the VM).
class PopupStormTest : public PopupFixture {};

TEST_F(PopupStormTest, TwentyThousandEventsAcrossBothPopupsLeaveTheHomeSceneWhole) {
    std::mt19937 random(1536);
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    const engine::Size window = engine::Director::getInstance().getWinSize();
    auto randomPoint = [&]() {
        return engine::Vec2(unit(random) * window.width, unit(random) * window.height);
    };

    engine::RefPtr<GavoPopupScene> open;
    int locksOpened = 0;
    int settingsOpened = 0;
    auto openNext = [&]() {
        if ((locksOpened + settingsOpened) % 2 == 0) {
            open = PopupSettings::create(m_home);
            ++settingsOpened;
        } else {
            open = PopupKidsLock::create("storm", &m_listener);
            ++locksOpened;
        }
        ASSERT_NE(open.get(), nullptr);
        open->showPopup(m_home, 500);
    };
    // The buttons of the open pop-up, the targets of most taps; the close
    // button only now and then, so that each showing sees many events.
    auto buttons = [&]() {
        std::vector<engine::MenuItem*> items;
        GavoUtil::findAllChildsByClass(open.get(), items, GavoUtil::kUnlimitedDepth, false);
        const bool isClosing = unit(random) < 0.1f;
        items.erase(std::remove_if(items.begin(), items.end(),
                                   [isClosing](engine::MenuItem* item) {
                                       const bool isClose = item->getTag() == engine::Node::kInvalidTag &&
                                                            item->getTagStrs().empty();
                                       return isClose != isClosing;
                                   }),
                    items.end());
        return items;
    };

    openNext();
    for (int event = 0; event < 20000; ++event) {
        const float kind = unit(random);
        const int id = static_cast<int>(unit(random) * 3.f);
        if (kind < 0.5f) {
            const std::vector<engine::MenuItem*> items = buttons();
            if (!items.empty()) {
                engine::MenuItem* item =
                    items[static_cast<std::size_t>(unit(random) * items.size()) % items.size()];
                tap(id, worldPointOf(item, engine::Vec2(unit(random), unit(random))));
            }
        } else if (kind < 0.75f) {
            tap(id, randomPoint());
        } else if (kind < 0.985f) {
            touchDown(id, randomPoint());
            touchMove(id, randomPoint());
            touchMove(id, randomPoint());
            touchUp(id, randomPoint());
        } else {
            pressBack();
        }
        // Several events may arrive within one frame.
        if (unit(random) < 0.3f) {
            tick(unit(random) * 0.2f);
        }
        ASSERT_EQ(engine::Director::getInstance().getRunningScene(), m_home) << "event " << event;
        if (open->getParent() == nullptr) {
            openNext();
        }
    }
    pressBack();
    tickFor(1.f);

    EXPECT_EQ(open->getParent(), nullptr);
    EXPECT_EQ(m_listener.results.size(), static_cast<std::size_t>(locksOpened));
    EXPECT_GT(settingsOpened, 10);
    EXPECT_GT(locksOpened, 10);
    const std::string locale = UserDataManager::it()->getSelectedLocale();
    EXPECT_TRUE(locale == "en" || locale == "ko" || locale == "ja" || locale == "zh") << locale;
    EXPECT_EQ(WeloTobbleUi::getInstance()->getNode(), nullptr);
    EXPECT_TRUE(m_home->isTouchEnabled());
    EXPECT_TRUE(m_home->isKeypadEnabled());
}

} // namespace
} // namespace app_test
