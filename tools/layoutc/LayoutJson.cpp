/*
 * Converts a LayoutDocument to JSON and back, and prints JSON as text laid out for people. In both
 * directions a shape string from the engine, one letter per stored item, decides how a value's
 * floats, integers and strings map to JSON, so the writing and the reading functions have to treat
 * each letter alike. Reading goes from text to a JSON tree to a SourceReader, which fills the
 * document from the top down and keeps the first problem with its place. Writing builds the JSON
 * tree first, leaving out parts that the reader would fill in by itself, and ReadableWriter then
 * decides about key order and line breaks.
 */
#include "LayoutJson.h"

#include "engine/base/Log.h"
#include "engine/layout/LayoutDecoder.h"

#include <json/reader.h>
#include <json/writer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

namespace layoutc {

using engine::LayoutAnimatedProperty;
using engine::LayoutDocument;
using engine::LayoutKeyframe;
using engine::LayoutNode;
using engine::LayoutNodeSequence;
using engine::LayoutProperty;
using engine::LayoutPropertyType;
using engine::LayoutSequence;
using engine::LayoutValue;

namespace {

constexpr const char* kLogTag = "layoutc";

// The place in the list is the easing's number: "instant" is 0, "linear" 1 and "elasticIn" 5.
// jsonKeyframe looks names up by number and SourceReader searches for the number by name, so
// changing the order changes the meaning of existing sources. A list that is too short would still
// compile and leave null pointers at its end.
constexpr std::array<const char*, engine::kLayoutEasingCount> kEasingNames{
    "instant",      "linear",   "easeIn",    "easeOut",     "easeInOut", "elasticIn", "elasticOut",
    "elasticInOut", "bounceIn", "bounceOut", "bounceInOut", "backIn",    "backOut",   "backInOut"};

// The designer's default option of an easing, used when a source leaves it out.
float defaultEasingOption(std::uint32_t easing) {
    // The numbers follow kEasingNames: "easeInOut" is 4 and gets 2, "elasticIn" is 5 and gets 0.3.
    // It is asked only about easings that have an option, so the result for the others does not
    // matter.
    return easing >= 5 ? 0.3f : 2.f;
}

// The shortest decimal that reads back as exactly `value`, as a double.
Json::Value jsonFloat(float value) {
    // JSON has no literal for these numbers, so they are written as strings. SourceReader::number
    // accepts exactly these three spellings.
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value > 0 ? "inf" : "-inf";
    }
    char text[32];
    // Tries six digits first and adds more until the text reads back as the same float. Nine
    // significant digits are enough for any finite float, so the loop always ends with a fitting
    // text. For the float nearest to 0.1 the first try, "0.1", already fits, where a direct
    // conversion to double would show 0.100000001490116.
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) {
            break;
        }
    }
    // The text is parsed again as a double, so that the writer later prints the short decimal and
    // not the float's full expansion.
    const double shortest = std::strtod(text, nullptr);
    // Whole numbers become JSON integers, so 100 appears without a decimal point. The bound keeps
    // the cast well inside the range of a 64-bit integer.
    if (shortest == std::trunc(shortest) && std::fabs(shortest) < 1e15) {
        return Json::Value(static_cast<Json::Int64>(shortest));
    }
    return Json::Value(shortest);
}

// Writes one item of a value and moves the counter of the array it came from. Floats, integers and
// strings are counted separately: a shape "FFB" would take floats 0 and 1 and then integer 0. The
// caller must pass the same counters for all the letters of one value.
Json::Value jsonSlot(char slot, const LayoutValue& value, std::size_t& f, std::size_t& i, std::size_t& s) {
    switch (slot) {
    case 'F':
        return jsonFloat(value.floats[f++]);
    case 'B':
        return Json::Value(value.integers[i++] != 0);
    // These three differ only in the range that readSlot allows when reading; here all of them are
    // plain integers.
    case 'U':
    case 'S':
    case 'Y':
        return Json::Value(static_cast<Json::Int64>(value.integers[i++]));
    // Every other letter counts as a string, just as in readSlot. A new letter for a number needs
    // its own case in both functions.
    default:
        return Json::Value(value.strings[s++]);
    }
}

Json::Value jsonValue(const char* shape, LayoutPropertyType type, const LayoutValue& value) {
    std::size_t f = 0;
    std::size_t i = 0;
    std::size_t s = 0;
    // A value of a single item is written bare, not as an array of one; readValue takes both
    // forms.
    if (std::strlen(shape) == 1) {
        return jsonSlot(shape[0], value, f, i, s);
    }
    // The eight floats are written as two arrays of four, the colour and its variance, instead of
    // one flat list. readValue accepts either.
    if (type == LayoutPropertyType::Color4FVar) {
        Json::Value colour(Json::arrayValue);
        Json::Value variance(Json::arrayValue);
        for (std::size_t k = 0; k < 4; ++k) {
            colour.append(jsonFloat(value.floats[k]));
            variance.append(jsonFloat(value.floats[k + 4]));
        }
        Json::Value both(Json::arrayValue);
        both.append(colour);
        both.append(variance);
        return both;
    }
    Json::Value items(Json::arrayValue);
    for (const char* slot = shape; *slot != '\0'; ++slot) {
        items.append(jsonSlot(*slot, value, f, i, s));
    }
    return items;
}

