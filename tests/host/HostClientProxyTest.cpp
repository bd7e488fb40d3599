/*
 * Exercises HostClientProxy in both directions. Outgoing messages are sent through the proxy and
 * read back from the recording host; incoming ones start as a static Java call in deliver() and
 * end in the journal that the registered handlers write. Delivery has finished when deliver()
 * returns, so tests inspect the journal right after it. The proxy is one shared instance that
 * outlives each test, which is why handlers are registered through the fixture and removed again
 * in TearDown.
 */
#include "HostBridgeTest.h"

#include "host/HostClientProxy.h"

#include <algorithm>
#include <functional>
#include <string>

namespace host_test {
namespace {

// Slash form, as JNI's FindClass expects it.
constexpr const char* kProxyClass = "io/dinoland/app/proxy/HostClientProxy";

// Appends "<label>:<name>=<data>" to a shared journal for each message.
class RecordingMessageHandler : public HostClientProxyHandler {
public:
    // The journal is held by reference and shared between handlers, so that one list shows the
    // order across them; it must outlive the handler.
    RecordingMessageHandler(std::string label, std::vector<std::string>& journal)
        : m_label(std::move(label)), m_journal(journal) {}

    void onHostClientProxy_OnMessageFromHost(const char* name, const char* data) override {
        m_journal.push_back(m_label + ":" + name + "=" + data);
        if (onMessage) {
            onMessage();
        }
    }

    // Optional hook, run after the message is journaled, so the entry exists even when the hook
    // changes the registrations or calls back into the host.
    std::function<void()> onMessage;

private:
    std::string m_label;
    std::vector<std::string>& m_journal;
};

class HostClientProxyTest : public HostBridgeTest {
protected:
    // The test body has returned by now and its local handlers are gone, so the fixture only
    // passes the pointers on and must not dereference them. The list may also name a handler twice
    // or one that a test already removed.
    void TearDown() override {
        for (HostClientProxyHandler* handler : m_registered) {
            HostClientProxy::sharedInstance()->removeHandler(handler);
        }
        HostBridgeTest::TearDown();
    }

    void registerHandler(HostClientProxyHandler* handler) {
        HostClientProxy::sharedInstance()->addHandler(handler);
        m_registered.push_back(handler);
    }

    // Enters the way the host does, through the static Java method, so the string conversion is
    // covered too. The arguments go through C varargs, hence the raw references from get() rather
    // than the LocalRef objects.
    static void deliver(const char* name, const char* data) {
        host::LocalRef<jstring> javaName = jvm().newString(name);
        host::LocalRef<jstring> javaData = jvm().newString(data);
        jvm().callStaticVoid(kProxyClass, "nativeSendMessageToClient", "(Ljava/lang/String;Ljava/lang/String;)V",
                             javaName.get(), javaData.get());
    }

