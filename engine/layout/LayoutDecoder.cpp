/*
 * Turns the bytes of a binary layout file into a LayoutDocument, or logs the first error and
 * returns nothing. The data is read once from front to back: header, string cache, timelines, then
 * the node tree. DocumentDecoder knows the order of the records, ByteReader the encoding of single
 * values and the current position. The cache must come before the timelines and nodes, because
 * their names are indices into it. A failure is kept in the ByteReader, which ends the loops and
 * makes the remaining reads yield zero or empty values.
 */
#include "engine/layout/LayoutDecoder.h"

#include "engine/base/Log.h"

#include <cstring>

namespace engine {

namespace {

constexpr const char* kLogTag = "LayoutDecoder";
constexpr std::uint32_t kSupportedVersion = 5;
// More leading zero bits than this cannot come from the designer's writer.
constexpr int kMaximumZeroBits = 31;

// Reads the basic types of the format. The first failure is kept; every later
// read then yields zero, so the decoding code can check once per record.
class ByteReader {
public:
    ByteReader(const unsigned char* data, std::size_t size) : m_data(data), m_size(size) {}

    [[nodiscard]] bool hasFailed() const { return !m_error.empty(); }
    [[nodiscard]] const std::string& error() const { return m_error; }
    [[nodiscard]] std::size_t offset() const { return m_offset; }
    // Cannot wrap below zero: each read checks the bounds before it moves the offset, so the
    // offset never passes the size.
    [[nodiscard]] std::size_t remaining() const { return m_size - m_offset; }

    void fail(const std::string& message) {
        // Later errors are mostly consequences of the first one, so only the first message and its
        // position are kept.
        if (m_error.empty()) {
            m_error = message + " at byte " + std::to_string(m_offset);
        }
    }

    std::uint8_t readByte() {
        if (hasFailed()) {
            return 0;
        }
        if (m_offset >= m_size) {
            fail("unexpected end of file");
            return 0;
        }
        return m_data[m_offset++];
    }

    bool readBool() { return readByte() != 0; }

    // Zero has no gamma code, so numbers are stored one higher: the version 5 is the code for 6. A
    // 0 from readGammaCode means failure and must not be decremented, as it would wrap to a huge
    // value.
    std::uint64_t readUInt() {
        const std::uint64_t n = readGammaCode();
        return n == 0 ? 0 : n - 1;
    }

    // The signs alternate over the codes: 1 is 0, 2 is -1, 3 is 1, 4 is -2, 5 is 2. Odd codes are
    // zero or positive, even ones negative.
    std::int64_t readSInt() {
        const std::uint64_t n = readGammaCode();
        if (n == 0) {
            return 0;
        }
        if ((n & 1u) != 0) {
            return static_cast<std::int64_t>((n - 1) / 2);
        }
        return -static_cast<std::int64_t>(n / 2);
    }

    // Common values take a single tag byte and whole numbers a tag and an integer: the bytes 04 14
    // (hex) give 2.0, since 14 holds the code 5, which readSInt turns into 2. Other numbers take
    // the tag 5 and four bytes.
    float readFloat() {
        const std::uint8_t tag = readByte();
        if (hasFailed()) {
            return 0.f;
        }
        switch (tag) {
        case 0:
            return 0.f;
        case 1:
            return 1.f;
        case 2:
            return -1.f;
        case 3:
            return 0.5f;
        case 4:
            return static_cast<float>(readSInt());
        case 5:
            return readFullFloat();
        default:
            fail("unknown float tag " + std::to_string(tag));
            return 0.f;
        }
    }

