/*
 * Renders layouts one at a time into a small off-screen frame and assembles the results into one
 * PNG per folder. writeSheets() walks the folders, writeSheet() sizes the sheet and fills it,
 * drawCell() renders a single captioned cell and reads it back, and paste() copies it into the
 * grid. The GL context made in init() is exactly one cell large and is reused for every cell. The
 * director and the file utilities are process-wide, so init() must have succeeded before anything
 * is drawn, and the destructor resets the director.
 */
#include "ContactSheet.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Color4B.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/GLView.h"
#include "engine/layout/LayoutReader.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Node.h"
#include "engine/platform/FileUtils.h"
#include "engine/context/HeadlessEGLContext.h"
#include "engine/render/FrameCapture.h"
#include "engine/core/RenderSetup.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>

namespace contactsheet {

namespace {

constexpr const char* kLogTag = "contactsheet";
constexpr float kDesignWidth = 1366.f;
constexpr float kDesignHeight = 768.f;
constexpr int kCellWidth = 456;
// Height of the layout picture alone; with the caption strip a cell is 256 + 26 = 282 pixels high,
// and that sum is the row step of the sheet.
constexpr int kCellHeight = 256;
constexpr int kCaptionHeight = 26;
constexpr int kColumns = 4;
constexpr float kCaptionFontSize = 15.f;
constexpr float kCaptionMargin = 4.f;
constexpr int kChannels = 4;
constexpr const char* kLayoutExtension = ".ccbi";

// Where scenes put the roots of their layouts, as fractions of the screen;
// every other layout is shown around the screen's centre.
const std::map<std::string, engine::Vec2>& placements() {
    // Built on first use and never deleted, so the returned reference stays valid until the
    // process ends. The keys must equal the names layoutsIn() builds: the folder relative to the
    // root, a forward slash and the file name. A layout whose key differs falls back to the
    // centre.
    static const auto* gs_placements = new std::map<std::string, engine::Vec2>{
        {"game_touch/01/01.ccbi", engine::Vec2(0.5f, 0.f)},
        {"game_touch/03/03.ccbi", engine::Vec2(0.5f, 0.f)},
        {"game_touch/10/10.ccbi", engine::Vec2(0.5f, 0.f)},
        {"game_last/dino_game_last.ccbi", engine::Vec2(0.5f, 0.f)},
        {"mainmenu/main_top2.ccbi", engine::Vec2(0.5f, 1.f)},
        {"video/video_control_top.ccbi", engine::Vec2(0.5f, 1.f)},
        {"video/video_control_bottom.ccbi", engine::Vec2(0.5f, 0.f)},
        {"video/video_control_home.ccbi", engine::Vec2(0.f, 1.f)},
        {"game_menu/game_menu_ui.ccbi", engine::Vec2(0.f, 0.f)},
    };
    return *gs_placements;
}

// The result is in design points with y pointing up. A fraction of (0.5, 1) gives (683, 768), the
// middle of the top edge; a layout without an entry gets (683, 384).
engine::Vec2 originFor(const std::string& layout) {
    const auto found = placements().find(layout);
    const engine::Vec2 fraction = found != placements().end() ? found->second : engine::Vec2(0.5f, 0.5f);
    return engine::Vec2(kDesignWidth * fraction.x, kDesignHeight * fraction.y);
}

// Copies a cell (top row first) into the sheet at column and row.
void paste(const engine::Image& cell, int column, int row, int sheetWidth,
           std::vector<unsigned char>& sheet) {
    // Column 2 of row 1 starts at left 912, top 282. The caller must have sized the sheet for that
    // cell, since nothing is checked against its bounds.
    const int top = row * (kCellHeight + kCaptionHeight);
    const int left = column * kCellWidth;
    for (int y = 0; y < cell.getHeight(); ++y) {
        for (int x = 0; x < cell.getWidth(); ++x) {
            const engine::Image::Pixel p = cell.getPixel(x, y);
            unsigned char* out =
                sheet.data() + (static_cast<std::size_t>(top + y) * sheetWidth + left + x) * kChannels;
            out[0] = p.r;
            out[1] = p.g;
            out[2] = p.b;
            // Alpha is forced to opaque, so blending left over in the frame buffer cannot make
            // parts of the sheet see-through.
            out[3] = 255;
        }
    }
}

} // namespace

std::unique_ptr<ContactSheet> ContactSheet::create(const std::string& resourceRoot) {
    std::unique_ptr<ContactSheet> sheet(new ContactSheet());
    if (!sheet->init(resourceRoot)) {
        return nullptr;
    }
    return sheet;
}

// The body runs before the members are destroyed, so the GL context still exists while the
// director lets go of its scene and view.
ContactSheet::~ContactSheet() {
    engine::Director::getInstance().resetForTests();
}

// The context has to be current before the view is handed to the director, because GL calls need
// one. A failure returns before the director or the resource root is touched.
bool ContactSheet::init(const std::string& resourceRoot) {
    m_root = resourceRoot;
    m_context = engine::HeadlessEGLContext::create(kCellWidth, kCellHeight + kCaptionHeight);
    if (m_context == nullptr || !m_context->makeCurrent()) {
        engine::log(engine::LogPriority::Error, kLogTag, "no headless GL context");
        return false;
    }
    engine::Director::getInstance().setOpenGLView(&engine::GLView::getInstance());
    engine::FileUtils::getInstance().setResourceRoot(resourceRoot);
    return true;
}

// The map serves as a sorted set: a folder with many layouts appears once, and the order is the
// same on every run. The error code keeps the iterator's construction and steps from throwing; an
// error ends the walk with the folders found so far.
std::vector<std::string> ContactSheet::layoutFolders() const {
    std::map<std::string, bool> folders;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(m_root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->path().extension() == kLayoutExtension) {
            folders[std::filesystem::relative(it->path().parent_path(), m_root).generic_string()] = true;
        }
    }
    std::vector<std::string> out;
    for (const auto& entry : folders) {
        out.push_back(entry.first);
    }
    return out;
}

