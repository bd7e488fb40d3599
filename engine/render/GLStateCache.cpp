/*
 * Keeps one shared record of what GL was last told and compares each request with it, so a
 * repeated program, texture or blend setting costs no driver call. Without a context the setters
 * return early; otherwise they update the record along with the GL call. Sentinel values mark
 * entries whose real GL value is not known, so the next request for them counts as a change. A
 * change of context resets the record, since its values describe a context that may be gone.
 */
#include "engine/render/GLStateCache.h"

#include "engine/render/GLCheck.h"

#include <GLES2/gl2.h>

namespace engine {

namespace {

// The cache's view of GL. `kUnknown` forces the next call to reach GL.
constexpr unsigned int kUnknown = 0xFFFFFFFFu;

struct CachedState {
    bool isContextAvailable = false;
    unsigned int program = kUnknown;
    // Needs as many entries as kMaxTextureUnits: entries left out would start at 0 instead of
    // unknown, and a first bind of texture 0 would skip GL.
    unsigned int textures[GLStateCache::kMaxTextureUnits] = {kUnknown, kUnknown, kUnknown, kUnknown,
                                                             kUnknown, kUnknown, kUnknown, kUnknown};
    int activeUnit = -1;
    unsigned int blendSrc = kUnknown;
    unsigned int blendDst = kUnknown;
    // -1 is neither 0 nor 1, so the first blendFunc call reaches GL whether it switches blending
    // on or off.
    int isBlendEnabled = -1;
    std::uint32_t attribs = kUnknown;
};

CachedState g_state;

void activateUnit(int unit) {
    if (g_state.activeUnit != unit) {
        g_state.activeUnit = unit;
        DINO_GL(glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit)));
    }
}

} // namespace

bool GLStateCache::isContextAvailable() {
    return g_state.isContextAvailable;
}

void GLStateCache::setContextAvailable(bool available) {
    g_state.isContextAvailable = available;
    invalidate();
}

void GLStateCache::useProgram(unsigned int program) {
    if (!g_state.isContextAvailable || g_state.program == program) {
        return;
    }
    g_state.program = program;
    DINO_GL(glUseProgram(program));
}

void GLStateCache::bindTexture2D(unsigned int texture) {
    bindTexture2DN(0, texture);
}

void GLStateCache::bindTexture2DN(int unit, unsigned int texture) {
    if (!g_state.isContextAvailable || unit < 0 || unit >= kMaxTextureUnits) {
        return;
    }
    if (g_state.textures[unit] == texture) {
        return;
    }
    g_state.textures[unit] = texture;
    activateUnit(unit);
    DINO_GL(glBindTexture(GL_TEXTURE_2D, texture));
}

void GLStateCache::deleteTexture(unsigned int texture) {
    if (!g_state.isContextAvailable || texture == 0) {
        return;
    }
    // GL may hand out a deleted name again. If a unit kept the old number, binding a new texture
    // with that number would look already done and be skipped.
    for (unsigned int& bound : g_state.textures) {
        if (bound == texture) {
            bound = kUnknown;
        }
    }
    DINO_GL(glDeleteTextures(1, &texture));
}

void GLStateCache::deleteProgram(unsigned int program) {
    if (!g_state.isContextAvailable || program == 0) {
        return;
    }
    // A later program may get the same number, and useProgram must then reach GL.
    if (g_state.program == program) {
        g_state.program = kUnknown;
    }
    DINO_GL(glDeleteProgram(program));
}

void GLStateCache::blendFunc(unsigned int src, unsigned int dst) {
    if (!g_state.isContextAvailable) {
        return;
    }
    const bool wantsBlending = !(src == GL_ONE && dst == GL_ZERO);
    if (g_state.isBlendEnabled != static_cast<int>(wantsBlending)) {
        g_state.isBlendEnabled = wantsBlending ? 1 : 0;
        if (wantsBlending) {
            DINO_GL(glEnable(GL_BLEND));
        } else {
            DINO_GL(glDisable(GL_BLEND));
        }
    }
    // The factors stay in the record while blending is off, so going back to the same pair costs
    // only the glEnable above.
    if (wantsBlending && (g_state.blendSrc != src || g_state.blendDst != dst)) {
        g_state.blendSrc = src;
        g_state.blendDst = dst;
        if (src == GL_SRC_ALPHA) {
            // Straight-alpha sources: the colour is weighted by alpha as asked,
            // but the alpha channel itself must not be squared, or a render
            // target under a half-transparent layer ends up translucent.
            DINO_GL(glBlendFuncSeparate(src, dst, GL_ONE, dst));
        } else {
            DINO_GL(glBlendFunc(src, dst));
        }
    }
}

void GLStateCache::enableVertexAttribs(std::uint32_t flags) {
    if (!g_state.isContextAvailable || g_state.attribs == flags) {
        return;
    }
    // From an unknown state each slot is set explicitly. From a known one only differing bits
    // reach GL: going from 7 to 1 disables slots 1 and 2 and leaves slot 0 alone.
    for (unsigned int slot = 0; slot < 3; ++slot) {
        const std::uint32_t bit = 1u << slot;
        const bool wanted = (flags & bit) != 0;
        const bool known = g_state.attribs != kUnknown;
        const bool enabled = known && (g_state.attribs & bit) != 0;
        if (known && wanted == enabled) {
            continue;
        }
        if (wanted) {
            DINO_GL(glEnableVertexAttribArray(slot));
        } else {
            DINO_GL(glDisableVertexAttribArray(slot));
        }
    }
    g_state.attribs = flags;
}

void GLStateCache::invalidate() {
    const bool available = g_state.isContextAvailable;
    g_state = CachedState{};
    g_state.isContextAvailable = available;
}

void GLStateCache::restoreDefaults() {
    // Must come first: with the old record in place, blendFunc and activateUnit could find their
    // values already cached and leave GL unchanged.
    invalidate();
    if (!g_state.isContextAvailable) {
        return;
    }
    DINO_GL(glDisable(GL_DEPTH_TEST));
    DINO_GL(glDisable(GL_CULL_FACE));
    DINO_GL(glDisable(GL_SCISSOR_TEST));
    DINO_GL(glDisable(GL_STENCIL_TEST));
    DINO_GL(glStencilFunc(GL_ALWAYS, 0, 0xFF));
    DINO_GL(glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP));
    DINO_GL(glBlendEquation(GL_FUNC_ADD));
    DINO_GL(glPixelStorei(GL_UNPACK_ALIGNMENT, 1));
    DINO_GL(glPixelStorei(GL_PACK_ALIGNMENT, 1));
    blendFunc(BlendFunc::alphaPremultiplied());
    activateUnit(0);
}

// The result 0 stands for an unknown program as well as for none.
unsigned int GLStateCache::getCurrentProgram() {
    return g_state.program == kUnknown ? 0 : g_state.program;
}

BlendFunc GLStateCache::getCurrentBlendFunc() {
    if (g_state.isBlendEnabled == 0) {
        return BlendFunc::disable();
    }
    if (g_state.blendSrc == kUnknown) {
        return BlendFunc{};
    }
    return BlendFunc{g_state.blendSrc, g_state.blendDst};
}

} // namespace engine
