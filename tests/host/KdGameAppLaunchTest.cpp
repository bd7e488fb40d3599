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

TEST_F(KdGameAppLaunchTest, FailedBridgeReturnsFalseOrEmpty) {
    struct Row {
        const char* name;
        const char* hostMethod;
        const char* workingAnswer;
        std::function<std::string()> run;
        std::string expected;
    };
    KdGameAppLaunch* launch = KdGameAppLaunch::sharedInstance();
    const AppLaunchInfo info = bannerApp();
    auto text = [](bool value) { return std::string(value ? "true" : "false"); };
    const Row rows[] = {
        {"installed", "KdGameAppLaunch.isInstalled", "true", [&] { return text(launch->isInstalled(info)); }, "false"},
        {"run", "KdGameAppLaunch.runApp", "true", [&] { return text(launch->runApp(info)); }, "false"},
        {"install", "KdGameAppLaunch.installApp", "true", [&] { return text(launch->installApp(info)); }, "false"},
        {"package name", "KdGameAppLaunch.getProperPkgName", "io.dinoland.x",
         [&] { return launch->getProperPkgName(info); }, ""},
    };
    for (const BridgeFailure failure : {BridgeFailure::NoVm, BridgeFailure::HostThrows}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(toString(failure)) + ": " + row.name);
            jvm().reset();
            jvm().setAnswer(row.hostMethod, row.workingAnswer);
            m_log.clear();
            EXPECT_EQ(runFailing<std::string>(failure, row.hostMethod, row.run), row.expected);
            EXPECT_EQ(logged("KdGameAppLaunch").size(), 1u);
        }
    }
}

} // namespace
} // namespace host_test
