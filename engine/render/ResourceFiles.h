#pragma once

#include "engine/render/PropertyList.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

// Reads the resource files the drawn node kinds load (sprite sheets, animation
// lists, particle files, fonts) through the engine's file look-up. Missing
// files are logged and give empty results. Engine-thread only.
class ResourceFiles {
public:
    // The full path of a resource, or empty when it cannot be found.
    [[nodiscard]] static std::string fullPathFor(const std::string& path);
    // The bytes of a resource; empty (logged) when it is missing or unreadable.
    [[nodiscard]] static std::vector<unsigned char> readData(const std::string& path);
    // The parsed property list of a resource; no value (logged) on failure.
    [[nodiscard]] static std::optional<PlistValue> readPropertyList(const std::string& path);
};

} // namespace engine
