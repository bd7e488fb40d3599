/*
 * Feeds list configurations as JSON text to the shared DataManager and checks what its look-ups
 * give back. parseData fills the catalogue of albums and configuration entries, while
 * parseDataToBeUpdatedFile answers with a JSON list of files to fetch. Two languages are involved:
 * configuration keys follow the code set in GavoLanguageCode, whereas albums follow the stored
 * locale together with the device's preferred languages. Most tests are tables whose rows run
 * against the same singleton, so the order of selecting a language, parsing and clearing the log
 * matters within a row.
 */
#include "AppTest.h"

#include "core/DataManager.h"
#include "core/JsonRead.h"

#include <json/json.h>

namespace app_test {
namespace {

using Strings = std::vector<std::string>;
using Ints = std::vector<int>;

// Each test starts with a Korean device and Korean as the stored locale. The current language code
// is still empty then, because nothing here launches the application, so tests of configuration
// variants set it themselves.
class DataManagerTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        selectLocale("ko-KR", "ko");
    }

    // The one instance shared by the process; AppTest empties it before and after a test.
    static DataManager* catalogue() { return DataManager::shareInstance(); }

    // The device's preferred languages and the locale stored as the selected one.
    void selectLocale(const char* preferred, const char* stored) {
        setPreferredLanguages(preferred);
        storeString("selectedlocale", stored);
    }

    // A list configuration of configuration entries only.
    static std::string configText(const std::string& entries) { return R"({"config":[)" + entries + "]}"; }

    // The ids and urls of the catalogue language's albums, as "id:url", in id order.
    static Strings albumSummary() {
        Strings summary;
        // Probes the ids 0 to 12 one by one, so an album outside that range would not show up. An
        // album without file data gives "-", as in "3:-". The order is that of the ids, not of the
        // list, and equal ids appear once.
        for (int id = 0; id <= 12; ++id) {
            if (const AlbumData* album = catalogue()->getAlbumData(id)) {
                summary.push_back(std::to_string(id) + ":" + (album->webData ? album->webData->url : "-"));
            }
        }
        return summary;
    }
};

// Id 1 exists in both languages, 2 in English alone and 3 in Korean alone, without file data. The
// codes "EN " and " Ko" are deliberately uneven: they must be filed under "en" and "ko", so they
// are trimmed and lower-cased.
constexpr const char* kTwoLanguageList = R"({
  "album_list": [
    {"album_item_id": 1, "lang": "en", "data": {"url": "en/1.zip", "size": 1001, "checksum": "e1"}},
    {"album_item_id": 2, "lang": "EN ", "data": {"url": "en/2.zip", "size": 1002, "checksum": "e2"}},
    {"album_item_id": 1, "lang": " Ko", "data": {"url": "ko/1.zip", "size": 2001, "checksum": "k1"}},
    {"album_item_id": 3, "lang": "ko"}
  ],
  "config": [{"k": "show_banner", "v": "false"}]
})";

// --- Configuration look-up ---------------------------------------------------

