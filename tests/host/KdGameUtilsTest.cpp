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

TEST_F(KdGameUtilsTest, FailedBridgeReturnsTheFailureValues) {
    struct Row {
        const char* name;
        const char* hostMethod;
        std::function<std::string()> run;
        std::string expected;
    };
    KdGameUtils* utils = KdGameUtils::sharedInstance();
    const Row rows[] = {
        {"time-zone offset", "KdGameUtils.getTimeZoneOffsetInSec",
         [utils] { return std::to_string(utils->getTimeZoneOffsetInSec()); }, "0"},
        {"seconds since 1970", "KdGameUtils.timeFrom1970", [utils] { return std::to_string(utils->timeFrom1970()); },
         std::to_string(0.0)},
        {"local time", "KdGameUtils.getLocalTimeWithDelta", [utils] { return utils->getLocalTimeWithDelta(1); }, ""},
        {"formatted time", "KdGameUtils.convertTimeFrom1970Time",
         [utils] { return utils->convertTimeFrom1970Time(1.0); }, ""},
        {"time with delta", "KdGameUtils.getTimeWithDelta", [utils] { return utils->getTimeWithDelta("t", 1); }, ""},
    };
    for (const BridgeFailure failure : {BridgeFailure::NoVm, BridgeFailure::HostThrows}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(toString(failure)) + ": " + row.name);
            jvm().reset();
            // A working host would answer this instead.
            jvm().setAnswer(row.hostMethod, "42");
            m_log.clear();
            EXPECT_EQ(runFailing<std::string>(failure, row.hostMethod, row.run), row.expected);
            EXPECT_EQ(logged("KdGameUtils").size(), 1u);
        }
    }
}

} // namespace
} // namespace host_test