// The platform is left out when it is 0, the value that the reader assumes for a missing key.
Json::Value jsonProperty(const LayoutProperty& property) {
    Json::Value out(Json::objectValue);
    out["name"] = property.name;
    out["type"] = engine::layoutPropertyTypeName(property.type);
    if (property.platform != 0) {
        out["platform"] = property.platform;
    }
    out["value"] = jsonValue(engine::layoutValueShape(property.type), property.type, property.value);
    return out;
}

Json::Value jsonKeyframe(const LayoutAnimatedProperty& property, const LayoutKeyframe& keyframe) {
    Json::Value out(Json::objectValue);
    out["time"] = jsonFloat(keyframe.time);
    // A number without a name is written as it is, so nothing is lost from the output, but
    // SourceReader::easing will refuse it.
    out["easing"] = keyframe.easing < kEasingNames.size() ? Json::Value(kEasingNames[keyframe.easing])
                                                          : Json::Value(keyframe.easing);
    // The option is written just for easings that use one, the same test that the reader makes
    // before it looks for the key.
    if (engine::layoutEasingHasOption(keyframe.easing)) {
        out["option"] = jsonFloat(keyframe.easingOption);
    }
    // A type that cannot have keyframes has no shape. The empty string turns that into an empty
    // array, since jsonValue measures the shape with strlen and must not get a null pointer.
    const char* shape = engine::layoutKeyframeShape(property.type);
    out["value"] = jsonValue(shape != nullptr ? shape : "", property.type, keyframe.value);
    return out;
}

// Builds the object for one node and, by recursion, for everything below it. Empty animations,
// custom properties and children are left out, because the reader takes a missing list as an empty
// one; the properties key is written even when the list is empty. The script controller appears
// only in script-controlled documents, where readNode looks for it.
Json::Value jsonNode(const LayoutNode& node, bool jsControlled) {
    Json::Value out(Json::objectValue);
    out["class"] = node.className;
    if (jsControlled) {
        out["jsController"] = node.jsController;
    }
    // Type 0 means that the node is not assigned to a member, so its name is dropped along with
    // the type.
    if (node.memberType != 0) {
        out["memberType"] = node.memberType;
        out["memberName"] = node.memberName;
    }
    if (!node.sequences.empty()) {
        Json::Value animations(Json::arrayValue);
        for (const LayoutNodeSequence& sequence : node.sequences) {
            Json::Value timeline(Json::objectValue);
            timeline["sequenceId"] = sequence.sequenceId;
            Json::Value properties(Json::arrayValue);
            for (const LayoutAnimatedProperty& property : sequence.properties) {
                Json::Value track(Json::objectValue);
                track["name"] = property.name;
                track["type"] = engine::layoutPropertyTypeName(property.type);
                Json::Value keyframes(Json::arrayValue);
                for (const LayoutKeyframe& keyframe : property.keyframes) {
                    keyframes.append(jsonKeyframe(property, keyframe));
                }
                track["keyframes"] = keyframes;
                properties.append(track);
            }
            timeline["properties"] = properties;
            animations.append(timeline);
        }
        out["animations"] = animations;
    }
    Json::Value properties(Json::arrayValue);
    for (const LayoutProperty& property : node.properties) {
        properties.append(jsonProperty(property));
    }
    out["properties"] = properties;
    if (!node.extraProperties.empty()) {
        Json::Value extras(Json::arrayValue);
        for (const LayoutProperty& property : node.extraProperties) {
            extras.append(jsonProperty(property));
        }
        out["customProperties"] = extras;
    }
    if (!node.children.empty()) {
        Json::Value children(Json::arrayValue);
        for (const LayoutNode& child : node.children) {
            children.append(jsonNode(child, jsControlled));
        }
        out["children"] = children;
    }
    return out;
}

// Reads JSON source into a document, remembering the first problem and where
// it is ("root.children[1].properties[0].value").
class SourceReader {
public:
    // Problems are recorded and do not throw, so reading may go on for a while after one. Success
    // is judged once, at the end. A document that was refused may be partly filled and must not be
    // used.
    bool read(const Json::Value& source, LayoutDocument& document) {
        // Must come first: looking up a key in a JSON value that is neither an object nor null is
        // an error in the JSON library.
        if (!source.isObject()) {
            fail("", "the source must be a JSON object");
            return false;
        }
        document.version = 5;
        // A missing version is taken as 5, and so is an explicit null, through the fallback.
        if (source.isMember("version") && integer(source["version"], "version", 5) != 5) {
            fail("version", "only version 5 can be written");
        }
        // Has to be known before the root is read, as it is handed down to every node.
        document.jsControlled = boolean(source["jsControlled"], "jsControlled", false);
        // For a missing key the lookup gives a null value, which the helpers below treat as
        // absent. That is why most keys need no isMember test.
        readStrings(source["strings"], document);
        readSequences(source["sequences"], document);
        document.autoPlaySequenceId = integer(source["autoPlaySequenceId"], "autoPlaySequenceId", -1);
        if (!source.isMember("root")) {
            fail("root", "missing root node");
        } else {
            readNode(source["root"], "root", document.root, document.jsControlled, 1);
        }
        return m_error.empty();
    }