TEST_F(DataManagerTest, ConfigLookUpPrefersTheCurrentLanguagesVariant) {
    struct Row {
        const char* name;
        const char* entries;
        const char* language;
        const char* key;
        const char* expected;
    };
    const char* titles = R"({"k":"title","v":"plain"},{"k":"title-ko","v":"korean"})";
    // The key is trimmed and lower-cased, then tried with the language added, then alone. With
    // "ko", "TITLE " becomes "title" and finds "title-ko", giving "korean"; with "ja" there is no
    // "title-ja", so the plain entry answers. Blanks inside a key are kept, hence "ti tle" is not
    // "title".
    const Row rows[] = {
        {"variant of the current language", titles, "ko", "title", "korean"},
        {"key asked in capitals with a trailing blank", titles, "ko", "TITLE ", "korean"},
        {"another language takes the plain entry", titles, "ja", "Title", "plain"},
        {"the current code is lower-cased", titles, "KO", "title", "korean"},
        {"stored keys are lower-cased and trimmed", R"({"k":" Title-KO\t","v":"korean"})", "ko", "title",
         "korean"},
        {"a variant alone does not answer another language", R"({"k":"title-ko","v":"korean"})", "ja",
         "title", "default"},
        {"a variant is asked for by its own key too", R"({"k":"title-ko","v":"korean"})", "ja", "title-ko",
         "korean"},
        {"the later of two equal keys wins", R"({"k":"title","v":"first"},{"k":" TITLE","v":"second"})", "en",
         "title", "second"},
        {"absent key", titles, "ko", "subtitle", "default"},
        {"a key with blanks inside stays apart", R"({"k":"ti tle","v":"spaced"})", "ko", "title", "default"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GavoLanguageCode::setCurrentLanguageCode(row.language);
        // A parse replaces the entries of the row before, so a "title" left over cannot answer for
        // a later row.
        catalogue()->parseData(configText(row.entries));

        EXPECT_EQ(catalogue()->getConfigDataAsString(row.key, "default"), row.expected);
    }
}

TEST_F(DataManagerTest, TypedGettersReadTheValueTheWayTheStringUtilitiesDo) {
    struct Row {
        const char* name;
        const char* value;
        int asInt;
        float asFloat;
        Strings asStrings;
        Ints asInts;
    };
    // Numbers are read from the front up to the first character that does not fit: " 7px" gives 7,
    // and "1, 2,30" gives 1. In lists, empty pieces are dropped before the rest is trimmed. So "a,
    // b ,,c" has three pieces, while the blank in the middle of "x, ,y" survives as an empty text.
    const Row rows[] = {
        {"a number", "42", 42, 42.f, {"42"}, {42}},
        {"leading blank and a unit", " 7px", 7, 7.f, {"7px"}, {7}},
        {"a fraction", "3.5", 3, 3.5f, {"3.5"}, {3}},
        {"no number", "px", 0, 0.f, {"px"}, {0}},
        {"a list with blanks and an empty piece", "a, b ,,c", 0, 0.f, {"a", "b", "c"}, {0, 0, 0}},
        {"a list of numbers", "1, 2,30", 1, 1.f, {"1", "2", "30"}, {1, 2, 30}},
        {"a piece of blanks stays as an empty text", "x, ,y", 0, 0.f, {"x", "", "y"}, {0, 0, 0}},
        {"an empty value", "", 0, 0.f, {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The text is built with the JSON library so that any value in the table is escaped
        // properly.
        Json::Value list;
        list["config"][0]["k"] = "value";
        list["config"][0]["v"] = row.value;
        catalogue()->parseData(Json::writeString(Json::StreamWriterBuilder(), list));

        // The default -9 appears in no row. The empty value therefore shows that a present key
        // gives 0 even when there is nothing to read, and that the default is for absent keys.
        EXPECT_EQ(catalogue()->getConfigDataAsInt("value", -9), row.asInt);
        EXPECT_FLOAT_EQ(catalogue()->getConfigDataAsFloat("value", -9.f), row.asFloat);
        EXPECT_EQ(catalogue()->getConfigDataAsStringArray("value"), row.asStrings);
        EXPECT_EQ(catalogue()->getConfigDataAsIntArray("value"), row.asInts);
    }
}

TEST_F(DataManagerTest, TypedGettersOfAnAbsentKeyGiveTheirDefaults) {
    catalogue()->parseData(configText(R"({"k":"other","v":"5"})"));

    EXPECT_EQ(catalogue()->getConfigData("value"), nullptr);
    EXPECT_EQ(catalogue()->getConfigDataAsString("banner_market", "googlemarket"), "googlemarket");
    EXPECT_EQ(catalogue()->getConfigDataAsInt("value", -9), -9);
    EXPECT_FLOAT_EQ(catalogue()->getConfigDataAsFloat("value", 2.5f), 2.5f);
    EXPECT_EQ(catalogue()->getConfigDataAsStringArray("value"), Strings{});
    EXPECT_EQ(catalogue()->getConfigDataAsIntArray("value"), Ints{});
    // An absent file entry gives an empty path, not a null pointer.
    EXPECT_EQ(catalogue()->getConfigDataAsFilePath("value"), "");
}

TEST_F(DataManagerTest, FilePathIsTheUrlOfAnEntryTypedExactlyFile) {
    struct Row {
        const char* name;
        const char* entry;
        const char* expected;
    };
    // The type is compared exactly, unlike the keys: "File" is no file. The variant is chosen
    // before its type is looked at, so a "pack-ko" without a type gives an empty path instead of
    // falling back to the plain "pack". A value that cannot be parsed or has no text as url gives
    // an empty path too.
    const Row rows[] = {
        {"file entry", R"({"k":"pack","vt":"file","v":"{\"url\":\"packs/a.zip\",\"size\":3}"})",
         "packs/a.zip"},
        {"type with a capital", R"({"k":"pack","vt":"File","v":"{\"url\":\"packs/a.zip\"}"})", ""},
        {"no type", R"({"k":"pack","v":"{\"url\":\"packs/a.zip\"}"})", ""},
        {"null type", R"({"k":"pack","vt":null,"v":"{\"url\":\"packs/a.zip\"}"})", ""},
        {"value not JSON", R"({"k":"pack","vt":"file","v":"{\"url\":"})", ""},
        {"value without url", R"({"k":"pack","vt":"file","v":"{\"size\":3}"})", ""},
        {"value an array", R"({"k":"pack","vt":"file","v":"[\"packs/a.zip\"]"})", ""},
        {"url an object", R"({"k":"pack","vt":"file","v":"{\"url\":{\"a\":1}}"})", ""},
        {"the current language's variant",
         R"({"k":"pack","vt":"file","v":"{\"url\":\"a.zip\"}"},{"k":"pack-ko","vt":"file","v":"{\"url\":\"k.zip\"}"})",
         "k.zip"},
        {"a variant that is no file hides the plain file entry",
         R"({"k":"pack","vt":"file","v":"{\"url\":\"a.zip\"}"},{"k":"pack-ko","v":"{\"url\":\"k.zip\"}"})",
         ""},
    };
    // Set once for all rows; it makes "pack-ko" the preferred form of "pack".
    GavoLanguageCode::setCurrentLanguageCode("ko");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        catalogue()->parseData(configText(row.entry));
        EXPECT_EQ(catalogue()->getConfigDataAsFilePath("pack"), row.expected);
    }
}

