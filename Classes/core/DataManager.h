#pragma once

#include "core/AlbumData.h"
#include "core/ConfigData.h"

#include <json/value.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

// The process-wide catalogue of the app's content, filled from the list
// configuration that the host's content patcher hands over: the albums grouped
// by language and a flat table of configuration entries looked up by key with an
// optional per-language variant. It also answers the patcher's question of which
// files to download.
//
// Album look-ups use the catalogue language: the selected locale
// (UserDataManager), or "en" when the catalogue has no album of that language.
// Configuration look-ups use the current language code fixed at launch
// (GavoLanguageCode::getCurrentLanguageCode): the key, lower-cased and trimmed, is first
// tried with "-" and that code appended, then alone.
//
// The catalogue owns every record; the pointers it hands out stay valid until
// the next parseData or clearDatas. Process-wide singleton, created on first
// shareInstance() and never destroyed. Engine thread only.
class DataManager {
public:
    [[nodiscard]] static DataManager* shareInstance();

    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;

    // Fills the catalogue from a list configuration text: a JSON object whose
    // "album_list" and "config" arrays replace the whole catalogue. Members that
    // are absent or of the wrong kind count as empty. An empty text, a text that
    // does not parse and a document that is not an object are logged and keep the
    // previous catalogue. In every case the albums of the catalogue language are
    // marked ready afterwards.
    void parseData(const std::string& text);
    // Frees every album and entry and empties every index.
    void clearDatas();
    // Marks every album of the catalogue language ready.
    void refreshDatas();

    // The album of the catalogue language with that id, or null.
    [[nodiscard]] AlbumData* getAlbumData(int albumItemId);
    // getAlbumData(index + 1): scenes count tiles from 0.
    [[nodiscard]] AlbumData* getAlbumDataFromZeroIdx(int index);
    // The catalogue language's album ids in the order of the file (an id given
    // twice is listed twice).
    [[nodiscard]] std::vector<int> getAlbumIds();

    // The entry of a key with the language look-up, or null.
    [[nodiscard]] ConfigData* getConfigData(const std::string& key);
    // The entry's value, or the default when there is no entry.
    [[nodiscard]] std::string getConfigDataAsString(const std::string& key, const std::string& defaultValue);
    // The entry's value read as a decimal integer or a float the way the string
    // utilities read numbers (0 for a value without a number), or the default.
    [[nodiscard]] int getConfigDataAsInt(const std::string& key, int defaultValue);
    [[nodiscard]] float getConfigDataAsFloat(const std::string& key, float defaultValue);
    // The value split at "," with every piece trimmed; empty without an entry.
    [[nodiscard]] std::vector<std::string> getConfigDataAsStringArray(const std::string& key);
    // The string array with every piece read as an integer.
    [[nodiscard]] std::vector<int> getConfigDataAsIntArray(const std::string& key);
    // The "url" of a file entry (value type exactly "file", value a JSON object);
    // "" for an absent entry, another type or a value that does not parse.
    [[nodiscard]] std::string getConfigDataAsFilePath(const std::string& key);

    // The files the patcher must fetch for the current language, as JSON array
    // text: for each key base (the key up to its first "-") the entry of the
    // current language's variant, else the plain entry, else none; one object per
    // distinct url, in ascending order of url, written with indentation. "[]" when
    // there is none or the text does not parse. The text is owned by the
    // catalogue and stays valid until the next call.
    [[nodiscard]] const char* parseDataToBeUpdatedFile(const std::string& text);

    // Counts, for logs and tests.
    [[nodiscard]] std::size_t getAlbumCount() const;
    [[nodiscard]] std::size_t getConfigCount() const { return m_configs.size(); }

private:
    using AlbumsById = std::map<int, AlbumData>;

    DataManager() = default;

    void readAlbumList(const Json::Value& albumList);
    void readConfigList(const Json::Value& configList);
    // The language whose albums look-ups use; "en" when the selected locale has none.
    [[nodiscard]] std::string getCatalogueLanguage() const;
    [[nodiscard]] AlbumsById* getCatalogueAlbums();

    // Albums by language (lower case), then by id.
    std::map<std::string, AlbumsById> m_albumsByLanguage;
    // Album ids by language, in the order of the file.
    std::map<std::string, std::vector<int>> m_albumIdsByLanguage;
    std::unordered_map<std::string, ConfigData> m_configs;
    // The last answer of parseDataToBeUpdatedFile, kept for the pointer handed out.
    std::string m_toBeUpdatedAnswer;
};
