/*
 * Checks how GavoLanguageCode picks a language from a code set by the app or, without one, from
 * the device, and how it maps identifiers, preferred languages and regions. A fake device provider
 * supplies the input. The current code and the provider are both global, so the fixture clears
 * them after each test; a code left set would hide the device language from the next one.
 */
#include "framework/GavoLanguageCode.h"

#include "engine/platform/Device.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Tags = std::vector<std::string>;

// Stands in for the real device and returns the languages it was built with, unchanged, so unusual
// tags reach the code under test as written.
class FixedDevice : public engine::DeviceInfoProvider {
public:
    FixedDevice(std::string language, Tags preferred)
        : m_language(std::move(language)), m_preferred(std::move(preferred)) {}
    [[nodiscard]] int getDPI() const override { return engine::Device::kDefaultDPI; }
    [[nodiscard]] Tags getPreferredLanguages() const override { return m_preferred; }
    [[nodiscard]] std::string getLanguageCode() const override { return m_language; }

private:
    std::string m_language;
    Tags m_preferred;
};

class GavoLanguageCodeTest : public ::testing::Test {
protected:
    void TearDown() override {
        GavoLanguageCode::setCurrentLanguageCode("");
        engine::Device::setProvider(nullptr);
    }

    static void useDevice(const std::string& language, Tags preferred = {"en-US"}) {
        engine::Device::setProvider(std::make_shared<FixedDevice>(language, std::move(preferred)));
    }
};

TEST_F(GavoLanguageCodeTest, WithoutACurrentCodeTheDeviceLanguageDecides) {
    struct Row {
        const char* name;
        const char* deviceLanguage;
        const char* expected;
    };
    // Only the language part counts and its case does not: "zh-TW" gives zh and "JA" gives ja. A
    // language outside the supported ones falls back to en.
    const Row rows[] = {
        {"Korean", "ko", "ko"},
        {"Dutch, between Spanish and Russian", "nl", "nl"},
        {"Arabic, the last", "ar", "ar"},
        {"Chinese of Taiwan", "zh-TW", "zh"},
        {"upper case", "JA", "ja"},
        {"Swedish is not supported", "sv", "en"},
        {"Hebrew is not supported", "he", "en"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        useDevice(row.deviceLanguage);
        EXPECT_EQ(GavoLanguageCode::getCurrentLanguageCode(), row.expected);
    }
}

TEST_F(GavoLanguageCodeTest, TheDeviceFallbackIsNotStoredButASetCodeIs) {
    useDevice("ko");
    EXPECT_EQ(GavoLanguageCode::getCurrentLanguageCode(), "ko");
    // If the first fallback had been stored, ko would come back here instead of fr.
    useDevice("fr");
    EXPECT_EQ(GavoLanguageCode::getCurrentLanguageCode(), "fr");

    GavoLanguageCode::setCurrentLanguageCode("ja");
    useDevice("de");
    EXPECT_EQ(GavoLanguageCode::getCurrentLanguageCode(), "ja");

    // An empty code clears the setting, and the device as it is now, de, decides again.
    GavoLanguageCode::setCurrentLanguageCode("");
    EXPECT_EQ(GavoLanguageCode::getCurrentLanguageCode(), "de");
}

TEST_F(GavoLanguageCodeTest, IdentifiersMapToTheirCodes) {
    struct Row {
        int identifier;
        const char* expected;
    };
    // Identifiers run from 0 to 12; one on either side of the range, -1 and 13, gives en instead
    // of reading past a table.
    const Row rows[] = {{0, "en"}, {1, "zh"},  {5, "es"},  {6, "nl"},  {7, "ru"},
                        {8, "ko"}, {11, "pt"}, {12, "ar"}, {13, "en"}, {-1, "en"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.identifier);
        EXPECT_EQ(GavoLanguageCode::codeForLanguageIdentifier(row.identifier), row.expected);
    }
}

TEST_F(GavoLanguageCodeTest, UnsupportedPreferredLanguagesBecomeUsEnglishInPlace) {
    struct Row {
        const char* name;
        Tags device;
        Tags expected;
    };
    // Each entry is judged by the part before the first hyphen and replaced where it stands, so
    // order and length are kept: two unsupported tags give en-US twice. A supported tag keeps its
    // script and region, and an entry without a language part passes unchanged. The match is on
    // the whole code, so "n" does not pass as a piece of "nl", nor "ko,ja" as a piece of a joined
    // list.
    const Row rows[] = {
        {"Swedish between two supported", {"ko-KR", "sv-SE", "zh-Hant-TW"}, {"ko-KR", "en-US", "zh-Hant-TW"}},
        {"language without region", {"ja", "pt-BR"}, {"ja", "pt-BR"}},
        {"every supported language",
         {"en-GB", "zh", "fr", "it", "de", "es", "ru", "ko", "ja", "hu", "pt", "ar", "nl"},
         {"en-GB", "zh", "fr", "it", "de", "es", "ru", "ko", "ja", "hu", "pt", "ar", "nl"}},
        {"no language part is kept", {"-US", ""}, {"-US", ""}},
        {"unsupported only", {"sv-SE", "fil-PH"}, {"en-US", "en-US"}},
        // Pieces of the supported codes are no codes.
        {"single letters", {"i-klingon", "n", "e-XX"}, {"en-US", "en-US", "en-US"}},
        {"two codes run together", {"ko,ja-JP"}, {"en-US"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        useDevice("en", row.device);
        EXPECT_EQ(GavoLanguageCode::getPreferredLanguageAndRegions(), row.expected);
    }
}

TEST_F(GavoLanguageCodeTest, TraditionalChineseIsChineseOfHongKongTaiwanOrMacau) {
    struct Row {
        const char* language;
        const char* region;
        bool expected;
    };
    // Case is ignored in both arguments, and a script after the language, as in "zh-Hant", does no
    // harm. The region must match in full, so "twn" fails although it begins with "tw"; without a
    // region, "zh" alone is not taken as traditional.
    const Row rows[] = {
        {"ZH", "TW", true},  {"zh", "hk", true},  {"zh", "Mo", true},   {"zh-Hant", "tw", true},
        {"zh", "cn", false}, {"zh", "sg", false}, {"en", "hk", false},  {"zh", "", false},
        {"", "tw", false},   {"z", "tw", false},  {"zh", "twn", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.language) + "/" + row.region);
        EXPECT_EQ(GavoLanguageCode::isTranditionalChinese(row.language, row.region), row.expected);
    }
}

} // namespace