TEST_F(DataManagerTest, FileEntriesKeepTheirFieldsAsText) {
    catalogue()->parseData(
        configText(R"({"k":"Pack-KO","vt":"file","v":"{\"url\":\"a\"}"},{"k":"n","v":"1"})"));

    const ConfigData* pack = catalogue()->getConfigData("pack-ko");
    ASSERT_NE(pack, nullptr);
    // The record carries the normalised key, not the "Pack-KO" of the list.
    EXPECT_EQ(pack->key, "pack-ko");
    // The value stays a JSON text with one level of escaping removed; it is not kept as a parsed
    // object.
    EXPECT_EQ(pack->value, R"({"url":"a"})");
    EXPECT_EQ(pack->valueType, "file");
    const ConfigData* plain = catalogue()->getConfigData("n");
    ASSERT_NE(plain, nullptr);
    // A missing type reads as the empty text, so it can be compared without a null check.
    EXPECT_EQ(plain->valueType, "");
}

// --- Albums ------------------------------------------------------------------

TEST_F(DataManagerTest, AlbumsFollowTheSelectedLocaleWithEnglishAsFallback) {
    struct Row {
        const char* name;
        const char* preferred;
        const char* stored;
        Strings albums;
        Ints ids;
    };
    // English takes over in three cases: the chosen language has no albums, the device language is
    // not supported, or no locale is stored. The "fr-FR" row shows that the device counts even
    // when a locale is stored, since the stored "ko" does have albums.
    const Row rows[] = {
        {"Korean chosen", "ko-KR", "ko", {"1:ko/1.zip", "3:-"}, {1, 3}},
        {"English chosen", "ko-KR", "en", {"1:en/1.zip", "2:en/2.zip"}, {1, 2}},
        {"Japanese has no albums", "ja-JP", "ja", {"1:en/1.zip", "2:en/2.zip"}, {1, 2}},
        {"unsupported device follows English", "fr-FR", "ko", {"1:en/1.zip", "2:en/2.zip"}, {1, 2}},
        {"nothing stored", "ko-KR", "", {"1:en/1.zip", "2:en/2.zip"}, {1, 2}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears the host's answers and store from the row before, so both language settings are
        // given again.
        jvm().reset();
        selectLocale(row.preferred, row.stored);
        catalogue()->parseData(kTwoLanguageList);

        EXPECT_EQ(albumSummary(), row.albums);
        EXPECT_EQ(catalogue()->getAlbumIds(), row.ids);
    }
}

TEST_F(DataManagerTest, AlbumRecordsCarryTheirFileAndTileIndexesCountFromZero) {
    catalogue()->parseData(kTwoLanguageList);

    // A tile index is one less than the album id: index 0 is album 1, index 1 is album 2 and index
    // 11 is album 12. An index without an album, or below zero, gives null.
    const AlbumData* first = catalogue()->getAlbumDataFromZeroIdx(0);
    ASSERT_NE(first, nullptr);
    // Compares addresses: both look-ups lead to the same record, not to copies.
    EXPECT_EQ(first, catalogue()->getAlbumData(1));
    EXPECT_EQ(first->albumItemId, 1);
    EXPECT_EQ(first->lang, "ko");
    EXPECT_FLOAT_EQ(first->progress, 1.0f);
    ASSERT_NE(first->webData, nullptr);
    EXPECT_EQ(first->webData->url, "ko/1.zip");
    EXPECT_EQ(first->webData->size, 2001);
    EXPECT_EQ(first->webData->checksum, "k1");
    // Without a "data" member there is no file record at all, so callers have to check webData
    // before using it.
    EXPECT_EQ(catalogue()->getAlbumData(3)->webData, nullptr);
    EXPECT_EQ(catalogue()->getAlbumDataFromZeroIdx(1), nullptr); // Korean has no album 2
    EXPECT_EQ(catalogue()->getAlbumDataFromZeroIdx(-1), nullptr);
    EXPECT_EQ(catalogue()->getAlbumDataFromZeroIdx(11), nullptr);
}

TEST_F(DataManagerTest, OnlyTheCatalogueLanguagesAlbumsAreReadyUntilARefreshAfterALanguageChange) {
    catalogue()->parseData(kTwoLanguageList);
    EXPECT_TRUE(catalogue()->getAlbumData(1)->ready);
    EXPECT_TRUE(catalogue()->getAlbumData(3)->ready);

    // The look-up follows the new locale at once, but the ready flags were set during the parse,
    // for Korean. Album 1 is now the English one and still not ready.
    selectLocale("ko-KR", "en");
    AlbumData* english = catalogue()->getAlbumData(1);
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(english->lang, "en");
    EXPECT_FALSE(english->ready);

    catalogue()->refreshDatas();
    // The pointer was taken before the refresh. Refreshing updates the records in place and does
    // not rebuild them, so it still leads to the same album.
    EXPECT_TRUE(english->ready);
    EXPECT_TRUE(catalogue()->getAlbumData(2)->ready);
}

TEST_F(DataManagerTest, ALaterAlbumWithTheSameLanguageAndIdReplacesTheEarlierAndIsListedTwice) {
    catalogue()->parseData(R"({"album_list":[
        {"album_item_id":2,"lang":"ko","data":{"url":"old"}},
        {"album_item_id":1,"lang":"ko","data":{"url":"one"}},
        {"album_item_id":2,"lang":"KO","data":{"url":"new"}}]})");

    // The record of id 2 is the later one, although its language is written "KO": both spellings
    // fall under the same language.
    EXPECT_EQ(albumSummary(), (Strings{"1:one", "2:new"}));
    // The id list keeps one entry per list item, in list order, while the count below is of
    // distinct records: three ids, two albums.
    EXPECT_EQ(catalogue()->getAlbumIds(), (Ints{2, 1, 2}));
    EXPECT_EQ(catalogue()->getAlbumCount(), 2u);
}

