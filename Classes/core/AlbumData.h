#pragma once

#include "core/WebData.h"

#include <json/value.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// One album of the catalogue: one tile of the home list, with its song video.
struct AlbumData {
    // 1-based position in the home list: id 1 is the first tile.
    std::int32_t albumItemId = 0;
    // The album's video; null when the entry names none.
    std::unique_ptr<WebData> webData;
    // Language code, lower case, without surrounding white space.
    std::string lang;
    // False when parsed; the catalogue marks the albums of its language ready.
    // A tile whose album is not ready shows dimmed with a progress gauge.
    bool ready = false;
    // The filled fraction of that gauge.
    float progress = 1.0f;

    // The album of one "album_list" entry ("album_item_id", "data", "lang").
    // Nothing, with a log line, when the entry is not an object.
    [[nodiscard]] static std::optional<AlbumData> createFromJSON(const Json::Value& value);
};
