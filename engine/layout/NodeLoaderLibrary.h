#pragma once

#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

class NodeLoader;

// The table of node loaders by the class names of layout files. The shared
// table starts with a loader for every standard class; the app registers its
// own classes on top. A reader that meets a name with no loader builds a plain
// layer. Engine-thread only.
class NodeLoaderLibrary {
public:
    // The shared table used by readers that are given none.
    [[nodiscard]] static NodeLoaderLibrary& getInstance();

    // A table that already holds the standard loaders.
    NodeLoaderLibrary();
    NodeLoaderLibrary(const NodeLoaderLibrary&) = delete;
    NodeLoaderLibrary& operator=(const NodeLoaderLibrary&) = delete;

    // Registers or replaces the loader of `className`.
    void registerNodeLoader(const std::string& className, std::shared_ptr<NodeLoader> loader);
    void unregisterNodeLoader(const std::string& className);
    // The loader of `className`, or null.
    [[nodiscard]] NodeLoader* getNodeLoader(const std::string& className) const;
    // Back to the standard loaders only.
    void registerDefaultNodeLoaders();

private:
    std::unordered_map<std::string, std::shared_ptr<NodeLoader>> m_loaders;
};

} // namespace engine