// --- Malformed input -----------------------------------------------------------

TEST_F(DataManagerTest, MembersOfTheWrongKindReadAsEmptyWithALogLine) {
    struct Row {
        const char* name;
        const char* text;
        Strings albums;
        std::size_t configCount;
        const char* logged;
    };
    // A broken member costs no more than itself. An entry that is not an object is skipped, a
    // wrong id or size reads as 0, and a wrong data member leaves the album without a file. An
    // album whose language is no text is kept but filed under the empty language, so the summary
    // does not show it. 4294967296 is 2 to the power of 32; cut to 32 bits it would be 0 as well,
    // so the log line is what shows that it was refused.
    const Row rows[] = {
        {"album list an object",
         R"({"album_list":{"album_item_id":1},"config":[{"k":"a","v":"b"}]})",
         {},
         1,
         "\"album_list\" is not an array"},
        {"config a text",
         R"({"album_list":[{"album_item_id":1,"lang":"ko"}],"config":"a=b"})",
         {"1:-"},
         0,
         "\"config\" is not an array"},
        {"an album entry not an object",
         R"({"album_list":[5,{"album_item_id":2,"lang":"ko"}]})",
         {"2:-"},
         0,
         "album entry is not an object"},
        {"album id a text",
         R"({"album_list":[{"album_item_id":"3","lang":"ko"}]})",
         {"0:-"},
         0,
         "album_item_id is not a 32-bit integer"},
        {"album id out of range",
         R"({"album_list":[{"album_item_id":4294967296,"lang":"ko"}]})",
         {"0:-"},
         0,
         "album_item_id is not a 32-bit integer"},
        {"album data a text",
         R"({"album_list":[{"album_item_id":1,"lang":"ko","data":"x.zip"}]})",
         {"1:-"},
         0,
         "file data is not an object"},
        {"file size a text",
         R"({"album_list":[{"album_item_id":1,"lang":"ko","data":{"url":"u","size":"big"}}]})",
         {"1:u"},
         0,
         "file size is not a 32-bit integer"},
        {"album lang an array",
         R"({"album_list":[{"album_item_id":1,"lang":["ko"]}]})",
         {},
         0,
         "album lang is not a text"},
        {"config entry not an object",
         R"({"config":[["k","v"],{"k":"a","v":"b"}]})",
         {},
         1,
         "config entry is not an object"},
        {"config value an object",
         R"({"config":[{"k":"a","v":{"url":"u"}}]})",
         {},
         1,
         "config value is not a text"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Emptied per row, so the message found below was written by this parse.
        m_log.clear();
        catalogue()->parseData(row.text);

        EXPECT_EQ(albumSummary(), row.albums);
        EXPECT_EQ(catalogue()->getConfigCount(), row.configCount);
        EXPECT_TRUE(m_log.contains(row.logged, "DataManager"));
    }
}

TEST_F(DataManagerTest, AbsentMembersReadAsEmptyTextsAndZero) {
    catalogue()->parseData(
        R"({"album_list":[{"data":{"url":"u"}},{"album_item_id":2,"lang":"ko","data":{}}],)"
        R"("config":[{"v":"no key"},{"k":"no value"},{}]})");

    // Counts the albums of all languages, including the one filed under the empty language,
    // whereas the id list below covers the catalogue language.
    EXPECT_EQ(catalogue()->getAlbumCount(), 2u);
    EXPECT_EQ(catalogue()->getAlbumIds(), Ints{2}); // the other has no language: filed under ""
    const AlbumData* album = catalogue()->getAlbumData(2);
    ASSERT_NE(album, nullptr);
    // An empty "data" object still makes a file record with empty fields; compare an absent one,
    // which leaves webData null.
    ASSERT_NE(album->webData, nullptr);
    EXPECT_EQ(album->webData->url, "");
    EXPECT_EQ(album->webData->size, 0);
    EXPECT_EQ(album->webData->checksum, "");
    // The entry without a key and the empty entry share the empty key; the later wins.
    EXPECT_EQ(catalogue()->getConfigCount(), 2u);
    const ConfigData* keyless = catalogue()->getConfigData("");
    ASSERT_NE(keyless, nullptr);
    // An empty value here means that the entry {} has replaced "no key", which shared its key.
    EXPECT_EQ(keyless->value, "");
    const ConfigData* valueless = catalogue()->getConfigData("no value");
    ASSERT_NE(valueless, nullptr);
    EXPECT_EQ(valueless->value, "");
    EXPECT_EQ(valueless->valueType, "");
}

TEST_F(DataManagerTest, ATextThatIsNotAListConfigurationKeepsTheCatalogueWithALogLine) {
    struct Row {
        const char* name;
        std::string text;
        const char* logged;
        // An empty text is no answer at all and changes nothing; any other text
        // makes the albums of the catalogue language ready.
        bool refreshes;
    };
    // The nested row holds 100000 open brackets: the parser has to give up on the depth and report
    // an error like any other broken text.
    const Row rows[] = {
        {"empty", "", "empty list configuration", false},
        {"not JSON", "album_list = 1, 2, 3", "is not JSON", true},
        {"truncated", std::string(kTwoLanguageList).substr(0, 120), "is not JSON", true},
        {"deeply nested", R"({"album_list":)" + std::string(100000, '['), "is not JSON", true},
        {"an array", "[1, 2]", "is not a JSON object", true},
        {"a number", "12", "is not a JSON object", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Parsed while Korean is selected, so the Korean albums are ready and the English ones are
        // not.
        catalogue()->parseData(kTwoLanguageList);
        // Changing the locale without a refresh leaves English album 2 not ready. Its flag then
        // tells whether the parse below refreshed: after "" it is still false, after "[1, 2]" it
        // is true.
        selectLocale("ko-KR", "en");
        m_log.clear();

        catalogue()->parseData(row.text);

        EXPECT_TRUE(m_log.contains(row.logged, "DataManager"));
        EXPECT_EQ(albumSummary(), (Strings{"1:en/1.zip", "2:en/2.zip"}));
        EXPECT_EQ(catalogue()->getConfigDataAsString("show_banner", "true"), "false");
        EXPECT_EQ(catalogue()->getAlbumData(2)->ready, row.refreshes);
        // Back to Korean for the next row. If English stayed selected, the next good parse would
        // already make album 2 ready and the flag would prove nothing.
        selectLocale("ko-KR", "ko");
    }
}

TEST_F(DataManagerTest, AnEmptyObjectEmptiesTheCatalogue) {
    catalogue()->parseData(kTwoLanguageList);
    // An object without members is a valid list and replaces everything with nothing, unlike a
    // broken text, which keeps the catalogue.
    catalogue()->parseData("{}");

    EXPECT_EQ(catalogue()->getAlbumCount(), 0u);
    EXPECT_EQ(catalogue()->getConfigCount(), 0u);
    EXPECT_EQ(catalogue()->getAlbumIds(), Ints{});
}

TEST_F(DataManagerTest, AFiftyMegabyteListConfigurationIsReadWhole) {
    // 50 * 1024 * 1024 = 52428800 characters in a single value.
    constexpr std::size_t kHugeValueSize = 50u * 1024u * 1024u;
    std::string text = R"({"album_list":[{"album_item_id":1,"lang":"ko","data":{"url":"ko/1.zip"}}],)"
                       R"("config":[{"k":"huge","v":")";
    text.append(kHugeValueSize, 'x');
    // The entry behind the huge one shows that reading went on to the end of the text.
    text += R"("},{"k":"after","v":"7"}]})";

    catalogue()->parseData(text);

    EXPECT_EQ(catalogue()->getConfigDataAsString("huge", "").size(), kHugeValueSize);
    EXPECT_EQ(catalogue()->getConfigDataAsInt("after", 0), 7);
    EXPECT_EQ(albumSummary(), Strings{"1:ko/1.zip"});
}

