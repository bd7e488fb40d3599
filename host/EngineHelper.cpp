/*
 * Answers the engine's device queries through static Java calls, building a new call object for
 * each query and replacing a missing result with 0 or empty text. The language list arrives as one
 * string and is cut into tags here.
 */
#include "host/EngineHelper.h"

#include "host/StaticCall.h"

namespace {
constexpr const char* kTag = "EngineHelper";
constexpr const char* kClassPath = "io/dinoland/engine/EngineHelper";
constexpr char kTagSeparator = ',';
constexpr const char* kBlanks = " \t";
} // namespace

int EngineHelper::getDPI() const {
    host::StaticCall call(kTag, kClassPath, "getDPI", "()I");
    return call.callInt().value_or(0);
}

std::vector<std::string> EngineHelper::getPreferredLanguages() const {
    host::StaticCall call(kTag, kClassPath, "getPreferredLanguages", "()Ljava/lang/String;");
    // A failed call becomes empty text, which splits into an empty list.
    return splitLanguageTags(call.callString().value_or(std::string()));
}

std::string EngineHelper::getLanguageCode() const {
    host::StaticCall call(kTag, kClassPath, "getCurrentLanguage", "()Ljava/lang/String;");
    return call.callString().value_or(std::string());
}

std::vector<std::string> EngineHelper::splitLanguageTags(const std::string& list) {
    std::vector<std::string> tags;
    std::size_t start = 0;
    // After the last piece `start` is the size plus one, which ends the loop; an empty list runs
    // once and adds nothing.
    while (start <= list.size()) {
        std::size_t end = list.find(kTagSeparator, start);
        if (end == std::string::npos) {
            end = list.size();
        }
        const std::string piece = list.substr(start, end - start);
        const std::size_t first = piece.find_first_not_of(kBlanks);
        if (first != std::string::npos) {
            // For " en-US" the first and last kept positions are 1 and 5, so five characters
            // remain.
            tags.push_back(piece.substr(first, piece.find_last_not_of(kBlanks) - first + 1));
        }
        start = end + 1;
    }
    return tags;
}
