/*
 * Keeps the albums and configuration entries of the last accepted list configuration and answers
 * look-ups from them. A document is parsed in full before the old content is cleared, then both
 * lists are read and the albums of the catalogue language are marked ready. Album look-ups work
 * out their language on each call, so they follow a changed locale without a reload, while
 * configuration look-ups try the current language's variant before the plain key. The question of
 * which files to fetch is answered from the text passed in and leaves the stored catalogue alone.
 */
#include "core/DataManager.h"

#include "core/JsonRead.h"
#include "core/UserDataManager.h"
#include "engine/base/Log.h"
#include "framework/GavoLanguageCode.h"
#include "framework/strutil.h"

#include <json/writer.h>

#include <set>

namespace {
constexpr int kLogPriority = 3;
constexpr const char* kTag = "DataManager";

constexpr const char* kAlbumListMember = "album_list";
constexpr const char* kConfigMember = "config";
constexpr const char* kFallbackLanguage = "en";
constexpr const char* kLanguageSeparator = "-";
constexpr const char* kFileValueType = "file";
constexpr const char* kUrlMember = "url";
constexpr const char* kListSeparator = ",";
constexpr const char* kEmptyAnswer = "[]";
constexpr const char* kAnswerIndentation = "   ";

// The current language's suffix of configuration keys: "-ko".
std::string currentLanguageSuffix() {
    // Lower-cased because stored keys are: with the code "KO" the suffix must be "-ko" to match.
    return kLanguageSeparator + strutil::toLower(GavoLanguageCode::getCurrentLanguageCode());
}

// The JSON object of a file entry's value; null when it does not parse or is no object.
Json::Value parseFileValue(const std::string& value) {
    Json::Value file;
    std::string error;
    if (!JsonRead::parse(value, file, error) || !file.isObject()) {
        return Json::Value();
    }
    return file;
}
} // namespace

DataManager* DataManager::shareInstance() {
    // The static holds a pointer that is not deleted, so no destructor of the catalogue runs at
    // process exit while other code may still use it.
    static DataManager* gs_instance = new DataManager();
    return gs_instance;
}

// --- Filling ---------------------------------------------------------------

void DataManager::parseData(const std::string& text) {
    if (text.empty()) {
        engine::log(kLogPriority, kTag, "empty list configuration: the catalogue stays as it is");
        return;
    }
    Json::Value root;
    std::string error;
    const bool isParsed = JsonRead::parse(text, root, error);
    if (!isParsed || !root.isObject()) {
        // A broken update must not leave the home scene without its albums.
        engine::log(kLogPriority, kTag,
                    "list configuration of %zu bytes is %s (%s): the catalogue stays as it is", text.size(),
                    isParsed ? "not a JSON object" : "not JSON", isParsed ? "" : error.c_str());
    } else {
        // Cleared only once the new document has proved to be an object. The readers below add to
        // the maps, so without this step albums and entries dropped from the new configuration
        // would live on.
        clearDatas();
        readAlbumList(JsonRead::member(root, kAlbumListMember));
        readConfigList(JsonRead::member(root, kConfigMember));
        engine::log(kLogPriority, kTag, "list configuration read: %zu albums, %zu config entries",
                    getAlbumCount(), m_configs.size());
    }
    // Reached after a rejected document too: the kept albums of a locale selected since the last
    // fill are then marked ready.
    refreshDatas();
}

void DataManager::readAlbumList(const Json::Value& albumList) {
    if (!albumList.isArray()) {
        // An absent list is accepted silently; only a member of another kind is worth a log line.
        if (!albumList.isNull()) {
            engine::log(kLogPriority, kTag, "\"%s\" is not an array: no albums", kAlbumListMember);
        }
        return;
    }
    for (const Json::Value& entry : albumList) {
        std::optional<AlbumData> album = AlbumData::createFromJSON(entry);
        if (!album) {
            continue;
        }
        // Id and language are copied out first, because the album is moved into the map below and
        // its text must not be read after that.
        const int id = album->albumItemId;
        const std::string lang = album->lang;
        // A later album with the same language and id replaces the earlier one.
        m_albumsByLanguage[lang].insert_or_assign(id, std::move(*album));
        // The list keeps file order and repeats, which the map cannot: ids 3, 1, 3 give the list
        // 3, 1, 3 but two albums, the last entry standing for id 3.
        m_albumIdsByLanguage[lang].push_back(id);
    }
}

