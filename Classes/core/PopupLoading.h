#pragma once

#include "framework/GavoPopupScene.h"

// The loading indicator: a dimmed screen with a turning picture in its centre,
// shown as a pop-up so nothing beneath reacts while it shows. The Back key does
// nothing while it shows. Shown and hidden through LocalUtil::showLoading and
// LocalUtil::hideLoading. Engine-thread only.
class PopupLoading : public GavoPopupScene {
public:
    // Autoreleased; null when the scene cannot be made.
    [[nodiscard]] static PopupLoading* create();

    // Builds the dimming layer and the running picture.
    void onEnter() override;
    // Removes everything it built.
    void onExit() override;
    void keyBackClicked() override;

protected:
    PopupLoading() = default;

private:
    void addDimLayer();
    void addTurningPicture();
};
