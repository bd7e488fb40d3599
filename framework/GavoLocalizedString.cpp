/*
 * Loads XML string tables into a hash map, the common file first and the language file over it.
 * For each file, readTableFile fetches the bytes and gives them to a GavoLocalizedStringDictMaker
 * of its own, whose expat callbacks collect entries in a list. That list reaches the map through
 * merge once the whole file has parsed, so a failure halfway leaves the map untouched. Callbacks
 * report trouble through fail, which stops the reader and keeps the reason for parse to log.
 */
#include "framework/GavoLocalizedString.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "framework/GavoLanguageCode.h"

// The system's expat is built with DTD support; its header declares the DTD
// functions (entity parsing, amplification limits) only when told so.
#ifndef XML_DTD
#define XML_DTD
#endif
#include <expat.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

namespace {

constexpr const char* kLogTag = "GavoLocalizedString";
constexpr const char* kEncoding = "UTF-8";
constexpr const char* kStringElement = "string";
constexpr const char* kNameAttribute = "name";
constexpr const char* kLanguageSeparator = "-";
// A string table is two levels deep; anything far deeper is not one.
constexpr int kMaxElementDepth = 32;
// The file is handed to the reader in pieces of this size.
constexpr std::size_t kParseChunkBytes = 1 << 20;
// About the bytes one entry takes in a table file, to size the entry list.
constexpr std::size_t kBytesPerEntryGuess = 64;
// Entity expansion may at most multiply the input this much once it passes the
// threshold. Declarations are refused anyway; this bounds what slips past.
constexpr float kMaxEntityAmplification = 10.0f;
constexpr unsigned long long kEntityAmplificationThreshold = 1 << 16;

// Replaces backslash-n, backslash-t and backslash-apostrophe in place, in one
// pass. A replaced pair never forms a new pair with its neighbours, so one pass
// gives what replacing the three sequences one after another gives.
void unescape(std::string& text) {
    // Writing starts at the first backslash and never gets ahead of reading, so the text can be
    // rewritten in place. For the four characters a, backslash, n, b the pair becomes a line feed
    // at index 1, b moves to index 2 and the size drops to 3. A backslash before another
    // character, or at the very end, is kept; two backslashes and an n give one backslash and a
    // line feed.
    std::size_t write = text.find('\\');
    if (write == std::string::npos) {
        return;
    }
    for (std::size_t read = write; read < text.size(); ++read, ++write) {
        char c = text[read];
        if (c == '\\' && read + 1 < text.size()) {
            const char next = text[read + 1];
            if (next == 'n' || next == 't' || next == '\'') {
                c = next == 'n' ? '\n' : next == 't' ? '\t' : '\'';
                ++read;
            }
        }
        text[write] = c;
    }
    text.resize(write);
}

// The code becomes part of a file name, so path characters such as "/" and "." are refused. An
// empty code passes; languageFileName then answers it with an empty name.
bool isPlainLanguageCode(const std::string& language) {
    return std::all_of(language.begin(), language.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0 || c == '-' || c == '_'; });
}

// The reader's delegate for one file: collects the entries of its "string"
// elements. The text of an element may arrive in several pieces (around
// character references, line ends and buffer boundaries); the pieces are
// joined and unescaped when the element ends.
class GavoLocalizedStringDictMaker {
public:
    explicit GavoLocalizedStringDictMaker(std::string file) : m_file(std::move(file)) {}

    // Parses the whole text; false (logged) when it is not a usable string table.
    bool parse(const std::vector<unsigned char>& data);
    // The entries in the order of the file; a later one of the same key wins.
    [[nodiscard]] std::vector<std::pair<std::string, std::string>>& entries() { return m_entries; }

private:
    static void XMLCALL onStartElement(void* userData, const XML_Char* name, const XML_Char** attributes);
    static void XMLCALL onEndElement(void* userData, const XML_Char* name);
    static void XMLCALL onText(void* userData, const XML_Char* text, int length);
    static void XMLCALL onEntityDeclaration(void* userData, const XML_Char* entityName, int isParameterEntity,
                                            const XML_Char* value, int valueLength, const XML_Char* base,
                                            const XML_Char* systemId, const XML_Char* publicId,
                                            const XML_Char* notationName);
    static void XMLCALL onSkippedEntity(void* userData, const XML_Char* entityName, int isParameterEntity);