    [[nodiscard]] const std::string& error() const { return m_error; }

private:
    // Keeps the first message and ignores the rest, so follow-up errors caused by fallback values
    // do not hide the cause.
    void fail(const std::string& where, const std::string& message) {
        if (m_error.empty()) {
            m_error = where.empty() ? message : where + ": " + message;
        }
    }

    // An explicit null and a missing key cannot be told apart from here on; both give the
    // fallback.
    bool isPresent(const Json::Value& value) { return !value.isNull(); }

    // Accepts any number without a fractional part, so 3 and 3.0 both give 3, while 3.5 is
    // refused. Booleans count as 1 and 0. On a wrong type it records the error and still returns
    // the fallback, so the caller can go on without a check.
    std::int64_t integer(const Json::Value& value, const std::string& where, std::int64_t fallback) {
        if (!isPresent(value)) {
            return fallback;
        }
        if (value.isBool()) {
            return value.asBool() ? 1 : 0;
        }
        if (value.isInt64()) {
            return value.asInt64();
        }
        if (value.isDouble()) {
            const double number = value.asDouble();
            // The limit of 9e18 lies below the largest 64-bit integer, about 9.22e18, which keeps
            // the cast defined.
            if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 9e18) {
                return static_cast<std::int64_t>(number);
            }
        }
        fail(where, "expected an integer");
        return fallback;
    }

    std::uint32_t unsignedInteger(const Json::Value& value, const std::string& where,
                                  std::uint32_t fallback) {
        const std::int64_t number = integer(value, where, fallback);
        // The highest accepted number is 4294967294, one less than 32 bits can hold. The 'U' case
        // in readSlot has the same limit, and the two should stay equal.
        if (number < 0 || number > 0xfffffffeLL) {
            fail(where, "expected an unsigned integer");
            return fallback;
        }
        return static_cast<std::uint32_t>(number);
    }

    // Counterpart of jsonFloat: besides numbers it takes the strings "nan", "inf" and "-inf". Any
    // other string is an error, even one that holds digits, such as "12".
    float number(const Json::Value& value, const std::string& where, float fallback) {
        if (!isPresent(value)) {
            return fallback;
        }
        if (value.isNumeric() && !value.isBool()) {
            return static_cast<float>(value.asDouble());
        }
        if (value.isString()) {
            const std::string text = value.asString();
            if (text == "nan") {
                return std::numeric_limits<float>::quiet_NaN();
            }
            if (text == "inf") {
                return std::numeric_limits<float>::infinity();
            }
            if (text == "-inf") {
                return -std::numeric_limits<float>::infinity();
            }
        }
        fail(where, "expected a number");
        return fallback;
    }

    bool boolean(const Json::Value& value, const std::string& where, bool fallback) {
        if (!isPresent(value)) {
            return fallback;
        }
        if (value.isBool()) {
            return value.asBool();
        }
        // Any number other than zero is true, so sources may use 1 and 0.
        if (value.isNumeric()) {
            return value.asDouble() != 0.0;
        }
        fail(where, "expected true or false");
        return fallback;
    }

    // Numbers are not converted to text. A missing string is empty and no error, so callers that
    // need one, such as readNode for the class, must test for that themselves.
    std::string text(const Json::Value& value, const std::string& where) {
        if (!isPresent(value)) {
            return {};
        }
        if (value.isString()) {
            return value.asString();
        }
        fail(where, "expected a string");
        return {};
    }

    // An array member; absent gives an empty array, anything else is an error.
    const Json::Value& list(const Json::Value& value, const std::string& where) {
        // Returned by reference, so it has to outlive the call; one shared empty array serves both
        // the absent and the wrong case.
        static const Json::Value gs_empty(Json::arrayValue);
        if (!isPresent(value)) {
            return gs_empty;
        }
        if (!value.isArray()) {
            fail(where, "expected an array");
            return gs_empty;
        }
        return value;
    }

    // Lets the callers look up keys in an array item without testing its type first. In an item
    // that is not an object every key counts as absent, so its fields get their fallbacks.
    const Json::Value& member(const Json::Value& object, const char* key) {
        static const Json::Value gs_null;
        return object.isObject() ? object[key] : gs_null;
    }

    void readStrings(const Json::Value& value, LayoutDocument& document) {
        const Json::Value& items = list(value, "strings");
        for (Json::ArrayIndex i = 0; i < items.size(); ++i) {
            // A bad entry is stored as an empty string, which keeps the later entries at their
            // places.
            document.strings.push_back(text(items[i], "strings[" + std::to_string(i) + "]"));
        }
    }

    void readSequences(const Json::Value& value, LayoutDocument& document) {
        const Json::Value& items = list(value, "sequences");
        // Stops at the first error, since reading further timelines could add nothing to the
        // result.
        for (Json::ArrayIndex i = 0; i < items.size() && m_error.empty(); ++i) {
            const std::string where = "sequences[" + std::to_string(i) + "]";
            const Json::Value& item = items[i];
            if (!item.isObject()) {
                fail(where, "expected an object");
                return;
            }
            LayoutSequence sequence;
            sequence.name = text(item["name"], where + ".name");
            // A timeline without an id gets its place in the list, so the second one has id 1.
            // When ids are mixed with gaps, the given ones must not repeat such a place if they
            // are to stay unique.
            sequence.id = unsignedInteger(item["id"], where + ".id", static_cast<std::uint32_t>(i));
            sequence.duration = number(item["duration"], where + ".duration", 0.f);
            sequence.chainedId = integer(item["chainedId"], where + ".chainedId", -1);
            const Json::Value& callbacks = list(item["callbacks"], where + ".callbacks");
            for (Json::ArrayIndex c = 0; c < callbacks.size(); ++c) {
                const std::string at = where + ".callbacks[" + std::to_string(c) + "]";
                engine::LayoutCallbackKeyframe callback;
                callback.time = number(member(callbacks[c], "time"), at + ".time", 0.f);
                callback.selector = text(member(callbacks[c], "selector"), at + ".selector");
                // A callback without a target gets 1 here, not 0.
                callback.target = unsignedInteger(member(callbacks[c], "target"), at + ".target", 1);
                sequence.callbacks.push_back(callback);
            }
            const Json::Value& sounds = list(item["sounds"], where + ".sounds");
            for (Json::ArrayIndex k = 0; k < sounds.size(); ++k) {
                const std::string at = where + ".sounds[" + std::to_string(k) + "]";
                engine::LayoutSoundKeyframe sound;
                sound.time = number(member(sounds[k], "time"), at + ".time", 0.f);
                sound.file = text(member(sounds[k], "file"), at + ".file");
                // Pitch and gain default to 1 and pan to 0, the same defaults that the property
                // list compiler uses for sounds with fewer items.
                sound.pitch = number(member(sounds[k], "pitch"), at + ".pitch", 1.f);
                sound.pan = number(member(sounds[k], "pan"), at + ".pan", 0.f);
                sound.gain = number(member(sounds[k], "gain"), at + ".gain", 1.f);
                sequence.sounds.push_back(sound);
            }
            document.sequences.push_back(std::move(sequence));
        }
    }

    // Takes the type as a name or as its number. A missing type matches neither branch and is
    // refused, so a type is required wherever this is called.
    std::optional<LayoutPropertyType> propertyType(const Json::Value& value, const std::string& where) {
        if (value.isString()) {
            if (auto type = engine::layoutPropertyTypeFromName(value.asString())) {
                return type;
            }
        } else if (value.isIntegral() && !value.isBool() && value.asLargestInt() >= 0) {
            if (auto type =
                    engine::layoutPropertyTypeFromId(static_cast<std::uint64_t>(value.asLargestInt()))) {
                return type;
            }
        }
        fail(where, "unknown property type");
        return std::nullopt;
    }

    // Reads one item into the array that its letter belongs to and moves that array's counter, the
    // mirror image of jsonSlot. The counter moves even when the item is bad, so the items behind
    // it still land in their own places.
    void readSlot(char slot, const Json::Value& item, const std::string& where, LayoutValue& value,
                  std::size_t& f, std::size_t& i, std::size_t& s) {
        switch (slot) {
        case 'F':
            value.floats[f++] = number(item, where, 0.f);
            break;
        case 'B':
            value.integers[i++] = boolean(item, where, false) ? 1 : 0;
            break;
        case 'U': {
            const std::int64_t n = integer(item, where, 0);
            // The number is stored even if it is out of range. That does no harm, because the
            // recorded error makes read() refuse the whole document.
            if (n < 0 || n > 0xfffffffeLL) {
                fail(where, "expected an unsigned integer");
            }
            value.integers[i++] = n;
            break;
        }
        case 'S': {
            const std::int64_t n = integer(item, where, 0);
            // The range is the same on both sides of zero, so -2147483648 is refused although it
            // would fit in 32 bits.
            if (n < -2147483647LL || n > 2147483647LL) {
                fail(where, "integer out of range");
            }
            value.integers[i++] = n;
            break;
        }
        case 'Y': {
            const std::int64_t n = integer(item, where, 0);
            if (n < 0 || n > 255) {
                fail(where, "expected a byte (0 to 255)");
            }
            value.integers[i++] = n;
            break;
        }
        default:
            value.strings[s++] = text(item, where);
            break;
        }
    }

    // Reads a value by the shape of its type. The shape must not be null, and the type matters
    // only for the nested colour form and the error message.
    LayoutValue readValue(const char* shape, LayoutPropertyType type, const Json::Value& source,
                          const std::string& where) {
        LayoutValue value;
        std::size_t f = 0;
        std::size_t i = 0;
        std::size_t s = 0;
        const std::size_t length = std::strlen(shape);
        // A shape of one item takes a bare value, which is how jsonValue writes it. An array of
        // one item is handled by the general path below.
        if (length == 1 && !source.isArray()) {
            readSlot(shape[0], source, where, value, f, i, s);
            return value;
        }
        // Null passes this test and behaves like an empty array, so a missing value gets the
        // fallback of each item.
        if (!source.isNull() && !source.isArray()) {
            fail(where, "expected an array");
            return value;
        }
        Json::Value flat(Json::arrayValue);
        // Accepts the nested form that jsonValue writes and turns it into the flat list of eight
        // that the shape describes. A flat list of eight numbers is taken as it is.
        if (type == LayoutPropertyType::Color4FVar && source.size() > 0 && source[0].isArray()) {
            for (Json::ArrayIndex part = 0; part < 2; ++part) {
                const Json::Value& colour = source.size() > part ? source[part] : Json::Value();
                for (Json::ArrayIndex k = 0; k < 4; ++k) {
                    // Short or missing parts are filled up with nulls, so the variance always
                    // starts at the fifth place. [[1, 1], [0.5]] becomes 1, 1, null, null, 0.5 and
                    // three nulls, and the nulls are later read as 0.
                    flat.append(colour.isArray() && colour.size() > k ? colour[k] : Json::Value());
                }
            }
        } else {
            flat = source;
        }
        // Items beyond the shape are an error and are not silently dropped, as they usually mean
        // that the type is wrong.
        if (flat.size() > length) {
            fail(where, "too many items for " + std::string(engine::layoutPropertyTypeName(type)));
            return value;
        }
        for (std::size_t k = 0; k < length; ++k) {
            const auto index = static_cast<Json::ArrayIndex>(k);
            // A list shorter than the shape is allowed. The items left off read as null and become
            // 0, false or an empty string.
            const Json::Value item = index < flat.size() ? flat[index] : Json::Value();
            readSlot(shape[k], item, where + "[" + std::to_string(k) + "]", value, f, i, s);
        }
        return value;
    }

    // Serves both the regular and the custom properties of a node, which have the same form. The
    // items are appended in source order.
    void readProperties(const Json::Value& source, const std::string& where,
                        std::vector<LayoutProperty>& out) {
        const Json::Value& items = list(source, where);
        for (Json::ArrayIndex i = 0; i < items.size() && m_error.empty(); ++i) {
            const std::string at = where + "[" + std::to_string(i) + "]";
            const Json::Value& item = items[i];
            if (!item.isObject()) {
                fail(at, "expected an object");
                return;
            }
            LayoutProperty property;
            property.name = text(item["name"], at + ".name");
            // Must be read before the value, because the type selects the shape that the value is
            // read with.
            const std::optional<LayoutPropertyType> type = propertyType(item["type"], at + ".type");
            if (!type) {
                return;
            }
            property.type = *type;
            const std::int64_t platform = integer(item["platform"], at + ".platform", 0);
            // The test ensures that the cast below to a single byte loses nothing.
            if (platform < 0 || platform > 255) {
                fail(at + ".platform", "expected 0, 1 or 2");
            }
            property.platform = static_cast<std::uint8_t>(platform);
            property.value = readValue(engine::layoutValueShape(property.type), property.type, item["value"],
                                       at + ".value");
            out.push_back(std::move(property));
        }
    }

    // Takes a name from kEasingNames, matched exactly, or a number. A missing easing is 1, which
    // is "linear". After an error it also returns 1, so the caller always gets a number within the
    // list.
    std::uint32_t easing(const Json::Value& value, const std::string& where) {
        if (value.isString()) {
            for (std::size_t k = 0; k < kEasingNames.size(); ++k) {
                if (value.asString() == kEasingNames[k]) {
                    return static_cast<std::uint32_t>(k);
                }
            }
            fail(where, "unknown easing \"" + value.asString() + "\"");
            return 1;
        }
        const std::uint32_t id = unsignedInteger(value, where, 1);
        if (id >= engine::kLayoutEasingCount) {
            fail(where, "unknown easing");
            return 1;
        }
        return id;
    }

    // Reads the animations of one node as timelines that hold tracks that hold keyframes. Each
    // level is finished before it is moved into the one above, so a return on an error leaves out
    // the unfinished timeline.
    void readAnimations(const Json::Value& source, const std::string& where, LayoutNode& node) {
        const Json::Value& items = list(source, where);
        for (Json::ArrayIndex i = 0; i < items.size() && m_error.empty(); ++i) {
            const std::string at = where + "[" + std::to_string(i) + "]";
            LayoutNodeSequence sequence;
            // The id is not compared with the document's own timelines, so a number that none of
            // them has is accepted.
            sequence.sequenceId = unsignedInteger(member(items[i], "sequenceId"), at + ".sequenceId", 0);
            const Json::Value& tracks = list(member(items[i], "properties"), at + ".properties");
            for (Json::ArrayIndex t = 0; t < tracks.size() && m_error.empty(); ++t) {
                const std::string trackAt = at + ".properties[" + std::to_string(t) + "]";
                LayoutAnimatedProperty track;
                track.name = text(member(tracks[t], "name"), trackAt + ".name");
                const std::optional<LayoutPropertyType> type =
                    propertyType(member(tracks[t], "type"), trackAt + ".type");
                if (!type) {
                    return;
                }
                track.type = *type;
                const char* shape = engine::layoutKeyframeShape(track.type);
                // Refuses types without a keyframe shape here, which is what allows readValue
                // below to measure the shape without a null check.
                if (shape == nullptr) {
                    fail(trackAt + ".type", "this property type cannot have keyframes");
                    return;
                }
                const Json::Value& keyframes = list(member(tracks[t], "keyframes"), trackAt + ".keyframes");
                for (Json::ArrayIndex k = 0; k < keyframes.size(); ++k) {
                    const std::string keyAt = trackAt + ".keyframes[" + std::to_string(k) + "]";
                    const Json::Value& item = keyframes[k];
                    LayoutKeyframe keyframe;
                    keyframe.time = number(member(item, "time"), keyAt + ".time", 0.f);
                    keyframe.easing = easing(member(item, "easing"), keyAt + ".easing");
                    // The option is read only if the easing has one; otherwise a given option is
                    // ignored without an error. An "elasticIn" keyframe with no option gets 0.3.
                    if (engine::layoutEasingHasOption(keyframe.easing)) {
                        keyframe.easingOption = number(member(item, "option"), keyAt + ".option",
                                                       defaultEasingOption(keyframe.easing));
                    }
                    keyframe.value = readValue(shape, track.type, member(item, "value"), keyAt + ".value");
                    track.keyframes.push_back(std::move(keyframe));
                }
                sequence.properties.push_back(std::move(track));
            }
            node.sequences.push_back(std::move(sequence));
        }
    }

    // Fills a node that its parent has already created, then goes on to its children. `where`
    // grows with each level, so a message names the full path to the problem.
    void readNode(const Json::Value& source, const std::string& where, LayoutNode& node, bool jsControlled,
                  int depth) {
        // The same limit as in the decoder and the property list compiler, so no accepted source
        // is deeper than the decoder's constant. It is tested before the node itself is looked at.
        if (depth > engine::LayoutDecoder::kMaximumDepth) {
            fail(where, "nodes nested too deeply");
            return;
        }
        if (!source.isObject()) {
            fail(where, "expected a node object");
            return;
        }
        node.className = text(source["class"], where + ".class");
        // Catches a missing, an empty and a mistyped class alike. In the last case text() has
        // already recorded its own message, and that one is kept.
        if (node.className.empty()) {
            fail(where + ".class", "a node needs a class");
            return;
        }
        // In a document without script control the key is ignored if it is there.
        if (jsControlled) {
            node.jsController = text(source["jsController"], where + ".jsController");
        }
        node.memberType = unsignedInteger(source["memberType"], where + ".memberType", 0);
        node.memberName = text(source["memberName"], where + ".memberName");
        readAnimations(source["animations"], where + ".animations", node);
        readProperties(source["properties"], where + ".properties", node.properties);
        readProperties(source["customProperties"], where + ".customProperties", node.extraProperties);
        const Json::Value& children = list(source["children"], where + ".children");
        for (Json::ArrayIndex i = 0; i < children.size() && m_error.empty(); ++i) {
            // The node is created first and filled through a reference into the list. The
            // recursion touches only the new node's own children, so the reference stays valid for
            // the call.
            node.children.emplace_back();
            readNode(children[i], where + ".children[" + std::to_string(i) + "]", node.children.back(),
                     jsControlled, depth + 1);
        }
    }

    // Doubles as the failure flag: the loops above run only while it is empty.
    std::string m_error;
};

} // namespace