void DataManager::readConfigList(const Json::Value& configList) {
    if (!configList.isArray()) {
        if (!configList.isNull()) {
            engine::log(kLogPriority, kTag, "\"%s\" is not an array: no config entries", kConfigMember);
        }
        return;
    }
    // Room for the largest possible count, so the table does not rehash while it fills; skipped
    // and repeated elements merely leave some of it unused.
    m_configs.reserve(configList.size());
    for (const Json::Value& element : configList) {
        std::optional<ConfigData> entry = ConfigData::createFromJSON(element);
        if (!entry) {
            continue;
        }
        // A later entry with the same key wins.
        std::string key = entry->key;
        // The key is a copy of its own, since moving the entry takes the entry's key text along.
        m_configs.insert_or_assign(std::move(key), std::move(*entry));
    }
}

void DataManager::clearDatas() {
    m_albumsByLanguage.clear();
    m_albumIdsByLanguage.clear();
    m_configs.clear();
}

// Flags are only ever set here, not taken back: albums of a language selected earlier stay ready
// until the catalogue is filled anew.
void DataManager::refreshDatas() {
    AlbumsById* albums = getCatalogueAlbums();
    if (albums == nullptr) {
        return;
    }
    for (auto& [id, album] : *albums) {
        album.ready = true;
    }
}

std::size_t DataManager::getAlbumCount() const {
    // Sums over all languages, so id 1 in "ko" and id 1 in "en" count as two.
    std::size_t count = 0;
    for (const auto& [lang, albums] : m_albumsByLanguage) {
        count += albums.size();
    }
    return count;
}

// --- Albums ----------------------------------------------------------------

std::string DataManager::getCatalogueLanguage() const {
    std::string lang = UserDataManager::it()->getSelectedLocale();
    // With albums in "ko" and "en" only, a selected "ja" gives "en". The fallback is not checked
    // itself, so callers must still expect that no album group exists. count() is used because
    // operator[] would add an empty group and make the language look present.
    if (m_albumsByLanguage.count(lang) == 0) {
        lang = kFallbackLanguage;
    }
    return lang;
}

DataManager::AlbumsById* DataManager::getCatalogueAlbums() {
    auto found = m_albumsByLanguage.find(getCatalogueLanguage());
    return found != m_albumsByLanguage.end() ? &found->second : nullptr;
}

AlbumData* DataManager::getAlbumData(int albumItemId) {
    AlbumsById* albums = getCatalogueAlbums();
    if (albums == nullptr) {
        return nullptr;
    }
    auto found = albums->find(albumItemId);
    return found != albums->end() ? &found->second : nullptr;
}

AlbumData* DataManager::getAlbumDataFromZeroIdx(int index) {
    // Goes by id and not by place in the file: index 4 asks for id 5, and with ids 1, 2, 4 the
    // index 2 gives null.
    return getAlbumData(index + 1);
}

std::vector<int> DataManager::getAlbumIds() {
    // Filled side by side with the album map, so both hold the same languages and the language
    // chosen from one fits the other.
    auto found = m_albumIdsByLanguage.find(getCatalogueLanguage());
    return found != m_albumIdsByLanguage.end() ? found->second : std::vector<int>();
}

// --- Configuration ---------------------------------------------------------

ConfigData* DataManager::getConfigData(const std::string& key) {
    // With the current language "ko", the key " Rate " is tried as "rate-ko" and then as "rate";
    // the length noted here marks where the suffix begins.
    std::string lookUp = ConfigData::normaliseKey(key);
    const std::size_t plainLength = lookUp.size();
    lookUp += currentLanguageSuffix();
    auto found = m_configs.find(lookUp);
    if (found != m_configs.end()) {
        return &found->second;
    }
    // Cuts the suffix off again, which leaves the normalised plain key.
    lookUp.resize(plainLength);
    found = m_configs.find(lookUp);
    return found != m_configs.end() ? &found->second : nullptr;
}

std::string DataManager::getConfigDataAsString(const std::string& key, const std::string& defaultValue) {
    const ConfigData* entry = getConfigData(key);
    return entry != nullptr ? entry->value : defaultValue;
}

int DataManager::getConfigDataAsInt(const std::string& key, int defaultValue) {
    const ConfigData* entry = getConfigData(key);
    // The default stands in for a missing entry only: with default 5, an entry whose value is
    // "abc" gives 0.
    return entry != nullptr ? strutil::parseString<int>(entry->value) : defaultValue;
}

float DataManager::getConfigDataAsFloat(const std::string& key, float defaultValue) {
    const ConfigData* entry = getConfigData(key);
    return entry != nullptr ? strutil::parseString<float>(entry->value) : defaultValue;
}

