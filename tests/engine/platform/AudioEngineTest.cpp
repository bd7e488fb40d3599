/*
 * Runs the sound engine against real files in a temporary folder, first through a typed suite that
 * repeats the same behaviour over a recording backend and a mixer backend, then through a plain
 * suite that compares the exact calls a recording backend receives. The tests drive the
 * AudioEngine singleton and read the effect back from its backend. Background preloads finish
 * through the Director's scheduler, so a test has to run frames by hand before a completion can
 * arrive. Engine, file lookup and Director are process-wide state, which is why the fixtures reset
 * them around the tests.
 */
#include "engine/platform/AudioEngine.h"

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/RecordingAudioBackend.h"
#include "engine/platform/desktop/SdlMixerAudioBackend.h"

#include "TempFolder.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::AudioBackend;
using engine::AudioEngine;
using engine::FileUtils;
using engine::RecordingAudioBackend;
using engine::SdlMixerAudioBackend;
using platform_test::TempFolder;

// The mixer keeps volumes in steps of 1/128.
constexpr float kGainTolerance = 1.0f / 128.0f;
constexpr float kFrameSeconds = 1.0f / 60.0f;
// Real time, not frame time: a completion that fails to arrive makes the waiting test fail after
// ten seconds instead of hanging.
constexpr auto kPreloadDeadline = std::chrono::seconds(10);

std::string testSound(const std::string& name) {
    return std::string(DINO_SOURCE_DIR) + "/tests/engine/platform/data/" + name;
}

// One frame of the engine thread: handed-over functions run here.
void runOneFrame() {
    engine::Director::getInstance().getScheduler()->update(kFrameSeconds);
}

// Runs frames until `isDone` holds or the deadline passes.
bool runFramesUntil(const std::function<bool()>& isDone) {
    // The steady clock is used because a change of the system time must not shorten or stretch the
    // wait.
    const auto deadline = std::chrono::steady_clock::now() + kPreloadDeadline;
    while (std::chrono::steady_clock::now() < deadline) {
        // The frame comes before the check, since a completion can run only inside a frame; a
        // condition that becomes true in this frame is seen without another sleep.
        runOneFrame();
        if (isDone()) {
            return true;
        }
        // Gives a loading thread time to work instead of spinning through frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

// What a background preload's completion did: how often, where, with what.
struct PreloadRecord {
    int calls = 0;
    bool isLoaded = false;
    std::thread::id thread;

    AudioEngine::PreloadCallback callback() {
        return [this](bool loaded) {
            // Counted rather than flagged, so that a second answer to the same request shows up.
            ++calls;
            isLoaded = loaded;
            thread = std::this_thread::get_id();
        };
    }
};

// The two kinds are the type parameters of the behaviour suite. A static factory lets a test build
// another backend of its own kind halfway through, as the test that replaces an ended engine does.
struct RecordingKind {
    static std::unique_ptr<AudioBackend> make() { return std::make_unique<RecordingAudioBackend>(); }
};

struct SdlMixerKind {
    static std::unique_ptr<AudioBackend> make() { return std::make_unique<SdlMixerAudioBackend>(); }
};

// Gives the typed suites readable names in the test output. The choice has two outcomes, so a
// third kind needs its own branch here or it would be listed as the mixer.
class BackendKindNames {
public:
    template <typename Kind> static std::string GetName(int) {
        return std::is_same<Kind, RecordingKind>::value ? "Recording" : "SdlMixer";
    }
};

// The sound engine's behaviour, the same over every backend.
template <typename Kind> class AudioEngineBehaviourTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The dummy driver lets the mixer open without sound hardware. The last argument, 0, keeps
        // a driver already chosen in the environment. This has to precede the creation of the
        // backend, which has opened its device by the time it is checked below.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::Director::getInstance().resetForTests();
        files().resetForTests();
        files().setResourceRoot(m_folder.path());
        files().setWritablePath(m_folder.at("writable"));
        // Ends an engine that an earlier test may have used, so that this one begins with its own
        // backend.
        AudioEngine::end();
        std::unique_ptr<AudioBackend> backend = Kind::make();
        // The cast gives null for the recording backend, which has no device to check. A failed
        // assertion in SetUp makes GoogleTest skip the test body but still run TearDown.
        if (auto* mixer = dynamic_cast<SdlMixerAudioBackend*>(backend.get())) {
            ASSERT_TRUE(mixer->isOpen()) << "the mixer did not open the (dummy) audio device";
        }
        audio().setBackend(std::move(backend));
        // The members hold full paths, while many tests pass the relative form,
        // \"sound/tone.ogg\". Both lead to the same file through the resource root set above. The
        // copies are made afresh for each test, so a test may delete them.
        m_ogg = m_folder.copy(testSound("tone.ogg"), "sound/tone.ogg");
        m_mp3 = m_folder.copy(testSound("silence.mp3"), "sound/silence.mp3");
        m_broken = m_folder.write("sound/broken.mp3", "this is not a sound at all, only words");
    }
    void TearDown() override {
        // The engine ends while file lookup and the Director are still as the test left them; the
        // folder itself goes last, with the fixture.
        AudioEngine::end();
        files().resetForTests();
        engine::Director::getInstance().resetForTests();
    }

    static AudioEngine& audio() { return AudioEngine::getInstance(); }
    static FileUtils& files() { return FileUtils::getInstance(); }
    // Fetched anew on each call because a test may replace the backend. The engine must have one
    // at that moment, since the pointer is dereferenced.
    static AudioBackend& backend() { return *audio().getBackend(); }

    TempFolder m_folder;
    std::string m_ogg;
    std::string m_mp3;
    std::string m_broken;
};

