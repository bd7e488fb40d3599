/*
 * Turns the "direction" and "clipsToBounds" properties into calls on a GavoScrollView. Other
 * names, and nodes that are no GavoScrollView, go on to the base loader with their arguments
 * unchanged.
 */
#include "framework/GavoDesignerScrollViewLoader.h"

#include "engine/base/Log.h"
#include "framework/GavoScrollView.h"

#include <string>

namespace {

constexpr const char* kLogTag = "GavoDesignerScrollViewLoader";

} // namespace

bool GavoDesignerScrollViewLoader::applyPropertyInteger(engine::Node* node, engine::Node* parent,
                                                        const std::string& name, int value,
                                                        engine::LayoutReader& reader) {
    auto* view = dynamic_cast<GavoScrollView*>(node);
    // The cast gives null for a node of another type, so the view is used further down without
    // another check.
    if (name != "direction" || view == nullptr) {
        return GavoScrollViewLoader::applyPropertyInteger(node, parent, name, value, reader);
    }
    // A value the designer does not offer leaves the view's own direction.
    if (value < GavoScrollView::kDirectionHorizontal || value > GavoScrollView::kDirectionBoth) {
        // With horizontal as 0 and both as 2, a 3 ends here: it is logged, the base loader is not
        // asked, and the result is the same true as for an accepted value.
        engine::log(engine::LogPriority::Warn, kLogTag, "unknown scroll direction %d; the view keeps its own",
                    value);
        return true;
    }
    view->setDirection(value);
    return true;
}

bool GavoDesignerScrollViewLoader::applyPropertyCheck(engine::Node* node, engine::Node* parent,
                                                      const std::string& name, bool value,
                                                      engine::LayoutReader& reader) {
    auto* view = dynamic_cast<GavoScrollView*>(node);
    if (name == "clipsToBounds" && view != nullptr) {
        view->setClippingToBounds(value);
        return true;
    }
    return GavoScrollViewLoader::applyPropertyCheck(node, parent, name, value, reader);
}