    void startElement(const XML_Char* name, const XML_Char** attributes);
    void endElement(const XML_Char* name);
    void commitEntry();
    // Stops the reader with `reason` as the failure to report.
    void fail(const std::string& reason);
    void logFailure(const char* reason) const;

    std::string m_file;
    // Set for the duration of parse and null outside it.
    XML_Parser m_parser = nullptr;
    std::vector<std::pair<std::string, std::string>> m_entries;
    // An entry is kept when both flags hold: a string element is open, and it had a name. Text of
    // a nameless element is gathered too, then dropped by commitEntry.
    bool m_isInString = false;
    bool m_hasKey = false;
    std::string m_key;
    std::string m_text;
    int m_depth = 0;
    // The reason given to fail; while it is empty, a failed parse is reported with expat's own
    // error text.
    std::string m_failure;
};

// Meant for one call per object. On false, m_entries may still hold what was read before the
// error, so the caller must not use it.
bool GavoLocalizedStringDictMaker::parse(const std::vector<unsigned char>& data) {
    m_parser = XML_ParserCreate(kEncoding);
    if (m_parser == nullptr) {
        logFailure("the XML reader could not be set up for UTF-8");
        return false;
    }
    m_entries.reserve(data.size() / kBytesPerEntryGuess);
    // The static callbacks get back to this object through the user data.
    XML_SetUserData(m_parser, this);
    XML_SetElementHandler(m_parser, &onStartElement, &onEndElement);
    XML_SetCharacterDataHandler(m_parser, &onText);
    XML_SetEntityDeclHandler(m_parser, &onEntityDeclaration);
    XML_SetSkippedEntityHandler(m_parser, &onSkippedEntity);
    // Keeps expat from reading external DTD parts and parameter entities. References that might be
    // declared there arrive at onSkippedEntity.
    XML_SetParamEntityParsing(m_parser, XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetBillionLaughsAttackProtectionMaximumAmplification(m_parser, kMaxEntityAmplification);
    XML_SetBillionLaughsAttackProtectionActivationThreshold(m_parser, kEntityAmplificationThreshold);

    bool isParsed = true;
    std::size_t offset = 0;
    // The last piece has to carry the final flag, since that is how expat notices a document that
    // breaks off. A file of 2.5 MiB goes in as pieces of 1, 1 and 0.5 MiB, with the flag on the
    // third. The cast of the length to int holds because a piece is at most 1 MiB.
    do {
        const std::size_t length = std::min(kParseChunkBytes, data.size() - offset);
        const bool isFinal = offset + length == data.size();
        const char* chunk = reinterpret_cast<const char*>(data.data()) + offset;
        if (XML_Parse(m_parser, chunk, static_cast<int>(length), isFinal ? XML_TRUE : XML_FALSE) !=
            XML_STATUS_OK) {
            isParsed = false;
            break;
        }
        offset += length;
    } while (offset < data.size());

    if (!isParsed) {
        // A stop requested by fail also makes XML_Parse return an error, but its code would merely
        // say that parsing was aborted; the stored reason is therefore preferred.
        if (m_failure.empty()) {
            m_failure =
                std::string("not a well-formed string table: ") + XML_ErrorString(XML_GetErrorCode(m_parser));
        }
        // Has to come before XML_ParserFree, because the log line asks the parser for its current
        // line number.
        logFailure(m_failure.c_str());
    }
    XML_ParserFree(m_parser);
    m_parser = nullptr;
    return isParsed;
}

void XMLCALL GavoLocalizedStringDictMaker::onStartElement(void* userData, const XML_Char* name,
                                                          const XML_Char** attributes) {
    static_cast<GavoLocalizedStringDictMaker*>(userData)->startElement(name, attributes);
}

void XMLCALL GavoLocalizedStringDictMaker::onEndElement(void* userData, const XML_Char* name) {
    static_cast<GavoLocalizedStringDictMaker*>(userData)->endElement(name);
}

void XMLCALL GavoLocalizedStringDictMaker::onText(void* userData, const XML_Char* text, int length) {
    auto* maker = static_cast<GavoLocalizedStringDictMaker*>(userData);
    // The flag stays set across inner elements other than "string", so an entry with x, then an
    // element b holding y, reads "xy". Expat's text is not null-terminated, hence the length.
    if (maker->m_isInString) {
        maker->m_text.append(text, static_cast<std::size_t>(length));
    }
}

void XMLCALL GavoLocalizedStringDictMaker::onEntityDeclaration(
    void* userData, const XML_Char* entityName, int /*isParameterEntity*/, const XML_Char* /*value*/,
    int /*valueLength*/, const XML_Char* /*base*/, const XML_Char* /*systemId*/, const XML_Char* /*publicId*/,
    const XML_Char* /*notationName*/) {
    // Reached while the document type is being read, which comes before the root element, so the
    // reader stops before a declared entity can be used in a text.
    static_cast<GavoLocalizedStringDictMaker*>(userData)->fail(std::string("declares the entity \"") +
                                                               entityName + "\"; entities are not allowed");
}

void XMLCALL GavoLocalizedStringDictMaker::onSkippedEntity(void* userData, const XML_Char* entityName,
                                                           int /*isParameterEntity*/) {
    // Expat passes over such a reference without an error of its own; going on would store a text
    // with a gap in it.
    static_cast<GavoLocalizedStringDictMaker*>(userData)->fail(std::string("uses the undeclared entity \"") +
                                                               entityName + "\"");
}

void GavoLocalizedStringDictMaker::startElement(const XML_Char* name, const XML_Char** attributes) {
    // Counted before the test, so the root is level 1 and an element at level 33 is the first to
    // fail.
    if (++m_depth > kMaxElementDepth) {
        fail("nests elements deeper than " + std::to_string(kMaxElementDepth) + " levels");
        return;
    }
    if (std::strcmp(name, kStringElement) != 0) {
        return;
    }
    // A string element inside another one starts an entry of its own.
    commitEntry();
    // Once the inner element has ended, the rest of the outer text is ignored. With a holding x,
    // then b holding y, then z, the entries are a = "x" and b = "y".
    m_isInString = true;
    m_hasKey = false;
    m_text.clear();
    // Expat lists names and values in turn and ends the list with a null, hence the step of two.
    for (const XML_Char** attribute = attributes; attribute[0] != nullptr; attribute += 2) {
        if (std::strcmp(attribute[0], kNameAttribute) == 0) {
            m_key = attribute[1];
            m_hasKey = true;
            break;
        }
    }
    if (!m_hasKey) {
        engine::log(engine::LogPriority::Warn, kLogTag,
                    "%s: a string element at line %lu has no name; skipped", m_file.c_str(),
                    static_cast<unsigned long>(XML_GetCurrentLineNumber(m_parser)));
    }
}

void GavoLocalizedStringDictMaker::endElement(const XML_Char* name) {
    --m_depth;
    if (std::strcmp(name, kStringElement) == 0) {
        commitEntry();
    }
}

// Called at both the start and the end of a string element; with none open it just resets the
// state. The clears also bring the moved-from strings back to a known empty value.
void GavoLocalizedStringDictMaker::commitEntry() {
    if (m_isInString && m_hasKey) {
        unescape(m_text);
        m_entries.emplace_back(std::move(m_key), std::move(m_text));
    }
    m_isInString = false;
    m_hasKey = false;
    m_key.clear();
    m_text.clear();
}

// Keeps the first reason, because expat may still deliver a few callbacks after being told to
// stop. XML_FALSE makes the stop final, not a pause that could be resumed.
void GavoLocalizedStringDictMaker::fail(const std::string& reason) {
    if (m_failure.empty()) {
        m_failure = reason;
    }
    XML_StopParser(m_parser, XML_FALSE);
}

void GavoLocalizedStringDictMaker::logFailure(const char* reason) const {
    const unsigned long line = m_parser != nullptr ? XML_GetCurrentLineNumber(m_parser) : 0;
    engine::log(engine::LogPriority::Error, kLogTag, "%s: %s (line %lu); nothing of it is used",
                m_file.c_str(), reason, line);
}

} // namespace

