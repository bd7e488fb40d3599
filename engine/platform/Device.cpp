/*
 * Answers questions about display density and language from an installed provider, or from
 * environment variables when there is none. Locale names are cut down to tags such as "ko-KR", and
 * a fixed tag stands in when nothing usable is found. The provider pointer is the one piece of
 * shared mutable state; a mutex guards it, and each query works on its own copy.
 */
#include "engine/platform/Device.h"

#include <cctype>
#include <cstdlib>
#include <mutex>

namespace engine {

namespace {

constexpr const char* kFallbackLanguageTag = "en-US";

std::mutex g_deviceMutex;
std::shared_ptr<DeviceInfoProvider> g_deviceProvider;

// Returns a copy of the pointer, so the provider is called without the mutex held and stays alive
// even if another thread replaces it meanwhile.
std::shared_ptr<DeviceInfoProvider> currentProvider() {
    std::lock_guard<std::mutex> lock(g_deviceMutex);
    return g_deviceProvider;
}

// "ko_KR.UTF-8@euro" reads as "ko-KR"; "C" and "POSIX" name no language.
std::string tagFromLocaleName(const std::string& name) {
    // With neither "." nor "@" present the search gives npos and the whole name is kept. The cut
    // comes before the test below, so "C.UTF-8" also names no language.
    std::string tag = name.substr(0, name.find_first_of(".@"));
    if (tag.empty() || tag == "C" || tag == "POSIX") {
        return {};
    }
    for (char& character : tag) {
        if (character == '_') {
            character = '-';
        }
    }
    return tag;
}

std::vector<std::string> tagsFromList(const std::string& list) {
    std::vector<std::string> tags;
    std::size_t start = 0;
    // The "<=" lets start equal the size, which substr accepts: "ko:" gives "ko", then an empty
    // piece that is skipped.
    while (start <= list.size()) {
        const std::size_t end = list.find(':', start);
        const std::size_t length = (end == std::string::npos ? list.size() : end) - start;
        std::string tag = tagFromLocaleName(list.substr(start, length));
        if (!tag.empty()) {
            tags.push_back(std::move(tag));
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return tags;
}

std::string languageOfTag(const std::string& tag) {
    std::string language = tag.substr(0, tag.find('-'));
    for (char& character : language) {
        // tolower is undefined for negative values, hence the cast through unsigned char.
        character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
    }
    return language;
}

std::vector<std::string> environmentLanguages() {
    std::vector<std::string> tags =
        Device::languagesFromEnvironment(std::getenv("LANGUAGE"), std::getenv("LANG"));
    if (tags.empty()) {
        tags.emplace_back(kFallbackLanguageTag);
    }
    return tags;
}

} // namespace

void Device::setProvider(std::shared_ptr<DeviceInfoProvider> provider) {
    std::lock_guard<std::mutex> lock(g_deviceMutex);
    // If this releases the last reference, the old provider is destroyed with the mutex held, so
    // its destructor must not call back into Device.
    g_deviceProvider = std::move(provider);
}

int Device::getDPI() {
    const std::shared_ptr<DeviceInfoProvider> provider = currentProvider();
    if (!provider) {
        return kDefaultDPI;
    }
    // A density of zero or less would turn every inch-based threshold into nothing.
    const int dpi = provider->getDPI();
    return dpi > 0 ? dpi : kDefaultDPI;
}

std::vector<std::string> Device::getPreferredLanguages() {
    const std::shared_ptr<DeviceInfoProvider> provider = currentProvider();
    if (!provider) {
        return environmentLanguages();
    }
    std::vector<std::string> tags = provider->getPreferredLanguages();
    if (tags.empty()) {
        tags.emplace_back(kFallbackLanguageTag);
    }
    return tags;
}

std::string Device::getLanguageCode() {
    const std::shared_ptr<DeviceInfoProvider> provider = currentProvider();
    std::string code =
        provider ? languageOfTag(provider->getLanguageCode()) : languageOfTag(environmentLanguages().front());
    if (code.empty()) {
        code = languageOfTag(kFallbackLanguageTag);
    }
    return code;
}

std::vector<std::string> Device::languagesFromEnvironment(const char* language, const char* lang) {
    // LANGUAGE lists preferences but only counts when set to something usable.
    if (language != nullptr) {
        std::vector<std::string> tags = tagsFromList(language);
        if (!tags.empty()) {
            return tags;
        }
    }
    if (lang != nullptr) {
        std::string tag = tagFromLocaleName(lang);
        if (!tag.empty()) {
            return {tag};
        }
    }
    return {};
}

} // namespace engine
