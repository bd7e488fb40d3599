#include "HostBridgeTest.h"

#include "host/KdGameProperty.h"

#include <functional>
#include <string>

namespace host_test {
namespace {

class KdGamePropertyTest : public HostBridgeTest {};

TEST_F(KdGamePropertyTest, ValuesWrittenReadBackOfEachKind) {
    KdGameProperty* property = KdGameProperty::sharedInstance();
    property->setBool("settingPopupOpened", true);
    property->setInt("backHomeCount", 3);
    property->setDouble("lastTime", 2.5);
    property->setString("selectedlocale", "ko");

    EXPECT_TRUE(property->getBool("settingPopupOpened", false));
    EXPECT_EQ(property->getInt("backHomeCount", -1), 3);
    EXPECT_DOUBLE_EQ(property->getDouble("lastTime", 0.0), 2.5);
    EXPECT_EQ(property->getString("selectedlocale", "en"), "ko");

    const std::vector<std::string> expected = {
        R"(KdGameProperty.setBool("settingPopupOpened", true))",
        R"(KdGameProperty.setInt("backHomeCount", 3))",
        R"(KdGameProperty.setDouble("lastTime", 2.5))",
        R"(KdGameProperty.setString("selectedlocale", "ko"))",
        R"(KdGameProperty.getBool("settingPopupOpened", false))",
        R"(KdGameProperty.getInt("backHomeCount", -1))",
        R"(KdGameProperty.getDouble("lastTime", 0.0))",
        R"(KdGameProperty.getString("selectedlocale", "en"))",
    };
    EXPECT_EQ(calls(), expected);
}

TEST_F(KdGamePropertyTest, KeyNeverWrittenReadsAsTheCallersDefault) {
    KdGameProperty* property = KdGameProperty::sharedInstance();
    EXPECT_EQ(property->getInt("backHomeCount", 0), 0);
    EXPECT_EQ(property->getInt("backHomeCount", 12), 12);
    EXPECT_TRUE(property->getBool("tutorial04", true));
    EXPECT_DOUBLE_EQ(property->getDouble("lastTime", 7.25), 7.25);
    EXPECT_EQ(property->getString("selectedlocale", "ja"), "ja");
    EXPECT_EQ(property->getString("selectedlocale", ""), "");
}

TEST_F(KdGamePropertyTest, EmptyStringIsStoredAndWinsOverTheDefault) {
    KdGameProperty* property = KdGameProperty::sharedInstance();
    property->setString("selectedlocale", "");
    EXPECT_EQ(property->getString("selectedlocale", "en"), "");
    EXPECT_EQ(calls(), (std::vector<std::string>{R"(KdGameProperty.setString("selectedlocale", ""))",
                                                 R"(KdGameProperty.getString("selectedlocale", "en"))"}));
}

TEST_F(KdGamePropertyTest, PrivateKeyIsAppliedOnlyOnRequest) {
    KdGameProperty* property = KdGameProperty::sharedInstance();
    EXPECT_EQ(property->applyPrivateKey("x"), "x");

    property->setPrivateKey("user1_");
    EXPECT_EQ(property->applyPrivateKey("tutorial09"), "user1_tutorial09");
    property->setInt("backHomeCount", 1);
    EXPECT_EQ(calls(), std::vector<std::string>{R"(KdGameProperty.setInt("backHomeCount", 1))"});

    property->setPrivateKey(nullptr);
    EXPECT_EQ(property->applyPrivateKey("x"), "x");
}

TEST_F(KdGamePropertyTest, FailedBridgeReturnsTheFailureValueWhateverTheDefault) {
    struct Row {
        const char* name;
        const char* hostMethod;
        std::function<std::string()> read;
        std::string expected;
    };
    KdGameProperty* property = KdGameProperty::sharedInstance();
    const Row rows[] = {
        {"bool", "KdGameProperty.getBool", [=] { return std::string(property->getBool("tutorial00", true) ? "true" : "false"); },
         "false"},
        {"string", "KdGameProperty.getString", [=] { return property->getString("selectedlocale", "ko"); }, ""},
        {"int", "KdGameProperty.getInt", [=] { return std::to_string(property->getInt("backHomeCount", 0)); }, "-1"},
        {"double", "KdGameProperty.getDouble", [=] { return std::to_string(property->getDouble("lastTime", 3.0)); },
         std::to_string(-1.0)},
    };
    for (const BridgeFailure failure : {BridgeFailure::NoVm, BridgeFailure::HostThrows}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(toString(failure)) + ": " + row.name);
            jvm().reset();
            m_log.clear();
            EXPECT_EQ(runFailing<std::string>(failure, row.hostMethod, row.read), row.expected);
            EXPECT_EQ(logged("KdGameProperty").size(), 1u);
        }
    }
}

TEST_F(KdGamePropertyTest, FailedSetterStoresNothing) {
    struct Row {
        const char* name;
        const char* hostMethod;
        std::function<void()> write;
        std::function<std::string()> readBack;
        std::string expected;
    };
    KdGameProperty* property = KdGameProperty::sharedInstance();
    const Row rows[] = {
        {"bool", "KdGameProperty.setBool", [=] { property->setBool("k", true); },
         [=] { return std::string(property->getBool("k", false) ? "true" : "false"); }, "false"},
        {"string", "KdGameProperty.setString", [=] { property->setString("k", "stored"); },
         [=] { return property->getString("k", "default"); }, "default"},
        {"int", "KdGameProperty.setInt", [=] { property->setInt("k", 5); },
         [=] { return std::to_string(property->getInt("k", 9)); }, "9"},
        {"double", "KdGameProperty.setDouble", [=] { property->setDouble("k", 5.5); },
         [=] { return std::to_string(property->getDouble("k", 9.5)); }, std::to_string(9.5)},
    };
    for (const BridgeFailure failure : {BridgeFailure::NoVm, BridgeFailure::HostThrows}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(toString(failure)) + ": " + row.name);
            jvm().reset();
            runFailing<bool>(failure, row.hostMethod, [&] {
                row.write();
                return true;
            });
            EXPECT_EQ(row.readBack(), row.expected);
        }
    }
}

} // namespace
} // namespace host_test
