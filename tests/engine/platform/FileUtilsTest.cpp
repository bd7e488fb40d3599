#include "engine/platform/FileUtils.h"

#include "TempFolder.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>

namespace {

using engine::FileUtils;
using engine::ResolutionFolder;
using platform_test::ScopedEnvironment;
using platform_test::TempFolder;

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        files().resetForTests();
        files().setResourceRoot(m_folder.at("res"));
        files().setWritablePath(m_folder.at("writable"));
        // A high-resolution Korean device searches its folders in this order.
        files().setSearchResolutionsOrder({{"res-ko-ipadhd", 2.0f}, {"res-ko", 1.0f}, {"res-ipadhd", 2.0f}});
    }
    void TearDown() override { files().resetForTests(); }

    static FileUtils& files() { return FileUtils::getInstance(); }
    std::string resource(const std::string& relative) const { return m_folder.at("res/" + relative); }
    std::string localData(const std::string& relative) const {
        return m_folder.at("writable/localdata/" + relative);
    }

    TempFolder m_folder;
};

TEST_F(FileUtilsTest, LooksUpFoldersInOrderAndReportsTheFactorOfTheFolderFound) {
    struct Row {
        const char* name;
        std::string filename;
        std::vector<std::string> placedAt; // below the temporary folder
        std::string expectedPath;          // below the temporary folder; empty: unchanged name
        float expectedScale;
    };
    const std::vector<Row> rows = {
        {"only in the high-resolution folder",
         "a.png",
         {"res/res-ipadhd/a.png"},
         "res/res-ipadhd/a.png",
         2.0f},
        {"only in the root", "b.png", {"res/b.png"}, "res/b.png", 1.0f},
        {"in the language folder and the root",
         "c.png",
         {"res/c.png", "res/res-ko/c.png"},
         "res/res-ko/c.png",
         1.0f},
        {"in both high-resolution folders",
         "d.png",
         {"res/res-ipadhd/d.png", "res/res-ko-ipadhd/d.png"},
         "res/res-ko-ipadhd/d.png",
         2.0f},
        {"downloaded and bundled",
         "e.png",
         {"res/e.png", "writable/localdata/e.png"},
         "writable/localdata/e.png",
         1.0f},
        {"downloaded into a high-resolution folder",
         "f.png",
         {"res/res-ipadhd/f.png", "writable/localdata/res-ipadhd/f.png"},
         "writable/localdata/res-ipadhd/f.png",
         2.0f},
        {"in a subfolder", "sub/g.png", {"res/res-ko/sub/g.png"}, "res/res-ko/sub/g.png", 1.0f},
        {"a folder of that name is skipped",
         "h.png",
         {"res/res-ko/h.png/inner", "res/h.png"},
         "res/h.png",
         1.0f},
        {"only in the app's own folder", "saved.json", {"writable/saved.json"}, "writable/saved.json", 1.0f},
        {"bundled before the app's own folder",
         "i.json",
         {"writable/i.json", "res/i.json"},
         "res/i.json",
         1.0f},
        {"missing everywhere", "nowhere.png", {}, "", 1.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (const std::string& place : row.placedAt) {
            m_folder.write(place, "x");
        }
        const std::string expected = row.expectedPath.empty() ? row.filename : m_folder.at(row.expectedPath);
        EXPECT_EQ(files().fullPathForFilename(row.filename), expected);
        EXPECT_FLOAT_EQ(files().getContentScaleForFile(row.filename), row.expectedScale);
        EXPECT_EQ(files().isFileExist(row.filename), !row.expectedPath.empty());
    }
}

TEST_F(FileUtilsTest, FullPathsAreUsedAsTheyAreAndKeepTheirFolderFactor) {
    const std::string hdFile = m_folder.write("res/res-ipadhd/a.png", "x");
    const std::string rootFile = m_folder.write("res/b.png", "x");
    const std::string outside = m_folder.write("elsewhere/c.png", "x");

    const std::string resolved = files().fullPathForFilename("a.png");
    EXPECT_EQ(files().fullPathForFilename(resolved), resolved);
    EXPECT_EQ(files().fullPathForFilename(outside), outside);
    EXPECT_EQ(files().fullPathForFilename("/no/such/file.png"), "/no/such/file.png");

    EXPECT_FLOAT_EQ(files().getContentScaleForFile(hdFile), 2.0f);
    EXPECT_FLOAT_EQ(files().getContentScaleForFile(rootFile), 1.0f);
    EXPECT_FLOAT_EQ(files().getContentScaleForFile(outside), 1.0f);
}

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderBelowTheResourceRoot) {
    m_folder.write("res/first/x.png", "first");
    m_folder.write("res/second/x.png", "second");
    m_folder.write("res/second/res-ipadhd/y.png", "second hd");
    m_folder.write("res/first/y.png", "first sd");
    const std::string absoluteRoot = m_folder.at("absolute");
    m_folder.write("absolute/z.png", "absolute");

    files().setSearchPaths({"first", "second"});
    files().addSearchPath(absoluteRoot);

    EXPECT_EQ(files().getStringFromFile("x.png"), "first");
    // Every resolution folder of a root is tried before the next root.
    EXPECT_EQ(files().getStringFromFile("y.png"), "first sd");
    EXPECT_EQ(files().fullPathForFilename("z.png"), absoluteRoot + "/z.png");
    // A file in the resource root itself is outside these search paths.
    m_folder.write("res/only-root.png", "x");
    EXPECT_EQ(files().fullPathForFilename("only-root.png"), "only-root.png");
}

