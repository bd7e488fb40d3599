#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/PropertyList.h"
#include "engine/render/SpriteFrame.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

class Texture2D;

// Sprite frames by name, filled from sprite sheets (XML property lists with a
// "frames" dictionary and a "metadata" dictionary, formats 0 to 3) or one by
// one. The cache retains every frame it holds, and frames retain their
// textures, so unused frames are dropped before unused textures. Broken sheets
// and frames that do not fit their texture are logged and skipped.
// Engine-thread only.
class SpriteFrameCache {
public:
    [[nodiscard]] static SpriteFrameCache& getInstance();

    // Loads a sheet once; its texture is "metadata/textureFileName" next to
    // the sheet, or the sheet's name with ".png". Returns false (logged) when
    // the sheet or its texture cannot be loaded.
    bool addSpriteFramesWithFile(const std::string& plistPath);
    bool addSpriteFramesWithFile(const std::string& plistPath, const std::string& textureFileName);
    bool addSpriteFramesWithFile(const std::string& plistPath, Texture2D* texture);
    // Adds the frames of a parsed sheet cut from `texture`; returns how many
    // frames were added. `nameForLog` names the sheet in log lines.
    std::size_t addSpriteFramesWithDictionary(const PlistValue& sheet, Texture2D* texture,
                                              const std::string& nameForLog);
    // Adds or replaces a frame under `name`.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // The frame (or the frame an alias names); null when unknown.
    [[nodiscard]] SpriteFrame* spriteFrameByName(const std::string& name) const;
    [[nodiscard]] bool isSheetLoaded(const std::string& plistPath) const;
    [[nodiscard]] std::size_t getFrameCount() const { return m_frames.size(); }
    // Frame names in name order (for tests and diagnostics).
    [[nodiscard]] std::vector<std::string> getFrameNames() const;

    void removeSpriteFrameByName(const std::string& name);
    // Removes the frames the sheet defined (when still the same frame objects).
    void removeSpriteFramesFromFile(const std::string& plistPath);
    void removeSpriteFramesFromTexture(const Texture2D* texture);
    void removeSpriteFrames();
    // Drops every frame only the cache holds (reference count 1). References
    // held by the autorelease pool count as holders. The sheets those frames
    // came from may be loaded again afterwards.
    void removeUnusedSpriteFrames();

    SpriteFrameCache(const SpriteFrameCache&) = delete;
    SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;

private:
    SpriteFrameCache() = default;
    SpriteFrame* frameFromEntry(const PlistValue& entry, int format, Texture2D* texture, const std::string& name,
                                const std::string& nameForLog) const;
    void dropAliasesOf(const std::string& frameName);

    std::map<std::string, RefPtr<SpriteFrame>> m_frames;
    std::map<std::string, std::string> m_aliases;
    // The frame names each loaded sheet defined, by the sheet path as given.
    std::map<std::string, std::vector<std::string>> m_sheets;
};

} // namespace engine
