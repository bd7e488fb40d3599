#include "HostBridgeTest.h"

#include "host/KdGameUtils.h"

#include <functional>
#include <string>

namespace host_test {
namespace {

class KdGameUtilsTest : public HostBridgeTest {};

TEST_F(KdGameUtilsTest, EachOperationPassesItsArgumentsAndReturnsTheHostsAnswer) {
    struct Row {
        const char* name;
        const char* method;
        std::string answer;
        std::function<std::string()> run;
        std::string expectedCall;
        std::string expectedResult;
    };
    KdGameUtils* utils = KdGameUtils::sharedInstance();
    const Row rows[] = {
        {"time-zone offset", "KdGameUtils.getTimeZoneOffsetInSec", "-18000",
         [utils] { return std::to_string(utils->getTimeZoneOffsetInSec()); }, "KdGameUtils.getTimeZoneOffsetInSec()",
         "-18000"},
        {"seconds since 1970", "KdGameUtils.timeFrom1970", "1767072000.5",
         [utils] { return std::to_string(utils->timeFrom1970()); }, "KdGameUtils.timeFrom1970()", "1767072000.500000"},
        {"local time with delta", "KdGameUtils.getLocalTimeWithDelta", "2026-12-30 14:00",
         [utils] { return utils->getLocalTimeWithDelta(-3); }, "KdGameUtils.getLocalTimeWithDelta(-3)",
         "2026-12-30 14:00"},
        {"formatted time", "KdGameUtils.convertTimeFrom1970Time", "1970-01-01 00:01",
         [utils] { return utils->convertTimeFrom1970Time(60.5); }, "KdGameUtils.convertTimeFrom1970Time(60.5)",
         "1970-01-01 00:01"},
        {"time string exactly as given", "KdGameUtils.getTimeWithDelta", "later",
         [utils] { return utils->getTimeWithDelta(" 2026-12-30\t09:00 ", 90); },
         "KdGameUtils.getTimeWithDelta(\" 2026-12-30\t09:00 \", 90)", "later"},
        {"empty time string", "KdGameUtils.getTimeWithDelta", "",
         [utils] { return utils->getTimeWithDelta("", 0); }, R"(KdGameUtils.getTimeWithDelta("", 0))", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        jvm().reset();
        jvm().setAnswer(row.method, row.answer);
        EXPECT_EQ(row.run(), row.expectedResult);
        EXPECT_EQ(calls(), std::vector<std::string>{row.expectedCall});
    }
    EXPECT_TRUE(logged("KdGameUtils").empty());
}

} // namespace
} // namespace host_test
