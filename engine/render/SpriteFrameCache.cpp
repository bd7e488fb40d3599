/*
 * Reads sprite sheets into frames and finds those frames by name or alias. A sheet goes from file
 * to property list, its texture comes from the texture cache or the caller, and each entry is
 * parsed, checked against the texture in pixels, converted to points and stored. Three maps work
 * together: frames by name, aliases pointing to frame names, and the names each sheet defined. The
 * last one also marks a sheet as loaded, so removals that should allow a reload have to clear its
 * entry as well.
 */
#include "engine/render/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/render/ResourceFiles.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

#include <cmath>

namespace engine {

namespace {

constexpr const char* kTag = "SpriteFrameCache";
constexpr int kNewestSheetFormat = 3;

bool isFinitePositive(float value) {
    return std::isfinite(value) && value > 0.f;
}

bool isFinite(const Vec2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// The file next to `sheetPath` called `fileName`.
std::string siblingPath(const std::string& sheetPath, const std::string& fileName) {
    // The slash is kept: "ui/menu.plist" with "menu.png" gives "ui/menu.png". A sheet path without
    // a slash gives the bare file name.
    const std::size_t slash = sheetPath.rfind('/');
    if (slash == std::string::npos) {
        return fileName;
    }
    return sheetPath.substr(0, slash + 1) + fileName;
}

std::string withPngExtension(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    // A dot counts as the start of an extension only after the last slash. "sheets.v2/hero"
    // therefore becomes "sheets.v2/hero.png" and is not cut at the folder's dot.
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? path.substr(0, dot) : path) + ".png";
}

// The values as the sheet states them, in pixels and not yet checked; frameFromEntry validates and
// scales them.
struct FrameGeometry {
    Rect rect; // in pixels of the sheet
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
};

// Hides the key names of the different formats. Returning true means the entry could be read, not
// that its numbers are usable.
bool readGeometry(const PlistValue& entry, int format, FrameGeometry& out) {
    if (format == 0) {
        // NAN stands in for a missing number, so an incomplete rectangle fails the finite checks
        // in frameFromEntry instead of passing as zero.
        out.rect = Rect(static_cast<float>(entry.realFor("x", NAN)), static_cast<float>(entry.realFor("y", NAN)),
                        static_cast<float>(entry.realFor("width", NAN)),
                        static_cast<float>(entry.realFor("height", NAN)));
        out.offset = Vec2(static_cast<float>(entry.realFor("offsetX")), static_cast<float>(entry.realFor("offsetY")));
        // The sign is dropped, so an original width of -64 is taken as 64.
        out.originalSize = Size(std::fabs(static_cast<float>(entry.realFor("originalWidth"))),
                                std::fabs(static_cast<float>(entry.realFor("originalHeight"))));
        return true;
    }
    const bool isNewest = format == 3;
    // Formats 1 and 2 share one set of keys and format 3 has its own. Only the rectangle is
    // required; an unreadable offset or original size falls back to a default value.
    const auto rect = PropertyList::parseRect(entry.stringFor(isNewest ? "textureRect" : "frame"));
    if (!rect) {
        return false;
    }
    out.rect = *rect;
    out.rotated = entry.booleanFor(isNewest ? "textureRotated" : "rotated");
    out.offset = PropertyList::parsePoint(entry.stringFor(isNewest ? "spriteOffset" : "offset")).value_or(Vec2());
    out.originalSize =
        PropertyList::parseSize(entry.stringFor(isNewest ? "spriteSourceSize" : "sourceSize")).value_or(Size());
    return true;
}

} // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache gs_cache;
    return gs_cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath) {
    // Checked first so that a repeated call neither reads the file nor touches the texture cache.
    if (isSheetLoaded(plistPath)) {
        return true;
    }
    const std::optional<PlistValue> sheet = ResourceFiles::readPropertyList(plistPath);
    if (!sheet) {
        return false;
    }
    const PlistValue* metadata = sheet->find("metadata");
    std::string textureName;
    if (metadata != nullptr) {
        // "textureFileName" wins over "realTextureFileName"; if both are absent or empty, the name
        // is derived from the sheet's own path below.
        textureName = metadata->stringFor("textureFileName", metadata->stringFor("realTextureFileName"));
    }
    const std::string texturePath = textureName.empty() ? withPngExtension(plistPath) : siblingPath(plistPath, textureName);
    Texture2D* texture = TextureCache::getInstance().addImage(texturePath);
    if (texture == nullptr) {
        log(LogPriority::Error, kTag, "%s: cannot load its texture \"%s\"", plistPath.c_str(), texturePath.c_str());
        return false;
    }
    // The path is passed as the sheet's name, and that is what makes isSheetLoaded(plistPath) true
    // afterwards.
    addSpriteFramesWithDictionary(*sheet, texture, plistPath);
    return true;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath, const std::string& textureFileName) {
    // The texture is fetched before the loaded check in the overload below, so a missing texture
    // fails the call even for a sheet that is already loaded.
    Texture2D* texture = TextureCache::getInstance().addImage(textureFileName);
    if (texture == nullptr) {
        log(LogPriority::Error, kTag, "%s: cannot load its texture \"%s\"", plistPath.c_str(),
            textureFileName.c_str());
        return false;
    }
    return addSpriteFramesWithFile(plistPath, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath, Texture2D* texture) {
    if (texture == nullptr) {
        log(LogPriority::Error, kTag, "%s: no texture given", plistPath.c_str());
        return false;
    }
    if (isSheetLoaded(plistPath)) {
        return true;
    }
    const std::optional<PlistValue> sheet = ResourceFiles::readPropertyList(plistPath);
    if (!sheet) {
        return false;
    }
    addSpriteFramesWithDictionary(*sheet, texture, plistPath);
    return true;
}

// Besides appearing in log lines, `nameForLog` is the key under which the sheet is recorded as
// loaded and by which removeSpriteFramesFromFile finds it. There is no loaded check here: a second
// call with the same name replaces the frames and appends their names again.
std::size_t SpriteFrameCache::addSpriteFramesWithDictionary(const PlistValue& sheet, Texture2D* texture,
                                                            const std::string& nameForLog) {
    if (texture == nullptr) {
        log(LogPriority::Error, kTag, "%s: no texture for the sheet", nameForLog.c_str());
        return 0;
    }
    const PlistValue* frames = sheet.find("frames");
    if (frames == nullptr || !frames->isDictionary()) {
        log(LogPriority::Error, kTag, "%s: no \"frames\" dictionary; not a sprite sheet", nameForLog.c_str());
        return 0;
    }
    const PlistValue* metadata = sheet.find("metadata");
    // A sheet without metadata or without a format number is read as format 0.
    const std::int64_t format = metadata != nullptr ? metadata->integerFor("format", 0) : 0;
    // The range is checked on the 64-bit value, so the later cast to int cannot change it.
    if (format < 0 || format > kNewestSheetFormat) {
        log(LogPriority::Error, kTag, "%s: unsupported sheet format %lld", nameForLog.c_str(),
            static_cast<long long>(format));
        return 0;
    }
    // Creates the sheet's record, which is why it comes after the checks that refuse the whole
    // sheet. The reference stays valid through the loop because the calls in it do not touch
    // m_sheets.
    std::vector<std::string>& names = m_sheets[nameForLog];
    std::size_t added = 0;
    for (const PlistValue::Entry& entry : frames->getEntries()) {
        if (!entry.second.isDictionary()) {
            log(LogPriority::Warn, kTag, "%s: frame \"%s\" is not a dictionary; skipped", nameForLog.c_str(),
                entry.first.c_str());
            continue;
        }
        SpriteFrame* frame = frameFromEntry(entry.second, static_cast<int>(format), texture, entry.first, nameForLog);
        if (frame == nullptr) {
            continue;
        }
        addSpriteFrame(frame, entry.first);
        // Only names of frames that were really stored are recorded; removeUnusedSpriteFrames
        // relies on this to tell whether a sheet is complete.
        names.push_back(entry.first);
        ++added;
        // Aliases are read from format 3 entries alone.
        if (format != 3) {
            continue;
        }
        const PlistValue* aliases = entry.second.find("aliases");
        if (aliases == nullptr) {
            continue;
        }
        for (const PlistValue& alias : aliases->getItems()) {
            const std::string aliasName = alias.asString();
            // An alias equal to its own frame's name would add nothing, as the lookup tries frames
            // first.
            if (aliasName.empty() || aliasName == entry.first) {
                continue;
            }
            // The alias stores the frame's name and not the frame, so it follows a later
            // replacement under that name. If two entries claim the same alias, the later one
            // wins.
            m_aliases[aliasName] = entry.first;
        }
    }
    return added;
}

SpriteFrame* SpriteFrameCache::frameFromEntry(const PlistValue& entry, int format, Texture2D* texture,
                                              const std::string& name, const std::string& nameForLog) const {
    FrameGeometry geometry;
    // Comparisons with NAN are false, so isFinitePositive also refuses missing sizes. The origin
    // may be 0 but not negative, and one bad entry costs only that frame, not the sheet.
    if (!readGeometry(entry, format, geometry) || !isFinitePositive(geometry.rect.size.width) ||
        !isFinitePositive(geometry.rect.size.height) || !isFinite(geometry.rect.origin) ||
        geometry.rect.origin.x < 0.f || geometry.rect.origin.y < 0.f || !isFinite(geometry.offset)) {
        log(LogPriority::Warn, kTag, "%s: frame \"%s\" has no valid rectangle; skipped", nameForLog.c_str(),
            name.c_str());
        return nullptr;
    }
    // A rotated picture occupies its height across and its width down in the sheet.
    const float across = geometry.rotated ? geometry.rect.size.height : geometry.rect.size.width;
    // A rotated picture of 100x40 takes 40 pixels across and 100 down, so the two sizes swap for
    // the bounds check only; the stored rectangle keeps its unrotated size.
    const float down = geometry.rotated ? geometry.rect.size.width : geometry.rect.size.height;
    // Half a pixel of slack absorbs fractional sheet values: in a texture 256 pixels wide, a right
    // edge at 256.4 passes and one at 257 is refused.
    const float tolerance = 0.5f;
    if (geometry.rect.origin.x + across > static_cast<float>(texture->getPixelsWide()) + tolerance ||
        geometry.rect.origin.y + down > static_cast<float>(texture->getPixelsHigh()) + tolerance) {
        log(LogPriority::Warn, kTag, "%s: frame \"%s\" lies outside its %dx%d texture; skipped", nameForLog.c_str(),
            name.c_str(), texture->getPixelsWide(), texture->getPixelsHigh());
        return nullptr;
    }
    Size original = geometry.originalSize;
    // Without a usable original size the picture is treated as untrimmed in size. One bad side
    // replaces both, so width and height come from the same source.
    if (!isFinitePositive(original.width) || !isFinitePositive(original.height)) {
        original = geometry.rect.size;
    }
    // Conversion follows the bounds check because that check compares with the texture's size in
    // pixels. At a content scale of 2, a 100x40 pixel rectangle becomes 50x20 points, and offset
    // and original size are divided alike. A scale that is not positive counts as 1, which avoids
    // a division by zero.
    const float scale = texture->getContentScale() > 0.f ? texture->getContentScale() : 1.f;
    const Rect rectInPoints(geometry.rect.origin / scale, geometry.rect.size / scale);
    return SpriteFrame::createWithTexture(texture, rectInPoints, geometry.rotated, geometry.offset / scale,
                                          original / scale);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame == nullptr || name.empty()) {
        log(LogPriority::Warn, kTag, "addSpriteFrame: expected a frame and a name");
        return;
    }
    // A real frame takes the name over from an alias. Aliases that point to this name stay and now
    // lead to the new frame.
    m_aliases.erase(name);
    m_frames[name] = frame;
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    // Frames are tried before aliases, and an alias is followed for one step only: its target must
    // be a frame name. The returned pointer is not retained for the caller.
    auto found = m_frames.find(name);
    if (found != m_frames.end()) {
        return found->second.get();
    }
    const auto alias = m_aliases.find(name);
    if (alias == m_aliases.end()) {
        return nullptr;
    }
    found = m_frames.find(alias->second);
    return found != m_frames.end() ? found->second.get() : nullptr;
}

