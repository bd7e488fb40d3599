/*
 * Shows two pop-ups over a bare scene while neither layout file exists, and checks that each still
 * blocks input until Back closes it. Each row pairs a factory with the layout path expected in the
 * log and the results the listener should have collected by then. The same point is tapped before
 * and after closing, so the second tap proves that the first was blocked and not merely off
 * target.
 */
#include "app/AppSceneTest.h"

#include "popups/PopupKidsLock.h"
#include "popups/PopupKidsLockResultListener.h"
#include "popups/PopupSettings.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <functional>

namespace app_test {
namespace {

class CountingListener : public PopupKidsLockResultListener {
public:
    void onPopupKidsLockResult(const std::string& key, bool success, bool cancelled) override {
        results.push_back(key + (success ? " success" : "") + (cancelled ? " cancel" : ""));
    }
    std::vector<std::string> results;
};

// Without their layouts the pop-ups still come up dimmed, keep the scene
// beneath inert and leave by Back.
class PopupMissingLayoutTest : public AppSceneTest {};

TEST_F(PopupMissingLayoutTest, APopupWithoutItsLayoutStillBlocksTheSceneAndLeavesByBack) {
    CountingListener listener;
    struct Row {
        const char* name;
        std::function<GavoPopupScene*()> make;
        const char* layout;
        std::vector<std::string> results;
    };
    const Row rows[] = {
        {"parental lock",
         [&]() -> GavoPopupScene* { return PopupKidsLock::create("banner_x", &listener); },
         "kidslock/kidslock_popup.ccbi",
         {"banner_x cancel"}},
        {"settings without a home scene",
         []() -> GavoPopupScene* { return PopupSettings::create(nullptr); },
         "popup/popup_restore_for_w5.ccbi",
         {}},
    };
    // The tree holds the string table alone, so both layout paths in the rows fail to load.
    makeResourceTree("popups-missing-layout", {"strings/strings.xml"});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        listener.results.clear();
        m_scene->events.clear();
        testing_support::LogCapture log;
        // The reference keeps the pop-up alive after Back takes it off the scene, where getParent
        // is still read.
        engine::RefPtr<GavoPopupScene> popup(row.make());
        ASSERT_NE(popup.get(), nullptr);
        popup->showPopup(m_scene, 500);
        tickFor(0.5f);
        EXPECT_TRUE(log.contains(row.layout));

        tap(1, 150.f, 150.f);
        EXPECT_TRUE(m_scene->events.empty());
        engine::Director::getInstance().getKeypadDispatcher()->dispatchBackClicked();
        tick();
        EXPECT_EQ(popup->getParent(), nullptr);
        EXPECT_EQ(listener.results, row.results);
        EXPECT_TRUE(m_scene->events.empty()) << "Back reached the pop-up alone";

        tap(1, 150.f, 150.f);
        EXPECT_TRUE(std::find(m_scene->events.begin(), m_scene->events.end(), "click under") !=
                    m_scene->events.end());
    }
}

} // namespace
} // namespace app_test
