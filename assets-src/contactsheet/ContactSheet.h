#pragma once

#include "engine/render/Image.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class HeadlessEGLContext;
class Node;
} // namespace engine

namespace contactsheet {

// Draws every layout of a resource root once, in the engine's headless GL
// context, and writes one picture per folder: a grid of cells, each the
// layout's first frame at a design screen of 1366 x 768 scaled into the cell,
// with the file name under it. Scene layouts are placed the way their scenes
// place them (centre, bottom-centre or top-centre of the screen).
class ContactSheet {
public:
    // Null (with a log line) when there is no headless context.
    [[nodiscard]] static std::unique_ptr<ContactSheet> create(const std::string& resourceRoot);
    ~ContactSheet();

    // Writes <outputFolder>/<folder with "_" for "/">.png for each folder that
    // holds layouts; returns the number of sheets written.
    int writeSheets(const std::string& outputFolder);

private:
    ContactSheet() = default;
    bool init(const std::string& resourceRoot);

    [[nodiscard]] std::vector<std::string> layoutsIn(const std::string& folder) const;
    [[nodiscard]] std::vector<std::string> layoutFolders() const;
    bool writeSheet(const std::string& folder, const std::vector<std::string>& layouts,
                    const std::string& target);
    [[nodiscard]] engine::Image drawCell(const std::string& layout);
    engine::Node* placeLayout(const std::string& layout);

    std::string m_root;
    std::unique_ptr<engine::HeadlessEGLContext> m_context;
};

} // namespace contactsheet