    std::vector<HostClientProxyHandler*> m_registered;
    std::vector<std::string> m_journal;
};

// The journal shows the text as Java received it. The dinosaur emoji matters because JNI's
// modified UTF-8 writes such a character as two three-byte sequences, unlike the four bytes of
// standard UTF-8.
TEST_F(HostClientProxyTest, MessagesReachTheHostWithNameAndData) {
    struct Row {
        const char* name;
        std::function<void()> send;
        std::string expectedCall;
    };
    const Row rows[] = {
        {"toast text", [] { HostClientProxy::sharedInstance()->sendMessageToHost("toast", "Press again to exit"); },
         R"(HostClientProxy.onMessageFromClient("toast", "Press again to exit"))"},
        {"empty data is an empty string", [] { HostClientProxy::sharedInstance()->sendMessageToHost("showad", ""); },
         R"(HostClientProxy.onMessageFromClient("showad", ""))"},
        {"non-ASCII text", [] { HostClientProxy::sharedInstance()->sendMessageToHost("toast", "종료하려면 한 번 더"); },
         R"(HostClientProxy.onMessageFromClient("toast", "종료하려면 한 번 더"))"},
        {"character outside the basic plane",
         [] { HostClientProxy::sharedInstance()->sendMessageToHost("toast", "T-rex 🦖"); },
         R"(HostClientProxy.onMessageFromClient("toast", "T-rex 🦖"))"},
        {"the exported C function", [] { STATICCALL_sendMessageToHost("hidead", ""); },
         R"(HostClientProxy.onMessageFromClient("hidead", ""))"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        jvm().reset();
        row.send();
        EXPECT_EQ(calls(), std::vector<std::string>{row.expectedCall});
    }
    EXPECT_TRUE(logged("HostClientProxy").empty());
}

TEST_F(HostClientProxyTest, EveryHandlerReceivesEveryMessageInPointerOrder) {
    // Elements of one array have ascending addresses, which fixes "a" before "b"; two separate
    // locals would have no guaranteed order.
    RecordingMessageHandler pair[2] = {{"a", m_journal}, {"b", m_journal}};
    // Registered in the reverse of pointer order: delivery still follows the pointers.
    registerHandler(&pair[1]);
    registerHandler(&pair[0]);

    deliver("action", "open");
    deliver("unknown", "");

    const std::vector<std::string> expected = {"a:action=open", "b:action=open", "a:unknown=", "b:unknown="};
    EXPECT_EQ(m_journal, expected);
}

TEST_F(HostClientProxyTest, HandlerRegisteredTwiceReceivesEachMessageOnce) {
    RecordingMessageHandler handler("home", m_journal);
    registerHandler(&handler);
    registerHandler(&handler);

    deliver("action", "x");

    EXPECT_EQ(m_journal, std::vector<std::string>{"home:action=x"});
}

TEST_F(HostClientProxyTest, MessageWithoutHandlersHasNoEffect) {
    RecordingMessageHandler handler("intro", m_journal);
    registerHandler(&handler);
    HostClientProxy::sharedInstance()->removeHandler(&handler);
    // Removing a handler that is no longer registered must be harmless; TearDown relies on this as
    // well.
    HostClientProxy::sharedInstance()->removeHandler(&handler);

    deliver("action", "x");

    EXPECT_TRUE(m_journal.empty());
    EXPECT_FALSE(HostClientProxy::sharedInstance()->hasHandler(&handler));
}

TEST_F(HostClientProxyTest, NonAsciiMessageFromTheHostArrivesAsUtf8) {
    RecordingMessageHandler handler("home", m_journal);
    registerHandler(&handler);

    deliver("action", "공룡 ダイナソー 🦕");

    EXPECT_EQ(m_journal, std::vector<std::string>{"home:action=공룡 ダイナソー 🦕"});
}

// The first handler unregisters the second while "x" is still being delivered, so the second
// misses even that message. On "y" the hook removes it again, which changes nothing.
TEST_F(HostClientProxyTest, HandlerRemovedDuringDeliveryIsNotCalledAfterwards) {
    RecordingMessageHandler pair[2] = {{"first", m_journal}, {"second", m_journal}};
    registerHandler(&pair[0]);
    registerHandler(&pair[1]);
    pair[0].onMessage = [&] { HostClientProxy::sharedInstance()->removeHandler(&pair[1]); };

    deliver("action", "x");
    deliver("action", "y");

    EXPECT_EQ(m_journal, (std::vector<std::string>{"first:action=x", "first:action=y"}));
}

// Covers re-entry: the handler calls into Java while the Java call that delivered "ping" is still
// on the stack.
TEST_F(HostClientProxyTest, HandlerMayReplyToTheHostWhileHandlingAMessage) {
    RecordingMessageHandler handler("home", m_journal);
    registerHandler(&handler);
    handler.onMessage = [] { HostClientProxy::sharedInstance()->sendMessageToHost("toast", "got it"); };

    deliver("action", "ping");

    EXPECT_EQ(m_journal, std::vector<std::string>{"home:action=ping"});
    EXPECT_EQ(calls(), std::vector<std::string>{R"(HostClientProxy.onMessageFromClient("toast", "got it"))"});
}

} // namespace
} // namespace host_test
