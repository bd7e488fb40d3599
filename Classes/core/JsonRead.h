#pragma once

#include <json/json.h>

#include <string>

// Reading JSON documents without exceptions. The JSON library raises on input it
// cannot take (nesting deeper than its stack limit) and on conversions between
// kinds it does not allow (a text read as a number, a member looked up in an
// array); these helpers catch the first and check kinds before the second, so a
// malformed document gives a log line and the caller's default.
//
// Stateless; any thread.
class JsonRead {
public:
    JsonRead() = delete;

    // Parses [begin, end) as one JSON document into `root`. Comments are allowed
    // in the text and kept only when `keepComments`. False, with the parser's
    // message in `error`, when the text does not parse; `root` is then null.
    static bool parse(const char* begin, const char* end, Json::Value& root, std::string& error,
                      bool keepComments = false);
    static bool parse(const std::string& text, Json::Value& root, std::string& error);

    // The member `key` of an object; the null value when `value` is not an
    // object or has no such member.
    [[nodiscard]] static const Json::Value& member(const Json::Value& value, const char* key);

    // A value read as text, as the library converts it (null reads as "",
    // numbers and booleans as their text). Arrays and objects read as "" and are
    // logged under `tag`, naming `what`.
    [[nodiscard]] static std::string asString(const Json::Value& value, const char* tag, const char* what);
    // A value read as a 32-bit integer (null reads as 0, a whole real in range as
    // itself). Anything else reads as 0 and is logged.
    [[nodiscard]] static int asInt(const Json::Value& value, const char* tag, const char* what);
};
