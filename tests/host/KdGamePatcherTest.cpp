#include "HostBridgeTest.h"

#include "host/KdGamePatcher.h"

#include <functional>
#include <string>

namespace host_test {
namespace {

constexpr const char* kPatcherClass = "io/dinoland/app/KdGamePatcher";

// Records both callbacks and answers the file question with a scripted text.
class RecordingPatcherHandler : public KdGamePatcherHandler {
public:
    const char* onKdPatcherCheckToBeUpdatedFile(const char* listConfig) override {
        events.push_back(std::string("check(") + listConfig + ")");
        return answer;
    }
    void onKdPatcherPatchComplete() override { events.push_back("complete()"); }

    const char* answer = "";
    std::vector<std::string> events;
};

class KdGamePatcherTest : public HostBridgeTest {
protected:
    void TearDown() override {
        KdGamePatcher::sharedInstance()->setHandlerImpl(nullptr);
        HostBridgeTest::TearDown();
    }

    static void complete() { jvm().callStaticVoid(kPatcherClass, "onPatchComplete", "()V"); }
    static std::string check(const char* listConfig) {
        host::LocalRef<jstring> text = jvm().newString(listConfig);
        return jvm().callStaticString(kPatcherClass, "onCheckToBeUpdatedFile",
                                      "(Ljava/lang/String;)Ljava/lang/String;", text.get());
    }
};

TEST_F(KdGamePatcherTest, CommandsReachTheHost) {
    jvm().setAnswer("KdGamePatcher.getListConfig", R"({"albums":[]})");

    KdGamePatcher::sharedInstance()->initPatcher("/data/files/localdata");
    const std::string listConfig = KdGamePatcher::sharedInstance()->getListConfig();

    EXPECT_EQ(listConfig, R"({"albums":[]})");
    EXPECT_EQ(calls(), (std::vector<std::string>{R"(KdGamePatcher.initPatcher("/data/files/localdata"))",
                                                 "KdGamePatcher.getListConfig()"}));
}

TEST_F(KdGamePatcherTest, CallbacksBeforeAHandlerIsSetAreAnsweredEmpty) {
    complete();
    EXPECT_EQ(check(R"({"albums":[1]})"), "");
}

TEST_F(KdGamePatcherTest, HandlerAnswersTheFileQuestionAndHearsCompletion) {
    RecordingPatcherHandler handler;
    handler.answer = R"({"files":["album01.npk"]})";
    KdGamePatcher::sharedInstance()->setHandlerImpl(&handler);

    const std::string answer = check(R"({"albums":[{"id":1}]})");
    complete();

    EXPECT_EQ(answer, R"({"files":["album01.npk"]})");
    EXPECT_EQ(handler.events, (std::vector<std::string>{R"(check({"albums":[{"id":1}]}))", "complete()"}));
}

TEST_F(KdGamePatcherTest, NullAnswerFromTheHandlerBecomesEmpty) {
    RecordingPatcherHandler handler;
    handler.answer = nullptr;
    KdGamePatcher::sharedInstance()->setHandlerImpl(&handler);

    EXPECT_EQ(check(""), "");
    EXPECT_EQ(handler.events, std::vector<std::string>{"check()"});
}

TEST_F(KdGamePatcherTest, FailedBridgeReadsTheListConfigurationAsEmpty) {
    for (const BridgeFailure failure : {BridgeFailure::NoVm, BridgeFailure::HostThrows}) {
        SCOPED_TRACE(toString(failure));
        jvm().reset();
        jvm().setAnswer("KdGamePatcher.getListConfig", R"({"albums":[]})");
        m_log.clear();
        const std::string listConfig = runFailing<std::string>(
            failure, "KdGamePatcher.getListConfig", [] { return KdGamePatcher::sharedInstance()->getListConfig(); });
        EXPECT_EQ(listConfig, "");
        EXPECT_EQ(logged("KdGamePatcher").size(), 1u);
    }
}

} // namespace
} // namespace host_test
