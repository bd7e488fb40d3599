/*
 * Reads text font descriptions into glyph and kerning tables tied to one page texture. fontForFile
 * looks in a cache keyed by path, and on a miss reads the file and hands its text to
 * createWithText, which runs parse on a new font. parse collects the glyphs line by line, then
 * gets the texture, and only then can check each glyph against the picture's size. After that the
 * tables no longer change, and the lookups just read them.
 */
#include "engine/render/BitmapFont.h"

#include "engine/base/Log.h"
#include "engine/render/ResourceFiles.h"
#include "engine/render/TextureCache.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace engine {

namespace {

constexpr const char* kTag = "BitmapFont";
// Numbers beyond this size, either way, count as malformed in numberOf. It also bounds character
// codes, so the casts to char32_t below stay in range.
constexpr double kLargestValue = 65536.0;
constexpr std::size_t kMostGlyphs = 65536;

// The map is created on first use and shared by fontForFile and purgeCachedFonts; its RefPtr
// values keep the cached fonts alive.
std::map<std::string, RefPtr<BitmapFont>>& cachedFonts() {
    static std::map<std::string, RefPtr<BitmapFont>> gs_fonts;
    return gs_fonts;
}

// The key=value pairs of one line; quoted values may hold spaces.
std::map<std::string, std::string> fieldsOf(const std::string& line) {
    // For example, id=65 face="My Font" gives id → 65 and face → My Font. A key given twice keeps
    // its last value.
    std::map<std::string, std::string> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        // Carriage returns count as blanks because std::getline cuts only at the newline, which
        // leaves one at the end of each line in files with CRLF endings.
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
            ++i;
        }
        const std::size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t') {
            ++i;
        }
        const std::string key = line.substr(keyStart, i - keyStart);
        // A word without "=" is dropped, and the scan goes on after it.
        if (i >= line.size() || line[i] != '=') {
            continue;
        }
        ++i;
        std::string value;
        if (i < line.size() && line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            // A quote that is never closed takes the rest of the line as its value.
            const std::size_t end = close == std::string::npos ? line.size() : close;
            value = line.substr(i + 1, end - i - 1);
            i = close == std::string::npos ? line.size() : close + 1;
        } else {
            const std::size_t valueStart = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                ++i;
            }
            value = line.substr(valueStart, i - valueStart);
        }
        fields[key] = value;
    }
    return fields;
}

// A number field, or `fallback` when absent, malformed or out of range.
double numberOf(const std::map<std::string, std::string>& fields, const char* key, double fallback) {
    const auto found = fields.find(key);
    if (found == fields.end() || found->second.empty()) {
        return fallback;
    }
    char* end = nullptr;
    const double value = std::strtod(found->second.c_str(), &end);
    // The whole text must be a number: "12" is read as 12, but "12px" stops at the p and gives the
    // fallback, as does 70000, which is over the limit.
    if (end == found->second.c_str() || *end != '\0' || !std::isfinite(value) || std::fabs(value) > kLargestValue) {
        return fallback;
    }
    return value;
}

// Packs the ordered pair into one key, the first code in the high half. The cast has to come
// before the shift, since shifting a 32-bit value by 32 is undefined. Codes 65 and 86 give a
// different key from 86 and 65.
std::uint64_t kerningKey(char32_t first, char32_t second) {
    return (static_cast<std::uint64_t>(first) << 32) | static_cast<std::uint64_t>(second);
}

} // namespace

// Failures are not cached, so a later call with the same path reads the file again. The path is
// compared as written.
BitmapFont* BitmapFont::fontForFile(const std::string& fntPath) {
    auto& fonts = cachedFonts();
    const auto found = fonts.find(fntPath);
    if (found != fonts.end()) {
        return found->second.get();
    }
    const std::vector<unsigned char> bytes = ResourceFiles::readData(fntPath);
    if (bytes.empty()) {
        log(LogPriority::Error, kTag, "%s: missing or empty font description", fntPath.c_str());
        return nullptr;
    }
    // The folder keeps its slash so that the page name can be appended directly: "fonts/main.fnt"
    // gives "fonts/", and a path without a slash gives an empty folder.
    const std::size_t slash = fntPath.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : fntPath.substr(0, slash + 1);
    BitmapFont* font = createWithText(std::string(bytes.begin(), bytes.end()), fntPath, folder);
    if (font != nullptr) {
        fonts[fntPath] = font;
    }
    return font;
}

// A font that fails to parse is deleted directly, as it has not been autoreleased yet. A good one
// is returned autoreleased, so a caller that keeps it must retain it, as the cache does.
BitmapFont* BitmapFont::createWithText(const std::string& text, const std::string& nameForLog,
                                       const std::string& folder, Texture2D* pageTexture) {
    auto* font = new BitmapFont();
    if (!font->parse(text, nameForLog, folder, pageTexture)) {
        delete font;
        return nullptr;
    }
    font->autorelease();
    return font;
}

