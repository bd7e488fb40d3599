#include "HostBridgeTest.h"

#include "host/KdGameProperty.h"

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

} // namespace
} // namespace host_test
