/*
 * Checks the life of the shared application object, the order of launch and lifecycle hooks, and
 * the mapping from language codes to language identifiers. A recording subclass notes the hooks it
 * receives, and a fixed device supplies the language code. The shared application exists just as
 * long as the object a test puts on its stack, so the tests do not see each other's application.
 */
#include "engine/core/Application.h"

#include "engine/platform/Device.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Application;
using engine::LanguageType;

using Events = std::vector<std::string>;

// Notes each hook in the order it arrives and answers the launch with the result given at
// construction, so a test can play a failed launch.
class RecordingApplication : public Application {
public:
    explicit RecordingApplication(bool launchResult = true) : m_launchResult(launchResult) {}

    bool onLaunchFinished() override {
        events.push_back("launch");
        return m_launchResult;
    }
    void onEnteredBackground() override { events.push_back("background"); }
    void onEnteringForeground() override { events.push_back("foreground"); }

    Events events;

private:
    bool m_launchResult;
};

TEST(ApplicationTest, ConstructionSetsTheSharedApplicationAndDestructionClearsIt) {
    EXPECT_EQ(Application::getInstance(), nullptr);
    {
        RecordingApplication app;
        EXPECT_EQ(Application::getInstance(), &app);
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
}

TEST(ApplicationTest, RunLaunchesOnceAndLifecycleHooksWaitForTheLaunch) {
    RecordingApplication app;
    // Both calls come before the launch and must leave no event; the expected list below starts
    // with the launch.
    app.enterForeground();
    app.enterBackground();
    EXPECT_TRUE(app.run());
    // The second run reports false and adds no second launch event.
    EXPECT_FALSE(app.run());
    app.enterBackground();
    app.enterForeground();
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(app.events, (Events{"launch", "background", "foreground"}));
}

TEST(ApplicationTest, RunReportsAFailedLaunch) {
    RecordingApplication app(false);
    EXPECT_FALSE(app.run());
    // A failed launch still counts as having launched.
    EXPECT_TRUE(app.hasLaunched());
}

TEST(ApplicationTest, MapsDeviceLanguageCodesToIdentifiers) {
    struct Case {
        const char* name;
        const char* code;
        LanguageType expected;
    };
    // The part before the first hyphen or underscore decides, whatever its letter case: "PT-BR"
    // gives Portuguese. That part has to match as a whole, so "zhx" is not Chinese. Unlisted or
    // empty languages fall back to English.
    const std::vector<Case> cases = {
        {"english", "en", LanguageType::English},
        {"chinese", "zh", LanguageType::Chinese},
        {"french", "fr", LanguageType::French},
        {"italian", "it", LanguageType::Italian},
        {"german", "de", LanguageType::German},
        {"spanish", "es", LanguageType::Spanish},
        {"dutch", "nl", LanguageType::Dutch},
        {"russian", "ru", LanguageType::Russian},
        {"korean", "ko", LanguageType::Korean},
        {"japanese", "ja", LanguageType::Japanese},
        {"hungarian", "hu", LanguageType::Hungarian},
        {"portuguese", "pt", LanguageType::Portuguese},
        {"arabic", "ar", LanguageType::Arabic},
        {"traditional chinese tag", "zh-Hant-TW", LanguageType::Chinese},
        {"chinese locale with underscore", "zh_CN", LanguageType::Chinese},
        {"upper-case region tag", "PT-BR", LanguageType::Portuguese},
        {"posix locale with encoding", "ko_KR.UTF-8", LanguageType::Korean},
        {"unlisted language", "sv", LanguageType::English},
        {"language sharing a prefix", "zhx", LanguageType::English},
        {"empty code", "", LanguageType::English},
        {"region only", "-KR", LanguageType::English},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Application::languageFromCode(row.code), row.expected);
    }
}

// Stands in for the real device and reports one language code, both as the preferred list and as
// the single code.
class FixedDevice : public engine::DeviceInfoProvider {
public:
    explicit FixedDevice(std::string code) : m_code(std::move(code)) {}
    int getDPI() const override { return 320; }
    std::vector<std::string> getPreferredLanguages() const override { return {m_code}; }
    std::string getLanguageCode() const override { return m_code; }

private:
    std::string m_code;
};

TEST(ApplicationTest, CurrentLanguageComesFromTheDevice) {
    struct Case {
        const char* name;
        const char* deviceCode;
        LanguageType expected;
    };
    const std::vector<Case> cases = {
        {"korean device", "ko", LanguageType::Korean},
        {"arabic device", "ar", LanguageType::Arabic},
        {"swedish device falls back to english", "sv", LanguageType::English},
    };
    RecordingApplication app;
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // The provider is swapped while the application lives, so the language has to be read anew
        // at each call, not kept from the first.
        engine::Device::setProvider(std::make_shared<FixedDevice>(row.deviceCode));
        EXPECT_EQ(app.getCurrentLanguage(), row.expected);
    }
    // The provider is shared by the whole process, so it is taken out again before other tests
    // run.
    engine::Device::setProvider(nullptr);
}

} // namespace
