#pragma once

#include "engine/base/Size.h"

// Advertising requests sent to the host over HostClientProxy, and the banner's
// share of the window. Stateless; use on the engine thread.
class ADHelper {
public:
    ADHelper() = delete;

    // Each sends its message with empty data: "showad", "hidead",
    // "loadadinterstitial", "showadinterstitial".
    static void showAD();
    static void hideAD();
    static void loadADInterstitial();
    static void showADInterstitial();

    // The banner height: the window height in points times 0.15, truncated toward zero.
    [[nodiscard]] static int getADHeight();
    // The window size with the banner height taken off.
    [[nodiscard]] static engine::Size getWinSizeConsiderAD();
};
