#include "HostBridgeTest.h"

#include "host/KdGameMsgBox.h"

#include <cstdlib>
#include <string>

namespace host_test {
namespace {

constexpr const char* kMsgBoxClass = "io/dinoland/app/KdGameMsgBox";

// Appends "<label>:result(msgId, result)" or "<label>:input(msgId, result, text)" to a journal.
class RecordingBoxHandler : public KdGameMsgBoxHandler {
public:
    RecordingBoxHandler(std::string label, std::vector<std::string>& journal)
        : m_label(std::move(label)), m_journal(journal) {}

    void onKdGameMsgBoxResult(int msgId, int result) override {
        m_journal.push_back(m_label + ":result(" + std::to_string(msgId) + ", " + std::to_string(result) + ")");
    }
    void onKdGameMsgInputBoxResult(int msgId, int result, std::string text) override {
        m_journal.push_back(m_label + ":input(" + std::to_string(msgId) + ", " + std::to_string(result) + ", " + text +
                            ")");
    }

private:
    std::string m_label;
    std::vector<std::string>& m_journal;
};

class KdGameMsgBoxTest : public HostBridgeTest {
protected:
    // The sequence id the next box will get (the counter only grows, across tests too).
    static int nextSeqId() {
        KdGameMsgBox* box = KdGameMsgBox::sharedInstance();
        const int seqId = box->registerHandler(nullptr, 0);
        (void)box->getSeqId2Info(seqId, true);
        return seqId + 1;
    }
    static void answer(int seqId, int result) {
        jvm().callStaticVoid(kMsgBoxClass, "onKdGameMsgBoxResult", "(II)V", seqId, result);
    }
    static void answerInput(int seqId, int result, const char* text) {
        host::LocalRef<jstring> javaText = jvm().newString(text);
        jvm().callStaticVoid(kMsgBoxClass, "onKdGameMsgInputBoxResult", "(IILjava/lang/String;)V", seqId, result,
                             javaText.get());
    }

