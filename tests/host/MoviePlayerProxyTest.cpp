#include "HostBridgeTest.h"

#include "host/MoviePlayerProxy.h"

#include <functional>
#include <string>

extern "C" {
void Java_io_dinoland_app_proxy_MoviePlayerProxy_nativeNotifyOnPrepareComplete(JNIEnv*, jclass, jboolean, jint, jint);
void Java_io_dinoland_app_proxy_MoviePlayerProxy_nativeNotifyOnPlayingInfo(JNIEnv*, jclass, jboolean, jint, jint);
}

namespace host_test {
namespace {

constexpr const char* kProxyClass = "io/dinoland/app/proxy/MoviePlayerProxy";

// Records every notification it receives as one line.
class RecordingPlayerHandler : public MoviePlayerProxyHandler {
public:
    void onMoviePlayerPrepared(bool flag, int position, int duration) override {
        events.push_back("prepared(" + std::string(flag ? "true" : "false") + ", " + std::to_string(position) + ", " +
                         std::to_string(duration) + ")");
    }
    void onMoviePlayerPlayingInfo(bool flag, int position, int duration) override {
        events.push_back("playing(" + std::string(flag ? "true" : "false") + ", " + std::to_string(position) + ", " +
                         std::to_string(duration) + ")");
    }
    void onMoviePlayerComplete() override { events.push_back("complete()"); }
    void onMoviePlayerError() override { events.push_back("error()"); }
    void onScreenShotReceived(void* bytes, int length) override {
        auto* data = static_cast<unsigned char*>(bytes);
        std::string text = "screenshot(";
        for (int i = 0; i < length; ++i) {
            text += (i > 0 ? " " : "") + std::to_string(data[i]);
            // Marks the bytes so the test can see they are copied back to Java.
            data[i] = static_cast<unsigned char>(data[i] + 1);
        }
        events.push_back(text + ")");
    }

    std::vector<std::string> events;
};

class MoviePlayerProxyTest : public HostBridgeTest {
protected:
    void TearDown() override {
        MoviePlayerProxy::sharedInstance()->setHandler(nullptr);
        HostBridgeTest::TearDown();
    }

