/*
 * Puts a tolerant layer over the JSON library: parsing reports failure by its result and message,
 * and the readers check a value's kind before converting it. They chain without checks between
 * them, since a member of a non-object is null and null reads as "" or 0.
 */
#include "core/JsonRead.h"

#include "engine/base/Log.h"

#include <exception>
#include <memory>

namespace {
constexpr int kLogPriority = 3;
constexpr const char* kTag = "JsonRead";
} // namespace

bool JsonRead::parse(const char* begin, const char* end, Json::Value& root, std::string& error,
                     bool keepComments) {
    root = Json::Value();
    Json::CharReaderBuilder builder;
    builder["collectComments"] = keepComments;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    bool isParsed = false;
    try {
        isParsed = reader->parse(begin, end, &root, &error);
    } catch (const std::exception& thrown) {
        // Nesting deeper than the reader's stack limit ends the read with an exception.
        error = thrown.what();
        isParsed = false;
    }
    if (!isParsed) {
        // Drops whatever was read before the error, so a caller cannot take half a document for a
        // whole one.
        root = Json::Value();
        // Guarantees a message on failure, which callers put straight into their log lines.
        if (error.empty()) {
            error = "not JSON";
        }
    }
    return isParsed;
}

bool JsonRead::parse(const std::string& text, Json::Value& root, std::string& error) {
    return parse(text.data(), text.data() + text.size(), root, error);
}

const Json::Value& JsonRead::member(const Json::Value& value, const char* key) {
    // The library's find() raises on an array or a text. The null singleton outlives the call, so
    // a reference to it may be returned.
    if (!value.isObject()) {
        return Json::Value::nullSingleton();
    }
    const Json::Value* found = value.find(key, key + std::char_traits<char>::length(key));
    return found != nullptr ? *found : Json::Value::nullSingleton();
}

std::string JsonRead::asString(const Json::Value& value, const char* tag, const char* what) {
    if (!value.isConvertibleTo(Json::stringValue)) {
        engine::log(kLogPriority, tag != nullptr ? tag : kTag, "%s is not a text: read as empty", what);
        return {};
    }
    return value.asString();
}

int JsonRead::asInt(const Json::Value& value, const char* tag, const char* what) {
    // The text "12" and the number 3000000000 fail this check and read as 0; true passes and reads
    // as 1.
    if (!value.isConvertibleTo(Json::intValue)) {
        engine::log(kLogPriority, tag != nullptr ? tag : kTag, "%s is not a 32-bit integer: read as 0", what);
        return 0;
    }
    return value.asInt();
}
