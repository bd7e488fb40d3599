/*
 * Turns XML property list text into a tree of PlistValue and reads brace-style geometry strings.
 * parse() hands the whole text to expat, whose callbacks share one ParseState: opening a dict or
 * array pushes a container, and closing an element delivers the finished value to the container
 * around it or makes it the root. The first failure is logged, stops the parser and leaves the
 * caller with no value. The tree is then read through typed conversions that return the caller's
 * fallback instead of failing.
 */
#include "engine/render/PropertyList.h"

#include "engine/base/Log.h"

#include <expat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace engine {

namespace {

constexpr const char* kTag = "PropertyList";
// Sprite sheets and particle files are a few kilobytes; anything this large is not one.
constexpr std::size_t kMaximumBytes = 32u * 1024u * 1024u;

// Accepts one finite number with optional white space around it: " 12.5 " gives 12.5, while "12px"
// and blank text are refused. `out` is written only on success.
bool parseNumber(const std::string& text, double& out) {
    const char* begin = text.c_str();
    while (*begin == ' ' || *begin == '\t' || *begin == '\n' || *begin == '\r') {
        ++begin;
    }
    if (*begin == '\0') {
        return false;
    }
    char* end = nullptr;
    // strtod reports a range error through errno and does not clear it on success, so an older
    // ERANGE would otherwise reject a good number.
    errno = 0;
    const double value = std::strtod(begin, &end);
    // end == begin means that no number was found. The isfinite test refuses words such as "inf"
    // and "nan", which strtod accepts.
    if (end == begin || errno == ERANGE || !std::isfinite(value)) {
        return false;
    }
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') {
        ++end;
    }
    if (*end != '\0') {
        return false;
    }
    out = value;
    return true;
}

// Collects the numbers of a brace string such as "{{1,2},{3,4}}": braces must
// balance, numbers may only sit at the innermost depth, and each innermost
// group must hold exactly two numbers.
bool parseBraceNumbers(const std::string& text, std::vector<double>& numbers, int expectedDepth) {
    // Traced with "{{1,2},{3,4}}" and expectedDepth 2: the second brace sets groupStart to 0 and
    // its closing finds two numbers; the next group starts at 2 and closes with four, and 4 - 2 is
    // again 2. The outer brace closes at depth 1, where no count is checked.
    int depth = 0;
    int maximumDepth = 0;
    std::size_t groupStart = 0;
    std::string current;
    // Turns the gathered characters into a number. Having none is fine, as at the comma between
    // two groups, but a number at the wrong depth, like the 5 in "{5,{1,2}}" with expectedDepth 2,
    // is refused.
    auto flush = [&]() {
        if (current.empty()) {
            return true;
        }
        double value = 0.0;
        if (depth != expectedDepth || !parseNumber(current, value)) {
            return false;
        }
        numbers.push_back(value);
        current.clear();
        return true;
    };
    for (const char c : text) {
        if (c == '{') {
            if (!current.empty()) {
                return false;
            }
            ++depth;
            maximumDepth = std::max(maximumDepth, depth);
            groupStart = numbers.size();
        } else if (c == '}') {
            // flush() must run before the count below and before the depth drops, since the
            // group's last number is still in `current` and is checked against this depth.
            if (depth == 0 || !flush()) {
                return false;
            }
            if (depth == expectedDepth && numbers.size() - groupStart != 2) {
                return false;
            }
            --depth;
        } else if (c == ',') {
            if (depth == 0 || !flush()) {
                return false;
            }
        } else if (c == ' ' || c == '\t') {
            // Spaces end a number; one inside a number makes it malformed.
            if (!current.empty()) {
                // Kept so that parseNumber() sees it: "1 2" then fails, while the trailing space
                // of "1 " is skipped.
                current.push_back(c);
            }
        } else {
            if (depth == 0) {
                return false;
            }
            current.push_back(c);
        }
    }
    // The maximum depth test catches text with too few levels, such as "{}" where two are
    // expected.
    return depth == 0 && current.empty() && maximumDepth == expectedDepth;
}

// The parser's state while expat walks the document.
struct ParseState {
    XML_Parser parser = nullptr;
    std::string name;
    std::vector<PlistValue> stack;
    // One entry per open container, pushed and popped together with `stack`; an empty string means
    // that no key is waiting. Arrays have one too, which stays empty.
    std::vector<std::string> pendingKeys;
    std::optional<PlistValue> root;
    std::string text;
    bool collectingText = false;
    bool failed = false;
    int depth = 0;

