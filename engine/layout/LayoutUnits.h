#pragma once

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

#include <cstdint>

namespace engine {

// The absolute position of a layout position value of `type` inside a
// container of `container` size: corners, percent or resolution-scaled points.
[[nodiscard]] inline Vec2 layoutAbsolutePosition(float x, float y, std::int64_t type, const Size& container,
                                                 float resolutionScale) {
    switch (type) {
    case 1:
        return {x, container.height - y};
    case 2:
        return {container.width - x, container.height - y};
    case 3:
        return {container.width - x, y};
    case 4:
        return {x * container.width / 100.f, y * container.height / 100.f};
    case 5:
        return {x * resolutionScale, y * resolutionScale};
    default:
        return {x, y};
    }
}

// The absolute size of a layout size value of `type` inside `container`.
[[nodiscard]] inline Size layoutAbsoluteSize(float width, float height, std::int64_t type,
                                             const Size& container, float resolutionScale) {
    switch (type) {
    case 1:
        return {width * container.width / 100.f, height * container.height / 100.f};
    case 2:
        return {container.width - width, container.height - height};
    case 3:
        return {width * container.width / 100.f, height};
    case 4:
        return {width, height * container.height / 100.f};
    case 5:
        return {width * resolutionScale, height * resolutionScale};
    default:
        return {width, height};
    }
}

} // namespace engine
