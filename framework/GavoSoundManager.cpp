/*
 * Translates sound paths to their Ogg variants and passes them on to the engine's audio. Callers
 * may use either form of a path, because the set of loaded effects and the current music are both
 * kept by converted path. The translation cache, that set and the music path are file-level state
 * shared by the static methods.
 */
#include "framework/GavoSoundManager.h"

#include "engine/base/Log.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"

#include <map>
#include <set>

namespace {

constexpr const char* kLogTag = "GavoSoundManager";
constexpr const char* kOggExtension = ".ogg";
// The length of the extension the code writes ("mp3" and its dot).
constexpr std::size_t kReplacedExtensionLength = 4;

// Requested path -> converted full path, or "" when no conversion applies;
// also converted full path -> itself.
std::map<std::string, std::string> g_mapPath2NewPath;
// Converted paths of the effects played or preloaded and not unloaded yet.
std::set<std::string> g_SoundManagerLoadedEffectPaths;
// Converted path of the music last started.
std::string g_strCurrentBGMPath;

engine::AudioEngine& audio() {
    return engine::AudioEngine::getInstance();
}

// Cuts the last four characters, whatever they are: "button.mp3" has ten, so "button" is kept and
// the result is "button.ogg". A path ending in ".ogg" comes back the same. The length check keeps
// the unsigned subtraction from wrapping, so "ab" becomes "ab.ogg".
std::string oggCandidate(const std::string& path) {
    if (path.size() < kReplacedExtensionLength) {
        return path + kOggExtension;
    }
    return path.substr(0, path.size() - kReplacedExtensionLength) + kOggExtension;
}

} // namespace

std::string GavoSoundManager::convFilePath(const std::string& path) {
    const auto known = g_mapPath2NewPath.find(path);
    if (known != g_mapPath2NewPath.end()) {
        // An empty entry is a remembered "no variant", answered with the caller's own path.
        return known->second.empty() ? path : known->second;
    }
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string oggPath = files.fullPathForFilename(oggCandidate(path));
    if (!files.isFileExist(oggPath)) {
        // The miss is stored as well, so later calls return at the look-up above and the warning
        // below is not repeated.
        g_mapPath2NewPath[path] = std::string();
        if (!files.isFileExist(path)) {
            engine::log(engine::LogPriority::Warn, kLogTag, "no sound file %s, nor its Ogg variant %s",
                        path.c_str(), oggCandidate(path).c_str());
        }
        return path;
    }
    // Lets a path that was already converted pass through again unchanged, without a new search.
    g_mapPath2NewPath[oggPath] = oggPath;
    g_mapPath2NewPath[path] = oggPath;
    return oggPath;
}

unsigned GavoSoundManager::playEffect(const std::string& path, bool loop) {
    const std::string converted = convFilePath(path);
    // A set, so an effect played many times counts once and is unloaded once.
    g_SoundManagerLoadedEffectPaths.insert(converted);
    return audio().playEffect(converted, loop);
}

void GavoSoundManager::stopEffect(unsigned effectId) {
    audio().stopEffect(effectId);
}

void GavoSoundManager::stopAllEffects() {
    audio().stopAllEffects();
}

void GavoSoundManager::preloadEffect(const std::string& path) {
    const std::string converted = convFilePath(path);
    audio().preloadEffect(converted);
    g_SoundManagerLoadedEffectPaths.insert(converted);
}

void GavoSoundManager::preloadEffectAsync(const std::string& path) {
    const std::string converted = convFilePath(path);
    audio().preloadEffectAsync(converted);
    g_SoundManagerLoadedEffectPaths.insert(converted);
}

void GavoSoundManager::unloadEffect(const std::string& path) {
    // Converts as playing does, so the path matches the entry made then.
    const std::string converted = convFilePath(path);
    audio().unloadEffect(converted);
    g_SoundManagerLoadedEffectPaths.erase(converted);
}

void GavoSoundManager::unloadAllEffects() {
    // The set holds converted paths, which the sound engine takes as they are.
    const std::set<std::string> loaded = std::move(g_SoundManagerLoadedEffectPaths);
    // A moved-from set is valid but its content is unspecified; clearing makes it surely empty.
    g_SoundManagerLoadedEffectPaths.clear();
    for (const std::string& converted : loaded) {
        audio().unloadEffect(converted);
    }
}

std::size_t GavoSoundManager::getLoadedEffectCount() {
    return g_SoundManagerLoadedEffectPaths.size();
}

void GavoSoundManager::preloadBackgroundMusic(const std::string& path) {
    audio().preloadBackgroundMusic(convFilePath(path));
}

void GavoSoundManager::playBackgroundMusic(const std::string& path, bool loop, bool skipIfSame,
                                           bool preloadFirst) {
    const std::string converted = convFilePath(path);
    // The same track asked again keeps playing from where it is.
    if (skipIfSame && converted == g_strCurrentBGMPath && audio().isBackgroundMusicPlaying()) {
        return;
    }
    g_strCurrentBGMPath = converted;
    if (preloadFirst) {
        audio().preloadBackgroundMusic(converted);
    }
    audio().playBackgroundMusic(converted, loop);
}

void GavoSoundManager::pauseBackgroundMusic() {
    audio().pauseBackgroundMusic();
}

void GavoSoundManager::resumeBackgroundMusic() {
    audio().resumeBackgroundMusic();
}

void GavoSoundManager::stopBackgroundMusic() {
    // The remembered music path is left as it is here.
    audio().stopBackgroundMusic(false);
    audio().pauseBackgroundMusic();
}

void GavoSoundManager::setBackgroundMusicVolume(float volume) {
    audio().setBackgroundMusicVolume(volume);
}

float GavoSoundManager::getBackgroundMusicVolume() {
    return audio().getBackgroundMusicVolume();
}

bool GavoSoundManager::isSoundFileExist(const std::string& path) {
    // Looks up the converted path, so an Ogg variant is enough even when the file named by `path`
    // is absent.
    return engine::FileUtils::getInstance().isFileExist(convFilePath(path));
}