std::vector<std::string> DataManager::getConfigDataAsStringArray(const std::string& key) {
    const ConfigData* entry = getConfigData(key);
    if (entry == nullptr) {
        return {};
    }
    std::vector<std::string> pieces = strutil::split(entry->value, kListSeparator);
    // Without trimming, "a, b" would give " b" with its blank, and comparisons with "b" would
    // fail.
    for (std::string& piece : pieces) {
        piece = strutil::trim(piece);
    }
    return pieces;
}

std::vector<int> DataManager::getConfigDataAsIntArray(const std::string& key) {
    std::vector<int> numbers;
    for (const std::string& piece : getConfigDataAsStringArray(key)) {
        numbers.push_back(strutil::parseString<int>(piece));
    }
    return numbers;
}

std::string DataManager::getConfigDataAsFilePath(const std::string& key) {
    const ConfigData* entry = getConfigData(key);
    // The type is that of the entry the language look-up picked. A variant of another type
    // therefore gives "" even when the plain entry is a file entry.
    if (entry == nullptr || entry->valueType != kFileValueType) {
        return {};
    }
    // A value that does not parse comes back as null, and reading a member of null gives null and
    // then "", so no separate check is needed.
    const Json::Value file = parseFileValue(entry->value);
    return JsonRead::asString(JsonRead::member(file, kUrlMember), kTag, "file url");
}

// --- Files to download -------------------------------------------------------

const char* DataManager::parseDataToBeUpdatedFile(const std::string& text) {
    // Set before anything can fail, so each early return below hands out a valid "[]". From here
    // on the pointer of the previous call must no longer be used.
    m_toBeUpdatedAnswer = kEmptyAnswer;
    Json::Value root;
    std::string error;
    if (text.empty() || !JsonRead::parse(text, root, error)) {
        engine::log(kLogPriority, kTag,
                    "list configuration to check is empty or not JSON: no files to fetch");
        return m_toBeUpdatedAnswer.c_str();
    }
    // Also covers a document that is not an object: the member then reads as null and fails the
    // array check.
    const Json::Value& configList = JsonRead::member(root, kConfigMember);
    if (!configList.isArray()) {
        engine::log(kLogPriority, kTag, "list configuration to check has no \"%s\" array: no files to fetch",
                    kConfigMember);
        return m_toBeUpdatedAnswer.c_str();
    }

    // Every file entry by key, and the key bases they belong to.
    std::map<std::string, Json::Value> files;
    // A set, so a plain entry and its variants, which share a base, are decided once.
    std::set<std::string> bases;
    for (const Json::Value& element : configList) {
        std::optional<ConfigData> entry = ConfigData::createFromJSON(element);
        if (!entry || entry->valueType != kFileValueType) {
            continue;
        }
        Json::Value file = parseFileValue(entry->value);
        if (file.isNull()) {
            continue;
        }
        // "intro-ko" gives "intro". Without a hyphen find() returns npos and substr() takes the
        // whole key, so a plain key is its own base.
        bases.insert(entry->key.substr(0, entry->key.find(kLanguageSeparator)));
        files[entry->key] = std::move(file);
    }

    // The current language's variant replaces the plain entry; other languages' variants are never chosen.
    const std::string suffix = currentLanguageSuffix();
    // Holds pointers into the file map, which must not change from here until the answer is
    // written. Being ordered by url, it also fixes the order of the answer.
    std::map<std::string, const Json::Value*> byUrl;
    for (const std::string& base : bases) {
        const Json::Value* chosen = nullptr;
        if (auto plain = files.find(base); plain != files.end()) {
            chosen = &plain->second;
        }
        // Tested second so that it overrides: with "intro" and "intro-ko" present and "ko"
        // current, the variant is taken; with only "intro-ja" present, nothing is chosen for
        // "intro".
        if (auto variant = files.find(base + suffix); variant != files.end()) {
            chosen = &variant->second;
        }
        if (chosen == nullptr) {
            continue;
        }
        const std::string url = JsonRead::asString(JsonRead::member(*chosen, kUrlMember), kTag, "file url");
        if (!url.empty()) {
            // emplace() keeps the first object for a url. When the bases "a" and "b" name the same
            // url, the object of "a" is sent, as the set is walked in ascending order.
            byUrl.emplace(url, chosen);
        }
    }
    if (byUrl.empty()) {
        return m_toBeUpdatedAnswer.c_str();
    }

    Json::Value answer(Json::arrayValue);
    for (const auto& [url, file] : byUrl) {
        answer.append(*file);
    }
    Json::StreamWriterBuilder writer;
    writer["indentation"] = kAnswerIndentation;
    // Kept in the member because the caller gets a bare pointer, which a local string would leave
    // dangling.
    m_toBeUpdatedAnswer = Json::writeString(writer, answer);
    return m_toBeUpdatedAnswer.c_str();
}
