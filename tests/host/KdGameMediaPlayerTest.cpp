#include "HostBridgeTest.h"

#include "host/KdGameMediaPlayer.h"

namespace host_test {
namespace {

constexpr const char* kMediaPlayerClass = "io/dinoland/app/KdGameMediaPlayer";

class RecordingPlayStateHandler : public KdGameMediaPlayerEventHandler {
public:
    void onKdGameMediaPlayerPlayState(int state) override { states.push_back(state); }
    std::vector<int> states;
};

class KdGameMediaPlayerTest : public HostBridgeTest {
protected:
    void TearDown() override {
        KdGameMediaPlayer::sharedInstance()->setHandler(nullptr);
        HostBridgeTest::TearDown();
    }

    static void playState(int state) {
        jvm().callStaticVoid(kMediaPlayerClass, "onKdGameMediaPlayerPlayState", "(I)V", state);
    }
};

TEST_F(KdGameMediaPlayerTest, OnlyThreeCommandsReachTheHost) {
    KdGameMediaPlayer* player = KdGameMediaPlayer::sharedInstance();
    player->initPlayer(true);
    player->playMovie("video/song01.mp4", false);
    player->pause();
    player->resume();
    player->playNPKMovie("album01.npk", "song.mp4");
    player->setVolume(0.5f);
    player->releasePlayer();

    EXPECT_EQ(player->getTotalPlayTime(), 0);
    EXPECT_EQ(player->getCurrentPlayTime(), 0);
    const std::vector<std::string> expected = {
        "KdGameMediaPlayer.initPlayer(true)",
        R"(KdGameMediaPlayer.playMovie("video/song01.mp4", false))",
        "KdGameMediaPlayer.releasePlayer()",
    };
    EXPECT_EQ(calls(), expected);
}

TEST_F(KdGameMediaPlayerTest, PlayStateReachesTheHandlerWhenOneIsSet) {
    RecordingPlayStateHandler handler;
    playState(1);
    KdGameMediaPlayer::sharedInstance()->setHandler(&handler);
    playState(2);
    playState(-1);
    KdGameMediaPlayer::sharedInstance()->setHandler(nullptr);
    playState(3);

    EXPECT_EQ(handler.states, (std::vector<int>{2, -1}));
}

} // namespace
} // namespace host_test
