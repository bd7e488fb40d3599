#include "engine/nodes/LayerColor.h"

#include "engine/core/Director.h"

namespace engine {

LayerColor* LayerColor::create() {
    LayerColor* layer = new LayerColor();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

LayerColor* LayerColor::create(const Color4B& color) {
    LayerColor* layer = new LayerColor();
    if (!layer->initWithColor(color)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    LayerColor* layer = new LayerColor();
    if (!layer->initWithColor(color, width, height)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LayerColor::init() {
    return initWithColor(Color4B(0, 0, 0, 0));
}

bool LayerColor::initWithColor(const Color4B& color) {
    const Size winSize = Director::getInstance().getWinSize();
    return initWithColor(color, winSize.width, winSize.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) {
        return false;
    }
    // The opacity is this layer's own fill alpha; it never reaches the children.
    setCascadeOpacityEnabled(false);
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::setContentSize(const Size& contentSize) {
    Layer::setContentSize(contentSize);
}

void LayerColor::changeWidth(float width) {
    setContentSize(Size(width, getContentSize().height));
}

void LayerColor::changeHeight(float height) {
    setContentSize(Size(getContentSize().width, height));
}

void LayerColor::changeWidthAndHeight(float width, float height) {
    setContentSize(Size(width, height));
}

Color4B LayerColor::getDisplayedFillColor() const {
    return Color4B(getDisplayedColor(), getDisplayedOpacity());
}

} // namespace engine
