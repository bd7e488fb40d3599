#include "framework/GavoNodeLoaders.h"

#include "engine/layout/NodeLoader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "framework/GavoClipLayerLoader.h"
#include "framework/GavoClipNodeLoader.h"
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
}
