#pragma once

#include "engine/base/Color4F.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/Node.h"
#include "engine/render/Image.h"
#include "engine/render/Mat4.h"
#include "engine/render/Texture2D.h"

#include <string>

namespace engine {

// An offscreen drawing target: an RGBA 8888 texture, optionally with a
// combined 24-bit depth / 8-bit stencil buffer, and a sprite child that shows
// it (mirrored vertically, since the target's rows run bottom-up, and anchored
// at its centre, so the picture is centred on the node's position). Size in
// whole points; the global content scale is 1, so one point is one pixel.
//
// Between begin and end, visited nodes are drawn with their own transform only:
// the model-view starts as identity and the origin is the target's bottom-left
// corner. Begin/end nest (a stack of framebuffer, viewport and matrices), and
// drawing into the target is allowed at any time on the engine thread.
// In auto-draw mode a visit clears (by the clear flags), renders the other
// children into the target and then draws the sprite. The sprite retains the
// texture and can be detached and used on its own. A new target (and one
// rebuilt after a context loss) starts fully transparent. Without a GL context the
// node and its sprite exist, and drawing calls do nothing. Engine-thread only.
class RenderTexture : public Node {
public:
    enum class DepthStencilFormat { None, Depth24Stencil8 };
    // Clear flags (GL bit values).
    static constexpr unsigned int kClearColor = 0x00004000;
    static constexpr unsigned int kClearDepth = 0x00000100;
    static constexpr unsigned int kClearStencil = 0x00000400;

    [[nodiscard]] static RenderTexture* create(int width, int height);
    [[nodiscard]] static RenderTexture* create(int width, int height, Texture2D::PixelFormat format);
    [[nodiscard]] static RenderTexture* create(int width, int height, Texture2D::PixelFormat format,
                                               DepthStencilFormat depthStencil);

    ~RenderTexture() override;

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void beginWithClear(float r, float g, float b, float a, float depth);
    void beginWithClear(float r, float g, float b, float a, float depth, int stencil);
    void end();
    // Begin, clear to the colour, end.
    void clear(float r, float g, float b, float a);
    void clearDepth(float depth);
    void clearStencil(int stencil);

    // Retained; a child of this node until detached. It holds the texture too.
    [[nodiscard]] Sprite* getSprite() const { return m_sprite.get(); }
    void setSprite(Sprite* sprite);
    [[nodiscard]] Texture2D* getTexture() const { return m_texture.get(); }

    void setAutoDraw(bool autoDraw) { m_isAutoDraw = autoDraw; }
    [[nodiscard]] bool isAutoDraw() const { return m_isAutoDraw; }
    void setClearFlags(unsigned int flags) { m_clearFlags = flags; }
    [[nodiscard]] unsigned int getClearFlags() const { return m_clearFlags; }
    void setClearColor(const Color4F& color) { m_clearColor = color; }
    [[nodiscard]] const Color4F& getClearColor() const { return m_clearColor; }
    void setClearDepth(float depth) { m_clearDepthValue = depth; }
    void setClearStencil(int stencil) { m_clearStencilValue = stencil; }

    [[nodiscard]] bool hasDepthStencil() const { return m_depthStencil != DepthStencilFormat::None; }
    [[nodiscard]] int getPixelsWide() const { return m_pixelsWide; }
    [[nodiscard]] int getPixelsHigh() const { return m_pixelsHigh; }

    // The target's pixels, top row first (as a person sees the picture);
    // premultiplied. Empty without a context.
    [[nodiscard]] Image newImage() const;
    // Writes the picture as a PNG; false (logged) when it cannot.
    bool saveToFile(const std::string& fullPath) const;

    // After a context loss: the framebuffer is rebuilt on next use and the
    // contents start transparent again.
    void onContextRecreated();

    void visit() override;
    void draw() override;

protected:
    RenderTexture() = default;
    virtual bool initWithSize(int width, int height, Texture2D::PixelFormat format,
                              DepthStencilFormat depthStencil);

private:
    bool ensureFramebuffer();
    void releaseFramebuffer();
    void clearWith(unsigned int flags, const Color4F& color, float depth, int stencil);

    RefPtr<Texture2D> m_texture;
    RefPtr<Sprite> m_sprite;
    int m_pixelsWide = 0;
    int m_pixelsHigh = 0;
    DepthStencilFormat m_depthStencil = DepthStencilFormat::None;
    unsigned int m_framebuffer = 0;
    unsigned int m_depthStencilBuffer = 0;
    unsigned int m_builtForTexture = 0;
    bool m_isAutoDraw = false;
    unsigned int m_clearFlags = 0;
    Color4F m_clearColor{0.f, 0.f, 0.f, 0.f};
    float m_clearDepthValue = 1.f;
    int m_clearStencilValue = 0;
    // Saved on begin, restored on end.
    int m_savedFramebuffer = 0;
    int m_savedViewport[4] = {0, 0, 0, 0};
    bool m_isBegun = false;
};

} // namespace engine
