/*
 * These tests run the static functions of GavoSoundManager against a real temporary folder and a
 * recording audio backend, then compare what reached the backend with an exact list of calls. The
 * fixture builds the file root, the sound engine and the log capture anew for each test and hands
 * out names below a folder called after the test. A test typically writes tiny sound files first,
 * asks for them by an mp3 name, and expects the full path of the Ogg file in the recorded call.
 * The order matters: files and search folders must be in place before the first request for a
 * path, because the manager keeps its answer.
 */
#include "framework/GavoSoundManager.h"

#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/RecordingAudioBackend.h"
#include "support/LogCapture.h"
#include "support/TempPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::AudioEngine;
using engine::RecordingAudioBackend;
using Call = RecordingAudioBackend::Call;
using Operations = std::vector<std::string>;

// Both headers are written as exactly 8 bytes. The Ogg text has 8 characters before its
// terminator; the mp3 text has 7, so its terminator is the eighth byte. A shorter literal would be
// read past its end.
constexpr const char* kOggHead = "OggS\0\2\0\0";
constexpr const char* kMp3Head = "ID3\3\0\0\0";

// Every test has a resource root and sound folder of its own: the manager
// remembers each path it converted for the life of the process.
class GavoSoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string testName = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        m_root = testing_support::uniqueTempPath("sounds-" + testName + "/");
        // A fresh root alone would not separate the tests, since the manager is asked for relative
        // paths and these would repeat from test to test. The test name makes the relative part
        // differ too.
        m_sounds = "sound/" + testName + "/";
        std::filesystem::create_directories(m_root);
        // The reset comes before the new root is set, so that it cannot undo it.
        engine::FileUtils::getInstance().resetForTests();
        engine::FileUtils::getInstance().setResourceRoot(m_root);
        AudioEngine::end();
        auto backend = std::make_unique<RecordingAudioBackend>();
        // The raw pointer is taken before the move, which leaves the unique_ptr empty. It is valid
        // only as long as the engine keeps this backend.
        m_recorder = backend.get();
        AudioEngine::getInstance().setBackend(std::move(backend));
        // Posted tasks run inside the posting call, so no test has to pump an engine loop to see
        // their effect.
        AudioEngine::getInstance().setEngineThreadPoster([](std::function<void()> task) { task(); });
        // The manager's effect list is static and may outlive a test. Emptying it here starts the
        // counts at zero, and clearing the calls afterwards keeps this unloading out of the
        // recording.
        GavoSoundManager::unloadAllEffects();
        m_recorder->clearCalls();
    }
    void TearDown() override {
        // Unloading goes first, while the engine with the recording backend still exists to
        // receive it.
        GavoSoundManager::unloadAllEffects();
        AudioEngine::end();
        engine::FileUtils::getInstance().resetForTests();
    }

    // Writes a sound file below the root and returns its full path.
    std::string writeSound(const std::string& name) const {
        const std::filesystem::path path = m_root + name;
        std::filesystem::create_directories(path.parent_path());
        const bool isOgg = path.extension() == ".ogg";
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete when the path is returned. Any extension but ".ogg" gets the mp3
        // header.
        std::ofstream(path, std::ios::binary).write(isOgg ? kOggHead : kMp3Head, 8);
        return path.string();
    }
    std::string sound(const std::string& name) const { return m_sounds + name; }
    // `pattern` with "$" standing for the test's sound folder.
    std::string expand(const std::string& pattern) const {
        std::string text = pattern;
        // Only the first "$" is replaced: "res-hd/$a.ogg" in a test named T becomes
        // "res-hd/sound/T/a.ogg", while "ab.ogg" passes unchanged.
        const std::size_t at = text.find('$');
        if (at != std::string::npos) {
            text.replace(at, 1, m_sounds);
        }
        return text;
    }
    std::string full(const std::string& name) const { return m_root + name; }

    // Keeps the recorded order, so a result can be compared with an expected sequence.
    [[nodiscard]] std::vector<Call> callsOf(const std::string& operation) const {
        std::vector<Call> found;
        for (const Call& call : m_recorder->getCalls()) {
            if (call.operation == operation) {
                found.push_back(call);
            }
        }
        return found;
    }

    std::string m_root;
    std::string m_sounds;
    RecordingAudioBackend* m_recorder = nullptr; // owned by the sound engine
    // Being a member, it is constructed before SetUp runs and captures for the whole test.
    testing_support::LogCapture m_log;
};