    static void notifyPrepared(jboolean flag, jint position, jint duration) {
        jvm().callStaticVoid(kProxyClass, "nativeNotifyOnPrepareComplete", "(ZII)V", flag, position, duration);
    }
    static void notifyPlayingInfo(jboolean flag, jint position, jint duration) {
        jvm().callStaticVoid(kProxyClass, "nativeNotifyOnPlayingInfo", "(ZII)V", flag, position, duration);
    }
    static void notifyComplete() { jvm().callStaticVoid(kProxyClass, "nativeNotifyOnMoviePlayerComplete", "()V"); }
    static void notifyError() { jvm().callStaticVoid(kProxyClass, "nativeNotifyOnMoviePlayerError", "()V"); }
    // Sends `bytes` as a screen shot and returns the array's content afterwards.
    static std::vector<jbyte> notifyScreenShot(const std::vector<jbyte>& bytes) {
        JNIEnv* env = jvm().env();
        host::LocalRef<jbyteArray> array(env, env->NewByteArray(static_cast<jsize>(bytes.size())));
        env->SetByteArrayRegion(array.get(), 0, static_cast<jsize>(bytes.size()), bytes.data());
        jvm().callStaticVoid(kProxyClass, "nativeNotifyOnScreenShotReceived", "([B)V", array.get());
        std::vector<jbyte> after(bytes.size());
        env->GetByteArrayRegion(array.get(), 0, static_cast<jsize>(after.size()), after.data());
        return after;
    }
};

TEST_F(MoviePlayerProxyTest, EachCommandCallsItsHostMethodWithItsArguments) {
    struct Row {
        const char* name;
        std::function<void(MoviePlayerProxy*)> command;
        std::string expectedCall;
    };
    const Row rows[] = {
        {"start", [](MoviePlayerProxy* p) { p->startMoviePlayer(); }, "MoviePlayerProxy.startMoviePlayer()"},
        {"end", [](MoviePlayerProxy* p) { p->endMoviePlayer(); }, "MoviePlayerProxy.endMoviePlayer()"},
        {"play", [](MoviePlayerProxy* p) { p->play(); }, "MoviePlayerProxy.play()"},
        {"pause", [](MoviePlayerProxy* p) { p->pause(); }, "MoviePlayerProxy.pause()"},
        {"seek", [](MoviePlayerProxy* p) { p->seek(-42); }, "MoviePlayerProxy.seek(-42)"},
        {"load", [](MoviePlayerProxy* p) { p->loadMovie("video/intro.mp4"); },
         R"(MoviePlayerProxy.loadMovie("video/intro.mp4"))"},
        {"load from package",
         [](MoviePlayerProxy* p) { p->loadMovieNPK("/data/localdata/album03.npk", "song.mp4", "s.jpg"); },
         R"(MoviePlayerProxy.loadMovieNPK("/data/localdata/album03.npk", "song.mp4", "s.jpg"))"},
        {"load from package with empty names", [](MoviePlayerProxy* p) { p->loadMovieNPK("", "", nullptr); },
         R"(MoviePlayerProxy.loadMovieNPK("", "", ""))"},
        {"view mode", [](MoviePlayerProxy* p) { p->setViewMode(5); }, "MoviePlayerProxy.setViewMode(5)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        jvm().reset();
        m_log.clear();
        row.command(MoviePlayerProxy::sharedInstance());
        EXPECT_EQ(calls(), std::vector<std::string>{row.expectedCall});
        EXPECT_TRUE(logged("MoviePlayerProxy").empty());
    }
}

TEST_F(MoviePlayerProxyTest, NotificationsReachTheHandlerInOrder) {
    RecordingPlayerHandler handler;
    MoviePlayerProxy::sharedInstance()->setHandler(&handler);

    notifyPrepared(JNI_TRUE, 0, 185000);
    notifyPlayingInfo(JNI_FALSE, 1500, 185000);
    notifyComplete();
    notifyError();

    const std::vector<std::string> expected = {
        "prepared(true, 0, 185000)",
        "playing(false, 1500, 185000)",
        "complete()",
        "error()",
    };
    EXPECT_EQ(handler.events, expected);
}

// The VM hands a native only 0 or 1 for a Java boolean, so a flag of 2 can only
// come from native code: the entry points are called directly for it.
TEST_F(MoviePlayerProxyTest, AnyNonZeroFlagArrivesAsTrue) {
    RecordingPlayerHandler handler;
    MoviePlayerProxy::sharedInstance()->setHandler(&handler);
    jclass proxyClass = jvm().findClass(kProxyClass);

    Java_io_dinoland_app_proxy_MoviePlayerProxy_nativeNotifyOnPrepareComplete(jvm().env(), proxyClass, 2, 10, 20);
    Java_io_dinoland_app_proxy_MoviePlayerProxy_nativeNotifyOnPlayingInfo(jvm().env(), proxyClass, 2, 11, 20);
    Java_io_dinoland_app_proxy_MoviePlayerProxy_nativeNotifyOnPlayingInfo(jvm().env(), proxyClass, 0, 12, 20);

    const std::vector<std::string> expected = {
        "prepared(true, 10, 20)",
        "playing(true, 11, 20)",
        "playing(false, 12, 20)",
    };
    EXPECT_EQ(handler.events, expected);
}

TEST_F(MoviePlayerProxyTest, NotificationsWithoutHandlerAreDropped) {
    RecordingPlayerHandler handler;
    MoviePlayerProxy::sharedInstance()->setHandler(&handler);
    MoviePlayerProxy::sharedInstance()->setHandler(nullptr);

    notifyPrepared(JNI_TRUE, 1, 2);
    notifyPlayingInfo(JNI_TRUE, 1, 2);
    notifyComplete();
    notifyError();
    const std::vector<jbyte> after = notifyScreenShot({1, 2, 3});

    EXPECT_TRUE(handler.events.empty());
    EXPECT_EQ(after, (std::vector<jbyte>{1, 2, 3}));
}

TEST_F(MoviePlayerProxyTest, NewHandlerReplacesTheOld) {
    RecordingPlayerHandler first;
    RecordingPlayerHandler second;
    MoviePlayerProxy::sharedInstance()->setHandler(&first);
    MoviePlayerProxy::sharedInstance()->setHandler(&second);

    notifyComplete();

    EXPECT_TRUE(first.events.empty());
    EXPECT_EQ(second.events, std::vector<std::string>{"complete()"});
}

TEST_F(MoviePlayerProxyTest, ScreenShotBytesReachTheHandlerAndAreCopiedBack) {
    RecordingPlayerHandler handler;
    MoviePlayerProxy::sharedInstance()->setHandler(&handler);

    const std::vector<jbyte> after = notifyScreenShot({10, 20, 30, 40});
    const std::vector<jbyte> empty = notifyScreenShot({});

    EXPECT_EQ(handler.events, (std::vector<std::string>{"screenshot(10 20 30 40)", "screenshot()"}));
    EXPECT_EQ(after, (std::vector<jbyte>{11, 21, 31, 41}));
    EXPECT_TRUE(empty.empty());
}

TEST_F(MoviePlayerProxyTest, NullScreenShotArrayIsIgnored) {
    RecordingPlayerHandler handler;
    MoviePlayerProxy::sharedInstance()->setHandler(&handler);

    jvm().callStaticVoid(kProxyClass, "nativeNotifyOnScreenShotReceived", "([B)V", static_cast<jbyteArray>(nullptr));

    EXPECT_TRUE(handler.events.empty());
}

} // namespace
} // namespace host_test
