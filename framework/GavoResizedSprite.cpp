/*
 * Draws a stretched copy of a sprite's picture into an offscreen target of the requested size and
 * hands back the target's own sprite, detached. The source sprite is only read. The result arrives
 * with a reference that the caller must release; on failure the result is null and a line is
 * logged.
 */
#include "framework/GavoResizedSprite.h"

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "framework/GavoStencil.h"

namespace {

constexpr const char* kTag = "GavoResizedSprite";
constexpr bool kWithoutCleanup = false;

// The sprite's picture as a new sprite, stretched over (0, 0)-(width, height).
engine::Sprite* stretchedCopy(engine::Sprite* sprite, int width, int height) {
    engine::Sprite* copy = engine::Sprite::createWithTexture(sprite->getTexture(), sprite->getTextureRect(),
                                                             sprite->isTextureRectRotated());
    if (copy == nullptr) {
        return nullptr;
    }
    const engine::Size& size = copy->getContentSize();
    copy->setAnchorPoint(engine::Vec2(0.f, 0.f));
    copy->setPosition(0.f, 0.f);
    // Scales are target size over copy size: a 50 x 20 copy in a 100 x 60 target gets 2 and 3. The
    // anchor at (0, 0) makes it grow from the corner and fill the target exactly.
    copy->setScaleX(static_cast<float>(width) / size.width);
    copy->setScaleY(static_cast<float>(height) / size.height);
    return copy;
}

} // namespace

engine::Sprite* GavoResizedSprite::newResizedSprite(engine::Sprite* sprite, int width, int height) {
    if (sprite == nullptr) {
        engine::log(engine::LogPriority::Warn, kTag, "newResizedSprite: no sprite");
        return nullptr;
    }
    const engine::Rect& rect = sprite->getTextureRect();
    // An empty rectangle is refused here because stretchedCopy divides by the copy's size.
    if (sprite->getTexture() == nullptr || rect.size.width <= 0.f || rect.size.height <= 0.f) {
        engine::log(engine::LogPriority::Warn, kTag, "newResizedSprite: the sprite shows no picture");
        return nullptr;
    }
    engine::RefPtr<engine::RenderTexture> target =
        engine::RenderTexture::create(width, height, engine::Texture2D::PixelFormat::RGBA8888);
    if (target == nullptr) {
        engine::log(engine::LogPriority::Error, kTag, "newResizedSprite: cannot make a %d x %d picture",
                    width, height);
        return nullptr;
    }
    engine::Sprite* copy = stretchedCopy(sprite, width, height);
    if (copy == nullptr) {
        engine::log(engine::LogPriority::Error, kTag, "newResizedSprite: cannot copy the sprite");
        return nullptr;
    }
    // Rendered straight into the target, so that the target's own picture is
    // not drawn into whatever the caller is drawing now.
    {
        // Lives from before begin() until after end(); the enclosing braces close the pass before
        // the result is taken out.
        GavoStencil::OffscreenPass offscreen;
        target->begin();
        copy->visit();
        target->end();
    }

    engine::Sprite* result = target->getSprite();
    // Retained before the removal, which drops the target's reference. The target itself goes when
    // this function returns, so this reference is the one passed to the caller.
    result->retain();
    result->removeFromParentAndCleanup(kWithoutCleanup);
    // The flip flag carries the orientation, leaving the scale at 1 for the caller to change
    // without turning the picture over.
    result->setScaleY(1.f);
    // Target rows run bottom-up.
    result->setFlipY(true);
    return result;
}
