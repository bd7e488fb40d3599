/*
 * Fills a node's rectangle with one flat colour. Creation ends in the three-argument
 * initWithColor(), which splits the Color4B into the node's colour and opacity; draw() joins the
 * two again through getDisplayedFillColor(), so a later colour or opacity change shows at the next
 * draw. The rectangle is the content size, so the change methods simply resize the node. A draw
 * takes one quad from the renderer and writes corners that are already multiplied by the current
 * model-view matrix.
 */
#include "engine/nodes/LayerColor.h"

#include "engine/core/Director.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"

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
    // The window size is read once, here; nothing in this class follows a later change of it.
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

void LayerColor::draw() {
    GLProgram* program = getShaderProgram();
    if (program == nullptr) {
        program = ShaderCache::getInstance().getProgram(ShaderCache::kPositionColor);
    }
    Quad* quad = Renderer::getInstance().allocateQuads(nullptr, program, m_blendFunc, 1);
    // Without a quad there is nowhere to write, so this draw leaves no fill.
    if (quad == nullptr) {
        return;
    }
    Color4B color = getDisplayedFillColor();
    // A blend function that takes the source as is (one, ...) expects
    // premultiplied colour.
    if (m_blendFunc.src == BlendFunc::alphaPremultiplied().src) {
        // Adding 127 before the division rounds to the nearest value: red 200 at alpha 127 gives
        // 25400, and (25400 + 127) / 255 is 100, where plain division would give 99. Alpha itself
        // stays as it is.
        color.r = static_cast<std::uint8_t>((color.r * color.a + 127) / 255);
        color.g = static_cast<std::uint8_t>((color.g * color.a + 127) / 255);
        color.b = static_cast<std::uint8_t>((color.b * color.a + 127) / 255);
    }
    const AffineTransform& t = MatrixStack::getInstance().getModelView();
    const Size& size = getContentSize();
    const Vec2 corners[4] = {t.apply(Vec2(0.f, 0.f)), t.apply(Vec2(size.width, 0.f)), t.apply(Vec2(0.f, size.height)),
                             t.apply(Vec2(size.width, size.height))};
    // Same order as `corners` above; the loop pairs the two lists by index, so they must change
    // together.
    QuadVertex* vertices[4] = {&quad->bl, &quad->br, &quad->tl, &quad->tr};
    for (int i = 0; i < 4; ++i) {
        *vertices[i] = QuadVertex{corners[i].x, corners[i].y, color, 0.f, 0.f};
    }
}

} // namespace engine
