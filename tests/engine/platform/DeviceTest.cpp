#include "engine/platform/Device.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

namespace {

using engine::Device;
using platform_test::ScopedEnvironment;

class FixedDeviceInfo : public engine::DeviceInfoProvider {
public:
    FixedDeviceInfo(int dpi, std::vector<std::string> languages, std::string code)
        : m_dpi(dpi), m_languages(std::move(languages)), m_code(std::move(code)) {}
    int getDPI() const override { return m_dpi; }
    std::vector<std::string> getPreferredLanguages() const override { return m_languages; }
    std::string getLanguageCode() const override { return m_code; }

private:
    int m_dpi;
    std::vector<std::string> m_languages;
    std::string m_code;
};

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override { Device::setProvider(nullptr); }
    void TearDown() override { Device::setProvider(nullptr); }
};

TEST_F(DeviceTest, ReadsLanguageTagsFromTheEnvironmentVariables) {
    struct Row {
        const char* name;
        const char* language;
        const char* lang;
        std::vector<std::string> expected;
    };
    const std::vector<Row> rows = {
        {"LANGUAGE lists the preferences", "ko:en_US", "fr_FR.UTF-8", {"ko", "en-US"}},
        {"LANG with an encoding", nullptr, "ko_KR.UTF-8", {"ko-KR"}},
        {"LANG with a modifier", nullptr, "de_DE@euro", {"de-DE"}},
        {"empty LANGUAGE falls back to LANG", "", "ja_JP.UTF-8", {"ja-JP"}},
        {"LANGUAGE naming only C falls back to LANG", "C", "es_ES", {"es-ES"}},
        {"empty entries are skipped", "pt_BR::zh_TW.UTF-8:", nullptr, {"pt-BR", "zh-TW"}},
        {"the C locale names nothing", nullptr, "C.UTF-8", {}},
        {"the POSIX locale names nothing", nullptr, "POSIX", {}},
        {"nothing set", nullptr, nullptr, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Device::languagesFromEnvironment(row.language, row.lang), row.expected);
    }
}

TEST_F(DeviceTest, WithoutAProviderTheEnvironmentAndTheDefaultDensityAnswer) {
    struct Row {
        const char* name;
        const char* language;
        const char* lang;
        std::vector<std::string> expectedLanguages;
        std::string expectedCode;
    };
    const std::vector<Row> rows = {
        {"Korean locale", nullptr, "ko_KR.UTF-8", {"ko-KR"}, "ko"},
        {"preference list", "zh_TW:en", "en_US.UTF-8", {"zh-TW", "en"}, "zh"},
        {"upper-case language", nullptr, "PT_BR", {"PT-BR"}, "pt"},
        {"no usable locale counts as American English", nullptr, "C", {"en-US"}, "en"},
        {"nothing set", nullptr, nullptr, {"en-US"}, "en"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScopedEnvironment language("LANGUAGE", row.language);
        ScopedEnvironment lang("LANG", row.lang);
        EXPECT_EQ(Device::getPreferredLanguages(), row.expectedLanguages);
        EXPECT_EQ(Device::getLanguageCode(), row.expectedCode);
        EXPECT_EQ(Device::getDPI(), Device::kDefaultDPI);
    }
}

TEST_F(DeviceTest, AProviderAnswersUntilItIsRemoved) {
    struct Row {
        const char* name;
        FixedDeviceInfo provider;
        int expectedDPI;
        std::vector<std::string> expectedLanguages;
        std::string expectedCode;
    };
    const std::vector<Row> rows = {
        {"a phone's answers pass through",
         FixedDeviceInfo(320, {"ko-KR", "sv-SE", "zh-Hant-TW"}, "ko"),
         320,
         {"ko-KR", "sv-SE", "zh-Hant-TW"},
         "ko"},
        {"the code is lower-cased and cut to its language",
         FixedDeviceInfo(480, {"zh-TW"}, "ZH-tw"),
         480,
         {"zh-TW"},
         "zh"},
        {"a density of zero falls back",
         FixedDeviceInfo(0, {"en-GB"}, "en"),
         Device::kDefaultDPI,
         {"en-GB"},
         "en"},
        {"a negative density falls back",
         FixedDeviceInfo(-5, {"fr-FR"}, "fr"),
         Device::kDefaultDPI,
         {"fr-FR"},
         "fr"},
        {"no languages at all", FixedDeviceInfo(160, {}, ""), 160, {"en-US"}, "en"},
    };
    ScopedEnvironment language("LANGUAGE", nullptr);
    ScopedEnvironment lang("LANG", "ja_JP.UTF-8");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Device::setProvider(std::make_shared<FixedDeviceInfo>(row.provider));
        EXPECT_EQ(Device::getDPI(), row.expectedDPI);
        EXPECT_EQ(Device::getPreferredLanguages(), row.expectedLanguages);
        EXPECT_EQ(Device::getLanguageCode(), row.expectedCode);
    }

    Device::setProvider(nullptr);
    EXPECT_EQ(Device::getLanguageCode(), "ja");
    EXPECT_EQ(Device::getPreferredLanguages(), std::vector<std::string>{"ja-JP"});
    EXPECT_EQ(Device::getDPI(), Device::kDefaultDPI);
}

} // namespace
