/*
 * Builds the shared pop-up backdrop and plays its opening; addTo comes first, because runEntrance
 * works on the layer it returned and on a holder placed within it.
 */
#include "popups/PopupDimLayer.h"

#include "engine/actions/EaseBackOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TargetedAction.h"
#include "engine/nodes/LayerColor.h"
#include "framework/GavoScene.h"

#include <cstdint>

namespace {
constexpr std::uint8_t kDimOpacity = 128;
constexpr float kDimSeconds = 0.1f;
constexpr float kEntranceSeconds = 0.3f;
} // namespace

engine::LayerColor* PopupDimLayer::addTo(engine::Node* popup) {
    engine::LayerColor* layer = engine::LayerColor::create(engine::Color4B(0, 0, 0, kDimOpacity));
    // Touches on the dimmed area stop at the layer and reach nothing beneath.
    layer->addTagStr(GavoScene::kTouchableTag);
    popup->addChild(layer);
    return layer;
}

void PopupDimLayer::runEntrance(engine::LayerColor* layer, engine::Node* holder) {
    // Zero has to be set before the sequence starts; otherwise the holder would stand at full size
    // during the 0.1 s fade that precedes its own scaling.
    holder->setScale(0.f);
    layer->runAction(engine::Sequence::create({
        engine::FadeTo::create(kDimSeconds, kDimOpacity),
        engine::TargetedAction::create(
            holder, engine::EaseBackOut::create(engine::ScaleTo::create(kEntranceSeconds, 1.f))),
    }));
}
