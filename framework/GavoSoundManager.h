#pragma once

#include <cstddef>
#include <string>

// The one way the app plays sound: static operations over the engine's sound
// engine (one music track, short effects known by an unsigned id).
//
// Every path goes through convFilePath first: "sound/main/button.mp3" plays
// the Ogg Vorbis file "sound/main/button.ogg" when the file look-up finds one,
// and the mp3 otherwise. The decision is remembered per path for the life of
// the process, so the file system is asked once per path; a file added later
// is not noticed for a path already asked. A path found in neither form is
// logged when it is first asked.
//
// Effects played or preloaded are tracked until they are unloaded, so a scene
// that is left can unload all of them at once. Engine thread only; the state
// is process-wide and not guarded.
class GavoSoundManager {
public:
    GavoSoundManager() = delete;

    // The path to hand to the sound engine: the full path of the Ogg variant
    // when it exists, otherwise `path` unchanged.
    [[nodiscard]] static std::string convFilePath(const std::string& path);

    // Plays an effect (looping when `loop`) and returns the sound engine's id
    // of the play (engine::AudioEngine::kInvalidEffectId when it cannot play).
    static unsigned playEffect(const std::string& path, bool loop = false);
    static void stopEffect(unsigned effectId);
    static void stopAllEffects();
    static void preloadEffect(const std::string& path);
    // Decodes in the background; playing it before that loads it at once.
    static void preloadEffectAsync(const std::string& path);
    static void unloadEffect(const std::string& path);
    // Unloads every effect played or preloaded since it was last unloaded.
    static void unloadAllEffects();
    // The effects played or preloaded and not unloaded yet (their converted paths).
    [[nodiscard]] static std::size_t getLoadedEffectCount();

    static void preloadBackgroundMusic(const std::string& path);
    // Starts the track. With `skipIfSame`, a track of the same converted path
    // that is playing now keeps playing from where it is. With `preloadFirst`
    // the track is preloaded before it starts.
    static void playBackgroundMusic(const std::string& path, bool loop = true, bool skipIfSame = true,
                                    bool preloadFirst = false);
    static void pauseBackgroundMusic();
    static void resumeBackgroundMusic();
    // Stops the track, keeping its data, and leaves it paused; the next
    // playBackgroundMusic of the same path starts it again.
    static void stopBackgroundMusic();
    static void setBackgroundMusicVolume(float volume);
    [[nodiscard]] static float getBackgroundMusicVolume();

    // True when the converted path exists for the engine's file look-up.
    [[nodiscard]] static bool isSoundFileExist(const std::string& path);
};
