/*
 * Sends formatted messages through the log and reads them back from a capturing sink, then checks
 * a sink that logs by itself.
 */
#include "engine/base/Log.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LogTest, FormatsPrintfStyleTextIntoTheCapturedSink) {
    testing_support::LogCapture capture;
    engine::log(engine::LogPriority::Debug, "KdGameProperty", "key %s has %d items", "album", 12);
    // The long text has to arrive whole, with no cut at a buffer size.
    engine::log(6, "Other", "%s", std::string(5000, 'x').c_str());
    const auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].priority, 3);
    EXPECT_EQ(lines[0].tag, "KdGameProperty");
    EXPECT_EQ(lines[0].text, "key album has 12 items");
    EXPECT_EQ(lines[1].text.size(), 5000u);
}

TEST(LogTest, ASinkThatLogsDoesNotDeadlock) {
    testing_support::LogCapture outer;
    auto previous = engine::Log::setSink([](int, const std::string& tag, const std::string&) {
        // The tag check ends the recursion, since the nested write comes back to this same sink.
        if (tag != "inner") {
            engine::Log::write(3, "inner", "nested");
        }
    });
    engine::log(3, "outer", "first");
    // The capture's sink has to be back in place before the last message, or outer would miss it.
    engine::Log::setSink(previous);
    engine::log(3, "after", "restored");
    EXPECT_TRUE(outer.contains("restored", "after"));
}

} // namespace