using BackendKinds = ::testing::Types<RecordingKind, SdlMixerKind>;
// Instantiates each typed test once per kind, so an expectation below has to hold for both
// backends.
TYPED_TEST_SUITE(AudioEngineBehaviourTest, BackendKinds, BackendKindNames);

TYPED_TEST(AudioEngineBehaviourTest, MusicFollowsPlayPauseResumeStopAndRewind) {
    // The this-> is required: the base class depends on the template parameter, so its members are
    // not found by plain name.
    AudioEngine& audio = this->audio();
    const std::string track = "sound/tone.ogg";
    struct Step {
        const char* name;
        std::function<void()> action;
        bool isPlayingAfter;
    };
    // The steps share one engine and build on each other, so their order matters. A stop differs
    // from a pause in that resume no longer has an effect, yet a rewind can start music that is
    // merely paused. Once the data is released, a rewind finds nothing.
    const std::vector<Step> steps = {
        {"nothing started", [] {}, false},
        {"play looping", [&] { audio.playBackgroundMusic(track, true); }, true},
        {"pause", [&] { audio.pauseBackgroundMusic(); }, false},
        {"pause again", [&] { audio.pauseBackgroundMusic(); }, false},
        {"resume", [&] { audio.resumeBackgroundMusic(); }, true},
        {"stop", [&] { audio.stopBackgroundMusic(); }, false},
        {"resume after stop starts nothing", [&] { audio.resumeBackgroundMusic(); }, false},
        {"play again", [&] { audio.playBackgroundMusic(track, true); }, true},
        {"pause before rewinding", [&] { audio.pauseBackgroundMusic(); }, false},
        {"rewind starts from the beginning", [&] { audio.rewindBackgroundMusic(); }, true},
        {"stop releasing its data", [&] { audio.stopBackgroundMusic(true); }, false},
        {"rewind after release has nothing to start", [&] { audio.rewindBackgroundMusic(); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.action();
        EXPECT_EQ(audio.isBackgroundMusicPlaying(), step.isPlayingAfter);
    }
}

TYPED_TEST(AudioEngineBehaviourTest, StoppedMusicKeepsItsDataUnlessReleased) {
    AudioEngine& audio = this->audio();
    audio.playBackgroundMusic(this->m_ogg, true);
    audio.stopBackgroundMusic(false);
    // With the file gone from disk, the next play can succeed only from the data kept in memory.
    std::filesystem::remove(this->m_ogg);

    audio.playBackgroundMusic(this->m_ogg, true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    // Releasing drops that data, so the play below has to go back to the missing file, stays
    // silent and logs the path.
    audio.stopBackgroundMusic(true);
    testing_support::LogCapture log;
    audio.playBackgroundMusic(this->m_ogg, true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(log.contains(this->m_ogg, "AudioEngine"));
}

TYPED_TEST(AudioEngineBehaviourTest, MusicThatCannotBePlayedStaysSilentWithALogLine) {
    struct Row {
        const char* name;
        std::string path;
    };
    // The log line is expected to carry the path as the caller gave it, so the relative row is
    // matched by its relative form and not by a resolved one.
    const std::vector<Row> rows = {
        {"missing relative path", "sound/missing.ogg"},
        {"missing full path", this->m_folder.at("sound/missing.mp3")},
        {"not a sound", this->m_broken},
        {"a folder", this->m_folder.at("sound")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Good music plays before each bad request, which shows that a failed request also
        // silences the track it was meant to replace. Without this the check for silence would
        // pass trivially.
        this->audio().playBackgroundMusic(this->m_ogg, true);
        ASSERT_TRUE(this->audio().isBackgroundMusicPlaying());
        testing_support::LogCapture log;

        this->audio().playBackgroundMusic(row.path, true);

        EXPECT_FALSE(this->audio().isBackgroundMusicPlaying());
        EXPECT_TRUE(log.contains("cannot play " + row.path, "AudioEngine"));
    }
}

TYPED_TEST(AudioEngineBehaviourTest, EveryEffectPlayHasItsOwnIdAndStopsAlone) {
    AudioEngine& audio = this->audio();
    // The plays loop so that they cannot run out by themselves while the states are compared.
    const unsigned first = audio.playEffect("sound/tone.ogg", true);
    const unsigned second = audio.playEffect("sound/tone.ogg", true);
    const unsigned third = audio.playEffect(this->m_mp3, true);
    const std::vector<unsigned> ids = {first, second, third};

    EXPECT_NE(first, AudioEngine::kInvalidEffectId);
    EXPECT_NE(first, second);
    EXPECT_NE(second, third);
    EXPECT_NE(first, third);
    // Asks the backend afresh on each call and keeps the order of the ids, so one comparison shows
    // both the stopped play and the untouched ones.
    const auto playing = [&] {
        std::vector<bool> states;
        for (unsigned id : ids) {
            states.push_back(this->backend().isEffectPlaying(id));
        }
        return states;
    };
    EXPECT_EQ(playing(), (std::vector<bool>{true, true, true}));

    audio.stopEffect(second);
    EXPECT_EQ(playing(), (std::vector<bool>{true, false, true}));

    // Stopping a play twice, an id not handed out here and the invalid id must all leave the other
    // plays alone.
    audio.stopEffect(second);
    audio.stopEffect(third + 1000);
    audio.stopEffect(AudioEngine::kInvalidEffectId);
    EXPECT_EQ(playing(), (std::vector<bool>{true, false, true}));

    audio.stopAllEffects();
    EXPECT_EQ(playing(), (std::vector<bool>{false, false, false}));
}

TYPED_TEST(AudioEngineBehaviourTest, EffectsPauseAndResumeOneByOneOrAllTogether) {
    AudioEngine& audio = this->audio();
    const unsigned first = audio.playEffect("sound/tone.ogg", true);
    const unsigned second = audio.playEffect("sound/tone.ogg", true);
    struct Step {
        const char* name;
        std::function<void()> action;
        bool isFirstPlaying;
        bool isSecondPlaying;
    };
    // Pausing all acts on the single plays and is not a lock over them: one can be resumed by
    // itself, and resuming all then brings back the other. A play stopped while paused is
    // finished, so a later resume does not revive it.
    const std::vector<Step> steps = {
        {"pause one", [&] { audio.pauseEffect(first); }, false, true},
        {"resume it", [&] { audio.resumeEffect(first); }, true, true},
        {"pause all", [&] { audio.pauseAllEffects(); }, false, false},
        {"resume one while all are paused", [&] { audio.resumeEffect(second); }, false, true},
        {"resume all", [&] { audio.resumeAllEffects(); }, true, true},
        {"stop a paused play",
         [&] {
             audio.pauseEffect(first);
             audio.stopEffect(first);
         },
         false, true},
        {"resume a stopped play", [&] { audio.resumeEffect(first); }, false, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.action();
        EXPECT_EQ(this->backend().isEffectPlaying(first), step.isFirstPlaying);
        EXPECT_EQ(this->backend().isEffectPlaying(second), step.isSecondPlaying);
    }
}

TYPED_TEST(AudioEngineBehaviourTest, APreloadedEffectPlaysFromMemoryUntilItIsUnloaded) {
    AudioEngine& audio = this->audio();
    audio.preloadEffect("sound/tone.ogg");
    // Preloaded by relative path and looked up by full path: the backend keys its effects by the
    // resolved path.
    EXPECT_TRUE(this->backend().isEffectLoaded(this->m_ogg));
    // From here on a play can succeed only from memory.
    std::filesystem::remove(this->m_ogg);

    const unsigned play = audio.playEffect(this->m_ogg, true);
    ASSERT_NE(play, AudioEngine::kInvalidEffectId);
    EXPECT_TRUE(this->backend().isEffectPlaying(play));

    // Unloading also stops the plays that use the data. The next play would have to read the
    // deleted file, so it returns the invalid id.
    audio.unloadEffect(this->m_ogg);
    EXPECT_FALSE(this->backend().isEffectPlaying(play));
    EXPECT_FALSE(this->backend().isEffectLoaded(this->m_ogg));
    EXPECT_EQ(audio.playEffect(this->m_ogg, true), AudioEngine::kInvalidEffectId);
}

TYPED_TEST(AudioEngineBehaviourTest, EffectsThatCannotBePlayedGiveTheInvalidIdAndALogLine) {
    struct Row {
        const char* name;
        std::string path;
        std::string expectedLog;
    };
    // An empty path has a message of its own, because there is no name to put after \"cannot
    // play\".
    const std::vector<Row> rows = {
        {"missing relative path", "sound/missing.ogg", "cannot play sound/missing.ogg"},
        {"missing full path", this->m_folder.at("sound/missing.mp3"),
         "cannot play " + this->m_folder.at("sound/missing.mp3")},
        {"not a sound", this->m_broken, "cannot play " + this->m_broken},
        {"a folder", this->m_folder.at("sound"), "cannot play " + this->m_folder.at("sound")},
        {"empty path", "", "empty path"},
    };
    // Started before the failures and looping, so it should still be playing after the last row.
    const unsigned before = this->audio().playEffect("sound/tone.ogg", true);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        testing_support::LogCapture log;
        EXPECT_EQ(this->audio().playEffect(row.path), AudioEngine::kInvalidEffectId);
        this->audio().preloadEffect(row.path);
        EXPECT_TRUE(log.contains(row.expectedLog, "AudioEngine"));
    }
    // A failed play leaves the others alone.
    EXPECT_TRUE(this->backend().isEffectPlaying(before));
}

TYPED_TEST(AudioEngineBehaviourTest, VolumesAreReportedAsGivenAndPlayedWithTheGainClamped) {
    struct Row {
        const char* name;
        float volume;
        float expectedGain;
    };
    // The getters return the number as given, while the backend gets it limited to 0..1. So 1.35
    // is reported as 1.35 but played at 1.0, and -0.5 is reported as -0.5 but played at 0.
    const std::vector<Row> rows = {
        {"the flash cards' music boost", 1.2f, 1.0f},
        {"the start-up effects boost", 1.35f, 1.0f},
        {"a quieter level", 0.65f, 0.65f},
        {"full", 1.0f, 1.0f},
        {"silent", 0.0f, 0.0f},
        {"negative counts as silent", -0.5f, 0.0f},
    };
    AudioEngine& audio = this->audio();
    audio.playBackgroundMusic("sound/tone.ogg", true);
    // One play starts before the volume changes and one after each change; both must end up at the
    // same gain.
    const unsigned earlier = audio.playEffect("sound/tone.ogg", true);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        audio.setBackgroundMusicVolume(row.volume);
        audio.setEffectsVolume(row.volume);
        const unsigned later = audio.playEffect("sound/tone.ogg", true);

        // Compared exactly, since the engine hands back the stored number. The gains need a
        // tolerance: 0.65 * 128 = 83.2, and a mixer step of 83 gives about 0.648.
        EXPECT_EQ(audio.getBackgroundMusicVolume(), row.volume);
        EXPECT_EQ(audio.getEffectsVolume(), row.volume);
        EXPECT_NEAR(this->backend().getMusicGain(), row.expectedGain, kGainTolerance);
        EXPECT_NEAR(this->backend().getEffectGain(earlier), row.expectedGain, kGainTolerance);
        EXPECT_NEAR(this->backend().getEffectGain(later), row.expectedGain, kGainTolerance);
        // Keeps the later plays from piling up over the rows.
        audio.stopEffect(later);
    }
}

TYPED_TEST(AudioEngineBehaviourTest, OggVorbisAndMp3BothPlayAsMusicAndAsEffects) {
    struct Row {
        const char* name;
        std::string path;
    };
    const std::vector<Row> rows = {{"Ogg Vorbis", "sound/tone.ogg"}, {"MP3", "sound/silence.mp3"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The second row starts its music while that of the first is still playing, so it covers a
        // change of format too.
        this->audio().playBackgroundMusic(row.path, true);
        EXPECT_TRUE(this->audio().isBackgroundMusicPlaying());
        const unsigned play = this->audio().playEffect(row.path, true);
        EXPECT_NE(play, AudioEngine::kInvalidEffectId);
        EXPECT_TRUE(this->backend().isEffectPlaying(play));
        this->audio().stopAllEffects();
    }
}

TYPED_TEST(AudioEngineBehaviourTest, ABackgroundPreloadAnswersOnceOnTheEngineThread) {
    struct Row {
        const char* name;
        std::string path;
        bool isPreloadedFirst;
        bool expectedLoaded;
    };
    const std::vector<Row> rows = {
        {"a sound file", "sound/tone.ogg", false, true},
        {"an MP3 by its full path", this->m_mp3, false, true},
        {"an effect already in memory", "sound/tone.ogg", true, true},
        {"a missing file", "sound/missing.ogg", false, false},
        {"not a sound", this->m_broken, false, false},
        {"an empty path", "", false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Rows share files, so both are dropped from memory first. Otherwise a row that should
        // load from disk could find the data left by an earlier one.
        this->audio().unloadEffect(this->m_ogg);
        this->audio().unloadEffect(this->m_mp3);
        if (row.isPreloadedFirst) {
            this->audio().preloadEffect(row.path);
        }
        PreloadRecord record;

        this->audio().preloadEffectAsync(row.path, record.callback());
        // Holds even for an empty path or an effect already in memory, where the answer is known
        // at once: the caller can rely on its own code finishing before the completion runs.
        EXPECT_EQ(record.calls, 0) << "the completion never runs inside the request";

        ASSERT_TRUE(runFramesUntil([&] { return record.calls > 0; }));
        // A few more frames, so that a wrongly repeated completion would be counted.
        for (int frame = 0; frame < 5; ++frame) {
            runOneFrame();
        }
        EXPECT_EQ(record.calls, 1);
        // The test thread runs the frames, so it stands for the engine thread here.
        EXPECT_EQ(record.thread, std::this_thread::get_id());
        EXPECT_EQ(record.isLoaded, row.expectedLoaded);
        if (row.expectedLoaded) {
            // The backend is asked directly, so the path must be resolved first, as the engine
            // does for its callers.
            EXPECT_TRUE(this->backend().isEffectLoaded(AudioEngine::resolvePath(row.path)));
        }
    }
}

TYPED_TEST(AudioEngineBehaviourTest, PlayingBeforeABackgroundPreloadEndsLoadsAtOnce) {
    PreloadRecord record;
    this->audio().preloadEffectAsync("sound/tone.ogg", record.callback());

    // No frame has run yet, so the preload has not been answered; the play must load the sound
    // itself rather than wait or fail.
    const unsigned play = this->audio().playEffect("sound/tone.ogg", true);

    EXPECT_NE(play, AudioEngine::kInvalidEffectId);
    EXPECT_TRUE(this->backend().isEffectPlaying(play));
    ASSERT_TRUE(runFramesUntil([&] { return record.calls > 0; }));
    runOneFrame();
    EXPECT_EQ(record.calls, 1);
    // The preload still reports success, although the play may have loaded the same effect before
    // it.
    EXPECT_TRUE(record.isLoaded);
}

TYPED_TEST(AudioEngineBehaviourTest, EndingTheEngineStillAnswersEveryPendingPreloadOnce) {
    // Sized up front: the callbacks point into the vector, and growing it would move the records.
    std::vector<PreloadRecord> records(6);
    for (std::size_t index = 0; index < records.size(); ++index) {
        // Separate files make separate loads. Even indexes take the Ogg and odd ones the MP3, so
        // index 0 gives copy0.ogg and index 1 gives copy1.mp3.
        const std::string copy =
            this->m_folder.copy(testSound(index % 2 == 0 ? "tone.ogg" : "silence.mp3"),
                                "sound/copy" + std::to_string(index) + (index % 2 == 0 ? ".ogg" : ".mp3"));
        this->audio().preloadEffectAsync(copy, records[index].callback());
    }

    // The engine ends with no frame run since the requests, so the answers are still outstanding
    // and must come through later frames.
    AudioEngine::end();

    ASSERT_TRUE(runFramesUntil([&] {
        for (const PreloadRecord& record : records) {
            if (record.calls == 0) {
                return false;
            }
        }
        return true;
    }));
    runOneFrame();
    for (std::size_t index = 0; index < records.size(); ++index) {
        SCOPED_TRACE(index);
        // Count and thread are checked but not the result, which is the subject of the next test.
        EXPECT_EQ(records[index].calls, 1);
        EXPECT_EQ(records[index].thread, std::this_thread::get_id());
    }
}

TYPED_TEST(AudioEngineBehaviourTest, PreloadsCutShortByTheEngineEndingReportNotLoadedAndLaterPlaysLoadThem) {
    std::vector<std::string> paths;
    std::vector<PreloadRecord> records(6);
    for (std::size_t index = 0; index < records.size(); ++index) {
        paths.push_back(
            this->m_folder.copy(testSound(index % 2 == 0 ? "tone.ogg" : "silence.mp3"),
                                "sound/late" + std::to_string(index) + (index % 2 == 0 ? ".ogg" : ".mp3")));
        this->audio().preloadEffectAsync(paths.back(), records[index].callback());
    }

    // No frame runs between the requests and this call. Even a sound already read in the
    // background has therefore not been reported, which is why all six must answer false.
    AudioEngine::end();
    // A new backend of the same kind is in place before the old answers arrive, so a result from
    // the ended engine could be mistaken for one of the new engine.
    this->audio().setBackend(TypeParam::make());

    ASSERT_TRUE(runFramesUntil([&] {
        return std::all_of(records.begin(), records.end(),
                           [](const PreloadRecord& r) { return r.calls > 0; });
    }));
    runOneFrame();
    for (std::size_t index = 0; index < records.size(); ++index) {
        SCOPED_TRACE(paths[index]);
        EXPECT_EQ(records[index].calls, 1);
        EXPECT_FALSE(records[index].isLoaded) << "the engine ended before this preload could count";
        // The late result must not slip into the new backend. The files are still on disk, so the
        // play below loads them normally.
        EXPECT_FALSE(this->backend().isEffectLoaded(paths[index]));
        const unsigned play = this->audio().playEffect(paths[index], true);
        EXPECT_NE(play, AudioEngine::kInvalidEffectId);
        EXPECT_TRUE(this->backend().isEffectPlaying(play));
        EXPECT_TRUE(this->backend().isEffectLoaded(paths[index]));
    }
}

TYPED_TEST(AudioEngineBehaviourTest, AnEffectUnloadedDuringItsBackgroundPreloadStaysUnloaded) {
    std::vector<std::string> copies;
    std::vector<PreloadRecord> records(6);
    for (std::size_t index = 0; index < records.size(); ++index) {
        copies.push_back(
            this->m_folder.copy(testSound("tone.ogg"), "sound/unload" + std::to_string(index) + ".ogg"));
        this->audio().preloadEffectAsync(copies.back(), records[index].callback());
    }

    // Again no frame has run, so the unload comes before the completion in each case, whether or
    // not the reading in the background has finished.
    for (const std::string& copy : copies) {
        this->audio().unloadEffect(copy);
    }

    ASSERT_TRUE(runFramesUntil([&] {
        for (const PreloadRecord& record : records) {
            if (record.calls == 0) {
                return false;
            }
        }
        return true;
    }));
    runOneFrame();
    for (std::size_t index = 0; index < records.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(records[index].calls, 1);
        // An unload outlasts a preload requested before it: the late result must not bring the
        // effect back into memory. What the completion reports is left open here.
        EXPECT_FALSE(this->backend().isEffectLoaded(copies[index]));
    }
}

// The front itself: what reaches the backend.
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance().resetForTests();
        FileUtils::getInstance().resetForTests();
        FileUtils::getInstance().setResourceRoot(m_folder.path());
        FileUtils::getInstance().setWritablePath(m_folder.at("writable"));
        // Adds a resolution folder to the lookup, so a path such as sound/bgm.ogg can be found
        // under res-ipadhd.
        FileUtils::getInstance().setSearchResolutionsOrder({{"res-ipadhd", 2.0f}});
        AudioEngine::end();
        auto backend = std::make_unique<RecordingAudioBackend>();
        // Taken before the move, which empties the unique_ptr. It stays valid until the engine
        // ends or gets another backend.
        m_recorder = backend.get();
        AudioEngine::getInstance().setBackend(std::move(backend));
        // Setting a backend already sends it the two volumes; clearing drops those calls so that a
        // test sees its own.
        m_recorder->clearCalls();
    }
    void TearDown() override {
        AudioEngine::end();
        FileUtils::getInstance().resetForTests();
    }

    TempFolder m_folder;
    RecordingAudioBackend* m_recorder = nullptr; // owned by the sound engine
};

TEST_F(AudioEngineTest, TheBackendReceivesResolvedPathsAndClampedGainsInOrder) {
    // One file lies in the resolution folder and the other directly under the root, so the
    // expected paths cover both places a lookup can end.
    const std::string music = m_folder.copy(testSound("tone.ogg"), "res-ipadhd/sound/bgm.ogg");
    const std::string effect = m_folder.copy(testSound("silence.mp3"), "sound/click.mp3");
    AudioEngine& audio = AudioEngine::getInstance();

    audio.setBackgroundMusicVolume(1.2f);
    audio.playBackgroundMusic("sound/bgm.ogg", true);
    audio.setEffectsVolume(1.35f);
    const unsigned play = audio.playEffect("sound/click.mp3");
    audio.pauseEffect(play);
    audio.stopEffect(play);
    audio.unloadEffect("sound/click.mp3");
    audio.setBackgroundMusicVolume(0.65f);
    audio.stopBackgroundMusic();

    using Call = RecordingAudioBackend::Call;
    // The calls are compared whole and in order. Fields an operation does not use stay empty or
    // zero, so playMusic has gain 0 while playEffect carries its clamped gain: 1.35 becomes 1. The
    // unload must name the same resolved path as the play.
    const std::vector<Call> expected = {
        {"setMusicGain", "", 0, false, 1.0f},     {"playMusic", music, 0, true, 0.0f},
        {"setEffectsGain", "", 0, false, 1.0f},   {"playEffect", effect, play, false, 1.0f},
        {"pauseEffect", "", play, false, 0.0f},   {"stopEffect", "", play, false, 0.0f},
        {"unloadEffect", effect, 0, false, 0.0f}, {"setMusicGain", "", 0, false, 0.65f},
        {"stopMusic", "", 0, false, 0.0f},
    };
    EXPECT_EQ(m_recorder->getCalls(), expected);
}

TEST_F(AudioEngineTest, AReplacedBackendStopsAndTheNewOneStartsAtTheStoredVolumes) {
    m_folder.copy(testSound("tone.ogg"), "sound/tone.ogg");
    AudioEngine& audio = AudioEngine::getInstance();
    audio.setBackgroundMusicVolume(0.5f);
    audio.setEffectsVolume(1.35f);
    audio.playBackgroundMusic("sound/tone.ogg", true);
    // Drops the calls made so far, so the recorder starts empty before it is replaced.
    m_recorder->clearCalls();
    auto replacement = std::make_unique<RecordingAudioBackend>();
    RecordingAudioBackend* next = replacement.get();

    // Destroys the backend m_recorder points to, so the checks below go through next.
    audio.setBackend(std::move(replacement));

    // The old recorder is gone now; the new one was told the volumes first.
    EXPECT_EQ(next->getOperations(), (std::vector<std::string>{"setMusicGain", "setEffectsGain"}));
    EXPECT_FLOAT_EQ(next->getMusicGain(), 0.5f);
    // The new backend is told the volumes but not to carry on the music, so a replacement leaves
    // the engine silent.
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // The stored volume keeps its unclamped value across the change.
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 1.35f);
}

} // namespace