// The document's own version number is written, while SourceReader accepts nothing but 5.
Json::Value LayoutJson::toJson(const LayoutDocument& document) {
    Json::Value out(Json::objectValue);
    out["version"] = document.version;
    out["jsControlled"] = document.jsControlled;
    Json::Value strings(Json::arrayValue);
    for (const std::string& text : document.strings) {
        strings.append(text);
    }
    out["strings"] = strings;
    Json::Value sequences(Json::arrayValue);
    for (const LayoutSequence& sequence : document.sequences) {
        Json::Value item(Json::objectValue);
        item["name"] = sequence.name;
        item["id"] = sequence.id;
        item["duration"] = jsonFloat(sequence.duration);
        item["chainedId"] = static_cast<Json::Int64>(sequence.chainedId);
        Json::Value callbacks(Json::arrayValue);
        for (const engine::LayoutCallbackKeyframe& callback : sequence.callbacks) {
            Json::Value entry(Json::objectValue);
            entry["time"] = jsonFloat(callback.time);
            entry["selector"] = callback.selector;
            entry["target"] = callback.target;
            callbacks.append(entry);
        }
        // Callbacks and sounds are written even when empty, unlike the empty lists of a node.
        item["callbacks"] = callbacks;
        Json::Value sounds(Json::arrayValue);
        for (const engine::LayoutSoundKeyframe& sound : sequence.sounds) {
            Json::Value entry(Json::objectValue);
            entry["time"] = jsonFloat(sound.time);
            entry["file"] = sound.file;
            entry["pitch"] = jsonFloat(sound.pitch);
            entry["pan"] = jsonFloat(sound.pan);
            entry["gain"] = jsonFloat(sound.gain);
            sounds.append(entry);
        }
        item["sounds"] = sounds;
        sequences.append(item);
    }
    out["sequences"] = sequences;
    out["autoPlaySequenceId"] = static_cast<Json::Int64>(document.autoPlaySequenceId);
    out["root"] = jsonNode(document.root, document.jsControlled);
    return out;
}

