/*
 * Turns a LayoutDocument into the bytes of a binary layout file. DocumentEncoder first collects
 * the texts in a cache, then writes the header, the cache, the timelines and the node tree, in
 * which texts appear as cache indexes. StringCounter orders the texts that the document's own
 * cache lacks, and ByteWriter packs the numbers. The cache must be complete before writing starts,
 * because it precedes the first index in the output. An error does not stop the writing: the first
 * message is kept, and LayoutEncoder::encode logs it and drops the bytes.
 */
#include "engine/layout/LayoutEncoder.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>

namespace engine {

namespace {

constexpr const char* kLogTag = "LayoutEncoder";
// writeString stores the length in two bytes, so 65535 is the most it can express.
constexpr std::size_t kMaximumStringBytes = 0xffff;

// Appends the basic types of the format.
class ByteWriter {
public:
    [[nodiscard]] std::vector<unsigned char>& bytes() { return m_bytes; }

    void writeByte(std::uint8_t value) { m_bytes.push_back(value); }
    void writeBool(bool value) { writeByte(value ? 1 : 0); }

    // The gamma code has no form for 0, hence the shift by one: 0 is written as code 1 and 5 as
    // code 6.
    void writeUInt(std::uint64_t value) { writeGammaCode(value + 1); }

    // Interleaves the signs so that small magnitudes get short codes: 0, -1, 1, -2, 2 become 1, 2,
    // 3, 4, 5.
    void writeSInt(std::int64_t value) {
        const std::uint64_t n = value >= 0 ? 2 * static_cast<std::uint64_t>(value) + 1
                                           : 2 * static_cast<std::uint64_t>(-(value + 1)) + 2;
        writeGammaCode(n);
    }

    // The first byte is a tag. Tags 0 to 3 stand for a whole value, 4 is followed by a signed code
    // and 5 by the four raw bytes, lowest first. So 3.0 takes two bytes, 04 1C, and 0.25 takes
    // five, 05 00 00 80 3E. NaN and infinity go out raw. Negative zero equals 0.f and takes tag 0.
    void writeFloat(float value) {
        if (value == 0.f) {
            writeByte(0);
        } else if (value == 1.f) {
            writeByte(1);
        } else if (value == -1.f) {
            writeByte(2);
        } else if (value == 0.5f) {
            writeByte(3);
        } else if (isWholeInt32(value)) {
            writeByte(4);
            writeSInt(static_cast<std::int64_t>(value));
        } else {
            writeByte(5);
            std::uint32_t bits = 0;
            std::memcpy(&bits, &value, sizeof bits);
            for (int shift = 0; shift < 32; shift += 8) {
                writeByte(static_cast<std::uint8_t>(bits >> shift));
            }
        }
    }

    // The length goes high byte first, unlike the raw floats: 300 bytes give 01 2C. No terminator
    // follows. Longer texts than the two bytes can express must be refused by the caller, as
    // writeStringCache does.
    void writeString(const std::string& text) {
        writeByte(static_cast<std::uint8_t>(text.size() >> 8));
        writeByte(static_cast<std::uint8_t>(text.size()));
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
    }

private:
    // A whole number whose signed code stays within the 32-bit limit of readers.
    static bool isWholeInt32(float value) {
        if (!std::isfinite(value) || value != std::trunc(value)) {
            return false;
        }
        return value >= -2147483647.f && value <= 2147483520.f;
    }

    // n >= 1: L - 1 zero bits, then the L bits of n, most significant first;
    // bits fill each byte from its least significant bit.
    void writeGammaCode(std::uint64_t n) {
        int length = 0;
        for (std::uint64_t rest = n; rest != 0; rest >>= 1) {
            ++length;
        }
        // For n = 6, binary 110, the length is 3 and the code has 5 bits: two zeros, then 1, 1, 0.
        // Filled from the lowest bit this is the single byte 0C.
        const int totalBits = 2 * length - 1;
        const std::size_t start = m_bytes.size();
        // The new bytes start as zero, which already supplies the leading zero bits and the
        // padding of the last byte. A code therefore starts on a byte boundary, and plain bytes
        // can follow it.
        m_bytes.resize(start + static_cast<std::size_t>((totalBits + 7) / 8), 0);
        int bit = length - 1;
        for (int i = length - 1; i >= 0; --i, ++bit) {
            if (((n >> i) & 1u) != 0) {
                m_bytes[start + static_cast<std::size_t>(bit / 8)] |=
                    static_cast<unsigned char>(1u << (bit % 8));
            }
        }
    }

