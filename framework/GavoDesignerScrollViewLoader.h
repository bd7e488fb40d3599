#pragma once

#include "framework/GavoScrollViewLoader.h"

// Loads the designer's standard scroll-view class ("CCScrollView") as a
// `GavoScrollView`, like "GavoScrollView" but taking the designer's settings:
// "direction" (0 horizontal, 1 vertical, 2 both) and "clipsToBounds". The
// "bounces" switch is read and left alone, since the view's bounce margins are
// set by the code that uses it. Holds no state of a read.
class GavoDesignerScrollViewLoader : public GavoScrollViewLoader {
protected:
    bool applyPropertyInteger(engine::Node* node, engine::Node* parent, const std::string& name, int value,
                              engine::LayoutReader& reader) override;
    bool applyPropertyCheck(engine::Node* node, engine::Node* parent, const std::string& name, bool value,
                            engine::LayoutReader& reader) override;
};