    std::vector<std::string> m_journal;
};

TEST_F(KdGameMsgBoxTest, ShowingABoxResetsAddsEachButtonAndShowsWithItsSequenceId) {
    RecordingBoxHandler handler("settings", m_journal);
    const int seqId = nextSeqId();

    KdGameMsgBox::sharedInstance()->show(&handler, 7, "Exit", "Leave the app?", "Yes", "No", "Later", nullptr);

    const std::string id = std::to_string(seqId);
    const std::vector<std::string> expected = {
        "KdGameMsgBox.reset()",
        R"(KdGameMsgBox.addBtn("Yes"))",
        R"(KdGameMsgBox.addBtn("No"))",
        R"(KdGameMsgBox.addBtn("Later"))",
        R"(KdGameMsgBox.showMsgBox("Exit", "Leave the app?", )" + id + ", 7)",
    };
    EXPECT_EQ(calls(), expected);
    const KdGameMsgBox::Info info = KdGameMsgBox::sharedInstance()->getSeqId2Info(seqId, false);
    EXPECT_EQ(info.handler, &handler);
    EXPECT_EQ(info.msgId, 7);

    answer(seqId, 1);
    EXPECT_EQ(m_journal, std::vector<std::string>{"settings:result(7, 1)"});
}

TEST_F(KdGameMsgBoxTest, InputBoxWithoutButtonsAnswersWithTheTypedText) {
    RecordingBoxHandler handler("lock", m_journal);
    const int seqId = nextSeqId();

    KdGameMsgBox::sharedInstance()->showInputBox(&handler, 3, "Name", "", nullptr);
    answerInput(seqId, 0, "티라노");

    const std::vector<std::string> expected = {
        "KdGameMsgBox.reset()",
        R"(KdGameMsgBox.showMsgInputBox("Name", "", )" + std::to_string(seqId) + ", 3)",
    };
    EXPECT_EQ(calls(), expected);
    EXPECT_EQ(m_journal, std::vector<std::string>{"lock:input(3, 0, 티라노)"});
}

TEST_F(KdGameMsgBoxTest, AnswersOutOfOrderReachTheirOwnHandlersOnce) {
    RecordingBoxHandler first("first", m_journal);
    RecordingBoxHandler second("second", m_journal);
    const int firstSeqId = nextSeqId();
    KdGameMsgBox::sharedInstance()->show(&first, 11, "A", "a", nullptr);
    KdGameMsgBox::sharedInstance()->show(&second, 22, "B", "b", nullptr);

    answer(firstSeqId + 1, 5);
    answer(firstSeqId + 1, 6);
    answer(firstSeqId, 4);
    answer(firstSeqId, 9);
    answerInput(firstSeqId, 1, "late");

    EXPECT_EQ(m_journal, (std::vector<std::string>{"second:result(22, 5)", "first:result(11, 4)"}));
}

// A handler that answers by showing the next box, as a confirmation chain would.
class ChainingBoxHandler : public KdGameMsgBoxHandler {
public:
    void onKdGameMsgBoxResult(int msgId, int result) override {
        answers.push_back(std::to_string(msgId) + "=" + std::to_string(result));
        if (msgId == 1) {
            KdGameMsgBox::sharedInstance()->show(this, 2, "Sure?", "Really leave?", "Yes", nullptr);
        }
    }
    std::vector<std::string> answers;
};

TEST_F(KdGameMsgBoxTest, HandlerMayShowTheNextBoxFromItsAnswer) {
    ChainingBoxHandler handler;
    const int seqId = nextSeqId();
    KdGameMsgBox::sharedInstance()->show(&handler, 1, "Exit", "Leave?", nullptr);
    jvm().reset();

    answer(seqId, 0);
    answer(seqId + 1, 1);

    const std::vector<std::string> expectedCalls = {
        "KdGameMsgBox.reset()",
        R"(KdGameMsgBox.addBtn("Yes"))",
        R"(KdGameMsgBox.showMsgBox("Sure?", "Really leave?", )" + std::to_string(seqId + 1) + ", 2)",
    };
    EXPECT_EQ(calls(), expectedCalls);
    EXPECT_EQ(handler.answers, (std::vector<std::string>{"1=0", "2=1"}));
}

TEST_F(KdGameMsgBoxTest, UnknownOrHandlerlessEntriesChangeNothing) {
    const int seqId = KdGameMsgBox::sharedInstance()->registerHandler(nullptr, 40);
    answer(seqId, 1);
    answer(-5, 1);
    answerInput(seqId + 1000, 1, "never issued");

    const KdGameMsgBox::Info info = KdGameMsgBox::sharedInstance()->getSeqId2Info(seqId, false);
    EXPECT_EQ(info.handler, nullptr);
    EXPECT_EQ(info.msgId, -1);
    EXPECT_TRUE(m_journal.empty());
}

TEST_F(KdGameMsgBoxTest, SequenceIdsAreConsecutiveAndLookUpErasesOnlyOnRequest) {
    RecordingBoxHandler handler("h", m_journal);
    KdGameMsgBox* box = KdGameMsgBox::sharedInstance();
    const int first = box->registerHandler(&handler, 1);
    const int second = box->registerHandler(&handler, 2);
    EXPECT_EQ(second, first + 1);

    EXPECT_EQ(box->getSeqId2Info(first, false).msgId, 1);
    EXPECT_EQ(box->getSeqId2Info(first, true).msgId, 1);
    EXPECT_EQ(box->getSeqId2Info(first, true).msgId, -1);
    EXPECT_EQ(box->getSeqId2Info(second, true).handler, &handler);
}

TEST_F(KdGameMsgBoxTest, FailedHostStillRegistersTheEntry) {
    RecordingBoxHandler handler("h", m_journal);
    jvm().setThrowing("KdGameMsgBox.showMsgBox");
    const int seqId = nextSeqId();

    KdGameMsgBox::sharedInstance()->show(&handler, 8, "T", "M", "OK", nullptr);

    EXPECT_EQ(logged("KdGameMsgBox"),
              std::vector<std::string>{"Exception raised by static method showMsgBox: "
                                       "java.lang.IllegalStateException: scripted failure of KdGameMsgBox.showMsgBox"});
    EXPECT_EQ(KdGameMsgBox::sharedInstance()->getSeqId2Info(seqId, false).handler, &handler);
    answer(seqId, 2);
    EXPECT_EQ(m_journal, std::vector<std::string>{"h:result(8, 2)"});
}

// The sequence counter is process-wide and only grows, so the first ids are
// checked in a process of their own (gtest starts the test binary again for it).
TEST(KdGameMsgBoxSequenceTest, TheFirstBoxOfAProcessGetsIdOneAndTheNextOnesCountUpByOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            KdGameMsgBox* box = KdGameMsgBox::sharedInstance();
            const int first = box->registerHandler(nullptr, 10);
            const int second = box->registerHandler(nullptr, 11);
            const int third = box->registerHandler(nullptr, 12);
            std::exit(first == 1 && second == 2 && third == 3 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace host_test
