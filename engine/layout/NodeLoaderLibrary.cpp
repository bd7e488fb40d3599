/*
 * Maps layout class names to the loaders that build their nodes. The constructor fills the map
 * with the standard set, so the shared instance and a separately built table start out alike.
 * Registering, replacing and removing all edit that one map, and lookups hand out raw pointers to
 * loaders the map holds by shared ownership.
 */
#include "engine/layout/NodeLoaderLibrary.h"

#include "engine/layout/ControlButtonLoader.h"
#include "engine/layout/LabelBMFontLoader.h"
#include "engine/layout/LabelTTFLoader.h"
#include "engine/layout/LayerColorLoader.h"
#include "engine/layout/LayerGradientLoader.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutPlaceholderLoader.h"
#include "engine/layout/MenuItemImageLoader.h"
#include "engine/layout/MenuLoader.h"
#include "engine/layout/NodeLoader.h"
#include "engine/layout/ParticleSystemQuadLoader.h"
#include "engine/layout/Scale9SpriteLoader.h"
#include "engine/layout/ScrollViewLoader.h"
#include "engine/layout/SpriteLoader.h"

namespace engine {

NodeLoaderLibrary& NodeLoaderLibrary::getInstance() {
    // Built on the first call, so the standard loaders are in place before a caller can add its
    // own.
    static NodeLoaderLibrary gs_library;
    return gs_library;
}

NodeLoaderLibrary::NodeLoaderLibrary() {
    registerDefaultNodeLoaders();
}

void NodeLoaderLibrary::registerDefaultNodeLoaders() {
    // The clear also drops custom loaders, including those that had replaced a standard name.
    m_loaders.clear();
    registerNodeLoader("CCNode", std::make_shared<NodeLoader>());
    registerNodeLoader("CCLayer", std::make_shared<LayerLoader>());
    registerNodeLoader("CCLayerColor", std::make_shared<LayerColorLoader>());
    registerNodeLoader("CCLayerGradient", std::make_shared<LayerGradientLoader>());
    registerNodeLoader("CCSprite", std::make_shared<SpriteLoader>());
    registerNodeLoader("CCScale9Sprite", std::make_shared<Scale9SpriteLoader>());
    registerNodeLoader("CCLabelTTF", std::make_shared<LabelTTFLoader>());
    registerNodeLoader("CCLabelBMFont", std::make_shared<LabelBMFontLoader>());
    registerNodeLoader("CCMenu", std::make_shared<MenuLoader>());
    registerNodeLoader("CCMenuItemImage", std::make_shared<MenuItemImageLoader>());
    registerNodeLoader("CCParticleSystemQuad", std::make_shared<ParticleSystemQuadLoader>());
    registerNodeLoader("CCScrollView", std::make_shared<ScrollViewLoader>());
    registerNodeLoader("CCControlButton", std::make_shared<ControlButtonLoader>());
    registerNodeLoader("CCBFile", std::make_shared<LayoutPlaceholderLoader>());
}

void NodeLoaderLibrary::registerNodeLoader(const std::string& className, std::shared_ptr<NodeLoader> loader) {
    // A null loader removes the entry, so the map holds no null values and a null lookup result
    // means the name is absent.
    if (loader == nullptr) {
        m_loaders.erase(className);
        return;
    }
    m_loaders[className] = std::move(loader);
}

void NodeLoaderLibrary::unregisterNodeLoader(const std::string& className) {
    m_loaders.erase(className);
}

// The table keeps ownership. Replacing, removing or resetting the entry can destroy the loader
// behind a pointer obtained earlier.
NodeLoader* NodeLoaderLibrary::getNodeLoader(const std::string& className) const {
    const auto found = m_loaders.find(className);
    return found != m_loaders.end() ? found->second.get() : nullptr;
}

} // namespace engine