    std::string readString() {
        // The length has its high byte first, unlike the four-byte float: 01 02 means 258 bytes.
        // The text is not zero-terminated in the file.
        const std::uint8_t high = readByte();
        const std::uint8_t low = readByte();
        const std::size_t length = (static_cast<std::size_t>(high) << 8) | low;
        if (hasFailed()) {
            return {};
        }
        // Checked before the string is built, since the constructor below would otherwise read
        // past the data.
        if (length > remaining()) {
            fail("string longer than the file");
            return {};
        }
        std::string text(reinterpret_cast<const char*>(m_data + m_offset), length);
        m_offset += length;
        return text;
    }

private:
    // The Elias-gamma code n (n >= 1) starting on this byte; 0 on failure.
    std::uint64_t readGammaCode() {
        if (hasFailed()) {
            return 0;
        }
        // Bits are taken from the lowest bit of each byte upwards. For the byte 0C (hex) they are
        // 0, 0, 1, 1, 0: two zeros, the leading 1, then two more bits, which makes binary 110, so
        // 6.
        int bit = 0;
        int zeros = 0;
        while (true) {
            if (!hasBit(bit)) {
                fail("unexpected end of file inside an integer");
                return 0;
            }
            if (bitAt(bit)) {
                break;
            }
            ++zeros;
            ++bit;
            // Allows 31 zeros, so a code has at most 32 significant bits and the shifts below
            // cannot overflow the 64-bit value.
            if (zeros > kMaximumZeroBits) {
                fail("integer code too long");
                return 0;
            }
        }
        ++bit;
        std::uint64_t value = 1;
        for (int i = 0; i < zeros; ++i, ++bit) {
            if (!hasBit(bit)) {
                fail("unexpected end of file inside an integer");
                return 0;
            }
            value = (value << 1) | (bitAt(bit) ? 1u : 0u);
        }
        // Rounds up to whole bytes, because the next value starts on a new byte: 5 bits use one
        // byte, 9 bits use two. The offset moves only here, so an error inside a code is reported
        // at the code's first byte.
        m_offset += static_cast<std::size_t>((bit + 7) / 8);
        return value;
    }

    [[nodiscard]] bool hasBit(int bit) const { return m_offset + static_cast<std::size_t>(bit / 8) < m_size; }
    [[nodiscard]] bool bitAt(int bit) const {
        return ((m_data[m_offset + static_cast<std::size_t>(bit / 8)] >> (bit % 8)) & 1u) != 0;
    }

    float readFullFloat() {
        if (remaining() < 4) {
            fail("unexpected end of file inside a float");
            return 0.f;
        }
        // The lowest byte comes first. Shifting the bytes together gives the same result on a
        // processor of any byte order: 00 00 C0 3F becomes 3FC00000 (hex), which is 1.5.
        const std::uint32_t bits = static_cast<std::uint32_t>(m_data[m_offset]) |
                                   (static_cast<std::uint32_t>(m_data[m_offset + 1]) << 8) |
                                   (static_cast<std::uint32_t>(m_data[m_offset + 2]) << 16) |
                                   (static_cast<std::uint32_t>(m_data[m_offset + 3]) << 24);
        m_offset += 4;
        float value = 0.f;
        // Copies the bit pattern; a cast of the integer would convert its numeric value instead.
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    const unsigned char* m_data;
    std::size_t m_size;
    std::size_t m_offset = 0;
    std::string m_error;
};

// Decodes the document structure on top of the byte reader.
class DocumentDecoder {
public:
    DocumentDecoder(const unsigned char* data, std::size_t size, const std::vector<std::string>& strings)
        : m_in(data, size), m_strings(strings) {}

    // The first three steps need no check between them, as reads after a failure give zero counts.
    // On a false result the document may be partly filled and must be dropped.
    bool decode(LayoutDocument& document) {
        readHeader(document);
        readStringCache(document);
        readSequences(document);
        if (!m_in.hasFailed()) {
            readNode(document.root, 1);
        }
        // The root node has to end exactly at the end of the data; leftover bytes mean that the
        // records were not understood as written.
        if (!m_in.hasFailed() && m_in.remaining() != 0) {
            m_in.fail(std::to_string(m_in.remaining()) + " bytes after the root node");
        }
        return !m_in.hasFailed();
    }

