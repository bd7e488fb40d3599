#pragma once

#include "engine/base/BlendFunc.h"
#include "engine/base/Color4B.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class GLProgram;
class Texture2D;

// One vertex of a quad: position in target points (the model-view already
// applied), colour (premultiplied for premultiplied textures) and texture
// coordinates.
struct QuadVertex {
    float x = 0.f, y = 0.f;
    Color4B color;
    float u = 0.f, v = 0.f;
};

// Four corners: bottom-left, bottom-right, top-left, top-right.
struct Quad {
    QuadVertex bl, br, tl, tr;
};

// The quad batcher. Quads queued one after another with the same texture,
// program and blend function are drawn in one draw call; any change of those,
// an explicit flush, a change of projection or of stencil/depth/scissor state
// through the engine's helpers, and the end of a frame draw what is pending.
// The projection is taken when a batch is drawn. Buffers are allocated once
// and grow only when a frame needs more; nothing is allocated per frame.
// Without a GL context quads are accepted and dropped. Engine-thread only.
class Renderer {
public:
    // Quads per draw call (16-bit indices).
    static constexpr std::size_t kMaxQuadsPerDraw = 16384;

    [[nodiscard]] static Renderer& getInstance();

    // Starts a frame: resets the per-frame counters.
    void beginFrame();
    // Draws what is pending and closes the frame's counters.
    void endFrame();

    // Room for `count` quads drawn with this texture (null for untextured
    // programs), program and blend. The pointer is valid until the next call
    // into the renderer. Returns null when `program` is null or the texture
    // has no GL picture (its upload failed).
    Quad* allocateQuads(Texture2D* texture, GLProgram* program, const BlendFunc& blend, std::size_t count);
    void drawQuads(Texture2D* texture, GLProgram* program, const BlendFunc& blend, const Quad* quads,
                   std::size_t count);
    // Draws every pending quad now.
    void flush();

    // Draw calls since beginFrame, and of the last finished frame.
    [[nodiscard]] unsigned int getDrawCallsThisFrame() const { return m_drawCallsThisFrame; }
    [[nodiscard]] unsigned int getDrawCallsLastFrame() const { return m_drawCallsLastFrame; }
    [[nodiscard]] std::size_t getQuadsThisFrame() const { return m_quadsThisFrame; }
    [[nodiscard]] std::size_t getQuadsLastFrame() const { return m_quadsLastFrame; }
    [[nodiscard]] std::size_t getPendingQuadCount() const { return m_pendingCount; }

    // The context is gone: forget GL buffers and rebuild them on next use.
    void onContextLost();
    // A program is going away: quads pending with it are drawn first.
    void onProgramDestroyed(const GLProgram* program);
    // A texture is going away: quads pending with its GL name are drawn first.
    void onTextureDestroyed(unsigned int textureName);

    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

private:
    Renderer() = default;
    bool ensureBuffers();
    void drawPending();

    // Room for the pending quads; grows to the largest batch seen and stays.
    std::vector<Quad> m_storage;
    std::size_t m_pendingCount = 0;
    unsigned int m_textureName = 0; // the GL name only: a texture released before the flush is no danger
    GLProgram* m_program = nullptr; // not owned
    BlendFunc m_blend;
    unsigned int m_vertexBuffer = 0;
    unsigned int m_indexBuffer = 0;
    unsigned int m_drawCallsThisFrame = 0;
    unsigned int m_drawCallsLastFrame = 0;
    std::size_t m_quadsThisFrame = 0;
    std::size_t m_quadsLastFrame = 0;
};

} // namespace engine
