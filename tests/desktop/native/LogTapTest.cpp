// The log tap as the scenario runner uses it: every line written before a
// take is in that take, whatever the pump thread was doing, and what reaches
// the original standard error is exactly what was written.

#include "LogTap.h"
#include "support/TempPath.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Standard error goes to a file for the test's lifetime, so the copy the tap
// passes on can be read back.
class StandardErrorToFile {
public:
    explicit StandardErrorToFile(const std::string& path) : m_saved(dup(STDERR_FILENO)) {
        const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(file, STDERR_FILENO);
        close(file);
    }
    ~StandardErrorToFile() {
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
    }
    StandardErrorToFile(const StandardErrorToFile&) = delete;
    StandardErrorToFile& operator=(const StandardErrorToFile&) = delete;

private:
    int m_saved;
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LogTapTest, EachTakeHoldsEveryLineWrittenBeforeItAndTheCopyIsUntouched) {
    const std::string copyPath = testing_support::uniqueTempPath("log-copy.txt");
    std::string written;
    std::vector<std::string> missed;
    {
        StandardErrorToFile redirect(copyPath);
        ASSERT_TRUE(LogTap::start());
        // Many rounds: a pump that lags behind the writer shows within a few.
        for (int i = 0; i < 500; ++i) {
            const std::string line = "D/Test: line " + std::to_string(i);
            std::fprintf(stderr, "%s\n", line.c_str());
            written += line + "\n";
            const std::vector<std::string> taken = LogTap::takeLines();
            if (taken != std::vector<std::string>{line}) {
                missed.push_back(line);
            }
        }
        // A line still being written is kept once it is whole.
        std::fprintf(stderr, "D/Test: half");
        const std::vector<std::string> beforeTheEnd = LogTap::takeLines();
        std::fprintf(stderr, " and whole\n");
        const std::vector<std::string> afterTheEnd = LogTap::takeLines();
        written += "D/Test: half and whole\n";
        LogTap::stop();
        EXPECT_TRUE(beforeTheEnd.empty());
        EXPECT_EQ(std::vector<std::string>{"D/Test: half and whole"}, afterTheEnd);
    }
    EXPECT_TRUE(missed.empty()) << missed.size() << " takes missed their line, the first: " << missed.front();
    EXPECT_EQ(written, readFile(copyPath));
}

TEST(LogTapTest, TextThatLooksLikeTheTapsMarksStaysTextAndLaterTakesStayWhole) {
    const std::string copyPath = testing_support::uniqueTempPath("log-copy.txt");
    // A lone mark byte, one before digits that never end, and a whole mark
    // whose number no take waits for.
    const std::vector<std::string> odd = {"D/Test: odd \x1e byte", "D/Test: \x1e" "12 digits",
                                          "D/Test: \x1e" "999999\x1f far ahead"};
    std::string written;
    std::vector<std::string> taken;
    std::vector<std::string> missed;
    {
        StandardErrorToFile redirect(copyPath);
        ASSERT_TRUE(LogTap::start());
        for (const std::string& line : odd) {
            std::fprintf(stderr, "%s\n", line.c_str());
            written += line + "\n";
            for (const std::string& got : LogTap::takeLines()) {
                taken.push_back(got);
            }
        }
        for (int i = 0; i < 200; ++i) {
            const std::string line = "D/Test: after " + std::to_string(i);
            std::fprintf(stderr, "%s\n", line.c_str());
            written += line + "\n";
            if (LogTap::takeLines() != std::vector<std::string>{line}) {
                missed.push_back(line);
            }
        }
        LogTap::stop();
    }
    EXPECT_EQ(odd, taken);
    EXPECT_TRUE(missed.empty()) << missed.size() << " takes missed their line, the first: " << missed.front();
    EXPECT_EQ(written, readFile(copyPath));
}

} // namespace