    std::vector<unsigned char> m_bytes;
};

// Counts how often each string is used, in the designer's manner, to order a
// cache that the document does not provide.
class StringCounter {
public:
    void count(const std::string& text) {
        auto found = m_index.find(text);
        if (found == m_index.end()) {
            // The index is stored before the push, when size() is still the position the new entry
            // will get.
            m_index.emplace(text, m_entries.size());
            m_entries.push_back({text, 1, m_entries.size()});
        } else {
            ++m_entries[found->second].uses;
        }
    }

    void countValue(LayoutPropertyType type, const LayoutValue& value) {
        // Each 'C' in the shape is one string slot. writeValue takes strings in the same order
        // from index 0, so both agree on which ones are used.
        const std::size_t strings = std::count(
            layoutValueShape(type), layoutValueShape(type) + std::strlen(layoutValueShape(type)), 'C');
        for (std::size_t i = 0; i < strings; ++i) {
            count(value.strings[i]);
        }
    }

    void countNode(const LayoutNode& node, bool jsControlled) {
        count("");
        count(node.className);
        count(node.memberName);
        // Matches writeNode, which writes the controller under the same condition. A text written
        // there but not counted here can make the encoding fail.
        if (jsControlled) {
            count(node.jsController);
        }
        for (const LayoutProperty& property : node.properties) {
            count(property.name);
            countValue(property.type, property.value);
        }
        for (const LayoutProperty& property : node.extraProperties) {
            count(property.name);
            countValue(property.type, property.value);
        }
        for (const LayoutNodeSequence& sequence : node.sequences) {
            for (const LayoutAnimatedProperty& property : sequence.properties) {
                count(property.name);
                // Sprite frame keyframes are the ones counted here, with two strings each. If
                // another keyframe shape gains a 'C' slot, its strings have to be counted here
                // too.
                if (property.type == LayoutPropertyType::SpriteFrame) {
                    for (const LayoutKeyframe& keyframe : property.keyframes) {
                        count(keyframe.value.strings[0]);
                        count(keyframe.value.strings[1]);
                    }
                }
            }
        }
        for (const LayoutNode& child : node.children) {
            countNode(child, jsControlled);
        }
    }

    // Most used first; ties keep the order of first use.
    [[nodiscard]] std::vector<std::string> ordered() const {
        std::vector<Entry> sorted = m_entries;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const Entry& a, const Entry& b) { return a.uses > b.uses; });
        std::vector<std::string> texts;
        texts.reserve(sorted.size());
        for (Entry& entry : sorted) {
            // Moves out of the sorted copy, so the counter's own entries stay intact.
            texts.push_back(std::move(entry.text));
        }
        return texts;
    }

private:
    struct Entry {
        std::string text;
        std::size_t uses;
        std::size_t firstUse;
    };
    // Kept in order of first use, which the stable sort in ordered() relies on for ties. m_index
    // maps a text to its position here.
    std::vector<Entry> m_entries;
    std::unordered_map<std::string, std::size_t> m_index;
};

class DocumentEncoder {
public:
    explicit DocumentEncoder(const LayoutDocument& document) : m_document(document) {}

    // Good for one call per object, since the output is appended to. The order of the write steps
    // is the layout of the file.
    bool encode() {
        buildStringCache();
        writeHeader();
        writeStringCache();
        writeSequences();
        writeNode(m_document.root);
        return m_error.empty();
    }

    [[nodiscard]] std::vector<unsigned char>& bytes() { return m_out.bytes(); }
    [[nodiscard]] const std::string& error() const { return m_error; }

private:
    // Keeps the first message, as later ones may only be consequences of it.
    void fail(const std::string& message) {
        if (m_error.empty()) {
            m_error = message;
        }
    }