TEST_F(GavoSoundManagerTest, TheOggVariantReplacesTheWrittenPathWhenItExists) {
    struct Row {
        const char* name;
        std::vector<std::string> files; // below the root; "$" stands for the test's sound folder
        std::string path;
        std::string expected; // below the root; empty for the path unchanged
    };
    // Set before the first conversion, because a path converted earlier would keep its answer.
    // TearDown resets the file utilities again.
    engine::FileUtils::getInstance().setSearchResolutionsOrder({{"res-hd", 1.0f}});
    // The rows share one folder, so each uses a letter of its own; a reused letter would meet the
    // files and remembered answers of an earlier row.
    const Row rows[] = {
        {"only the Ogg file", {"$a.ogg"}, "$a.mp3", "$a.ogg"},
        {"only the mp3 file", {"$b.mp3"}, "$b.mp3", ""},
        {"both files", {"$c.mp3", "$c.ogg"}, "$c.mp3", "$c.ogg"},
        {"another extension", {"$d.ogg"}, "$d.wav", "$d.ogg"},
        {"already an Ogg name", {"$e.ogg"}, "$e.ogg", "$e.ogg"},
        {"Ogg in a resolution folder", {"res-hd/$f.ogg", "$f.mp3"}, "$f.mp3", "res-hd/$f.ogg"},
        {"a name shorter than an extension", {"ab.ogg"}, "ab", "ab.ogg"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (const std::string& file : row.files) {
            writeSound(expand(file));
        }
        const std::string path = expand(row.path);
        // An empty expectation means the relative path comes back as written, not the full path of
        // the file: "$b.mp3" stays relative, whereas "$a.mp3" becomes the full path of "a.ogg".
        const std::string expected = row.expected.empty() ? path : full(expand(row.expected));
        EXPECT_EQ(GavoSoundManager::convFilePath(path), expected);
        // The converted full path converts to itself.
        EXPECT_EQ(GavoSoundManager::convFilePath(expected), expected);
    }
    EXPECT_FALSE(m_log.contains("no sound file"));
}

TEST_F(GavoSoundManagerTest, EachPathIsLookedUpOnce) {
    const std::string oggFirst = writeSound(sound("ogg-first.ogg"));
    writeSound(sound("ogg-first.mp3"));
    writeSound(sound("mp3-first.mp3"));

    GavoSoundManager::playEffect(sound("ogg-first.mp3"));
    GavoSoundManager::playEffect(sound("mp3-first.mp3"));
    // The file system changes; the decisions made stay.
    std::filesystem::remove(oggFirst);
    // Removing one Ogg file and adding another would reverse both choices if the manager looked
    // again.
    const std::string lateOgg = writeSound(sound("mp3-first.ogg"));
    GavoSoundManager::playEffect(sound("ogg-first.mp3"));
    GavoSoundManager::playEffect(sound("mp3-first.mp3"));

    std::vector<std::string> played;
    for (const Call& call : callsOf("playEffect")) {
        played.push_back(call.path);
    }
    const std::string mp3First = full(sound("mp3-first.mp3"));
    // The second pair repeats the first, so the removed Ogg file is still requested and the late
    // one is ignored.
    EXPECT_EQ(played, (std::vector<std::string>{oggFirst, mp3First, oggFirst, mp3First}));
    EXPECT_NE(played.back(), lateOgg);
}

TEST_F(GavoSoundManagerTest, ASoundInNeitherFormIsLoggedOnce) {
    writeSound(sound("there.mp3"));

    // Two requests for the missing sound must give one log line, and the sound that exists as mp3
    // must give none.
    EXPECT_EQ(GavoSoundManager::convFilePath(sound("gone.mp3")), sound("gone.mp3"));
    EXPECT_EQ(GavoSoundManager::convFilePath(sound("gone.mp3")), sound("gone.mp3"));
    EXPECT_EQ(GavoSoundManager::convFilePath(sound("there.mp3")), sound("there.mp3"));

    int lines = 0;
    for (const auto& line : m_log.lines()) {
        // Other components may log too, so only lines with the manager's tag count. The line must
        // name both forms that were tried.
        if (line.tag == "GavoSoundManager") {
            ++lines;
            EXPECT_NE(line.text.find(sound("gone.mp3")), std::string::npos) << line.text;
            EXPECT_NE(line.text.find(sound("gone.ogg")), std::string::npos) << line.text;
        }
    }
    EXPECT_EQ(lines, 1);
}

TEST_F(GavoSoundManagerTest, SoundFilesExistInEitherForm) {
    writeSound(sound("ogg-only.ogg"));
    writeSound(sound("mp3-only.mp3"));

    EXPECT_TRUE(GavoSoundManager::isSoundFileExist(sound("ogg-only.mp3")));
    EXPECT_TRUE(GavoSoundManager::isSoundFileExist(sound("mp3-only.mp3")));
    EXPECT_FALSE(GavoSoundManager::isSoundFileExist(sound("neither.mp3")));
}

TEST_F(GavoSoundManagerTest, TheSameMusicAskedAgainKeepsPlaying) {
    const std::string song = writeSound(sound("song.ogg"));
    const std::string other = writeSound(sound("other.ogg"));

    GavoSoundManager::playBackgroundMusic(sound("song.mp3"));
    GavoSoundManager::playBackgroundMusic(sound("song.mp3"));
    // The full Ogg path counts as the same track as the relative mp3 name, because both convert to
    // the same path. Three requests therefore leave a single playMusic call.
    GavoSoundManager::playBackgroundMusic(song);
    EXPECT_EQ(m_recorder->getCalls(), (std::vector<Call>{{"playMusic", song, 0, true, 0.0f}}));
    EXPECT_TRUE(AudioEngine::getInstance().isBackgroundMusicPlaying());

    // Stopped: the same path starts the track again.
    GavoSoundManager::stopBackgroundMusic();
    EXPECT_FALSE(AudioEngine::getInstance().isBackgroundMusicPlaying());
    GavoSoundManager::playBackgroundMusic(sound("song.mp3"));

    // Without the skip the track starts over; another track replaces it.
    GavoSoundManager::playBackgroundMusic(sound("song.mp3"), false, false, false);
    GavoSoundManager::playBackgroundMusic(sound("other.mp3"), true, true, true);

    // The list is exact, order included. A stop shows up as stopMusic followed by pauseMusic, and
    // loadMusic precedes playMusic only for the request with all flags true. The fourth value of a
    // call is the loop flag, true when the caller gives no arguments beyond the path.
    EXPECT_EQ(m_recorder->getCalls(), (std::vector<Call>{
                                          {"playMusic", song, 0, true, 0.0f},
                                          {"stopMusic", "", 0, false, 0.0f},
                                          {"pauseMusic", "", 0, false, 0.0f},
                                          {"playMusic", song, 0, true, 0.0f},
                                          {"playMusic", song, 0, false, 0.0f},
                                          {"loadMusic", other, 0, false, 0.0f},
                                          {"playMusic", other, 0, true, 0.0f},
                                      }));
}

TEST_F(GavoSoundManagerTest, MusicThatEndedOrIsPausedStartsAgain) {
    const std::string jingle = writeSound(sound("jingle.ogg"));
    GavoSoundManager::playBackgroundMusic(sound("jingle.mp3"), false, true, false);
    // Ends the track from the backend's side, without a stop through the manager, so the next
    // request must notice that nothing is playing.
    m_recorder->finishMusic();
    GavoSoundManager::playBackgroundMusic(sound("jingle.mp3"), false, true, false);
    GavoSoundManager::pauseBackgroundMusic();
    GavoSoundManager::playBackgroundMusic(sound("jingle.mp3"), false, true, false);

    // One start at first, one after the end and one after the pause.
    EXPECT_EQ(callsOf("playMusic").size(), 3u);
    EXPECT_TRUE(AudioEngine::getInstance().isBackgroundMusicPlaying());
}

TEST_F(GavoSoundManagerTest, EffectsAreTrackedUntilUnloaded) {
    const std::string tap = writeSound(sound("tap.ogg"));
    writeSound(sound("pop.mp3"));
    const std::string bell = writeSound(sound("bell.ogg"));
    const std::string ding = writeSound(sound("ding.ogg"));

    GavoSoundManager::playEffect(sound("tap.mp3"));
    GavoSoundManager::playEffect(sound("tap.mp3"), true);
    GavoSoundManager::playEffect(sound("pop.mp3"));
    GavoSoundManager::preloadEffect(sound("bell.mp3"));
    // Tap was played twice but counts once; with pop and the preloaded bell that makes three.
    EXPECT_EQ(GavoSoundManager::getLoadedEffectCount(), 3u);

    GavoSoundManager::preloadEffectAsync(sound("ding.mp3"));
    // The preload has to be finished by now for this to remove it, which the inline task poster in
    // SetUp provides. The count returns to three.
    GavoSoundManager::unloadEffect(sound("ding.mp3"));
    EXPECT_EQ(GavoSoundManager::getLoadedEffectCount(), 3u);

    // Drops the calls made for ding, so that the list below holds only what unloadAllEffects
    // sends.
    m_recorder->clearCalls();
    GavoSoundManager::unloadAllEffects();

    EXPECT_EQ(GavoSoundManager::getLoadedEffectCount(), 0u);
    std::vector<std::string> unloaded;
    for (const Call& call : callsOf("unloadEffect")) {
        unloaded.push_back(call.path);
    }
    // The mp3 stays a relative path; the sound engine resolves it.
    std::vector<std::string> expected{bell, tap, full(sound("pop.mp3"))};
    // The order of unloading is not part of the contract, so both lists are sorted before the
    // comparison.
    std::sort(unloaded.begin(), unloaded.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(unloaded, expected);
    EXPECT_FALSE(m_recorder->isEffectLoaded(tap));
    EXPECT_FALSE(m_recorder->isEffectLoaded(bell));
}

TEST_F(GavoSoundManagerTest, PlaysReachTheSoundEngineWithTheirIds) {
    writeSound(sound("roar.ogg"));
    const unsigned first = GavoSoundManager::playEffect(sound("roar.mp3"), true);
    const unsigned second = GavoSoundManager::playEffect(sound("roar.mp3"));
    // The checks below need a real id, so the test stops here without one.
    ASSERT_NE(first, AudioEngine::kInvalidEffectId);
    EXPECT_NE(first, second);
    EXPECT_TRUE(m_recorder->isEffectPlaying(first));

    // Both ids belong to the same file, so this shows that stopping goes by id and not by path:
    // the second play carries on.
    GavoSoundManager::stopEffect(first);
    EXPECT_FALSE(m_recorder->isEffectPlaying(first));
    EXPECT_TRUE(m_recorder->isEffectPlaying(second));
    GavoSoundManager::stopAllEffects();
    EXPECT_FALSE(m_recorder->isEffectPlaying(second));

    GavoSoundManager::setBackgroundMusicVolume(0.25f);
    // The value 0.25 has an exact binary form, so it suffers no rounding on the way in.
    EXPECT_FLOAT_EQ(GavoSoundManager::getBackgroundMusicVolume(), 0.25f);
    // With no file in either form, the caller gets the invalid id instead of a playing effect.
    EXPECT_EQ(GavoSoundManager::playEffect(sound("silent.mp3")), AudioEngine::kInvalidEffectId);
}

} // namespace
