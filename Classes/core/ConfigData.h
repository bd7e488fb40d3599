#pragma once

#include <json/value.h>

#include <optional>
#include <string>

// One configuration entry of the catalogue.
struct ConfigData {
    // Lower case, without surrounding white space. A key that ends in "-" and a
    // language code is that language's variant of the key before the hyphen.
    std::string key;
    // The value as text; for a file entry a JSON object text naming the file.
    std::string value;
    // "" when absent; "file" marks a file entry; any other text has no effect.
    std::string valueType;

    // The entry of one "config" element ("k", "v", "vt"). Nothing, with a log line,
    // when the element is not an object.
    [[nodiscard]] static std::optional<ConfigData> createFromJSON(const Json::Value& value);

    // A key as the catalogue files it: lower case, trimmed.
    [[nodiscard]] static std::string normaliseKey(const std::string& key);
};