bool SpriteFrameCache::isSheetLoaded(const std::string& plistPath) const {
    // Compares the path exactly as given, so two spellings of the same file count as two sheets.
    return m_sheets.count(plistPath) != 0;
}

std::vector<std::string> SpriteFrameCache::getFrameNames() const {
    std::vector<std::string> names;
    names.reserve(m_frames.size());
    for (const auto& entry : m_frames) {
        names.push_back(entry.first);
    }
    return names;
}

void SpriteFrameCache::dropAliasesOf(const std::string& frameName) {
    for (auto it = m_aliases.begin(); it != m_aliases.end();) {
        // Erasing returns the next iterator, so the walk continues safely after a removal.
        it = it->second == frameName ? m_aliases.erase(it) : std::next(it);
    }
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    const auto alias = m_aliases.find(name);
    // Taken as a copy because dropAliasesOf erases the alias entry that holds this string.
    // Removing by alias removes the frame itself and its other aliases too.
    const std::string frameName = alias != m_aliases.end() ? alias->second : name;
    m_frames.erase(frameName);
    dropAliasesOf(frameName);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistPath) {
    const auto sheet = m_sheets.find(plistPath);
    if (sheet == m_sheets.end()) {
        return;
    }
    // Names already removed by other calls, or listed twice, do no harm here: erasing an absent
    // key does nothing.
    for (const std::string& name : sheet->second) {
        m_frames.erase(name);
        dropAliasesOf(name);
    }
    // Comes last, since the loop reads the names stored in this record. Afterwards the sheet
    // counts as not loaded.
    m_sheets.erase(sheet);
}

