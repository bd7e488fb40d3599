/*
 * Reads one configuration element into a record and holds the single rule for spelling keys, which
 * storing and looking up share.
 */
#include "core/ConfigData.h"

#include "core/JsonRead.h"
#include "engine/base/Log.h"
#include "framework/strutil.h"

namespace {
constexpr int kLogPriority = 3;
constexpr const char* kTag = "DataManager";
} // namespace

std::optional<ConfigData> ConfigData::createFromJSON(const Json::Value& value) {
    if (!value.isObject()) {
        engine::log(kLogPriority, kTag, "config entry is not an object: skipped");
        return std::nullopt;
    }
    std::optional<ConfigData> entry(std::in_place);
    entry->key = normaliseKey(JsonRead::asString(JsonRead::member(value, "k"), kTag, "config key"));
    entry->value = JsonRead::asString(JsonRead::member(value, "v"), kTag, "config value");
    // Kept as written, unlike the key: "File" does not mark a file entry.
    entry->valueType = JsonRead::asString(JsonRead::member(value, "vt"), kTag, "config value type");
    return entry;
}

// " Intro-KO " becomes "intro-ko". Look-ups pass through here too; a key stored without this step
// could not be found by them.
std::string ConfigData::normaliseKey(const std::string& key) {
    return strutil::trim(strutil::toLower(key));
}