std::optional<LayoutDocument> LayoutJson::fromJson(const Json::Value& source, const std::string& nameForLog) {
    LayoutDocument document;
    // A new reader for each call, since its error is never cleared.
    SourceReader reader;
    if (!reader.read(source, document)) {
        engine::log(engine::LogPriority::Error, kLogTag, "%s: %s", nameForLog.c_str(),
                    reader.error().c_str());
        return std::nullopt;
    }
    return document;
}

std::optional<LayoutDocument> LayoutJson::fromText(const std::string& text, const std::string& nameForLog) {
    Json::CharReaderBuilder builder;
    // Comments in the text do not stop the parse, but they are not kept in the tree and so cannot
    // be written again.
    builder["collectComments"] = false;
    // Counts levels of JSON, not nodes. Each nested node takes two, its own object and the
    // children array around it, so the text can hold about half as many nested nodes as this
    // number.
    builder["stackLimit"] = 256;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value source;
    std::string errors;
    // Stays false if the parser throws, so an exception ends in the same log line as an ordinary
    // syntax error.
    bool parsed = false;
    try {
        parsed = reader->parse(text.data(), text.data() + text.size(), &source, &errors);
    } catch (const std::exception& failure) {
        // The JSON library reports nesting beyond its limit by throwing.
        errors = failure.what();
    }
    if (!parsed) {
        engine::log(engine::LogPriority::Error, kLogTag, "%s: not valid JSON: %s", nameForLog.c_str(),
                    errors.c_str());
        return std::nullopt;
    }
    return fromJson(source, nameForLog);
}

