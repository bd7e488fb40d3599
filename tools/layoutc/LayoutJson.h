#pragma once

#include "engine/layout/LayoutDocument.h"

#include <json/value.h>

#include <optional>
#include <string>

namespace layoutc {

// Converts between a decoded layout and our JSON source format (described in
// tools/layoutc/README.md). Stateless.
class LayoutJson {
public:
    // The whole content, the string cache included, so that compiling the
    // result gives the same file byte for byte.
    [[nodiscard]] static Json::Value toJson(const engine::LayoutDocument& document);

    // Builds a document from JSON source. Absent fields take their defaults.
    // A malformed source gives a log line naming `nameForLog` and the place in
    // the source, and no document.
    [[nodiscard]] static std::optional<engine::LayoutDocument> fromJson(const Json::Value& source,
                                                                        const std::string& nameForLog);
    // Parses text first; broken JSON is reported the same way.
    [[nodiscard]] static std::optional<engine::LayoutDocument> fromText(const std::string& text,
                                                                        const std::string& nameForLog);

    // Text for people, with floats in their shortest exact form: keys in a
    // fixed order (a node's class and member, then its properties, then its
    // children), short arrays of numbers and small flat objects on one line.
    [[nodiscard]] static std::string toText(const Json::Value& value);
};

} // namespace layoutc