std::vector<std::string> ContactSheet::layoutsIn(const std::string& folder) const {
    std::vector<std::string> out;
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(m_root) / folder, error)) {
        if (entry.path().extension() == kLayoutExtension) {
            out.push_back(folder + "/" + entry.path().filename().string());
        }
    }
    // Directory iteration has no defined order; sorting keeps each layout's cell in the same place
    // from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

engine::Node* ContactSheet::placeLayout(const std::string& layout) {
    engine::Node* root =
        engine::LayoutReader::loadLayout(layout, nullptr, engine::Size(kDesignWidth, kDesignHeight));
    if (root == nullptr) {
        engine::log(engine::LogPriority::Error, kLogTag, "%s does not load", layout.c_str());
        return nullptr;
    }
    // 256 / 768 is one third, which makes the 1366 points of width about 455.3 pixels. The
    // remainder of the 456 pixel cell is split between left and right. The scale sits on a
    // separate parent node, so the root keeps its own scale and can be positioned in design
    // points. The parent starts above the caption strip, as y counts from the bottom.
    const float scale = kCellHeight / kDesignHeight;
    auto* screen = engine::Node::create();
    screen->setScale(scale);
    screen->setPosition(engine::Vec2((kCellWidth - kDesignWidth * scale) / 2, kCaptionHeight));
    root->setPosition(originFor(layout));
    screen->addChild(root);
    return screen;
}

// A layout that does not load still yields a cell, with background and caption only, so the sheet
// shows which file failed.
engine::Image ContactSheet::drawCell(const std::string& layout) {
    auto* frame = engine::LayerColor::create(engine::Color4B(200, 214, 224, 255), kCellWidth,
                                             kCellHeight + kCaptionHeight);
    if (engine::Node* screen = placeLayout(layout)) {
        frame->addChild(screen);
    }
    auto* strip = engine::LayerColor::create(engine::Color4B(40, 44, 60, 255), kCellWidth, kCaptionHeight);
    // Added after the layout so that it covers whatever hangs below the screen's bottom edge and
    // the caption stays readable.
    frame->addChild(strip);
    auto* caption = engine::Label::create(layout, "DejaVu Sans", kCaptionFontSize);
    if (caption != nullptr) {
        caption->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        caption->setPosition(engine::Vec2(kCaptionMargin, kCaptionHeight / 2.f));
        strip->addChild(caption);
    }
    engine::RenderSetup::beginFrame(engine::Size(kCellWidth, kCellHeight + kCaptionHeight));
    frame->visit();
    engine::RenderSetup::endFrame();
    engine::Image cell = engine::FrameCapture::readPixels(0, 0, kCellWidth, kCellHeight + kCaptionHeight);
    // No main loop runs here to empty the pool, so it is drained per cell to keep nodes from
    // piling up. This must follow the read-back; the frame and its children may not be used
    // afterwards.
    engine::AutoreleasePool::getInstance().drain();
    return cell;
}

bool ContactSheet::writeSheet(const std::string& folder, const std::vector<std::string>& layouts,
                              const std::string& target) {
    // Rounds up to whole rows, while a short list narrows the sheet. Five layouts give (5 + 3) / 4
    // = 2 rows of 4 columns, 1824 x 564 pixels; two layouts give one row, 912 x 282.
    const int rows = static_cast<int>((layouts.size() + kColumns - 1) / kColumns);
    const int columns = std::min<int>(kColumns, static_cast<int>(layouts.size()));
    const int width = columns * kCellWidth;
    const int height = rows * (kCellHeight + kCaptionHeight);
    // Starts out opaque white, which is what unused places in the last row and cells with an empty
    // read-back keep.
    std::vector<unsigned char> sheet(static_cast<std::size_t>(width) * height * kChannels, 255);
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        const engine::Image cell = drawCell(layouts[i]);
        if (!cell.isEmpty()) {
            paste(cell, static_cast<int>(i % kColumns), static_cast<int>(i / kColumns), width, sheet);
        }
    }
    engine::Image picture;
    if (!picture.initWithRawData(sheet.data(), width, height, true) || !picture.saveToPNG(target)) {
        engine::log(engine::LogPriority::Error, kLogTag, "could not write the sheet of %s", folder.c_str());
        return false;
    }
    return true;
}

int ContactSheet::writeSheets(const std::string& outputFolder) {
    std::error_code error;
    // The error is not looked at here: if the folder cannot be made, saving fails and each sheet
    // is logged and left out of the count.
    std::filesystem::create_directories(outputFolder, error);
    int written = 0;
    for (const std::string& folder : layoutFolders()) {
        std::string name = folder;
        // Flattens the folder path into a file name, so all sheets lie side by side:
        // "game_touch/01" becomes "game_touch_01.png".
        std::replace(name.begin(), name.end(), '/', '_');
        if (writeSheet(folder, layoutsIn(folder), outputFolder + "/" + name + ".png")) {
            ++written;
        }
    }
    return written;
}

} // namespace contactsheet