    [[nodiscard]] const std::string& error() const { return m_in.error(); }

private:
    void readHeader(LayoutDocument& document) {
        const char magic[4] = {'i', 'b', 'c', 'c'};
        for (char expected : magic) {
            // If the data ends inside the magic, readByte has already recorded the end of the file
            // and that message is the one kept.
            if (m_in.readByte() != static_cast<std::uint8_t>(expected)) {
                m_in.fail("not a binary layout file (bad magic)");
                return;
            }
        }
        const std::uint64_t version = m_in.readUInt();
        if (!m_in.hasFailed() && version != kSupportedVersion) {
            m_in.fail("unsupported layout version " + std::to_string(version) + " (only 5 is read)");
            return;
        }
        document.version = kSupportedVersion;
        document.jsControlled = m_in.readBool();
        // Remembered for readNode, since the flag decides whether a node record has a controller
        // name after its class name.
        m_jsControlled = document.jsControlled;
    }

    // A count of items that take at least `minimumBytes` each must fit in the
    // bytes that are left.
    std::size_t readCount(const char* what, std::size_t minimumBytes = 1) {
        const std::uint64_t count = m_in.readUInt();
        if (m_in.hasFailed()) {
            return 0;
        }
        // Dividing avoids the overflow a multiplication could have. With 29 bytes left and 3 per
        // item at most 9 items pass, so a count of 10 is refused before the caller reserves memory
        // for it.
        if (count > m_in.remaining() / minimumBytes) {
            m_in.fail(std::string("count of ") + what + " (" + std::to_string(count) + ") exceeds the file");
            return 0;
        }
        return static_cast<std::size_t>(count);
    }

    void readStringCache(LayoutDocument& document) {
        const std::size_t count = readCount("strings", 2);
        document.strings.reserve(count);
        for (std::size_t i = 0; i < count && !m_in.hasFailed(); ++i) {
            document.strings.push_back(m_in.readString());
        }
    }

    std::string readCachedString() {
        const std::uint64_t index = m_in.readUInt();
        if (m_in.hasFailed()) {
            return {};
        }
        // m_strings refers to the strings of the document being decoded, so it holds exactly what
        // readStringCache has added by now.
        if (index >= m_strings.size()) {
            m_in.fail("string index " + std::to_string(index) + " outside the cache of " +
                      std::to_string(m_strings.size()));
            return {};
        }
        const std::string& text = m_strings[static_cast<std::size_t>(index)];
        // Counts the text at each use, not once per cached string: a reference takes few bytes in
        // the file but yields a full copy, so a small file could otherwise expand to a very large
        // document.
        m_textBytes += text.size();
        if (m_textBytes > LayoutDecoder::kMaximumTextBytes) {
            m_in.fail("too much text referenced");
            return {};
        }
        return text;
    }

    std::uint32_t readUInt32(const char* what) {
        const std::uint64_t value = m_in.readUInt();
        if (value > 0xffffffffu) {
            m_in.fail(std::string(what) + " out of range");
            return 0;
        }
        return static_cast<std::uint32_t>(value);
    }

    void readSequences(LayoutDocument& document) {
        // The minimum size given to readCount is a lower bound for one record, in which each field
        // takes at least one byte.
        const std::size_t count = readCount("timelines", 5);
        document.sequences.reserve(count);
        for (std::size_t i = 0; i < count && !m_in.hasFailed(); ++i) {
            LayoutSequence sequence;
            sequence.duration = m_in.readFloat();
            sequence.name = readCachedString();
            sequence.id = readUInt32("timeline id");
            sequence.chainedId = m_in.readSInt();
            readCallbacks(sequence);
            readSounds(sequence);
            document.sequences.push_back(std::move(sequence));
        }
        // Stored after the last timeline and signed, unlike the timelines' own ids.
        document.autoPlaySequenceId = m_in.readSInt();
    }

    void readCallbacks(LayoutSequence& sequence) {
        const std::size_t count = readCount("callback keyframes", 3);
        sequence.callbacks.reserve(count);
        for (std::size_t i = 0; i < count && !m_in.hasFailed(); ++i) {
            LayoutCallbackKeyframe keyframe;
            keyframe.time = m_in.readFloat();
            keyframe.selector = readCachedString();
            keyframe.target = readUInt32("callback target");
            sequence.callbacks.push_back(std::move(keyframe));
        }
    }

