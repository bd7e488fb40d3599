/*
 * Checks how answers from the Java helper reach callers of engine::Device. Most tests script an
 * answer on the recording host, ask Device for a value, then compare the result with the host
 * calls and the lines logged under "EngineHelper". Unusable but valid answers fall back to a
 * default silently, while a bridge failure gives the same default and logs one line. The last test
 * calls the tag splitter directly. The device provider is process-wide state, so the fixture
 * installs a new EngineHelper after each test.
 */
#include "HostBridgeTest.h"

#include "engine/platform/Device.h"
#include "host/EngineHelper.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace host_test {
namespace {

using Tags = std::vector<std::string>;

class EngineHelperTest : public HostBridgeTest {
protected:
    void TearDown() override {
        // The load hook's provider is what every other bridge test runs with.
        engine::Device::setProvider(std::make_shared<EngineHelper>());
        HostBridgeTest::TearDown();
    }
};

// Flattens a tag list so that one table of string expectations can cover lists too; {"fr-CA",
// "de"} becomes "fr-CA|de". The separator depends on the text gathered so far, so a leading empty
// tag would leave no trace in the result.
std::string joined(const Tags& tags) {
    std::string text;
    for (const std::string& tag : tags) {
        text += (text.empty() ? "" : "|") + tag;
    }
    return text;
}

TEST_F(EngineHelperTest, LoadingTheLibraryMakesTheJavaHelperTheDeviceProvider) {
    jvm().setAnswer("EngineHelper.getPreferredLanguages", "ko-KR,sv-SE,zh-Hant-TW");
    EXPECT_EQ(engine::Device::getPreferredLanguages(), (Tags{"ko-KR", "sv-SE", "zh-Hant-TW"}));
    EXPECT_EQ(calls(), Tags{"EngineHelper.getPreferredLanguages()"});
}

// Answers are scripted as text even for the numeric density. A density of 0 turns into 160,
// "PT-br" is reduced to its lower-case language "pt", and an empty tag list becomes "en-US".
TEST_F(EngineHelperTest, DeviceFactsAreTheHelpersAnswers) {
    struct Row {
        const char* name;
        const char* method;
        std::string answer;
        std::function<std::string()> query;
        std::string expected;
    };
    const Row rows[] = {
        {"density", "EngineHelper.getDPI", "320", [] { return std::to_string(engine::Device::getDPI()); },
         "320"},
        {"no density reported", "EngineHelper.getDPI", "0",
         [] { return std::to_string(engine::Device::getDPI()); }, "160"},
        {"language", "EngineHelper.getCurrentLanguage", "ja",
         [] { return engine::Device::getLanguageCode(); }, "ja"},
        {"language of a whole tag", "EngineHelper.getCurrentLanguage", "PT-br",
         [] { return engine::Device::getLanguageCode(); }, "pt"},
        {"one preferred tag", "EngineHelper.getPreferredLanguages", "pt-BR",
         [] { return joined(engine::Device::getPreferredLanguages()); }, "pt-BR"},
        {"blanks and empty pieces", "EngineHelper.getPreferredLanguages", " fr-CA , ,de,",
         [] { return joined(engine::Device::getPreferredLanguages()); }, "fr-CA|de"},
        {"no preferred tag", "EngineHelper.getPreferredLanguages", "",
         [] { return joined(engine::Device::getPreferredLanguages()); }, "en-US"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        jvm().reset();
        jvm().setAnswer(row.method, row.answer);
        EXPECT_EQ(row.query(), row.expected);
        EXPECT_EQ(calls(), Tags{std::string(row.method) + "()"});
    }
    // The log is not cleared between rows, so this covers the whole table: falling back on a 0 or
    // an empty list must not be logged as a failure.
    EXPECT_TRUE(logged("EngineHelper").empty());
}

// Runs three queries under two kinds of failure, six combinations in all, each expecting the
// default and a single log line.
TEST_F(EngineHelperTest, FailedBridgeLeavesTheDeviceDefaults) {
    struct Row {
        const char* name;
        const char* hostMethod;
        std::function<std::string()> query;
        std::string expected;
    };
    const Row rows[] = {
        {"density", "EngineHelper.getDPI", [] { return std::to_string(engine::Device::getDPI()); }, "160"},
        {"language", "EngineHelper.getCurrentLanguage", [] { return engine::Device::getLanguageCode(); },
         "en"},
        {"preferred tags", "EngineHelper.getPreferredLanguages",
         [] { return joined(engine::Device::getPreferredLanguages()); }, "en-US"},
    };
    for (const BridgeFailure failure : {BridgeFailure::NoVm, BridgeFailure::HostThrows}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(toString(failure)) + ": " + row.name);
            jvm().reset();
            // A working host would answer this instead.
            jvm().setAnswer(row.hostMethod, "42");
            // The capture lasts for the whole test, so without this the count of one below would
            // grow with each combination.
            m_log.clear();
            EXPECT_EQ(runFailing<std::string>(failure, row.hostMethod, row.query), row.expected);
            EXPECT_EQ(logged("EngineHelper").size(), 1u);
        }
    }
}

// Only one of the two methods answers null in each round, yet both are queried. The defaults alone
// would not show which one failed, so the log count carries the check: one line for the null
// answer and none for the method that was left alone.
TEST_F(EngineHelperTest, NullAnswersCountAsFailures) {
    for (const char* method : {"EngineHelper.getPreferredLanguages", "EngineHelper.getCurrentLanguage"}) {
        SCOPED_TRACE(method);
        jvm().reset();
        jvm().setNullAnswer(method);
        m_log.clear();
        EXPECT_EQ(engine::Device::getPreferredLanguages(), Tags{"en-US"});
        EXPECT_EQ(engine::Device::getLanguageCode(), "en");
        EXPECT_EQ(logged("EngineHelper").size(), 1u);
    }
}

// Unlike Device::getPreferredLanguages, the splitter adds no default: a list without usable tags
// stays empty, and "en-US" is put in by its caller.
TEST_F(EngineHelperTest, SplitsTheLanguageListIntoTags) {
    struct Row {
        const char* name;
        const char* list;
        Tags expected;
    };
    const Row rows[] = {
        {"empty", "", {}},
        {"one tag", "ko-KR", {"ko-KR"}},
        {"order kept", "zh-Hant-TW,en-US,ko", {"zh-Hant-TW", "en-US", "ko"}},
        {"blanks trimmed", "\tko-KR , en-US ", {"ko-KR", "en-US"}},
        {"empty pieces dropped", ",,ja,,", {"ja"}},
        {"only separators and blanks", " , ,", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(EngineHelper::splitLanguageTags(row.list), row.expected);
    }
}

} // namespace
} // namespace host_test
