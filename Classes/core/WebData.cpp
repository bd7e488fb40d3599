/*
 * Turns one JSON object into a file record owned by the caller, reading each member through
 * JsonRead so that a bad member costs only its own value.
 */
#include "core/WebData.h"

#include "core/JsonRead.h"
#include "engine/base/Log.h"

namespace {
constexpr int kLogPriority = 3;
constexpr const char* kTag = "DataManager";
} // namespace

std::unique_ptr<WebData> WebData::createFromJSON(const Json::Value& value) {
    // Tested before the object check so that an absent member gives no log line.
    if (value.isNull()) {
        return nullptr;
    }
    if (!value.isObject()) {
        engine::log(kLogPriority, kTag, "file data is not an object: no file");
        return nullptr;
    }
    auto webData = std::make_unique<WebData>();
    webData->url = JsonRead::asString(JsonRead::member(value, "url"), kTag, "file url");
    webData->size = JsonRead::asInt(JsonRead::member(value, "size"), kTag, "file size");
    webData->checksum = JsonRead::asString(JsonRead::member(value, "checksum"), kTag, "file checksum");
    return webData;
}
