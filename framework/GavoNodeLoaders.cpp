#include "framework/GavoNodeLoaders.h"

#include "engine/layout/NodeLoader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/layout/ScrollViewLoader.h"
#include "framework/GavoClipLayerLoader.h"
#include "framework/GavoClipNodeLoader.h"
#include "framework/GavoDesignerScrollViewLoader.h"
#include "framework/GavoMaskSpriteLoader.h"
#include "framework/GavoScrollViewLoader.h"

#include <memory>

namespace {

struct LoaderEntry {
    const char* className;
    std::shared_ptr<engine::NodeLoader> (*makeLoader)();
};

template <typename Loader> std::shared_ptr<engine::NodeLoader> makeLoader() {
    return std::make_shared<Loader>();
}

// One line per framework node class; the loader is made only when the table
// lacks the class.
const LoaderEntry kLoaders[] = {
    {"GavoClipLayer", &makeLoader<GavoClipLayerLoader>},
    {"GavoClipNode", &makeLoader<GavoClipNodeLoader>},
    {"GavoMaskSprite", &makeLoader<GavoMaskSpriteLoader>},
    {"GavoScrollView", &makeLoader<GavoScrollViewLoader>},
    {nullptr, nullptr},
};

// The designer's standard scroll-view class, which the engine alone loads as
// a plain layer holding its content.
constexpr const char* kDesignerScrollView = "CCScrollView";

} // namespace

void GavoNodeLoaders::registerWithSharedLibrary() {
    registerWith(engine::NodeLoaderLibrary::getInstance());
}

void GavoNodeLoaders::registerWith(engine::NodeLoaderLibrary& library) {
    for (const LoaderEntry& entry : kLoaders) {
        if (entry.className == nullptr || library.getNodeLoader(entry.className) != nullptr) {
            continue;
        }
        library.registerNodeLoader(entry.className, entry.makeLoader());
    }
    // The engine's stand-in gives way to the framework's scroll view; a loader
    // someone else registered for the class is left alone.
    if (dynamic_cast<engine::ScrollViewLoader*>(library.getNodeLoader(kDesignerScrollView)) != nullptr) {
        library.registerNodeLoader(kDesignerScrollView, std::make_shared<GavoDesignerScrollViewLoader>());
    }
}
