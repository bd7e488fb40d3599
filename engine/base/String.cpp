/*
 * Creates text objects already handed to the autorelease pool, so a caller that keeps one must
 * retain it.
 */
#include "engine/base/String.h"

namespace engine {

String* String::create(std::string text) {
    auto* string = new String(std::move(text));
    string->autorelease();
    return string;
}

} // namespace engine
