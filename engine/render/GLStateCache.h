#pragma once

#include "engine/base/BlendFunc.h"

#include <cstdint>

namespace engine {

// Vertex attribute slots every engine program binds its attributes to.
enum VertexAttrib : unsigned int {
    kVertexAttribPosition = 0,
    kVertexAttribColor = 1,
    kVertexAttribTexCoords = 2,
};

// Flags for GLStateCache::enableVertexAttribs.
enum VertexAttribFlag : std::uint32_t {
    kVertexAttribFlagNone = 0,
    kVertexAttribFlagPosition = 1u << kVertexAttribPosition,
    kVertexAttribFlagColor = 1u << kVertexAttribColor,
    kVertexAttribFlagTexCoords = 1u << kVertexAttribTexCoords,
    kVertexAttribFlagPosColorTex = kVertexAttribFlagPosition | kVertexAttribFlagColor | kVertexAttribFlagTexCoords,
};

// The engine's cache of GL state: current program, textures bound per unit,
// blend function and enabled vertex attributes. Calls skip GL when the cached
// value already matches. Stencil, depth and scissor are not cached (see
// GLDepthStencil); any other direct change to a cached state must go through
// here. All functions do nothing (beyond bookkeeping) while no GL context is
// current. Engine-thread only.
class GLStateCache {
public:
    static constexpr int kMaxTextureUnits = 8;

    // Whether a GL context is current on the engine thread. Set by the context
    // provider (headless EGL, the host's surface); GL-owning objects upload
    // lazily once this is true.
    [[nodiscard]] static bool isContextAvailable();
    static void setContextAvailable(bool available);

    static void useProgram(unsigned int program);
    static void bindTexture2D(unsigned int texture);
    static void bindTexture2DN(int unit, unsigned int texture);
    // Deletes the GL texture and forgets it in every unit.
    static void deleteTexture(unsigned int texture);
    static void deleteProgram(unsigned int program);
    // (one, zero) switches blending off; anything else switches it on. With a
    // source factor of source alpha the alpha channel is blended with
    // (one, dst) so that destination alpha accumulates as coverage.
    static void blendFunc(unsigned int src, unsigned int dst);
    static void blendFunc(const BlendFunc& blend) { blendFunc(blend.src, blend.dst); }
    static void enableVertexAttribs(std::uint32_t flags);

    // Forgets every cached value so the next call of each kind reaches GL
    // (after a context loss, or after foreign code changed GL state).
    static void invalidate();
    // The engine's default GL settings: blending on with the premultiplied
    // blend function and additive blend equation, depth, scissor and stencil
    // tests off (stencil function "always", operations "keep"), texture unit 0,
    // cached values invalidated.
    static void restoreDefaults();

    [[nodiscard]] static unsigned int getCurrentProgram();
    [[nodiscard]] static BlendFunc getCurrentBlendFunc();
};

} // namespace engine
