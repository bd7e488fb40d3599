/*
 * Turns the parsed property list of a source document into a LayoutDocument, walking the tree once
 * and copying each value into the slots that its property type uses. The static compile function
 * parses the bytes and hands the tree to a SourceCompiler, which settles the document-wide
 * settings first, then the timelines, then the nodes from the root down. Path flattening and
 * script control are stored in the compiler because sound files, pictures and every node depend on
 * them, so they must be set before anything else is compiled. A problem anywhere is recorded as a
 * message, and the first one decides the result. A failed compile gives a log line and no
 * document, even if part of it was already filled.
 */
#include "CcbCompiler.h"

#include "engine/base/Log.h"
#include "engine/layout/LayoutDecoder.h"
#include "engine/render/PropertyList.h"

#include <cstdlib>

namespace layoutc {

using engine::LayoutAnimatedProperty;
using engine::LayoutDocument;
using engine::LayoutKeyframe;
using engine::LayoutNode;
using engine::LayoutNodeSequence;
using engine::LayoutProperty;
using engine::LayoutPropertyType;
using engine::LayoutValue;
using engine::PlistValue;

namespace {

constexpr const char* kLogTag = "layoutc";
// Compared as a whole, including case, so it has to match the text in the source letter for
// letter.
constexpr const char* kRegularFileSheet = "Use regular file";

// The property type that each keyframe type of the source stores its values as.
std::optional<LayoutPropertyType> propertyTypeOfKeyframeType(std::int64_t keyframeType) {
    // A number outside 1 to 8 gives no type, and compileAnimations then fails the whole compile
    // with that number in the message.
    switch (keyframeType) {
    case 1:
        return LayoutPropertyType::Check;
    case 2:
        return LayoutPropertyType::Degrees;
    case 3:
        return LayoutPropertyType::Position;
    case 4:
        return LayoutPropertyType::ScaleLock;
    case 5:
        return LayoutPropertyType::Byte;
    case 6:
        return LayoutPropertyType::Color3;
    case 7:
        return LayoutPropertyType::SpriteFrame;
    case 8:
        return LayoutPropertyType::FloatXY;
    default:
        return std::nullopt;
    }
}

// Gives a shared null value when the index is past the end, so short arrays need no size checks at
// the call sites. The result otherwise refers into `value`, which must outlive it.
const PlistValue& itemAt(const PlistValue& value, std::size_t index) {
    static const PlistValue gs_null;
    const std::vector<PlistValue>& items = value.getItems();
    return index < items.size() ? items[index] : gs_null;
}

float floatAt(const PlistValue& value, std::size_t index) {
    return static_cast<float>(itemAt(value, index).asReal());
}

std::int64_t integerAt(const PlistValue& value, std::size_t index) {
    return itemAt(value, index).asInteger();
}

std::string textAt(const PlistValue& value, std::size_t index) {
    return itemAt(value, index).asString();
}

// With "ui/menu/back.png" this gives "back.png". A name without a slash comes back unchanged, and
// a path that ends in a slash gives an empty string.
std::string lastPathComponent(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Holds the state of a single compile. The error is never cleared and flattening is never switched
// off again, so each document needs its own instance.
class SourceCompiler {
public:
    explicit SourceCompiler(bool flattenPaths) : m_flatten(flattenPaths) {}

    bool compile(const PlistValue& top, LayoutDocument& document) {
        if (!top.isDictionary()) {
            return fail("the source is not a dictionary");
        }
        // The fallback of -1 makes a source without a version fail the next test, with -1 shown in
        // the message.
        const std::int64_t fileVersion = top.integerFor("fileVersion", -1);
        if (fileVersion != 3 && fileVersion != 4) {
            return fail("unsupported source version " + std::to_string(fileVersion) +
                        " (3 and 4 are compiled)");
        }
        // Either the caller's option or the document's own setting is enough, and neither can
        // switch the other off. This has to come before compileSequences, which already sends
        // sound files through path().
        m_flatten = m_flatten || top.booleanFor("exportFlattenPaths", false);
        // The output is version 5 for both accepted source versions.
        document.version = 5;
        document.jsControlled = top.booleanFor("jsControlled", false);
        // Kept as a member as well, since compileNode does not see the document but treats custom
        // classes differently under script control.
        m_jsControlled = document.jsControlled;
        compileSequences(top, document);
        const PlistValue* nodeGraph = top.find("nodeGraph");
        if (nodeGraph == nullptr || !nodeGraph->isDictionary()) {
            return fail("no node graph");
        }
        // The root counts as depth 1. The call returns nothing, so success is read from the
        // recorded error on the next line.
        compileNode(*nodeGraph, document.root, 1);
        return m_error.empty();
    }

    [[nodiscard]] const std::string& error() const { return m_error; }

private:
    // Keeps only the first message, which is the one closest to the cause. It returns false so
    // that compile can fail and leave in one statement; the void methods ignore the result and
    // return by themselves.
    bool fail(const std::string& message) {
        if (m_error.empty()) {
            m_error = message;
        }
        return false;
    }

    // Every file reference that flattening may shorten has to pass through here. Names that are
    // not files, such as animation names or frames inside a sheet, must not.
    std::string path(const std::string& text) const { return m_flatten ? lastPathComponent(text) : text; }

    void compileSequences(const PlistValue& top, LayoutDocument& document) {
        // A source without timelines is valid and leaves the document's list empty.
        const PlistValue* sequences = top.find("sequences");
        if (sequences == nullptr) {
            return;
        }
        for (const PlistValue& item : sequences->getItems()) {
            engine::LayoutSequence sequence;
            sequence.name = item.stringFor("name");
            sequence.id = static_cast<std::uint32_t>(item.integerFor("sequenceId"));
            sequence.duration = static_cast<float>(item.realFor("length"));
            // A timeline that names no successor is stored with -1.
            sequence.chainedId = item.integerFor("chainedSequenceId", -1);
            if (const PlistValue* channel = item.find("callbackChannel")) {
                if (const PlistValue* keyframes = channel->find("keyframes")) {
                    for (const PlistValue& keyframe : keyframes->getItems()) {
                        // The value is an array of selector and target. Without it the callback is
                        // still stored at its time, with an empty selector and target 0, so the
                        // number of keyframes does not change.
                        const PlistValue* value = keyframe.find("value");
                        engine::LayoutCallbackKeyframe callback;
                        callback.time = static_cast<float>(keyframe.realFor("time"));
                        callback.selector = value != nullptr ? textAt(*value, 0) : std::string();
                        callback.target =
                            value != nullptr ? static_cast<std::uint32_t>(integerAt(*value, 1)) : 0;
                        sequence.callbacks.push_back(callback);
                    }
                }
            }
            if (const PlistValue* channel = item.find("soundChannel")) {
                if (const PlistValue* keyframes = channel->find("keyframes")) {
                    for (const PlistValue& keyframe : keyframes->getItems()) {
                        // Stands in for a missing value, so that the reads below need no null
                        // checks.
                        static const PlistValue gs_empty;
                        const PlistValue* found = keyframe.find("value");
                        const PlistValue& value = found != nullptr ? *found : gs_empty;
                        engine::LayoutSoundKeyframe sound;
                        sound.time = static_cast<float>(keyframe.realFor("time"));
                        sound.file = path(textAt(value, 0));
                        // The value lists file, pitch, pan and gain, and items may be left off the
                        // end. With only a file and 1.5, the pitch is 1.5, the pan 0 and the gain
                        // 1. The sizes are tested here because a plain floatAt could not tell a
                        // missing item from a stored one.
                        sound.pitch = value.getItems().size() > 1 ? floatAt(value, 1) : 1.f;
                        sound.pan = value.getItems().size() > 2 ? floatAt(value, 2) : 0.f;
                        sound.gain = value.getItems().size() > 3 ? floatAt(value, 3) : 1.f;
                        sequence.sounds.push_back(sound);
                    }
                }
            }
            // If several timelines are marked, the last one in source order wins. If none is, the
            // document keeps the value it was created with.
            if (item.booleanFor("autoPlay", false)) {
                document.autoPlaySequenceId = sequence.id;
            }
            document.sequences.push_back(std::move(sequence));
        }
    }

    // Maps the platform name to the number stored with the property. The match is exact, and an
    // absent or different name gives 0, which jsonProperty in the JSON writer leaves out.
    static std::uint8_t platformOf(const PlistValue& property) {
        const std::string platform = property.stringFor("platform");
        if (platform == "iOS") {
            return 1;
        }
        if (platform == "Mac") {
            return 2;
        }
        return 0;
    }

    // A sprite frame given as (sheet, file): the placeholder sheet name means none.
    void setSpriteFrame(LayoutValue& value, std::string sheet, std::string file) const {
        if (sheet == kRegularFileSheet) {
            sheet.clear();
        }
        // With flattening on, the sheet "ui/icons.plist" and the frame "ui/a.png" become
        // "icons.plist" and "ui/a.png": the frame is a name inside the sheet and must stay whole.
        // With the placeholder sheet the same file becomes an empty sheet and "a.png", because the
        // second string is then a real file path.
        value.strings[0] = path(sheet);
        value.strings[1] = sheet.empty() ? path(file) : file;
    }

    // The value of a regular property from its source value (and base value).
    LayoutValue propertyValue(LayoutPropertyType type, const PlistValue& value,
                              const PlistValue* base) const {
        LayoutValue out;
        // A base value, when the source has one, replaces the value as the origin of the data.
        // Cases that still read `value` below do so because the base value does not supply that
        // item.
        const PlistValue& source = base != nullptr ? *base : value;
        switch (type) {
        case LayoutPropertyType::Position:
        case LayoutPropertyType::Size:
            // The two numbers come from the base value if there is one, while the integer is
            // always the third item of the value itself. A value of (50, 20, 1) with a base of
            // (100, 40) gives 100, 40 and the integer 1.
            out.floats = {floatAt(source, 0), floatAt(source, 1)};
            out.integers[0] = integerAt(value, 2);
            break;
        case LayoutPropertyType::ScaleLock:
            // Works like Position, except that the integer is the fourth item of the value; the
            // third one is not read.
            out.floats = {floatAt(source, 0), floatAt(source, 1)};
            out.integers[0] = integerAt(value, 3);
            break;
        case LayoutPropertyType::Point:
        case LayoutPropertyType::PointLock:
        case LayoutPropertyType::FloatVar:
        case LayoutPropertyType::FloatXY:
            out.floats = {floatAt(source, 0), floatAt(source, 1)};
            break;
        case LayoutPropertyType::FloatScale:
            // Unlike Position, both items come from the same origin, so a base value must carry
            // the integer too.
            out.floats[0] = floatAt(source, 0);
            out.integers[0] = integerAt(source, 1);
            break;
        case LayoutPropertyType::Degrees:
        case LayoutPropertyType::Float:
            out.floats[0] = static_cast<float>(source.asReal());
            break;
        case LayoutPropertyType::Integer:
        case LayoutPropertyType::IntegerLabeled:
        case LayoutPropertyType::Byte:
            out.integers[0] = source.asInteger();
            break;
        case LayoutPropertyType::Check:
            out.integers[0] = source.asBoolean() ? 1 : 0;
            break;
        case LayoutPropertyType::Flip:
            out.integers[0] = itemAt(source, 0).asBoolean() ? 1 : 0;
            out.integers[1] = itemAt(source, 1).asBoolean() ? 1 : 0;
            break;
        case LayoutPropertyType::SpriteFrame:
            // The base value lists the file first, the value lists the sheet first.
            if (base != nullptr) {
                // The arguments are swapped so that setSpriteFrame gets the sheet first in both
                // branches.
                setSpriteFrame(out, textAt(*base, 1), textAt(*base, 0));
            } else {
                setSpriteFrame(out, textAt(value, 0), textAt(value, 1));
            }
            break;
        case LayoutPropertyType::Animation:
            // Only the first string is a file. The second goes through unchanged even with
            // flattening on.
            out.strings[0] = path(textAt(source, 0));
            out.strings[1] = textAt(source, 1);
            break;
        case LayoutPropertyType::Texture:
        case LayoutPropertyType::FntFile:
        case LayoutPropertyType::CCBFile:
            out.strings[0] = path(source.asString());
            break;
        case LayoutPropertyType::Text:
        case LayoutPropertyType::String:
        case LayoutPropertyType::FontTTF:
            out.strings[0] = source.asString();
            break;
        case LayoutPropertyType::Color3:
            out.integers = {integerAt(source, 0), integerAt(source, 1), integerAt(source, 2)};
            break;
        case LayoutPropertyType::Color4FVar:
            // The source holds two arrays of four numbers. The first fills floats 0 to 3 and the
            // second floats 4 to 7, which is the layout that jsonValue and readValue in the JSON
            // code rely on.
            for (std::size_t i = 0; i < 4; ++i) {
                out.floats[i] = floatAt(itemAt(source, 0), i);
                out.floats[i + 4] = floatAt(itemAt(source, 1), i);
            }
            break;
        case LayoutPropertyType::Blendmode:
            out.integers[0] = integerAt(source, 0);
            out.integers[1] = integerAt(source, 1);
            break;
        case LayoutPropertyType::Block:
            out.strings[0] = textAt(source, 0);
            out.integers[0] = integerAt(source, 1);
            break;
        case LayoutPropertyType::BlockCCControl:
            out.strings[0] = textAt(source, 0);
            out.integers[0] = integerAt(source, 1);
            out.integers[1] = integerAt(source, 2);
            break;
        }
        return out;
    }

    // Keeps the source order of the properties. The first unknown type name records an error and
    // ends the loop, since without a type there is no way to tell how the value is laid out.
    void compileProperties(const PlistValue& node, LayoutNode& out) {
        const PlistValue* properties = node.find("properties");
        if (properties == nullptr) {
            return;
        }
        for (const PlistValue& item : properties->getItems()) {
            const std::string typeName = item.stringFor("type");
            const std::optional<LayoutPropertyType> type = engine::layoutPropertyTypeFromName(typeName);
            if (!type) {
                fail("unknown property type \"" + typeName + "\" of property \"" + item.stringFor("name") +
                     "\"");
                return;
            }
            // A property without a value is still compiled, from a null value or from its base
            // value.
            static const PlistValue gs_null;
            const PlistValue* value = item.find("value");
            LayoutProperty property;
            property.type = *type;
            property.name = item.stringFor("name");
            property.platform = platformOf(item);
            property.value =
                propertyValue(*type, value != nullptr ? *value : gs_null, item.find("baseValue"));
            out.properties.push_back(std::move(property));
        }
    }

    // The comparison is exact, so other spellings such as "Yes" or "TRUE" count as false.
    static bool isTrueText(const std::string& text) { return text == "1" || text == "YES" || text == "true"; }

    void compileCustomProperties(const PlistValue& node, LayoutNode& out) {
        const PlistValue* properties = node.find("customProperties");
        if (properties == nullptr) {
            return;
        }
        for (const PlistValue& item : properties->getItems()) {
            LayoutProperty property;
            property.name = item.stringFor("name");
            // All custom values are brought to text first, so that one switch can convert them. A
            // value that is not a string is printed with six decimals: 3 becomes "3.000000".
            const std::string text =
                item.find("value") != nullptr && item.find("value")->getType() == PlistValue::Type::String
                    ? item.stringFor("value")
                    : std::to_string(item.realFor("value"));
            switch (item.integerFor("type")) {
            case 0:
                property.type = LayoutPropertyType::Integer;
                // Parsing stops at the first character that is not part of an integer, so
                // "3.000000" gives 3 and "7.9" gives 7. Text that does not start with a number
                // gives 0 and no error.
                property.value.integers[0] = std::strtoll(text.c_str(), nullptr, 10);
                break;
            case 1:
                property.type = LayoutPropertyType::Float;
                property.value.floats[0] = std::strtof(text.c_str(), nullptr);
                break;
            case 2:
                property.type = LayoutPropertyType::Check;
                property.value.integers[0] = isTrueText(text) ? 1 : 0;
                break;
            // Any other type number is kept as text instead of failing the compile, unlike an
            // unknown type name in compileProperties.
            default:
                property.type = LayoutPropertyType::String;
                property.value.strings[0] = text;
                break;
            }
            out.extraProperties.push_back(std::move(property));
        }
    }

    // Converts the value of one keyframe. Keyframes carry no base value and no unit, so this is
    // simpler than propertyValue and the two must not be merged carelessly.
    LayoutValue keyframeValue(LayoutPropertyType type, const PlistValue& value) const {
        LayoutValue out;
        switch (type) {
        case LayoutPropertyType::Check:
            break; // the visible rule decides the stored value
        case LayoutPropertyType::Degrees:
            out.floats[0] = static_cast<float>(value.asReal());
            break;
        case LayoutPropertyType::Byte:
            out.integers[0] = value.asInteger();
            break;
        case LayoutPropertyType::Color3:
            out.integers = {integerAt(value, 0), integerAt(value, 1), integerAt(value, 2)};
            break;
        case LayoutPropertyType::SpriteFrame:
            // Keyframes list the file first and the sheet second, as base values do.
            setSpriteFrame(out, textAt(value, 1), textAt(value, 0));
            break;
        default:
            // Reached for Position, ScaleLock and FloatXY, the remaining types that
            // propertyTypeOfKeyframeType can return. Just the two numbers are read.
            out.floats = {floatAt(value, 0), floatAt(value, 1)};
            break;
        }
        return out;
    }

    // Visibility keyframes toggle: shown, hidden, shown..., hidden before a
    // first keyframe that is not at the start; they never ease.
    static void applyVisibleRule(LayoutAnimatedProperty& track) {
        // Keyframes at 0.5 and 1 become three: hidden at 0, shown at 0.5, hidden at 1. The
        // inserted one moves the others up by one place, so here the odd places are shown. With
        // keyframes at 0 and 1 nothing is inserted and the even places are shown. An empty track
        // stays empty.
        if (!track.keyframes.empty() && track.keyframes.front().time != 0.f) {
            LayoutKeyframe hidden;
            hidden.time = 0.f;
            track.keyframes.insert(track.keyframes.begin(), hidden);
            track.keyframes.front().value.integers[0] = 0;
            for (std::size_t i = 1; i < track.keyframes.size(); ++i) {
                track.keyframes[i].value.integers[0] = (i % 2 == 1) ? 1 : 0;
            }
        } else {
            for (std::size_t i = 0; i < track.keyframes.size(); ++i) {
                track.keyframes[i].value.integers[0] = (i % 2 == 0) ? 1 : 0;
            }
        }
        // Overwrites whatever easing the source gave these keyframes, including the one that
        // compileAnimations has just read.
        for (LayoutKeyframe& keyframe : track.keyframes) {
            keyframe.easing = 0;
            keyframe.easingOption = 0.f;
        }
    }

    void compileAnimations(const PlistValue& node, LayoutNode& out) {
        const PlistValue* animated = node.find("animatedProperties");
        if (animated == nullptr) {
            return;
        }
        for (const PlistValue::Entry& timeline : animated->getEntries()) {
            char* end = nullptr;
            const unsigned long id = std::strtoul(timeline.first.c_str(), &end, 10);
            // The first test catches a key without a leading number, the second one with anything
            // behind the number, such as "12a".
            if (end == timeline.first.c_str() || *end != '\0') {
                fail("timeline id \"" + timeline.first + "\" is not a number");
                return;
            }
            LayoutNodeSequence sequence;
            sequence.sequenceId = static_cast<std::uint32_t>(id);
            for (const PlistValue::Entry& entry : timeline.second.getEntries()) {
                const PlistValue& source = entry.second;
                const std::int64_t keyframeType = source.integerFor("type");
                const std::optional<LayoutPropertyType> type = propertyTypeOfKeyframeType(keyframeType);
                if (!type) {
                    fail("unknown keyframe type " + std::to_string(keyframeType) + " of \"" + entry.first +
                         "\"");
                    return;
                }
                LayoutAnimatedProperty track;
                // The dictionary key is the property's name unless the entry states one itself.
                track.name = source.stringFor("name", entry.first);
                track.type = *type;
                if (const PlistValue* keyframes = source.find("keyframes")) {
                    for (const PlistValue& item : keyframes->getItems()) {
                        LayoutKeyframe keyframe;
                        keyframe.time = static_cast<float>(item.realFor("time"));
                        const PlistValue* easing = item.find("easing");
                        keyframe.easing =
                            easing != nullptr ? static_cast<std::uint32_t>(easing->integerFor("type")) : 0;
                        // Checked before the easing is used any further, so no keyframe leaves
                        // here with a number outside the known easings.
                        if (keyframe.easing >= engine::kLayoutEasingCount) {
                            fail("unknown easing " + std::to_string(keyframe.easing));
                            return;
                        }
                        if (engine::layoutEasingHasOption(keyframe.easing)) {
                            // Reads through `easing`, which is null when the source has none. The
                            // easing is 0 in that case, so this depends on layoutEasingHasOption
                            // giving false for 0.
                            keyframe.easingOption = static_cast<float>(easing->realFor("opt", 0.0));
                        }
                        static const PlistValue gs_null;
                        const PlistValue* value = item.find("value");
                        keyframe.value = keyframeValue(track.type, value != nullptr ? *value : gs_null);
                        track.keyframes.push_back(std::move(keyframe));
                    }
                }
                // Has to wait until the whole track is read, because the visible rule goes by the
                // place of each keyframe and the time of the first.
                if (track.type == LayoutPropertyType::Check) {
                    applyVisibleRule(track);
                }
                sequence.properties.push_back(std::move(track));
            }
            out.sequences.push_back(std::move(sequence));
        }
    }

    void compileNode(const PlistValue& node, LayoutNode& out, int depth) {
        // Uses the decoder's own limit, so the compiler never produces a tree deeper than that
        // constant allows. It also bounds the recursion here.
        if (depth > engine::LayoutDecoder::kMaximumDepth) {
            fail("nodes nested too deeply");
            return;
        }
        const std::string baseClass = node.stringFor("baseClass");
        const std::string customClass = node.stringFor("customClass");
        // Under script control the custom class is ignored: the node gets its base class, and its
        // custom properties are not compiled either.
        const bool hasCustomClass = !customClass.empty() && !m_jsControlled;
        out.className = hasCustomClass ? customClass : baseClass;
        if (out.className.empty()) {
            fail("a node has no class");
            return;
        }
        if (m_jsControlled) {
            out.jsController = node.stringFor("jsController");
        }
        // The name is read only for a nonzero assignment type, so a leftover name in the source is
        // dropped.
        out.memberType = static_cast<std::uint32_t>(node.integerFor("memberVarAssignmentType"));
        if (out.memberType != 0) {
            out.memberName = node.stringFor("memberVarAssignmentName");
        }
        compileAnimations(node, out);
        compileProperties(node, out);
        if (hasCustomClass) {
            compileCustomProperties(node, out);
        }
        if (const PlistValue* children = node.find("children")) {
            for (const PlistValue& child : children->getItems()) {
                // Tested before each child, so an error in this node's own animations or
                // properties also keeps the walk from going down.
                if (!m_error.empty()) {
                    return;
                }
                // The child is created in place and filled through a reference. That holds because
                // the recursion adds only to the child's own list, never to this one while the
                // reference is in use.
                out.children.emplace_back();
                compileNode(child, out.children.back(), depth + 1);
            }
        }
    }

    bool m_flatten;
    bool m_jsControlled = false;
    // Empty means no problem so far; compile and the loop over children both test it as their
    // failure flag.
    std::string m_error;
};

} // namespace

std::optional<LayoutDocument> CcbCompiler::compile(const std::vector<unsigned char>& source,
                                                   const std::string& nameForLog, const Options& options) {
    const std::optional<PlistValue> top = engine::PropertyList::parse(source, nameForLog);
    if (!top) {
        engine::log(engine::LogPriority::Error, kLogTag, "%s: not a readable source document",
                    nameForLog.c_str());
        return std::nullopt;
    }
    LayoutDocument document;
    // A fresh compiler for each call keeps errors and flattening from carrying over to the next
    // document.
    SourceCompiler compiler(options.flattenPaths);
    if (!compiler.compile(*top, document)) {
        engine::log(engine::LogPriority::Error, kLogTag, "%s: %s", nameForLog.c_str(),
                    compiler.error().c_str());
        return std::nullopt;
    }
    return document;
}

} // namespace layoutc