    // Callers must return at once, and the element and text handlers test `failed` first, because
    // expat may still deliver some events after XML_StopParser. Only the first reason is logged;
    // XML_FALSE makes the stop final.
    void fail(const char* why) {
        if (!failed) {
            log(LogPriority::Error, kTag, "%s: %s (line %lu)", name.c_str(), why,
                static_cast<unsigned long>(XML_GetCurrentLineNumber(parser)));
        }
        failed = true;
        XML_StopParser(parser, XML_FALSE);
    }

    // Places a finished value into its container or makes it the root.
    void deliver(PlistValue value) {
        if (stack.empty()) {
            if (root) {
                fail("more than one top-level value");
                return;
            }
            root = std::move(value);
            return;
        }
        PlistValue& container = stack.back();
        if (container.isArray()) {
            container.append(std::move(value));
            return;
        }
        // An empty string can stand for a missing key because finishLeaf() refuses empty key
        // elements.
        if (pendingKeys.back().empty()) {
            fail("dictionary value without a key");
            return;
        }
        container.insert(std::move(pendingKeys.back()), std::move(value));
        // A moved-from string has no guaranteed content, so this clearing is what marks the key as
        // used.
        pendingKeys.back().clear();
    }
};

bool isLeaf(const char* element) {
    return std::strcmp(element, "string") == 0 || std::strcmp(element, "integer") == 0 ||
           std::strcmp(element, "real") == 0 || std::strcmp(element, "key") == 0 ||
           std::strcmp(element, "date") == 0 || std::strcmp(element, "data") == 0;
}

void XMLCALL onStartElement(void* userData, const XML_Char* element, const XML_Char** /*attributes*/) {
    auto& state = *static_cast<ParseState*>(userData);
    if (state.failed) {
        return;
    }
    // Every element counts, plist and leaves included, so a limit of 64 leaves 63 levels inside
    // the plist element.
    if (++state.depth > PropertyList::kMaximumDepth) {
        state.fail("nesting too deep");
        return;
    }
    if (state.collectingText) {
        state.fail("element inside a text value");
        return;
    }
    // The wrapper holds no value, so it is skipped here and at its end; a bare dict is therefore
    // accepted as the root too.
    if (std::strcmp(element, "plist") == 0) {
        return;
    }
    if (std::strcmp(element, "dict") == 0) {
        state.stack.push_back(PlistValue::makeDictionary());
        state.pendingKeys.emplace_back();
        return;
    }
    if (std::strcmp(element, "array") == 0) {
        state.stack.push_back(PlistValue::makeArray());
        state.pendingKeys.emplace_back();
        return;
    }
    if (std::strcmp(element, "true") == 0 || std::strcmp(element, "false") == 0) {
        return;
    }
    if (isLeaf(element)) {
        state.collectingText = true;
        state.text.clear();
        return;
    }
    state.fail("unknown element");
}

// Runs at the end of a leaf element. A key is stored to wait for the value that follows it; the
// other leaves become values at once.
void finishLeaf(ParseState& state, const char* element) {
    state.collectingText = false;
    if (std::strcmp(element, "key") == 0) {
        if (state.stack.empty() || !state.stack.back().isDictionary()) {
            state.fail("key outside a dictionary");
            return;
        }
        if (!state.pendingKeys.back().empty()) {
            state.fail("two keys in a row");
            return;
        }
        if (state.text.empty()) {
            state.fail("empty key");
            return;
        }
        state.pendingKeys.back() = state.text;
        return;
    }
    if (std::strcmp(element, "integer") == 0 || std::strcmp(element, "real") == 0) {
        double value = 0.0;
        if (!parseNumber(state.text, value)) {
            state.fail("malformed number");
            return;
        }
        const bool isInteger = std::strcmp(element, "integer") == 0;
        const bool fitsInteger = value >= static_cast<double>(std::numeric_limits<std::int64_t>::min()) &&
                                 value <= static_cast<double>(std::numeric_limits<std::int64_t>::max());
        // An integer element far outside the 64-bit range, such as 1e20, is kept as a real. One
        // with a fraction is truncated, so 2.5 becomes 2.
        if (isInteger && fitsInteger) {
            state.deliver(PlistValue::makeInteger(static_cast<std::int64_t>(value)));
        } else {
            state.deliver(PlistValue::makeReal(value));
        }
        return;
    }
    // Strings, dates and base64 data are kept as text.
    state.deliver(PlistValue::makeString(state.text));
}