// Only the cache's references go; a font retained elsewhere lives on, and the next fontForFile for
// its path creates a second one.
void BitmapFont::purgeCachedFonts() {
    cachedFonts().clear();
}

bool BitmapFont::parse(const std::string& text, const std::string& nameForLog, const std::string& folder,
                       Texture2D* pageTexture) {
    std::istringstream lines(text);
    std::string line;
    std::string pageFile;
    std::size_t skipped = 0;
    // Held back until the page texture, and with it the picture's size, is known.
    std::vector<std::pair<char32_t, BitmapGlyph>> glyphs;
    while (std::getline(lines, line)) {
        // A line without a space is all kind and has no fields. Kinds are compared whole, so a
        // "chars" line is not taken for a "char" line.
        const std::size_t space = line.find(' ');
        const std::string kind = line.substr(0, space);
        const auto fields = fieldsOf(space == std::string::npos ? std::string() : line.substr(space + 1));
        if (kind == "common") {
            m_lineHeight = static_cast<float>(numberOf(fields, "lineHeight", 0.0));
        } else if (kind == "page") {
            if (numberOf(fields, "id", -1.0) == 0.0) {
                pageFile = fields.count("file") != 0 ? fields.at("file") : std::string();
            }
        } else if (kind == "char") {
            const double id = numberOf(fields, "id", -1.0);
            const double width = numberOf(fields, "width", -1.0);
            const double height = numberOf(fields, "height", -1.0);
            // Missing and malformed numbers both arrive as -1, so one test catches them. A glyph
            // without a "page" field counts as being on page 0.
            if (id < 0.0 || width < 0.0 || height < 0.0 || numberOf(fields, "page", 0.0) != 0.0 ||
                glyphs.size() >= kMostGlyphs) {
                ++skipped;
                continue;
            }
            BitmapGlyph glyph;
            glyph.rect = Rect(static_cast<float>(numberOf(fields, "x", 0.0)), static_cast<float>(numberOf(fields, "y", 0.0)),
                              static_cast<float>(width), static_cast<float>(height));
            glyph.xOffset = static_cast<float>(numberOf(fields, "xoffset", 0.0));
            glyph.yOffset = static_cast<float>(numberOf(fields, "yoffset", 0.0));
            // Without an advance of its own, a glyph moves the pen by its width.
            glyph.xAdvance = static_cast<float>(numberOf(fields, "xadvance", width));
            glyphs.emplace_back(static_cast<char32_t>(id), glyph);
        } else if (kind == "kerning") {
            const double first = numberOf(fields, "first", -1.0);
            const double second = numberOf(fields, "second", -1.0);
            if (first >= 0.0 && second >= 0.0) {
                m_kernings[kerningKey(static_cast<char32_t>(first), static_cast<char32_t>(second))] =
                    static_cast<float>(numberOf(fields, "amount", 0.0));
            }
        }
    }
    if (!(m_lineHeight > 0.f)) {
        log(LogPriority::Error, kTag, "%s: no line height; not a bitmap font description", nameForLog.c_str());
        return false;
    }
    // A given texture wins over the file named in the text. A page name containing ".." is not
    // loaded, which leaves the texture null and ends in the error below.
    if (pageTexture != nullptr) {
        m_texture = pageTexture;
    } else if (!pageFile.empty() && pageFile.find("..") == std::string::npos) {
        m_texture = TextureCache::getInstance().addImage(folder + pageFile);
    }
    if (!m_texture) {
        log(LogPriority::Error, kTag, "%s: cannot load its page picture \"%s\"", nameForLog.c_str(), pageFile.c_str());
        return false;
    }
    const auto wide = static_cast<float>(m_texture->getPixelsWide());
    const auto high = static_cast<float>(m_texture->getPixelsHigh());
    for (const auto& [code, glyph] : glyphs) {
        // A glyph may touch the edge but not cross it: in a picture 256 wide, x 246 with width 10
        // ends at 256 and is kept, while x 250 ends at 260 and is skipped.
        if (glyph.rect.origin.x < 0.f || glyph.rect.origin.y < 0.f || glyph.rect.getMaxX() > wide ||
            glyph.rect.getMaxY() > high) {
            ++skipped;
            continue;
        }
        // When a code appears twice, the later line wins.
        m_glyphs[code] = glyph;
    }
    if (skipped > 0) {
        log(LogPriority::Warn, kTag, "%s: %zu glyphs skipped (other pages or outside the picture)", nameForLog.c_str(),
            skipped);
    }
    return true;
}

// The pointer leads into the font's own table, so it is valid only while the font lives; null
// means the font has no such glyph.
const BitmapGlyph* BitmapFont::glyphFor(char32_t code) const {
    const auto found = m_glyphs.find(code);
    return found != m_glyphs.end() ? &found->second : nullptr;
}

float BitmapFont::kerningBetween(char32_t first, char32_t second) const {
    const auto found = m_kernings.find(kerningKey(first, second));
    return found != m_kernings.end() ? found->second : 0.f;
}

} // namespace engine