TEST_F(FileUtilsTest, ChangingWhereToLookDropsCachedLookUps) {
    struct Row {
        const char* name;
        std::function<void(FileUtils&, const TempFolder&)> change;
    };
    const std::vector<Row> rows = {
        {"purged", [](FileUtils& f, const TempFolder&) { f.purgeCachedEntries(); }},
        {"resolution folders set again",
         [](FileUtils& f, const TempFolder&) { f.setSearchResolutionsOrder(f.getSearchResolutionsOrder()); }},
        {"search paths set", [](FileUtils& f, const TempFolder&) { f.setSearchPaths({}); }},
        {"search path added",
         [](FileUtils& f, const TempFolder& folder) { f.addSearchPath(folder.at("res")); }},
        {"resource root set",
         [](FileUtils& f, const TempFolder& folder) { f.setResourceRoot(folder.at("res")); }},
        {"writable path set",
         [](FileUtils& f, const TempFolder& folder) { f.setWritablePath(folder.at("writable")); }},
    };
    int round = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string name = "cached" + std::to_string(round++) + ".png";
        m_folder.write("res/" + name, "x");
        ASSERT_EQ(files().fullPathForFilename(name), resource(name));

        // A better match appears (a content update); the cached answer stands...
        m_folder.write("res/res-ko/" + name, "x");
        EXPECT_EQ(files().fullPathForFilename(name), resource(name));
        // ...until the look-up is told to start again.
        row.change(files(), m_folder);
        EXPECT_EQ(files().fullPathForFilename(name), resource("res-ko/" + name));
    }
}

TEST_F(FileUtilsTest, LocalDataNamesTheDownloadedContentFolder) {
    EXPECT_EQ(files().fullPathForFilename("localdata"), m_folder.at("writable/localdata"));
    EXPECT_TRUE(std::filesystem::is_directory(files().fullPathForFilename("localdata")));
    // A folder is a place to look in, not a file.
    EXPECT_FALSE(files().isFileExist("localdata"));

    m_folder.write("writable/localdata/album/song.mp4", "x");
    EXPECT_EQ(files().fullPathForFilename("album/song.mp4"), localData("album/song.mp4"));
}

