/*
 * Keeps one constant table that describes each property type by name and slot letters, and answers
 * lookups over it. The enum value, the id stored in a file and the row index are the same number,
 * so most lookups are a bounds check and an index; only the search by name scans the rows.
 */
#include "engine/layout/LayoutValue.h"

#include <cmath>
#include <cstring>

namespace engine {

namespace {

struct TypeInfo {
    const char* name;
    const char* shape;
    const char* keyframeShape;
};

// Rows must stay in enum order: "Degrees" is row 5 because LayoutPropertyType::Degrees is 5. No
// shape may need more slots than LayoutValue has; Color4FVar already fills all eight floats.
constexpr std::array<TypeInfo, kLayoutPropertyTypeCount> kTypes{{
    {"Position", "FFU", "FF"},
    {"Size", "FFU", nullptr},
    {"Point", "FF", nullptr},
    {"PointLock", "FF", nullptr},
    {"ScaleLock", "FFU", "FF"},
    {"Degrees", "F", "F"},
    {"Integer", "S", nullptr},
    {"Float", "F", nullptr},
    {"FloatVar", "FF", nullptr},
    {"Check", "B", "B"},
    {"SpriteFrame", "CC", "CC"},
    {"Texture", "C", nullptr},
    {"Byte", "Y", "Y"},
    {"Color3", "YYY", "YYY"},
    {"Color4FVar", "FFFFFFFF", nullptr},
    {"Flip", "BB", nullptr},
    {"Blendmode", "UU", nullptr},
    {"FntFile", "C", nullptr},
    {"Text", "C", nullptr},
    {"FontTTF", "C", nullptr},
    {"IntegerLabeled", "S", nullptr},
    {"Block", "CU", nullptr},
    {"Animation", "CC", nullptr},
    {"CCBFile", "C", nullptr},
    {"String", "C", nullptr},
    {"BlockCCControl", "CUU", nullptr},
    {"FloatScale", "FU", nullptr},
    {"FloatXY", "FF", "FF"},
}};

// An enum value cast from an unchecked number can lie past the last row, hence the null result.
const TypeInfo* infoOf(LayoutPropertyType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < kTypes.size() ? &kTypes[index] : nullptr;
}

// NaN never equals itself under ==, so that pair needs its own test.
bool sameFloat(float a, float b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

} // namespace

bool LayoutValue::operator==(const LayoutValue& other) const {
    for (std::size_t i = 0; i < floats.size(); ++i) {
        if (!sameFloat(floats[i], other.floats[i])) {
            return false;
        }
    }
    return integers == other.integers && strings == other.strings;
}

const char* layoutValueShape(LayoutPropertyType type) {
    const TypeInfo* info = infoOf(type);
    return info != nullptr ? info->shape : "";
}

const char* layoutKeyframeShape(LayoutPropertyType type) {
    const TypeInfo* info = infoOf(type);
    return info != nullptr ? info->keyframeShape : nullptr;
}

const char* layoutPropertyTypeName(LayoutPropertyType type) {
    const TypeInfo* info = infoOf(type);
    return info != nullptr ? info->name : "";
}

std::optional<LayoutPropertyType> layoutPropertyTypeFromName(const std::string& name) {
    for (std::size_t i = 0; i < kTypes.size(); ++i) {
        if (name == kTypes[i].name) {
            return static_cast<LayoutPropertyType>(i);
        }
    }
    return std::nullopt;
}

std::optional<LayoutPropertyType> layoutPropertyTypeFromId(std::uint64_t id) {
    // Compared at full width before the cast, since an id of 256 would otherwise narrow to 0 and
    // pass as Position.
    if (id >= kTypes.size()) {
        return std::nullopt;
    }
    return static_cast<LayoutPropertyType>(id);
}

} // namespace engine