GavoLocalizedString* GavoLocalizedString::sharedInstance() {
    // Allocated once and not deleted, so pointers from getString do not dangle through static
    // destruction at exit.
    static GavoLocalizedString* gs_instance = new GavoLocalizedString();
    return gs_instance;
}

std::unique_ptr<GavoLocalizedString> GavoLocalizedString::createFromXml(const std::string& file,
                                                                        const char* language) {
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<GavoLocalizedString> table(new GavoLocalizedString());
    // The result is not passed on: when nothing can be read, the caller gets an empty table and
    // not null.
    table->loadXml(file, language);
    return table;
}

bool GavoLocalizedString::loadXml(const std::string& file, const char* language) {
    // The order decides who wins: merge overwrites, so the language file has to come second. It is
    // read even when the common file failed; the result is then false although entries may have
    // been added.
    std::optional<EntryList> commonEntries = readTableFile(file);
    const bool isCommonRead = commonEntries.has_value();
    if (commonEntries) {
        merge(std::move(*commonEntries));
    }
    const std::string languageFile = languageFileOf(file, language);
    if (!languageFile.empty()) {
        if (std::optional<EntryList> entries = readTableFile(languageFile)) {
            merge(std::move(*entries));
        }
    }
    return isCommonRead;
}

const char* GavoLocalizedString::getString(const std::string& key) const {
    // Growing an unordered_map does not move its elements, so merging new keys leaves pointers
    // handed out earlier valid.
    const auto found = m_entries.find(key);
    return found == m_entries.end() ? nullptr : found->second.c_str();
}

