#include "LayoutCheck.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/layout/AnimationManager.h"
#include "engine/layout/LayoutReader.h"
#include "engine/nodes/Node.h"
#include "engine/platform/FileUtils.h"

#include <filesystem>
#include <sstream>

namespace layoutc {

namespace {

// The window size of the app's design: what a root's relative sizes refer to.
constexpr float kParentWidth = 1024.f;
constexpr float kParentHeight = 768.f;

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
        const engine::RefPtr<engine::Node> loaded(engine::LayoutReader::loadLayout(
            path.string(), nullptr, engine::Size(kParentWidth, kParentHeight)));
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
