#include "engine/platform/RecordingAudioBackend.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::RecordingAudioBackend;
using platform_test::TempFolder;

std::string testSound(const std::string& name) {
    return std::string(DINO_SOURCE_DIR) + "/tests/engine/platform/data/" + name;
}

TEST(RecordingAudioBackendTest, TellsSoundFilesFromOtherFilesByTheirFirstBytes) {
    TempFolder folder;
    struct Row {
        const char* name;
        std::string path;
        bool expected;
    };
    const std::vector<Row> rows = {
        {"Ogg Vorbis", testSound("tone.ogg"), true},
        {"MP3 frames", testSound("silence.mp3"), true},
        {"MP3 with a tag", folder.write("tagged.mp3", std::string("ID3\x04\x00", 5) + "rest"), true},
        {"WAV", folder.write("a.wav", std::string("RIFF\x24\x00\x00\x00WAVEfmt ", 16)), true},
        {"RIFF that is no WAV",
         folder.write("a.avi", std::string("RIFF\x24\x00\x00\x00"
                                           "AVI LIST",
                                           16)),
         false},
        {"text", folder.write("text.ogg", "plain words"), false},
        {"a single sync byte", folder.write("short.mp3", "\xff"), false},
        {"empty", folder.write("empty.ogg", ""), false},
        {"a folder", folder.path(), false},
        {"missing", folder.at("missing.ogg"), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(RecordingAudioBackend::isDecodable(row.path), row.expected);
    }
}

TEST(RecordingAudioBackendTest, OnlyPlaysThatDoNotLoopComeToAnEnd) {
    RecordingAudioBackend backend;
    const std::string sound = testSound("tone.ogg");
    ASSERT_TRUE(backend.playEffect(1, sound, false, 1.0f));
    ASSERT_TRUE(backend.playEffect(2, sound, true, 1.0f));

    backend.finishEffect(1);
    backend.finishEffect(2);

    EXPECT_FALSE(backend.isEffectPlaying(1));
    EXPECT_TRUE(backend.isEffectPlaying(2));

    ASSERT_TRUE(backend.playMusic(sound, true));
    backend.finishMusic();
    EXPECT_TRUE(backend.isMusicPlaying());
    ASSERT_TRUE(backend.playMusic(sound, false));
    backend.finishMusic();
    EXPECT_FALSE(backend.isMusicPlaying());
    // The finished track is still there to rewind.
    backend.rewindMusic();
    EXPECT_TRUE(backend.isMusicPlaying());
}

} // namespace