namespace {

// Writes JSON for people: objects list their keys in a fixed order (a node's
// class and member first, its properties next and its children last), and a
// short array of numbers or a small flat object stays on one line. jsoncpp
// writes every scalar, so numbers and strings read back exactly.
class ReadableWriter {
public:
    // Writes `value` starting at `column` of a line whose lines below are
    // indented by `indent`.
    void write(const Json::Value& value, int indent, int column, std::string& out) const {
        // Tries the one-line form first. `column` includes the indentation and the key already
        // written, so the limit applies to the whole line, apart from a comma that may follow. An
        // array that is too long falls through and is broken up, with each item getting its own
        // try. A scalar that is too long is still written whole at the end.
        if (isInline(value)) {
            const std::string line = inlineText(value);
            if (column + static_cast<int>(line.size()) <= kLineWidth) {
                out += line;
                return;
            }
        }
        if (value.isObject()) {
            writeObject(value, indent, out);
        } else if (value.isArray()) {
            writeArray(value, indent, out);
        } else {
            out += scalarText(value);
        }
    }

private:
    // Counted in bytes, so text with characters beyond ASCII reaches the limit earlier than it
    // appears to.
    static constexpr int kLineWidth = 100;
    static constexpr int kIndentStep = 2;

    // The order of keys in every kind of object; keys not listed follow in
    // alphabetical order.
    static int rank(const std::string& key) {
        // The place in this list is the rank. A key that toJson writes but that is missing here
        // would move behind all the listed ones; the output would still be valid.
        static const std::vector<std::string> gs_order = {"version",
                                                          "jsControlled",
                                                          "autoPlaySequenceId",
                                                          "class",
                                                          "memberName",
                                                          "memberType",
                                                          "jsController",
                                                          "name",
                                                          "type",
                                                          "platform",
                                                          "id",
                                                          "sequenceId",
                                                          "time",
                                                          "easing",
                                                          "option",
                                                          "selector",
                                                          "target",
                                                          "file",
                                                          "pitch",
                                                          "pan",
                                                          "gain",
                                                          "duration",
                                                          "chainedId",
                                                          "value",
                                                          "properties",
                                                          "customProperties",
                                                          "animations",
                                                          "keyframes",
                                                          "callbacks",
                                                          "sounds",
                                                          "sequences",
                                                          "children",
                                                          "root",
                                                          "strings"};
        const auto found = std::find(gs_order.begin(), gs_order.end(), key);
        return found != gs_order.end() ? static_cast<int>(found - gs_order.begin())
                                       : static_cast<int>(gs_order.size());
    }

