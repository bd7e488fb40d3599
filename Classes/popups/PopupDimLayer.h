#pragma once

namespace engine {
class LayerColor;
class Node;
} // namespace engine

// The dimmed backdrop the app's own pop-ups share: a half-transparent black
// layer over the whole window that takes every touch on it, and the entrance
// that dims it and springs the panel's holder up from nothing. Static
// functions only; engine-thread only.
class PopupDimLayer {
public:
    PopupDimLayer() = delete;

    // Adds the layer to `popup` (the scene graph owns it) and returns it.
    static engine::LayerColor* addTo(engine::Node* popup);
    // Starts the holder at scale 0; the layer dims in 0.1 s, then the holder
    // scales to 1 in 0.3 s with a slight overshoot.
    static void runEntrance(engine::LayerColor* layer, engine::Node* holder);
};
