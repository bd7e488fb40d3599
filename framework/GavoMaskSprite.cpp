/*
 * Draws a sprite whose picture cuts out its children by alpha. Each visit picks one of two ways.
 * With the stencil, the picture is drawn through an alpha-test program as the mask and the
 * children from z-order zero up follow inside it. With a render texture, renderMask draws the
 * children into an offscreen target and multiplies them by the sprite's alpha, and draw then shows
 * that target in place of the sprite. Targets come from a pool stored on the running scene, so
 * sprites of equal size can share them.
 */
#include "framework/GavoMaskSprite.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Scene.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "framework/GavoStencil.h"

#include <vector>

// Read in the constructor, so a change affects sprites made afterwards and not existing ones.
bool g_UseStencilByDefault = true;

namespace {

constexpr const char* kTag = "GavoMaskSprite";
constexpr unsigned int kGlZero = 0;
constexpr unsigned int kGlSourceAlpha = 0x0302;
// The children's pixels are multiplied by the sprite's alpha.
constexpr engine::BlendFunc kMultiplyByAlpha{kGlZero, kGlSourceAlpha};
constexpr float kStencilAlphaThreshold = 0.f;

// The mask targets shared by the mask sprites of a scene. A target is free
// while its user data is empty. The pool also remembers which sprite last
// rendered into each target, so a sprite that takes over a target another
// sprite drew into starts from a clear picture.
class MaskTexturePool : public engine::Ref {
public:
    static MaskTexturePool* create() {
        auto* pool = new MaskTexturePool();
        pool->autorelease();
        return pool;
    }

    engine::RenderTexture* findFree(int width, int height) const {
        for (const Entry& entry : m_entries) {
            engine::RenderTexture* texture = entry.texture.get();
            // The size must match exactly, because drawMaskPicture shows the whole target from
            // corner to corner.
            if (texture->getUserData() == nullptr && texture->getPixelsWide() == width &&
                texture->getPixelsHigh() == height) {
                return texture;
            }
        }
        return nullptr;
    }

    void add(engine::RenderTexture* texture) { m_entries.push_back({texture, nullptr}); }

    // Records `renderer` as the last to draw into `texture`; true when another
    // sprite (or none yet) drew into it before.
    bool takeOver(const engine::RenderTexture* texture, const void* renderer) {
        // With sprites A and B taking turns on one target, each turn gives true; with A alone the
        // first call gives true and later ones false. A target that is not in this pool gives
        // false.
        for (Entry& entry : m_entries) {
            if (entry.texture.get() == texture) {
                const bool isOther = entry.lastRenderer != renderer;
                entry.lastRenderer = renderer;
                return isOther;
            }
        }
        return false;
    }

private:
    struct Entry {
        engine::RefPtr<engine::RenderTexture> texture;
        const void* lastRenderer; // not owned, never dereferenced
    };

    MaskTexturePool() = default;

