/*
 * Builds one album record from one JSON entry; apart from an entry that is no object, a bad member
 * costs only its default (id 0, language "") and not the album.
 */
#include "core/AlbumData.h"

#include "core/JsonRead.h"
#include "engine/base/Log.h"
#include "framework/strutil.h"

namespace {
constexpr int kLogPriority = 3;
constexpr const char* kTag = "DataManager";
} // namespace

std::optional<AlbumData> AlbumData::createFromJSON(const Json::Value& value) {
    if (!value.isObject()) {
        engine::log(kLogPriority, kTag, "album entry is not an object: skipped");
        return std::nullopt;
    }
    std::optional<AlbumData> album(std::in_place);
    album->albumItemId = JsonRead::asInt(JsonRead::member(value, "album_item_id"), kTag, "album_item_id");
    album->webData = WebData::createFromJSON(JsonRead::member(value, "data"));
    // The catalogue groups albums by this text, so "KO " and "ko" have to come out the same.
    album->lang = strutil::trim(
        strutil::toLower(JsonRead::asString(JsonRead::member(value, "lang"), kTag, "album lang")));
    return album;
}