std::string GavoLocalizedString::languageFileName(const std::string& file, const std::string& language) {
    // The last dot counts: "table.v2.xml" with "ko" gives "table.v2-ko.xml".
    const std::size_t dot = file.rfind('.');
    if (file.empty() || language.empty() || dot == std::string::npos) {
        return {};
    }
    return file.substr(0, dot) + kLanguageSeparator + language + file.substr(dot);
}

std::string GavoLocalizedString::languageFileOf(const std::string& file, const char* language) {
    // Null and empty differ here: null takes the current language code, while an empty text ends
    // in an empty file name, without a warning.
    const std::string code =
        language != nullptr ? std::string(language) : GavoLanguageCode::getCurrentLanguageCode();
    if (!isPlainLanguageCode(code)) {
        engine::log(engine::LogPriority::Warn, kLogTag,
                    "%s: \"%s\" is no language code; no per-language table read", file.c_str(), code.c_str());
        return {};
    }
    return languageFileName(file, code);
}

std::optional<GavoLocalizedString::EntryList> GavoLocalizedString::readTableFile(const std::string& file) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    if (!files.isFileExist(file)) {
        engine::log(engine::LogPriority::Info, kLogTag, "%s: no such string table", file.c_str());
        return std::nullopt;
    }
    const std::vector<unsigned char> data = files.getFileData(file);
    if (data.empty()) {
        engine::log(engine::LogPriority::Error, kLogTag, "%s: the string table is empty or unreadable",
                    file.c_str());
        return std::nullopt;
    }
    GavoLocalizedStringDictMaker maker(file);
    if (!maker.parse(data)) {
        return std::nullopt;
    }
    // entries() returns a reference to a member, so without the move the whole list would be
    // copied into the result.
    return std::move(maker.entries());
}

// Entries go in by list order and replace what is there, which makes the later one win both within
// a file and across files. The reserve counts keys that may already exist, so it is an upper bound
// that avoids rehashing during the loop.
void GavoLocalizedString::merge(EntryList&& entries) {
    m_entries.reserve(m_entries.size() + entries.size());
    for (auto& [key, text] : entries) {
        m_entries.insert_or_assign(std::move(key), std::move(text));
    }
}