    void readSounds(LayoutSequence& sequence) {
        const std::size_t count = readCount("sound keyframes", 5);
        sequence.sounds.reserve(count);
        for (std::size_t i = 0; i < count && !m_in.hasFailed(); ++i) {
            LayoutSoundKeyframe keyframe;
            keyframe.time = m_in.readFloat();
            keyframe.file = readCachedString();
            keyframe.pitch = m_in.readFloat();
            keyframe.pan = m_in.readFloat();
            keyframe.gain = m_in.readFloat();
            sequence.sounds.push_back(std::move(keyframe));
        }
    }

    // Reads one value as its shape string directs, one letter per field. Floats, integers and
    // strings have separate slot counters: the shape "FSF" would fill floats[0], integers[0] and
    // floats[1]. Booleans and bytes share the integer slots.
    void readValue(const char* shape, LayoutValue& value) {
        std::size_t floatSlot = 0;
        std::size_t integerSlot = 0;
        std::size_t stringSlot = 0;
        for (const char* slot = shape; *slot != '\0' && !m_in.hasFailed(); ++slot) {
            switch (*slot) {
            case 'F':
                value.floats[floatSlot++] = m_in.readFloat();
                break;
            case 'U':
                value.integers[integerSlot++] = static_cast<std::int64_t>(m_in.readUInt());
                break;
            case 'S':
                value.integers[integerSlot++] = m_in.readSInt();
                break;
            case 'B':
                value.integers[integerSlot++] = m_in.readBool() ? 1 : 0;
                break;
            case 'Y':
                value.integers[integerSlot++] = m_in.readByte();
                break;
            case 'C':
                value.strings[stringSlot++] = readCachedString();
                break;
            default:
                m_in.fail("bad value shape");
                break;
            }
        }
    }

    std::optional<LayoutPropertyType> readPropertyType() {
        const std::uint64_t id = m_in.readUInt();
        if (m_in.hasFailed()) {
            return std::nullopt;
        }
        const std::optional<LayoutPropertyType> type = layoutPropertyTypeFromId(id);
        if (!type) {
            // An unknown type cannot be skipped, as its type alone tells how many bytes its value
            // takes.
            m_in.fail("unknown property type " + std::to_string(id));
        }
        return type;
    }

    void readKeyframes(LayoutAnimatedProperty& property) {
        const char* shape = layoutKeyframeShape(property.type);
        // Some property types have no keyframe form. Their shape is null and has to be refused
        // before readValue walks through it.
        if (shape == nullptr) {
            m_in.fail(std::string("property type ") + layoutPropertyTypeName(property.type) +
                      " cannot have keyframes");
            return;
        }
        const std::size_t count = readCount("keyframes", 2);
        property.keyframes.reserve(count);
        for (std::size_t i = 0; i < count && !m_in.hasFailed(); ++i) {
            LayoutKeyframe keyframe;
            keyframe.time = m_in.readFloat();
            keyframe.easing = readUInt32("easing");
            // Must come before the option is read: the easing decides whether an extra float
            // follows, and a wrong decision would shift all later reads.
            if (!m_in.hasFailed() && keyframe.easing >= kLayoutEasingCount) {
                m_in.fail("unknown easing " + std::to_string(keyframe.easing));
                return;
            }
            if (layoutEasingHasOption(keyframe.easing)) {
                keyframe.easingOption = m_in.readFloat();
            }
            readValue(shape, keyframe.value);
            property.keyframes.push_back(std::move(keyframe));
        }
    }

