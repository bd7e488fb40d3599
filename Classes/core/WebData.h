#pragma once

#include <json/value.h>

#include <cstdint>
#include <memory>
#include <string>

// One downloadable or local file of the content catalogue: for an album, its
// video, which the video player receives unchanged.
struct WebData {
    std::string url;
    std::int32_t size = 0; // bytes
    std::string checksum;

    // The record of a JSON object with "url", "size" and "checksum". Null for the
    // JSON null (the member was absent) and, with a log line, for any other value
    // that is not an object. Missing or wrongly typed members read as "" or 0.
    [[nodiscard]] static std::unique_ptr<WebData> createFromJSON(const Json::Value& value);
};