    static std::vector<std::string> orderedKeys(const Json::Value& object) {
        // The JSON library returns the names in alphabetical order. The stable sort keeps that
        // order among keys of equal rank, which is what puts unlisted keys in alphabetical order.
        std::vector<std::string> keys = object.getMemberNames();
        std::stable_sort(keys.begin(), keys.end(),
                         [](const std::string& a, const std::string& b) { return rank(a) < rank(b); });
        return keys;
    }

    // Arrays may be nested to any depth as long as no object is inside: [[1, 2], [3, 4]] is flat,
    // while [{"time": 0}] is not. An empty array is flat too.
    static bool isFlatArray(const Json::Value& value) {
        if (!value.isArray()) {
            return false;
        }
        for (const Json::Value& item : value) {
            if (item.isObject() || (item.isArray() && !isFlatArray(item))) {
                return false;
            }
        }
        return true;
    }

    // Scalars, arrays of scalars (or of such arrays) and objects of those that
    // are not nodes may stand on one line.
    static bool isInline(const Json::Value& value) {
        if (value.isArray()) {
            return isFlatArray(value);
        }
        if (!value.isObject()) {
            return true;
        }
        // The class key marks a node. Nodes are spread over several lines even if they are short,
        // so that the tree stays visible; only one with nothing but its class may stay on one
        // line.
        if (value.isMember("class")) {
            return value.size() == 1;
        }
        // A keyframe such as {"time": 0, "easing": "linear", "value": [10, 20]} passes and can
        // stay on one line. A track does not once it has keyframes, since its array then contains
        // objects.
        for (const std::string& key : value.getMemberNames()) {
            const Json::Value& member = value[key];
            if (member.isObject() || (member.isArray() && !isFlatArray(member))) {
                return false;
            }
        }
        return true;
    }