    // A text already present keeps its index, so a repeated entry adds nothing.
    void addToCache(const std::string& text) {
        if (m_index.emplace(text, m_cache.size()).second) {
            m_cache.push_back(text);
        }
    }

    void buildStringCache() {
        // The document's own strings come first and keep their order, even those that nothing
        // uses. Counted texts are appended after them, most used first, because low indexes are
        // shorter: indexes up to 14 fit in one byte, 15 needs two.
        for (const std::string& text : m_document.strings) {
            addToCache(text);
        }
        StringCounter counter;
        counter.countNode(m_document.root, m_document.jsControlled);
        for (const LayoutSequence& sequence : m_document.sequences) {
            counter.count(sequence.name);
            for (const LayoutCallbackKeyframe& callback : sequence.callbacks) {
                counter.count(callback.selector);
            }
            for (const LayoutSoundKeyframe& sound : sequence.sounds) {
                counter.count(sound.file);
            }
        }
        for (const std::string& text : counter.ordered()) {
            addToCache(text);
        }
    }

    void writeCachedString(const std::string& text) {
        auto found = m_index.find(text);
        if (found == m_index.end()) {
            // Every string is counted before writing; a miss is a counting fault.
            addToCache(text);
            found = m_index.find(text);
            // The cache has already been written, so this index lies beyond its end. Recording the
            // failure keeps such output from being returned.
            fail("string \"" + text + "\" missing from the cache");
        }
        m_out.writeUInt(found->second);
    }

    void writeHeader() {
        for (char c : {'i', 'b', 'c', 'c'}) {
            m_out.writeByte(static_cast<std::uint8_t>(c));
        }
        // The version is fixed here and not taken from the document.
        m_out.writeUInt(5);
        m_out.writeBool(m_document.jsControlled);
    }

    void writeStringCache() {
        m_out.writeUInt(m_cache.size());
        for (const std::string& text : m_cache) {
            if (text.size() > kMaximumStringBytes) {
                fail("a string is longer than 65535 bytes");
                // Leaves fewer strings than the count announced. The later steps still run, but
                // the recorded failure discards their output.
                return;
            }
            m_out.writeString(text);
        }
    }

    void writeSequences() {
        m_out.writeUInt(m_document.sequences.size());
        for (const LayoutSequence& sequence : m_document.sequences) {
            m_out.writeFloat(sequence.duration);
            writeCachedString(sequence.name);
            m_out.writeUInt(sequence.id);
            m_out.writeSInt(sequence.chainedId);
            m_out.writeUInt(sequence.callbacks.size());
            for (const LayoutCallbackKeyframe& callback : sequence.callbacks) {
                m_out.writeFloat(callback.time);
                writeCachedString(callback.selector);
                m_out.writeUInt(callback.target);
            }
            m_out.writeUInt(sequence.sounds.size());
            for (const LayoutSoundKeyframe& sound : sequence.sounds) {
                m_out.writeFloat(sound.time);
                writeCachedString(sound.file);
                m_out.writeFloat(sound.pitch);
                m_out.writeFloat(sound.pan);
                m_out.writeFloat(sound.gain);
            }
        }
        // Signed, as is chainedId, because -1 means none; it takes the single byte 02.
        m_out.writeSInt(m_document.autoPlaySequenceId);
    }

    // The shape drives the layout, one character per slot. Floats, integers and strings have
    // separate counters, and U, S, B and Y share the integer one: "FYF" would read floats[0],
    // integers[0], floats[1]. Out-of-range integers are clamped without an error. The shape must
    // not be null.
    void writeValue(const char* shape, const LayoutValue& value) {
        std::size_t floatSlot = 0;
        std::size_t integerSlot = 0;
        std::size_t stringSlot = 0;
        for (const char* slot = shape; *slot != '\0'; ++slot) {
            switch (*slot) {
            case 'F':
                m_out.writeFloat(value.floats[floatSlot++]);
                break;
            case 'U':
                // The upper limit is one below the 32-bit maximum because writeUInt adds one, so
                // the code still fits in 32 bits.
                m_out.writeUInt(static_cast<std::uint64_t>(
                    std::clamp<std::int64_t>(value.integers[integerSlot++], 0, 0xfffffffe)));
                break;
            case 'S':
                // Both limits keep the interleaved code within 32 bits: 2147483647 becomes
                // 4294967295.
                m_out.writeSInt(
                    std::clamp<std::int64_t>(value.integers[integerSlot++], -2147483647, 2147483647));
                break;
            case 'B':
                m_out.writeBool(value.integers[integerSlot++] != 0);
                break;
            case 'Y':
                m_out.writeByte(static_cast<std::uint8_t>(
                    std::clamp<std::int64_t>(value.integers[integerSlot++], 0, 255)));
                break;
            case 'C':
                writeCachedString(value.strings[stringSlot++]);
                break;
            default:
                break;
            }
        }
    }