void XMLCALL onEndElement(void* userData, const XML_Char* element) {
    auto& state = *static_cast<ParseState*>(userData);
    if (state.failed) {
        return;
    }
    --state.depth;
    if (std::strcmp(element, "plist") == 0) {
        return;
    }
    if (std::strcmp(element, "true") == 0 || std::strcmp(element, "false") == 0) {
        state.deliver(PlistValue::makeBoolean(element[0] == 't'));
        return;
    }
    if (std::strcmp(element, "dict") == 0 || std::strcmp(element, "array") == 0) {
        if (!state.pendingKeys.back().empty()) {
            state.fail("key without a value");
            return;
        }
        // The finished container and its key slot must leave their stacks before deliver() runs,
        // so that it sees the parent and the parent's waiting key. Otherwise it would take the
        // finished container for the parent.
        PlistValue finished = std::move(state.stack.back());
        state.stack.pop_back();
        state.pendingKeys.pop_back();
        state.deliver(std::move(finished));
        return;
    }
    finishLeaf(state, element);
}

// Expat may hand over one text in several calls, for example around a line break or a character
// reference, so the pieces are appended.
void XMLCALL onCharacterData(void* userData, const XML_Char* text, int length) {
    auto& state = *static_cast<ParseState*>(userData);
    if (state.failed || !state.collectingText) {
        return;
    }
    state.text.append(text, static_cast<std::size_t>(length));
}

// Entity declarations have no place in a property list and are the means of
// expansion attacks, so a document declaring one is refused.
void XMLCALL onEntityDeclaration(void* userData, const XML_Char* /*name*/, int /*isParameter*/,
                                 const XML_Char* /*value*/, int /*valueLength*/, const XML_Char* /*base*/,
                                 const XML_Char* /*systemId*/, const XML_Char* /*publicId*/,
                                 const XML_Char* /*notation*/) {
    static_cast<ParseState*>(userData)->fail("entity declarations are not allowed");
}

} // namespace

// The make functions set the type and at most the one field that goes with it; the others keep
// their defaults, so a string has no items and no entries.
PlistValue PlistValue::makeString(std::string text) {
    PlistValue value;
    value.m_type = Type::String;
    value.m_text = std::move(text);
    return value;
}

PlistValue PlistValue::makeInteger(std::int64_t number) {
    PlistValue value;
    value.m_type = Type::Integer;
    value.m_integer = number;
    return value;
}

PlistValue PlistValue::makeReal(double number) {
    PlistValue value;
    value.m_type = Type::Real;
    value.m_real = number;
    return value;
}

PlistValue PlistValue::makeBoolean(bool flag) {
    PlistValue value;
    value.m_type = Type::Boolean;
    value.m_boolean = flag;
    return value;
}

PlistValue PlistValue::makeArray() {
    PlistValue value;
    value.m_type = Type::Array;
    return value;
}

PlistValue PlistValue::makeDictionary() {
    PlistValue value;
    value.m_type = Type::Dictionary;
    return value;
}

// A linear search, since the entries are a vector in file order. The pointer leads into that
// vector, so a later insert() can invalidate it.
const PlistValue* PlistValue::find(const std::string& key) const {
    for (const Entry& entry : m_entries) {
        if (entry.first == key) {
            return &entry.second;
        }
    }
    return nullptr;
}

std::string PlistValue::asString(const std::string& fallback) const {
    return m_type == Type::String ? m_text : fallback;
}

double PlistValue::asReal(double fallback) const {
    switch (m_type) {
    case Type::Real:
        return m_real;
    case Type::Integer:
        return static_cast<double>(m_integer);
    case Type::String: {
        double value = 0.0;
        return parseNumber(m_text, value) ? value : fallback;
    }
    default:
        return fallback;
    }
}

std::int64_t PlistValue::asInteger(std::int64_t fallback) const {
    if (m_type == Type::Integer) {
        return m_integer;
    }
    // NaN serves as the fallback here because parseNumber() never yields it, so it marks a value
    // that holds no number. The fraction is cut toward zero: the string "-2.9" gives -2.
    const double real = asReal(std::nan(""));
    if (std::isnan(real) || real < static_cast<double>(std::numeric_limits<std::int64_t>::min()) ||
        real > static_cast<double>(std::numeric_limits<std::int64_t>::max())) {
        return fallback;
    }
    return static_cast<std::int64_t>(real);
}

// A non-zero integer is true. Strings must match exactly, so "True" or " 1" gives the fallback, as
// does a real.
bool PlistValue::asBoolean(bool fallback) const {
    switch (m_type) {
    case Type::Boolean:
        return m_boolean;
    case Type::Integer:
        return m_integer != 0;
    case Type::String:
        if (m_text == "true" || m_text == "1") {
            return true;
        }
        if (m_text == "false" || m_text == "0") {
            return false;
        }
        return fallback;
    default:
        return fallback;
    }
}