    std::vector<Entry> m_entries;
};

// The running scene's pool, made on first use; null without a running scene.
MaskTexturePool* sharedPool() {
    // Looked up on each call, so after a scene change the pool of the new scene is used. If an
    // object of another type sits under the key, the cast gives null, and callers manage without a
    // pool.
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (scene == nullptr) {
        return nullptr;
    }
    engine::Ref* stored = scene->getUserObject(GavoMaskSprite::kSharedRenderTexturesKey);
    if (stored != nullptr) {
        return dynamic_cast<MaskTexturePool*>(stored);
    }
    MaskTexturePool* pool = MaskTexturePool::create();
    scene->setUserObject(GavoMaskSprite::kSharedRenderTexturesKey, pool);
    return pool;
}

// Until autorelease the new sprite belongs to this function, which is why a failed initialisation
// deletes it directly.
template <typename Init> GavoMaskSprite* finishCreate(GavoMaskSprite* sprite, Init&& initialise) {
    if (!initialise(sprite)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

} // namespace

GavoMaskSprite::GavoMaskSprite() : m_isStencilMaskUsed(g_UseStencilByDefault) {}

GavoMaskSprite::~GavoMaskSprite() {
    // Takes this sprite's mark off the target, so that the pool does not go on treating it as in
    // use.
    releaseMaskTexture();
}

GavoMaskSprite* GavoMaskSprite::create() {
    return finishCreate(new GavoMaskSprite(), [](GavoMaskSprite* s) { return s->init(); });
}

GavoMaskSprite* GavoMaskSprite::create(const std::string& filename) {
    return finishCreate(new GavoMaskSprite(), [&](GavoMaskSprite* s) { return s->initWithFile(filename); });
}

GavoMaskSprite* GavoMaskSprite::create(const std::string& filename, const engine::Rect& rectInPoints) {
    return finishCreate(new GavoMaskSprite(),
                        [&](GavoMaskSprite* s) { return s->initWithFile(filename, rectInPoints); });
}

GavoMaskSprite* GavoMaskSprite::createWithTexture(engine::Texture2D* texture) {
    if (texture == nullptr) {
        engine::log(engine::LogPriority::Warn, kTag, "createWithTexture: no texture");
        return nullptr;
    }
    const engine::Size size = texture->getContentSize();
    return createWithTexture(texture, engine::Rect(0.f, 0.f, size.width, size.height));
}

GavoMaskSprite* GavoMaskSprite::createWithTexture(engine::Texture2D* texture,
                                                  const engine::Rect& rectInPoints) {
    return finishCreate(new GavoMaskSprite(),
                        [&](GavoMaskSprite* s) { return s->initWithTexture(texture, rectInPoints, false); });
}

GavoMaskSprite* GavoMaskSprite::createWithSpriteFrame(engine::SpriteFrame* frame) {
    return finishCreate(new GavoMaskSprite(),
                        [&](GavoMaskSprite* s) { return s->initWithSpriteFrame(frame); });
}

GavoMaskSprite* GavoMaskSprite::createWithSpriteFrameName(const std::string& frameName) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().spriteFrameByName(frameName);
    if (frame == nullptr) {
        engine::log(engine::LogPriority::Warn, kTag, "no sprite frame named '%s'", frameName.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

void GavoMaskSprite::setUseMask(bool isUsed) {
    m_isMaskUsed = isUsed;
    if (isUsed) {
        // Makes the next visit look for a target; without the flag obtainMaskTexture would settle
        // for the one it has, or for none.
        m_isMaskDirty = true;
    } else {
        releaseMaskTexture();
    }
}

void GavoMaskSprite::setUseStencilMask(bool isUsed) {
    m_isStencilMaskUsed = isUsed;
    if (isUsed) {
        releaseMaskTexture();
    }
}

void GavoMaskSprite::setTexture(engine::Texture2D* texture) {
    engine::Sprite::setTexture(texture);
    // The new picture can have another size. The target's size is compared again just when this
    // flag is set, which is why the setters below raise it too.
    m_isMaskDirty = true;
}

void GavoMaskSprite::setTexture(const std::string& filename) {
    engine::Sprite::setTexture(filename);
    m_isMaskDirty = true;
}

void GavoMaskSprite::setTextureRect(const engine::Rect& rectInPoints) {
    engine::Sprite::setTextureRect(rectInPoints);
    m_isMaskDirty = true;
}

void GavoMaskSprite::setTextureRect(const engine::Rect& rectInPoints, bool rotated,
                                    const engine::Size& untrimmedSize) {
    engine::Sprite::setTextureRect(rectInPoints, rotated, untrimmedSize);
    m_isMaskDirty = true;
}

engine::Node* GavoMaskSprite::getParent() const {
    // Null while renderMask is drawing, so a walk up the tree that asks through this method ends
    // at this sprite and leaves its ancestors out.
    return m_isParentHidden ? nullptr : engine::Sprite::getParent();
}

void GavoMaskSprite::visit() {
    if (!isVisible()) {
        return;
    }
    if (isStencilMode()) {
        visitWithStencil();
    } else {
        visitWithRenderTexture();
    }
}

void GavoMaskSprite::draw() {
    // Without a target the plain sprite is drawn, which is also what the fallback in
    // visitWithRenderTexture relies on.
    if (!isStencilMode() && m_isMaskUsed && m_maskTexture != nullptr) {
        drawMaskPicture();
        return;
    }
    engine::Sprite::draw();
}

bool GavoMaskSprite::isStencilMode() const {
    if (m_isStencilMaskUsed) {
        return true;
    }
    const std::vector<engine::Node*>& children = getChildren();
    int countFromZero = 0;
    for (const engine::Node* child : children) {
        countFromZero += child->getZOrder() >= 0 ? 1 : 0;
    }
    // Even with the stencil switched off it is used when exactly one child has a z-order of zero
    // or more and the last child in the list is a sprite. A count of 1 means the list is not
    // empty, so back() is valid.
    return countFromZero == 1 && dynamic_cast<const engine::Sprite*>(children.back()) != nullptr;
}

void GavoMaskSprite::visitWithStencil() {
    beginVisit();
    sortAllChildren();
    // These children are drawn before the stencil is set up, so the mask does not cut them.
    visitChildrenBelowZero();
    GavoStencil stencil;
    // If the stencil cannot begin, neither the picture nor the children from zero up are drawn;
    // endVisit still runs to match beginVisit.
    if (stencil.beginBeforeDrawMask()) {
        drawWithAlphaTest();
        stencil.processBeforeDrawChild();
        visitChildrenFromZero();
        stencil.end();
    }
    endVisit();
}

void GavoMaskSprite::visitWithRenderTexture() {
    // Without the mask, or when no target can be had, a plain sprite.
    if (!m_isMaskUsed || !obtainMaskTexture()) {
        engine::Sprite::visit();
        return;
    }
    // Comes before beginVisit, so the offscreen drawing is finished before this sprite's own visit
    // starts.
    renderMask();
    beginVisit();
    sortAllChildren();
    visitChildrenBelowZero();
    draw();
    endVisit();
}

// Every pixel of the picture with any alpha marks the stencil.
void GavoMaskSprite::drawWithAlphaTest() {
    engine::ShaderCache& shaders = engine::ShaderCache::getInstance();
    engine::GLProgram* alphaTest = shaders.getProgram(engine::ShaderCache::kPositionTextureColorAlphaTest);
    if (alphaTest == nullptr) {
        return;
    }
    // Holds a reference, so the sprite's usual program outlives the time in which the sprite
    // points to another one.
    engine::RefPtr<engine::GLProgram> previous = getShaderProgram();
    alphaTest->setUniformFloat(engine::ShaderCache::kAlphaValueUniform, kStencilAlphaThreshold);
    setShaderProgram(alphaTest);
    // Calls the base draw directly, past the choice made in this class's own draw.
    engine::Sprite::draw();
    setShaderProgram(previous.get());
}

bool GavoMaskSprite::obtainMaskTexture() {
    // Fractions are cut off: a width of 100.7 asks for a target 100 wide, and 0.5 counts as 0 and
    // gets no mask.
    const int width = static_cast<int>(getContentSize().width);
    const int height = static_cast<int>(getContentSize().height);
    const bool hasSize = m_maskTexture != nullptr && m_maskTexture->getPixelsWide() == width &&
                         m_maskTexture->getPixelsHigh() == height;
    // Without a pending change the present state stands, even if that is no target. With one, a
    // target that already fits is kept and merely drawn again.
    if (!m_isMaskDirty || hasSize) {
        return m_maskTexture != nullptr;
    }
    if (width <= 0 || height <= 0) {
        engine::log(engine::LogPriority::Warn, kTag, "no mask for a sprite of size %d x %d", width, height);
        releaseMaskTexture();
        return false;
    }
    MaskTexturePool* pool = sharedPool();
    engine::RenderTexture* texture = pool != nullptr ? pool->findFree(width, height) : nullptr;
    if (texture == nullptr) {
        texture = engine::RenderTexture::create(width, height, engine::Texture2D::PixelFormat::RGBA8888,
                                                engine::RenderTexture::DepthStencilFormat::Depth24Stencil8);
        if (texture == nullptr) {
            engine::log(engine::LogPriority::Error, kTag, "cannot make a %d x %d mask target", width, height);
            releaseMaskTexture();
            return false;
        }
        // Without a pool the sprite's own reference is what keeps the target after this call.
        if (pool != nullptr) {
            pool->add(texture);
        }
    }
    // Done after the new target is found, so the old one loses this sprite's mark and reference
    // just before it is replaced.
    releaseMaskTexture();
    m_maskTexture = texture;
    return true;
}

void GavoMaskSprite::renderMask() {
    engine::RenderTexture* target = m_maskTexture.get();
    MaskTexturePool* pool = sharedPool();
    // Recorded before drawing, since the answer decides whether the target has to be cleared of
    // another sprite's picture.
    const bool isTakenOver = pool != nullptr && pool->takeOver(target, this);
    m_isParentHidden = true;
    // Marks the target as taken while the children are visited, so a nested mask sprite looking
    // for one of the same size gets another. The mark goes again at the end, which lets sprites
    // drawn one after another share a target.
    target->setUserData(this);
    {
        // The block ends this object's life right after target->end(), before the mark and the
        // hidden parent are undone.
        GavoStencil::OffscreenPass offscreen;
        if (m_isClearStart || isTakenOver) {
            target->beginWithClear(0.f, 0.f, 0.f, 0.f);
        } else {
            target->begin();
        }
        for (engine::Node* child : getChildren()) {
            child->visit();
        }
        // Has to follow the children, because it scales what is already in the target: a colour
        // value of 200 under a sprite alpha of 0.25 becomes 50, and under alpha 0 it becomes 0.
        // The sprite's own colours add nothing, as the source factor is zero.
        drawQuadWithTexture(getTexture(), kMultiplyByAlpha);
        target->end();
    }
    m_isMaskDirty = false;
    target->setUserData(nullptr);
    m_isParentHidden = false;
}

// The target's rows run bottom-up, so its picture is drawn flipped vertically.
void GavoMaskSprite::drawMaskPicture() {
    engine::Quad* out = engine::Renderer::getInstance().allocateQuads(m_maskTexture->getTexture(),
                                                                      getShaderProgram(), getBlendFunc(), 1);
    if (out == nullptr) {
        return;
    }
    // The bottom-left colour is used for the four corners, so the sprite's tint carries over to
    // the masked picture.
    const engine::Color4B color = getLocalQuad().bl.color;
    const auto width = static_cast<float>(m_maskTexture->getPixelsWide());
    const auto height = static_cast<float>(m_maskTexture->getPixelsHigh());
    // The matrix current at the time of the call places the quad, so draw has to run between
    // beginVisit and endVisit.
    const engine::AffineTransform& t = engine::MatrixStack::getInstance().getModelView();
    auto corner = [&](float x, float y, float u, float v) {
        const engine::Vec2 p = t.apply(engine::Vec2(x, y));
        return engine::QuadVertex{p.x, p.y, color, u, v};
    };
    out->bl = corner(0.f, 0.f, 0.f, 0.f);
    out->br = corner(width, 0.f, 1.f, 0.f);
    out->tl = corner(0.f, height, 0.f, 1.f);
    // For a target of 100 by 50 this is the point (100, 50) with texture coordinates (1, 1), while
    // the bottom-left corner has (0, 0) for both.
    out->tr = corner(width, height, 1.f, 1.f);
}

void GavoMaskSprite::releaseMaskTexture() {
    if (m_maskTexture == nullptr) {
        return;
    }
    // A mark set by another sprite sharing the target is left alone, as that sprite is still
    // drawing into it.
    if (m_maskTexture->getUserData() == this) {
        m_maskTexture->setUserData(nullptr);
    }
    m_maskTexture = nullptr;
}