    void readNodeSequences(LayoutNode& node) {
        const std::size_t count = readCount("node timelines", 2);
        node.sequences.reserve(count);
        for (std::size_t i = 0; i < count && !m_in.hasFailed(); ++i) {
            LayoutNodeSequence sequence;
            sequence.sequenceId = readUInt32("timeline id");
            const std::size_t propertyCount = readCount("animated properties", 3);
            sequence.properties.reserve(propertyCount);
            for (std::size_t p = 0; p < propertyCount && !m_in.hasFailed(); ++p) {
                LayoutAnimatedProperty property;
                // Here the name precedes the type; in readProperties the type comes first. The two
                // orders must not be unified.
                property.name = readCachedString();
                const std::optional<LayoutPropertyType> type = readPropertyType();
                if (!type) {
                    // readPropertyType has already recorded the failure, so returning is enough to
                    // end the decoding.
                    return;
                }
                property.type = *type;
                readKeyframes(property);
                sequence.properties.push_back(std::move(property));
            }
            node.sequences.push_back(std::move(sequence));
        }
    }

    void readProperties(std::size_t count, std::vector<LayoutProperty>& out) {
        out.reserve(count);
        for (std::size_t i = 0; i < count && !m_in.hasFailed(); ++i) {
            LayoutProperty property;
            const std::optional<LayoutPropertyType> type = readPropertyType();
            if (!type) {
                return;
            }
            property.type = *type;
            property.name = readCachedString();
            property.platform = m_in.readByte();
            readValue(layoutValueShape(property.type), property.value);
            out.push_back(std::move(property));
        }
    }

    void readNode(LayoutNode& node, int depth) {
        // The root has depth 1. The limit bounds the recursion, so deeply nested data cannot
        // exhaust the call stack.
        if (depth > LayoutDecoder::kMaximumDepth) {
            m_in.fail("nodes nested deeper than " + std::to_string(LayoutDecoder::kMaximumDepth));
            return;
        }
        node.className = readCachedString();
        if (m_jsControlled) {
            node.jsController = readCachedString();
        }
        node.memberType = readUInt32("member assignment type");
        // The member name is present only for a type other than 0; reading it regardless would
        // consume the start of the node's timelines.
        if (node.memberType != 0) {
            node.memberName = readCachedString();
        }
        readNodeSequences(node);
        const std::size_t regularCount = readCount("properties", 3);
        const std::size_t extraCount = readCount("extra properties", 3);
        // Both counts precede both lists, so each was checked as if it had the rest of the file to
        // itself. With 30 bytes left, two counts of 8 each fit into 10 items, but together they
        // are 16 and are refused.
        if (!m_in.hasFailed() && regularCount + extraCount > m_in.remaining() / 3) {
            m_in.fail("property counts exceed the file");
            return;
        }
        readProperties(regularCount, node.properties);
        readProperties(extraCount, node.extraProperties);
        const std::size_t childCount = readCount("children", 4);
        node.children.reserve(childCount);
        for (std::size_t i = 0; i < childCount && !m_in.hasFailed(); ++i) {
            // The child is filled in place, with its whole subtree, before the next one is added;
            // the file stores the nodes in that order.
            node.children.emplace_back();
            readNode(node.children.back(), depth + 1);
        }
    }

    ByteReader m_in;
    const std::vector<std::string>& m_strings;
    std::size_t m_textBytes = 0;
    bool m_jsControlled = false;
};

} // namespace

std::optional<LayoutDocument> LayoutDecoder::decode(const unsigned char* data, std::size_t size,
                                                    const std::string& nameForLog) {
    // Null with size 0 is let through, as an empty vector may supply it; the decoding then fails
    // with the end-of-file error.
    if (data == nullptr && size != 0) {
        log(LogPriority::Error, kLogTag, "%s: no data", nameForLog.c_str());
        return std::nullopt;
    }
    LayoutDocument document;
    // The decoder keeps a reference to document.strings, so it has to decode into this same
    // document, which must outlive it.
    DocumentDecoder decoder(data, size, document.strings);
    if (!decoder.decode(document)) {
        log(LogPriority::Error, kLogTag, "%s: corrupt layout file: %s", nameForLog.c_str(),
            decoder.error().c_str());
        return std::nullopt;
    }
    return document;
}

std::optional<LayoutDocument> LayoutDecoder::decode(const std::vector<unsigned char>& bytes,
                                                    const std::string& nameForLog) {
    return decode(bytes.data(), bytes.size(), nameForLog);
}

} // namespace engine