    static std::string scalarText(const Json::Value& value) {
        Json::StreamWriterBuilder builder;
        // An empty indentation makes the library write without line breaks, which the width
        // calculation in write() depends on.
        builder["indentation"] = "";
        // Fifteen digits show 0.1 as 0.1, where seventeen would show 0.10000000000000001. Nothing
        // is lost for numbers from jsonFloat, which need at most nine digits.
        builder["precision"] = 15;
        // Writes characters beyond ASCII as they are and not as escape codes, so names stay
        // readable.
        builder["emitUTF8"] = true;
        return Json::writeString(builder, value);
    }

    // Keys go through the same writer as values, so quotes and other special characters in a key
    // are escaped.
    static std::string keyText(const std::string& key) { return scalarText(Json::Value(key)) + ": "; }

    // Builds the one-line form by recursion, using the same key order as the long form. Empty
    // arrays and objects become "[]" and "{}".
    static std::string inlineText(const Json::Value& value) {
        std::string out;
        if (value.isArray()) {
            out += "[";
            for (Json::ArrayIndex i = 0; i < value.size(); ++i) {
                out += (i > 0 ? ", " : "") + inlineText(value[i]);
            }
            return out + "]";
        }
        if (value.isObject()) {
            out += "{";
            bool isFirst = true;
            for (const std::string& key : orderedKeys(value)) {
                out += (isFirst ? "" : ", ") + keyText(key) + inlineText(value[key]);
                isFirst = false;
            }
            return out + "}";
        }
        return scalarText(value);
    }

    // Begins on the current line, after the key or indentation that the caller has written, and
    // ends right after the closing brace without a line break, so that the caller can add a comma.
    void writeObject(const Json::Value& object, int indent, std::string& out) const {
        const std::string inner(static_cast<std::size_t>(indent + kIndentStep), ' ');
        out += "{\n";
        const std::vector<std::string> keys = orderedKeys(object);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const std::string head = inner + keyText(keys[i]);
            out += head;
            // The value starts behind its key, so that width counts towards the line limit. For
            // "root" at the top level the head is two spaces and eight characters, and the value
            // starts at column 10. Its further lines are indented from the object, not from that
            // column.
            write(object[keys[i]], indent + kIndentStep, static_cast<int>(head.size()), out);
            out += i + 1 < keys.size() ? ",\n" : "\n";
        }
        out += std::string(static_cast<std::size_t>(indent), ' ') + "}";
    }

    void writeArray(const Json::Value& array, int indent, std::string& out) const {
        const std::string inner(static_cast<std::size_t>(indent + kIndentStep), ' ');
        out += "[\n";
        for (Json::ArrayIndex i = 0; i < array.size(); ++i) {
            out += inner;
            // An item has no key in front of it, so it starts right at the indentation and both
            // arguments are equal.
            write(array[i], indent + kIndentStep, indent + kIndentStep, out);
            out += i + 1 < array.size() ? ",\n" : "\n";
        }
        out += std::string(static_cast<std::size_t>(indent), ' ') + "]";
    }
};

} // namespace

std::string LayoutJson::toText(const Json::Value& value) {
    std::string text;
    ReadableWriter().write(value, 0, 0, text);
    // The writer itself ends without a line break; the text gets exactly one here.
    return text + "\n";
}

} // namespace layoutc
