/*
 * Passes advertising requests to the host as named messages with empty data, and derives the
 * layout area left beside the banner from the director's current window size.
 */
#include "host/ADHelper.h"

#include "engine/core/Director.h"
#include "host/HostClientProxy.h"

namespace {
constexpr float kBannerShareOfHeight = 0.15f;

void sendWithoutData(const char* name) {
    HostClientProxy::sharedInstance()->sendMessageToHost(name, "");
}
} // namespace

void ADHelper::showAD() {
    sendWithoutData("showad");
}

void ADHelper::hideAD() {
    sendWithoutData("hidead");
}

void ADHelper::loadADInterstitial() {
    sendWithoutData("loadadinterstitial");
}

void ADHelper::showADInterstitial() {
    sendWithoutData("showadinterstitial");
}

int ADHelper::getADHeight() {
    // A window height of 768 gives 115.2, so 115; `getWinSizeConsiderAD` subtracts this whole
    // number and leaves 653.
    return static_cast<int>(engine::Director::getInstance().getWinSize().height * kBannerShareOfHeight);
}

engine::Size ADHelper::getWinSizeConsiderAD() {
    const engine::Size winSize = engine::Director::getInstance().getWinSize();
    return {winSize.width, winSize.height - static_cast<float>(getADHeight())};
}
