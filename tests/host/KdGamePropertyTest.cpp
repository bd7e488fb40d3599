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

} // namespace
} // namespace host_test
