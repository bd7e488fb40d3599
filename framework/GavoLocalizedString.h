#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// A table of localized texts by key, read from XML string tables: one common
// file plus one file per language whose entries override the common ones.
//
// A table file holds elements named "string"; each gives one entry, its
// attribute "name" the key and its text the value (all other elements only
// contribute the text inside a "string" element). In a value the sequences
// backslash-n, backslash-t and backslash-apostrophe read as a line feed, a tab
// and an apostrophe; nothing else is unescaped or trimmed.
//
// Reading a file is all or nothing: a file that is missing, not XML, truncated,
// declares entities or nests deeper than a table ever needs is logged and adds
// nothing, so the entries read before stay as they were. Keys are never
// removed. Look-ups are hash look-ups.
//
// The shared table lives for the whole process; tables made by createFromXml
// belong to their caller. Engine thread only.
class GavoLocalizedString {
public:
    GavoLocalizedString(const GavoLocalizedString&) = delete;
    GavoLocalizedString& operator=(const GavoLocalizedString&) = delete;

    // The process-wide table, empty until something is loaded into it.
    [[nodiscard]] static GavoLocalizedString* sharedInstance();
    // A new table filled by loadXml(file, language).
    [[nodiscard]] static std::unique_ptr<GavoLocalizedString> createFromXml(const std::string& file,
                                                                            const char* language = nullptr);

    // Reads `file` (through the engine's file look-up) into the table, then the
    // per-language file of `language`, or of the current language code when
    // `language` is null: "strings/strings.xml" with "ko" reads
    // "strings/strings-ko.xml" afterwards. A language that is not a plain code
    // (letters, digits, "-" and "_") reads no per-language file. Returns true
    // when the common file was read.
    bool loadXml(const std::string& file, const char* language = nullptr);

    // The text of `key`, or null when the table has no such key. The pointer
    // stays valid until that entry is replaced by a later load.
    [[nodiscard]] const char* getString(const std::string& key) const;
    [[nodiscard]] std::size_t getCount() const { return m_entries.size(); }

    // The per-language file name of `file`: the language with a "-" before it,
    // inserted before the last "." ("strings/strings-ja.xml"). Empty when `file`
    // or `language` is empty or `file` has no ".".
    [[nodiscard]] static std::string languageFileName(const std::string& file, const std::string& language);

private:
    using Entries = std::unordered_map<std::string, std::string>;

    GavoLocalizedString() = default;

    // The entries of one file in file order; a later one of the same key wins.
    using EntryList = std::vector<std::pair<std::string, std::string>>;

    // The per-language file to read after `file`; empty when there is none.
    [[nodiscard]] static std::string languageFileOf(const std::string& file, const char* language);
    // Reads and parses one file; nothing (logged) when it is missing or not a usable table.
    [[nodiscard]] static std::optional<EntryList> readTableFile(const std::string& file);
    void merge(EntryList&& entries);

    Entries m_entries;
};
