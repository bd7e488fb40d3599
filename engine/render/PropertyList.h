#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One value of an XML property list: a string, number, boolean, array or
// dictionary. Dictionaries keep their keys in file order. A plain value type.
class PlistValue {
public:
    enum class Type { Null, String, Integer, Real, Boolean, Array, Dictionary };
    using Entry = std::pair<std::string, PlistValue>;

    PlistValue() = default;
    static PlistValue makeString(std::string text);
    static PlistValue makeInteger(std::int64_t value);
    static PlistValue makeReal(double value);
    static PlistValue makeBoolean(bool value);
    static PlistValue makeArray();
    static PlistValue makeDictionary();

    [[nodiscard]] Type getType() const { return m_type; }
    [[nodiscard]] bool isDictionary() const { return m_type == Type::Dictionary; }
    [[nodiscard]] bool isArray() const { return m_type == Type::Array; }

    // The value under `key` in a dictionary; null when absent or not a dictionary.
    [[nodiscard]] const PlistValue* find(const std::string& key) const;
    // Array items (empty for other types).
    [[nodiscard]] const std::vector<PlistValue>& getItems() const { return m_items; }
    // Dictionary entries in file order (empty for other types).
    [[nodiscard]] const std::vector<Entry>& getEntries() const { return m_entries; }

    // Conversions that yield `fallback` when the value has another type. Numbers
    // convert between integer and real; strings holding a number convert too.
    [[nodiscard]] std::string asString(const std::string& fallback = {}) const;
    [[nodiscard]] double asReal(double fallback = 0.0) const;
    [[nodiscard]] std::int64_t asInteger(std::int64_t fallback = 0) const;
    [[nodiscard]] bool asBoolean(bool fallback = false) const;

    // Convenience look-ups in a dictionary with a fallback for absent keys.
    [[nodiscard]] std::string stringFor(const std::string& key, const std::string& fallback = {}) const;
    [[nodiscard]] double realFor(const std::string& key, double fallback = 0.0) const;
    [[nodiscard]] std::int64_t integerFor(const std::string& key, std::int64_t fallback = 0) const;
    [[nodiscard]] bool booleanFor(const std::string& key, bool fallback = false) const;

    // Builders used by the parser.
    void append(PlistValue item);
    void insert(std::string key, PlistValue value);

private:
    Type m_type = Type::Null;
    std::string m_text;
    std::int64_t m_integer = 0;
    double m_real = 0.0;
    bool m_boolean = false;
    std::vector<PlistValue> m_items;
    std::vector<Entry> m_entries;
};

// Reads XML property lists (the format sprite sheets and particle files use)
// with an event-driven XML parser. Broken, hostile or oversized input is
// logged and gives no value. Stateless and thread-safe.
class PropertyList {
public:
    // Parses `bytes`; `nameForLog` names the source in log lines.
    [[nodiscard]] static std::optional<PlistValue> parse(const std::vector<unsigned char>& bytes,
                                                         const std::string& nameForLog);
    [[nodiscard]] static std::optional<PlistValue> parse(const std::string& text, const std::string& nameForLog);

    // The geometry strings of sprite sheets: "{x,y}", "{w,h}" and "{{x,y},{w,h}}".
    // Malformed strings or non-finite numbers give no value.
    [[nodiscard]] static std::optional<Vec2> parsePoint(const std::string& text);
    [[nodiscard]] static std::optional<Size> parseSize(const std::string& text);
    [[nodiscard]] static std::optional<Rect> parseRect(const std::string& text);

    // Nesting deeper than this is refused (it only occurs in hostile files).
    static constexpr int kMaximumDepth = 64;
};

} // namespace engine