TEST_F(FileUtilsTest, AFileNotFoundIsFoundOnceItAppears) {
    EXPECT_EQ(files().fullPathForFilename("late.png"), "late.png");
    EXPECT_FALSE(files().isFileExist("late.png"));

    m_folder.write("writable/localdata/late.png", "x");

    EXPECT_EQ(files().fullPathForFilename("late.png"), localData("late.png"));
    EXPECT_TRUE(files().isFileExist("late.png"));
}

TEST_F(FileUtilsTest, ReadsWholeFilesByteForByte) {
    const std::string bytes("\x00\x01\xff\n\r\x7f tail", 10);
    m_folder.write("res/res-ko/data.bin", bytes);

    const std::vector<unsigned char> data = files().getFileData("data.bin");
    EXPECT_EQ(std::string(data.begin(), data.end()), bytes);
    EXPECT_EQ(files().getStringFromFile("data.bin"), bytes);
    EXPECT_EQ(files().getStringFromFile(resource("res-ko/data.bin")), bytes);
}

TEST_F(FileUtilsTest, ReadsOfWhatIsNoRegularFileGiveNothingAndALogLine) {
    m_folder.write("res/folder/inside.txt", "x");
    const std::string fifo = m_folder.at("res/pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

    struct Row {
        const char* name;
        std::string filename;
        const char* expectedLog;
    };
    const std::vector<Row> rows = {
        {"missing file", "missing.json", "file not found: missing.json"},
        {"missing full path", m_folder.at("res/nothing.json"), "file not found"},
        {"folder", resource("folder"), "not a regular file"},
        {"named pipe, which would block a read", fifo, "not a regular file"},
        {"empty name", "", "empty file name"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        testing_support::LogCapture log;
        EXPECT_TRUE(files().getFileData(row.filename).empty());
        EXPECT_TRUE(files().getStringFromFile(row.filename).empty());
        EXPECT_TRUE(log.contains(row.expectedLog, "FileUtils"));
        EXPECT_FALSE(files().isFileExist(row.filename));
    }
}

TEST_F(FileUtilsTest, TheWritablePathIsCreatedWhereTheHostOrTheUserDataFolderSays) {
    const std::string hostFolder = m_folder.at("host/data");
    files().setWritablePath(hostFolder);
    EXPECT_EQ(files().getWritablePath(), hostFolder + "/");
    EXPECT_TRUE(std::filesystem::is_directory(hostFolder));

    struct Row {
        const char* name;
        const char* dataHome;
        const char* home;
        std::string expected;
    };
    const std::string dataHome = m_folder.at("xdg");
    const std::string home = m_folder.at("home");
    const std::vector<Row> rows = {
        {"data home set", dataHome.c_str(), home.c_str(), dataHome + "/dinoland/"},
        {"only a home folder", nullptr, home.c_str(), home + "/.local/share/dinoland/"},
        {"a relative data home is ignored", "relative", home.c_str(), home + "/.local/share/dinoland/"},
        {"neither", nullptr, nullptr, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScopedEnvironment dataHomeVariable("XDG_DATA_HOME", row.dataHome);
        ScopedEnvironment homeVariable("HOME", row.home);
        testing_support::LogCapture log;
        files().setWritablePath("");

        EXPECT_EQ(files().getWritablePath(), row.expected);
        if (row.expected.empty()) {
            EXPECT_TRUE(log.contains("no user data folder", "FileUtils"));
        } else {
            EXPECT_TRUE(std::filesystem::is_directory(row.expected));
        }
    }
}

TEST_F(FileUtilsTest, AWritablePathThatCannotBeMadeIsReportedEmpty) {
    m_folder.write("blocker", "a file where a folder should go");
    files().setWritablePath(m_folder.at("blocker/data"));
    testing_support::LogCapture log;

    EXPECT_EQ(files().getWritablePath(), "");
    EXPECT_TRUE(log.contains("cannot create", "FileUtils"));
}

} // namespace