    void writeNodeSequences(const LayoutNode& node) {
        m_out.writeUInt(node.sequences.size());
        for (const LayoutNodeSequence& sequence : node.sequences) {
            m_out.writeUInt(sequence.sequenceId);
            m_out.writeUInt(sequence.properties.size());
            for (const LayoutAnimatedProperty& property : sequence.properties) {
                const char* shape = layoutKeyframeShape(property.type);
                if (shape == nullptr) {
                    fail("property \"" + property.name + "\" of type " +
                         layoutPropertyTypeName(property.type) + " cannot have keyframes");
                    // An empty shape lets the loop below run without dereferencing null, and
                    // writeValue then writes nothing.
                    shape = "";
                }
                writeCachedString(property.name);
                m_out.writeUInt(static_cast<std::uint64_t>(property.type));
                m_out.writeUInt(property.keyframes.size());
                for (const LayoutKeyframe& keyframe : property.keyframes) {
                    m_out.writeFloat(keyframe.time);
                    m_out.writeUInt(keyframe.easing);
                    // The option has no marker of its own; its presence follows from the easing id
                    // just written.
                    if (layoutEasingHasOption(keyframe.easing)) {
                        m_out.writeFloat(keyframe.easingOption);
                    }
                    writeValue(shape, keyframe.value);
                }
            }
        }
    }

    void writeProperties(const std::vector<LayoutProperty>& properties) {
        for (const LayoutProperty& property : properties) {
            m_out.writeUInt(static_cast<std::uint64_t>(property.type));
            writeCachedString(property.name);
            m_out.writeByte(property.platform);
            writeValue(layoutValueShape(property.type), property.value);
        }
    }

    void writeNode(const LayoutNode& node) {
        writeCachedString(node.className);
        if (m_document.jsControlled) {
            writeCachedString(node.jsController);
        }
        m_out.writeUInt(node.memberType);
        // Without a member type the name is left out, although countNode counts it anyway.
        if (node.memberType != 0) {
            writeCachedString(node.memberName);
        }
        writeNodeSequences(node);
        // Both counts come before either list, so the two lists form one run that is split by the
        // first count.
        m_out.writeUInt(node.properties.size());
        m_out.writeUInt(node.extraProperties.size());
        writeProperties(node.properties);
        writeProperties(node.extraProperties);
        m_out.writeUInt(node.children.size());
        for (const LayoutNode& child : node.children) {
            writeNode(child);
        }
    }

    // Held by reference, so the document must outlive the encoder.
    const LayoutDocument& m_document;
    ByteWriter m_out;
    // m_index gives each text its position in this list; addToCache updates the two together.
    std::vector<std::string> m_cache;
    std::unordered_map<std::string, std::size_t> m_index;
    std::string m_error;
};

} // namespace

std::optional<std::vector<unsigned char>> LayoutEncoder::encode(const LayoutDocument& document,
                                                                const std::string& nameForLog) {
    DocumentEncoder encoder(document);
    if (!encoder.encode()) {
        log(LogPriority::Error, kLogTag, "%s: cannot write the layout: %s", nameForLog.c_str(),
            encoder.error().c_str());
        return std::nullopt;
    }
    // bytes() returns a reference to a member, so without the move the whole buffer would be
    // copied.
    return std::move(encoder.bytes());
}

} // namespace engine
