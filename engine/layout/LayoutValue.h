#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// The property types of the binary layout format; the number is the id stored
// in the file.
enum class LayoutPropertyType : std::uint8_t {
    Position = 0,
    Size = 1,
    Point = 2,
    PointLock = 3,
    ScaleLock = 4,
    Degrees = 5,
    Integer = 6,
    Float = 7,
    FloatVar = 8,
    Check = 9,
    SpriteFrame = 10,
    Texture = 11,
    Byte = 12,
    Color3 = 13,
    Color4FVar = 14,
    Flip = 15,
    Blendmode = 16,
    FntFile = 17,
    Text = 18,
    FontTTF = 19,
    IntegerLabeled = 20,
    Block = 21,
    Animation = 22,
    CCBFile = 23,
    String = 24,
    BlockCCControl = 25,
    FloatScale = 26,
    FloatXY = 27,
};

inline constexpr int kLayoutPropertyTypeCount = 28;

// One decoded value. Its meaning comes from the property type's shape: a
// string of slot letters, one per stored field in file order:
//   'F' float, 'U' unsigned integer, 'S' signed integer, 'B' bool, 'Y' byte,
//   'C' cached string.
// Floats fill `floats` in order, the four integer kinds fill `integers`, and
// strings fill `strings`. A plain value type.
struct LayoutValue {
    std::array<float, 8> floats{};
    std::array<std::int64_t, 3> integers{};
    std::array<std::string, 2> strings;

    // Floats compare equal when both are NaN, so decoded content compares reliably.
    [[nodiscard]] bool operator==(const LayoutValue& other) const;
    [[nodiscard]] bool operator!=(const LayoutValue& other) const { return !(*this == other); }
};

// The slot letters of a property's value; empty for an id outside the table.
[[nodiscard]] const char* layoutValueShape(LayoutPropertyType type);
// The slot letters of a keyframe value of this type; null for the types that
// never carry keyframes.
[[nodiscard]] const char* layoutKeyframeShape(LayoutPropertyType type);
// "Position", "Size"... as the designer names the types.
[[nodiscard]] const char* layoutPropertyTypeName(LayoutPropertyType type);
[[nodiscard]] std::optional<LayoutPropertyType> layoutPropertyTypeFromName(const std::string& name);
[[nodiscard]] std::optional<LayoutPropertyType> layoutPropertyTypeFromId(std::uint64_t id);

// Easing ids of keyframes.
enum class LayoutEasing : std::uint8_t {
    Instant = 0,
    Linear = 1,
    EaseIn = 2,
    EaseOut = 3,
    EaseInOut = 4,
    ElasticIn = 5,
    ElasticOut = 6,
    ElasticInOut = 7,
    BounceIn = 8,
    BounceOut = 9,
    BounceInOut = 10,
    BackIn = 11,
    BackOut = 12,
    BackInOut = 13,
};

inline constexpr std::uint64_t kLayoutEasingCount = 14;

// Whether a keyframe with this easing id stores an option (a rate or a period).
[[nodiscard]] constexpr bool layoutEasingHasOption(std::uint64_t easing) {
    return easing >= 2 && easing <= 7;
}

} // namespace engine