TEST_F(DataManagerTest, AFiftyMegabyteNestingIsRefusedWithoutACrash) {
    catalogue()->parseData(kTwoLanguageList);
    m_log.clear();

    // The same number of open brackets, none of them closed. A parser that went one call deeper
    // per bracket without a limit would run out of stack here.
    catalogue()->parseData(std::string(50u * 1024u * 1024u, '['));

    EXPECT_TRUE(m_log.contains("is not JSON", "DataManager"));
    // The Korean albums of the first parse are still there after the refusal.
    EXPECT_EQ(albumSummary(), (Strings{"1:ko/1.zip", "3:-"}));
}

// --- Files to download ---------------------------------------------------------

// The answer read back as JSON; a test failure when it does not parse.
Json::Value parseAnswer(const char* answer) {
    // The answer must end with a null character, since its length is measured from it. A parse
    // failure is reported but does not stop the test, because this function returns a value.
    Json::Value value;
    std::string error;
    EXPECT_TRUE(JsonRead::parse(answer, answer + std::char_traits<char>::length(answer), value, error))
        << answer;
    return value;
}

TEST_F(DataManagerTest, FilesToFetchTakeTheCurrentLanguagesVariantOncePerUrl) {
    struct Row {
        const char* name;
        const char* entries;
        const char* language;
        const char* expected;
    };
    // Both entries name the same url and differ in the checksum, so the answer shows which of the
    // two was taken.
    const char* sameUrl = R"({"k":"pack","vt":"file","v":"{\"url\":\"p.zip\",\"checksum\":\"plain\"}"},)"
                          R"({"k":"pack-ko","vt":"file","v":"{\"url\":\"p.zip\",\"checksum\":\"korean\"}"})";
    // An entry is left out when its type is not exactly "file", when its value is not an object
    // with a url, or when the url is empty. Where "a" and "c" both name m.zip, the object of "a"
    // is kept, so the size 9 of "c" is missing from the answer. A variant of the current language
    // is taken even without a plain entry, as "pack-ko" alone shows; one of another language is
    // not.
    const Row rows[] = {
        {"variant replaces the plain entry", sameUrl, "ko", R"([{"url":"p.zip","checksum":"korean"}])"},
        {"plain entry for another language", sameUrl, "en", R"([{"url":"p.zip","checksum":"plain"}])"},
        {"a variant of another language alone is never chosen",
         R"({"k":"pack-ja","vt":"file","v":"{\"url\":\"j.zip\"}"})", "ko", "[]"},
        {"ascending order of url, one object per url",
         R"({"k":"b","vt":"file","v":"{\"url\":\"z.zip\"}"},{"k":"a","vt":"file","v":"{\"url\":\"m.zip\"}"},)"
         R"({"k":"c","vt":"file","v":"{\"url\":\"m.zip\",\"size\":9}"})",
         "ko", R"([{"url":"m.zip"},{"url":"z.zip"}])"},
        {"keys are lower-cased and trimmed", R"({"k":" PACK-KO ","vt":"file","v":"{\"url\":\"k.zip\"}"})",
         "KO", R"([{"url":"k.zip"}])"},
        {"other types, broken values and empty urls are skipped",
         R"({"k":"a","v":"{\"url\":\"a.zip\"}"},{"k":"b","vt":"File","v":"{\"url\":\"b.zip\"}"},)"
         R"({"k":"c","vt":"file","v":"{\"url\":"},{"k":"d","vt":"file","v":"{\"url\":\"\"}"},)"
         R"({"k":"e","vt":"file","v":"7"},{"k":"f","vt":"file","v":"{\"url\":\"f.zip\"}"})",
         "ko", R"([{"url":"f.zip"}])"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Choosing a variant depends on the code current at the time of the call, so it is set
        // before the answer is asked for.
        GavoLanguageCode::setCurrentLanguageCode(row.language);
        const Json::Value answer =
            parseAnswer(catalogue()->parseDataToBeUpdatedFile(configText(row.entries)));
        const char* expectedEnd = row.expected + std::char_traits<char>::length(row.expected);
        Json::Value expected;
        std::string error;
        ASSERT_TRUE(JsonRead::parse(row.expected, expectedEnd, expected, error));
        // Parsed values are compared, not texts, so the order of members and the layout play no
        // part.
        EXPECT_EQ(answer, expected) << answer.toStyledString();
    }
}

