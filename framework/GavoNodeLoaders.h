#pragma once

namespace engine {
class NodeLoaderLibrary;
}

// Registers the framework's node classes (clip layers, clip nodes, mask
// sprites, scroll views) with a table of node loaders, so that layout files
// naming them build the framework's nodes. String tags ("extTags") are read by
// the engine's layout reader itself.
//
// Registering is idempotent: a class that already has a loader in the table
// keeps it, so a call on every layout read costs a few look-ups. After a table
// has been reset to the standard loaders, the next call registers again.
// Engine-thread only.
class GavoNodeLoaders {
public:
    // The engine's shared table, which `GavoUtil::loadCCB` reads with.
    static void registerWithSharedLibrary();
    static void registerWith(engine::NodeLoaderLibrary& library);

    GavoNodeLoaders() = delete;
};