std::string PlistValue::stringFor(const std::string& key, const std::string& fallback) const {
    const PlistValue* value = find(key);
    return value != nullptr ? value->asString(fallback) : fallback;
}

double PlistValue::realFor(const std::string& key, double fallback) const {
    const PlistValue* value = find(key);
    return value != nullptr ? value->asReal(fallback) : fallback;
}

std::int64_t PlistValue::integerFor(const std::string& key, std::int64_t fallback) const {
    const PlistValue* value = find(key);
    return value != nullptr ? value->asInteger(fallback) : fallback;
}

bool PlistValue::booleanFor(const std::string& key, bool fallback) const {
    const PlistValue* value = find(key);
    return value != nullptr ? value->asBoolean(fallback) : fallback;
}

void PlistValue::append(PlistValue item) {
    m_items.push_back(std::move(item));
}

void PlistValue::insert(std::string key, PlistValue value) {
    // A repeated key keeps the last value, as a dictionary would.
    for (Entry& entry : m_entries) {
        // The entry keeps its first position: keys a, b, a leave a before b, with the second value
        // of a.
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    m_entries.emplace_back(std::move(key), std::move(value));
}

std::optional<PlistValue> PropertyList::parse(const std::vector<unsigned char>& bytes,
                                              const std::string& nameForLog) {
    return parse(std::string(bytes.begin(), bytes.end()), nameForLog);
}

std::optional<PlistValue> PropertyList::parse(const std::string& text, const std::string& nameForLog) {
    if (text.empty()) {
        log(LogPriority::Error, kTag, "%s: empty property list", nameForLog.c_str());
        return std::nullopt;
    }
    if (text.size() > kMaximumBytes) {
        log(LogPriority::Error, kTag, "%s: property list too large (%zu bytes)", nameForLog.c_str(), text.size());
        return std::nullopt;
    }
    ParseState state;
    state.name = nameForLog;
    state.parser = XML_ParserCreate(nullptr);
    if (state.parser == nullptr) {
        log(LogPriority::Error, kTag, "%s: cannot create an XML parser", nameForLog.c_str());
        return std::nullopt;
    }
    XML_SetUserData(state.parser, &state);
    XML_SetElementHandler(state.parser, onStartElement, onEndElement);
    XML_SetCharacterDataHandler(state.parser, onCharacterData);
    XML_SetEntityDeclHandler(state.parser, onEntityDeclaration);
    // The size limit keeps the cast within int, as 32 MiB is 33,554,432. XML_TRUE marks this as
    // the last piece, so a document cut short is reported as an error.
    const XML_Status status = XML_Parse(state.parser, text.data(), static_cast<int>(text.size()), XML_TRUE);
    // A stop by fail() also ends in an error status, so `failed` is tested to avoid a second log
    // line.
    if (status != XML_STATUS_OK && !state.failed) {
        log(LogPriority::Error, kTag, "%s: malformed XML: %s (line %lu)", nameForLog.c_str(),
            XML_ErrorString(XML_GetErrorCode(state.parser)),
            static_cast<unsigned long>(XML_GetCurrentLineNumber(state.parser)));
        state.failed = true;
    }
    XML_ParserFree(state.parser);
    if (state.failed) {
        return std::nullopt;
    }
    // Well-formed XML can still hold nothing, such as an empty plist element.
    if (!state.root) {
        log(LogPriority::Error, kTag, "%s: property list holds no value", nameForLog.c_str());
        return std::nullopt;
    }
    return state.root;
}

std::optional<Vec2> PropertyList::parsePoint(const std::string& text) {
    std::vector<double> numbers;
    // The count is still needed: "{1,2}{3,4}" passes the brace check with four numbers.
    if (!parseBraceNumbers(text, numbers, 1) || numbers.size() != 2) {
        return std::nullopt;
    }
    return Vec2(static_cast<float>(numbers[0]), static_cast<float>(numbers[1]));
}

std::optional<Size> PropertyList::parseSize(const std::string& text) {
    const std::optional<Vec2> pair = parsePoint(text);
    if (!pair) {
        return std::nullopt;
    }
    return Size(pair->x, pair->y);
}

std::optional<Rect> PropertyList::parseRect(const std::string& text) {
    std::vector<double> numbers;
    // Two levels and four numbers are both required: "{{1,2}}" has a single pair and is refused.
    if (!parseBraceNumbers(text, numbers, 2) || numbers.size() != 4) {
        return std::nullopt;
    }
    return Rect(static_cast<float>(numbers[0]), static_cast<float>(numbers[1]), static_cast<float>(numbers[2]),
                static_cast<float>(numbers[3]));
}

} // namespace engine
