/*
 * Draws a layer's background and children through a stencil mask the size of its content. A visit
 * marks the rectangle, draws against that mark, and closes the stencil level before the visit
 * ends. The factories hand out autoreleased layers, or null when initialisation fails.
 */
#include "framework/GavoClipLayer.h"

#include "engine/base/Color4F.h"
#include "engine/render/DrawPrimitives.h"
#include "framework/GavoStencil.h"
#include "framework/GavoViewRect.h"

namespace {

const engine::Color4F kMaskColor(1.f, 1.f, 1.f, 1.f);

} // namespace

GavoClipLayer* GavoClipLayer::create() {
    auto* layer = new GavoClipLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

GavoClipLayer* GavoClipLayer::create(const engine::Color4B& color) {
    auto* layer = new GavoClipLayer();
    if (!layer->initWithColor(color)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

GavoClipLayer* GavoClipLayer::create(const engine::Color4B& color, float width, float height) {
    auto* layer = new GavoClipLayer();
    if (!layer->initWithColor(color, width, height)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

engine::Rect GavoClipLayer::getViewRect() const {
    return GavoViewRect::of(*this);
}

void GavoClipLayer::visit() {
    if (!isVisible()) {
        return;
    }
    beginVisit();
    GavoStencil stencil;
    // Without a free level the whole body is skipped, so nothing appears unclipped; endVisit still
    // runs to pair with beginVisit.
    if (stencil.beginBeforeDrawMask()) {
        drawStencilMask();
        stencil.processBeforeDrawChild();
        sortAllChildren();
        if (m_isBackgroundColorUsed) {
            // Called with its class name because this class's own draw() is empty and would paint
            // nothing.
            engine::LayerColor::draw();
        }
        visitChildrenBelowZero();
        visitChildrenFromZero();
        stencil.end();
    }
    endVisit();
}

void GavoClipLayer::drawStencilMask() const {
    const engine::Size& size = getContentSize();
    // In the layer's own coordinates: a 200 by 100 layer marks (0, 0) to (200, 100).
    engine::DrawPrimitives::drawSolidRect(engine::Vec2(0.f, 0.f), engine::Vec2(size.width, size.height),
                                          kMaskColor);
}
