#pragma once

namespace engine {

// Stencil and depth state, read from and written to GL directly (these states
// are not cached). Every setter first draws the quads pending in the batcher,
// so a state change never applies to quads queued before it. Values are GL
// enums (GL_EQUAL, GL_KEEP, ...). Without a context the getters return GL's
// initial values and the setters do nothing. Engine-thread only.
class GLDepthStencil {
public:
    struct StencilFunc {
        unsigned int func = 0x0207; // GL_ALWAYS
        int ref = 0;
        unsigned int valueMask = 0xFFFFFFFFu;
    };
    struct StencilOp {
        unsigned int fail = 0x1E00;      // GL_KEEP
        unsigned int depthFail = 0x1E00; // GL_KEEP
        unsigned int depthPass = 0x1E00; // GL_KEEP
    };

    [[nodiscard]] static bool isStencilTestEnabled();
    static void setStencilTestEnabled(bool enabled);
    [[nodiscard]] static unsigned int getStencilWriteMask();
    static void setStencilWriteMask(unsigned int mask);
    [[nodiscard]] static StencilFunc getStencilFunc();
    static void setStencilFunc(const StencilFunc& func);
    static void setStencilFunc(unsigned int func, int ref, unsigned int valueMask);
    [[nodiscard]] static StencilOp getStencilOp();
    static void setStencilOp(const StencilOp& op);
    static void setStencilOp(unsigned int fail, unsigned int depthFail, unsigned int depthPass);
    // Bits of the stencil buffer of the current target (0 without a context).
    [[nodiscard]] static int getStencilBits();
    // Clears the whole stencil buffer of the current target to `value`.
    static void clearStencil(int value);

    [[nodiscard]] static bool isDepthTestEnabled();
    static void setDepthTestEnabled(bool enabled);
    [[nodiscard]] static bool isDepthWriteEnabled();
    static void setDepthWriteEnabled(bool enabled);
};

} // namespace engine