void SpriteFrameCache::removeSpriteFramesFromTexture(const Texture2D* texture) {
    for (auto it = m_frames.begin(); it != m_frames.end();) {
        if (it->second->getTexture() == texture) {
            // Must happen before the erase, because the name passed by reference lives in the map
            // entry about to go.
            dropAliasesOf(it->first);
            it = m_frames.erase(it);
        } else {
            ++it;
        }
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    m_frames.clear();
    m_aliases.clear();
    // Forgetting the sheets as well lets each of them be loaded again.
    m_sheets.clear();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    bool removedAny = false;
    for (auto it = m_frames.begin(); it != m_frames.end();) {
        // A count of 1 is the cache's own reference, so erasing the entry releases the frame.
        if (it->second->getReferenceCount() == 1) {
            dropAliasesOf(it->first);
            it = m_frames.erase(it);
            removedAny = true;
        } else {
            ++it;
        }
    }
    // With no frame dropped here, the sheet records are left as they are and the scan below is
    // skipped.
    if (!removedAny) {
        return;
    }
    // A sheet with frames gone is no longer complete, so a later load reads it again.
    for (auto it = m_sheets.begin(); it != m_sheets.end();) {
        bool complete = true;
        for (const std::string& name : it->second) {
            // One missing name makes the sheet incomplete. If a sheet listed "a" and "b" and only
            // "b" is still cached, its record goes while "b" stays available; a sheet that lists
            // no names stays recorded.
            complete = complete && m_frames.count(name) != 0;
        }
        it = complete ? std::next(it) : m_sheets.erase(it);
    }
}

} // namespace engine
