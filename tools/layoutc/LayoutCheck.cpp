#include "LayoutCheck.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/layout/AnimationManager.h"
#include "engine/layout/LayoutReader.h"
#include "engine/nodes/Node.h"
#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <vector>

namespace layoutc {

namespace {

// The window size of the app's design: what a root's relative sizes refer to.
constexpr float kParentWidth = 1024.f;
constexpr float kParentHeight = 768.f;

// The layout layer's own lines sum up what the layers below them logged (a
// missing picture gives a file, a texture and a reader line); only they are
// reported.
const std::vector<std::string> kReportedTags = {"LayoutReader", "LayoutDecoder", "AnimationManager"};
constexpr const char* kMissingPicturePrefix = "picture \"";
constexpr const char* kMissingPictureSuffix = "\" not found; it stays empty";

// Collects the engine's log lines while it lives, then restores the sink.
class LogCollector {
public:
    struct Line {
        int priority;
        std::string tag;
        std::string text;
    };

    LogCollector() {
        m_previous =
            engine::Log::setSink([this](int priority, const std::string& tag, const std::string& text) {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_lines.push_back({priority, tag, text});
            });
    }
    ~LogCollector() { engine::Log::setSink(m_previous); }
    LogCollector(const LogCollector&) = delete;
    LogCollector& operator=(const LogCollector&) = delete;

    [[nodiscard]] std::vector<Line> lines() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Line> m_lines;
    engine::Log::Sink m_previous;
};

// The picture a "not found" line of the reader names, or empty.
std::string missingPictureOf(const std::string& text) {
    const std::string prefix = kMissingPicturePrefix;
    const std::string suffix = kMissingPictureSuffix;
    const bool matches = text.size() > prefix.size() + suffix.size() && text.rfind(prefix, 0) == 0 &&
                         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
    return matches ? text.substr(prefix.size(), text.size() - prefix.size() - suffix.size()) : std::string();
}

// The lines about `file` from what the load logged: each different reader
// line once with the file's name, its level and how often it came, each
// missing picture once, then the number of missing pictures.
void reportLog(const std::string& file, const std::string& loadedPath,
               const std::vector<LogCollector::Line>& lines, std::ostringstream& report) {
    // The reader names the file itself in some lines; the report names it once.
    const std::string ownName = loadedPath + ": ";
    struct Said {
        bool isError;
        std::string text;
        int times;
    };
    std::vector<Said> said;
    std::vector<std::string> missing;
    for (const LogCollector::Line& line : lines) {
        if (std::find(kReportedTags.begin(), kReportedTags.end(), line.tag) == kReportedTags.end()) {
            continue;
        }
        const std::string text =
            line.text.rfind(ownName, 0) == 0 ? line.text.substr(ownName.size()) : line.text;
        const std::string picture = missingPictureOf(text);
        if (!picture.empty()) {
            if (std::find(missing.begin(), missing.end(), picture) == missing.end()) {
                missing.push_back(picture);
            }
            continue;
        }
        const auto same =
            std::find_if(said.begin(), said.end(), [&text](const Said& s) { return s.text == text; });
        if (same != said.end()) {
            ++same->times;
            continue;
        }
        said.push_back({line.priority >= static_cast<int>(engine::LogPriority::Error), text, 1});
    }
    for (const Said& line : said) {
        report << file << (line.isError ? ": error: " : ": warning: ") << line.text;
        if (line.times > 1) {
            report << " (" << line.times << " times)";
        }
        report << "\n";
    }
    for (const std::string& picture : missing) {
        report << file << ": warning: missing picture \"" << picture << "\"\n";
    }
    if (!missing.empty()) {
        report << file << ": warning: " << missing.size() << (missing.size() == 1 ? " picture" : " pictures")
               << " missing\n";
    }
}

std::size_t countNodes(const engine::Node* node) {
    std::size_t count = 1;
    for (const engine::Node* child : node->getChildren()) {
        count += countNodes(child);
    }
    return count;
}

} // namespace

LayoutCheck::Result LayoutCheck::run(const std::string& file, const std::string& resourceRoot) {
    Result result;
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(file, error);
    const std::string root = resourceRoot.empty() ? path.parent_path().string() : resourceRoot;
    engine::FileUtils::getInstance().setResourceRoot(root);
    engine::FileUtils::getInstance().purgeCachedEntries();

    std::ostringstream report;
    {
        LogCollector collector;
        const engine::RefPtr<engine::Node> loaded(engine::LayoutReader::loadLayout(
            path.string(), nullptr, engine::Size(kParentWidth, kParentHeight)));
        reportLog(file, path.string(), collector.lines(), report);
        if (loaded == nullptr) {
            report << file << ": failed to load\n";
        } else {
            report << file << ": " << countNodes(loaded.get()) << " nodes";
            auto* manager = dynamic_cast<engine::AnimationManager*>(loaded->getUserObject());
            report << ", timelines:";
            if (manager == nullptr || manager->getSequences().empty()) {
                report << " none";
            } else {
                for (const engine::LayoutSequence& sequence : manager->getSequences()) {
                    report << " \"" << sequence.name << "\"";
                }
            }
            report << "\n";
            result.isLoaded = true;
            manager = nullptr;
            loaded->cleanup();
        }
    }
    engine::AutoreleasePool::getInstance().drain();
    result.report = report.str();
    return result;
}

} // namespace layoutc