TEST_F(DataManagerTest, FilesToFetchAreWrittenIndented) {
    GavoLanguageCode::setCurrentLanguageCode("ko");
    const char* answer = catalogue()->parseDataToBeUpdatedFile(
        configText(R"({"k":"pack","vt":"file","v":"{\"url\":\"p.zip\",\"size\":12}"})"));

    // The exact text matters here: three blanks per level and a blank on both sides of the colon.
    // Members come out sorted by name, so "size" stands before "url" although the list had them
    // the other way round.
    EXPECT_STREQ(answer, "[\n   {\n      \"size\" : 12,\n      \"url\" : \"p.zip\"\n   }\n]");
}

TEST_F(DataManagerTest, FilesToFetchOfABrokenTextAreNone) {
    struct Row {
        const char* name;
        std::string text;
    };
    // The truncated text ends after 30 characters, at {"config":[{"k":"pack","vt":"f, in the
    // middle of a text. Valid JSON of the wrong shape, such as an array at the root or an object
    // as "config", has to give the same answer as broken JSON.
    const Row rows[] = {
        {"empty", ""},
        {"not JSON", "config: pack"},
        {"truncated", configText(R"({"k":"pack","vt":"file","v":"{\"url\":\"p.zip\"}"})").substr(0, 30)},
        {"config not an array", R"({"config":{"k":"pack","vt":"file","v":"{\"url\":\"p.zip\"}"}})"},
        {"no config", R"({"album_list":[]})"},
        {"root an array", R"([{"config":[]}])"},
        {"deeply nested", std::string(100000, '[')},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // An earlier answer with a file in it must not linger.
        ASSERT_STRNE(catalogue()->parseDataToBeUpdatedFile(
                         configText(R"({"k":"a","vt":"file","v":"{\"url\":\"a.zip\"}"})")),
                     "[]");
        // The answer is the empty array written without line breaks or indentation, never null or
        // an empty text, so the receiver can parse it like any other answer.
        EXPECT_STREQ(catalogue()->parseDataToBeUpdatedFile(row.text), "[]");
    }
}

} // namespace
} // namespace app_test
