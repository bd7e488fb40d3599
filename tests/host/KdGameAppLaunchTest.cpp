#include "HostBridgeTest.h"

#include "host/KdGameAppLaunch.h"

#include <functional>
#include <string>

namespace host_test {
namespace {

class KdGameAppLaunchTest : public HostBridgeTest {
protected:
    static AppLaunchInfo bannerApp() {
        AppLaunchInfo info;
        info.market = "googlemarket";
        info.packageName = "io.dinoland.trains";
        info.urlScheme = "dinotrains://";
        info.appId = "trains-1";
        return info;
    }
};

TEST_F(KdGameAppLaunchTest, EachOperationSendsItsFieldsAndReturnsTheHostsAnswer) {
    struct Row {
        const char* name;
        const char* method;
        std::string answer;
        std::function<std::string(const AppLaunchInfo&)> run;
        std::string expectedCall;
        std::string expectedResult;
    };
    KdGameAppLaunch* launch = KdGameAppLaunch::sharedInstance();
    auto text = [](bool value) { return std::string(value ? "true" : "false"); };
    const Row rows[] = {
        {"installed", "KdGameAppLaunch.isInstalled", "true",
         [&](const AppLaunchInfo& info) { return text(launch->isInstalled(info)); },
         R"(KdGameAppLaunch.isInstalled("io.dinoland.trains", "dinotrains://"))", "true"},
        {"not installed", "KdGameAppLaunch.isInstalled", "false",
         [&](const AppLaunchInfo& info) { return text(launch->isInstalled(info)); },
         R"(KdGameAppLaunch.isInstalled("io.dinoland.trains", "dinotrains://"))", "false"},
        {"run", "KdGameAppLaunch.runApp", "true",
         [&](const AppLaunchInfo& info) { return text(launch->runApp(info)); },
         R"(KdGameAppLaunch.runApp("io.dinoland.trains", "dinotrains://"))", "true"},
        {"install with the never-set fields empty", "KdGameAppLaunch.installApp", "true",
         [&](const AppLaunchInfo& info) { return text(launch->installApp(info)); },
         R"(KdGameAppLaunch.installApp("googlemarket", "trains-1", "", ""))", "true"},
        {"proper package name", "KdGameAppLaunch.getProperPkgName", "io.dinoland.trains.kr",
         [&](const AppLaunchInfo& info) { return launch->getProperPkgName(info); },
         R"(KdGameAppLaunch.getProperPkgName("io.dinoland.trains", "dinotrains://"))", "io.dinoland.trains.kr"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        jvm().reset();
        jvm().setAnswer(row.method, row.answer);
        EXPECT_EQ(row.run(bannerApp()), row.expectedResult);
        EXPECT_EQ(calls(), std::vector<std::string>{row.expectedCall});
    }
}

TEST_F(KdGameAppLaunchTest, EmptyRecordSendsEmptyStringsNeverNull) {
    const AppLaunchInfo empty;
    (void)KdGameAppLaunch::sharedInstance()->installApp(empty);
    (void)KdGameAppLaunch::sharedInstance()->isInstalled(empty);
    EXPECT_EQ(calls(), (std::vector<std::string>{R"(KdGameAppLaunch.installApp("", "", "", ""))",
                                                 R"(KdGameAppLaunch.isInstalled("", ""))"}));
}

} // namespace
} // namespace host_test
