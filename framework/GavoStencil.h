#pragma once

#include "engine/base/Rect.h"
#include "engine/render/GLDepthStencil.h"

// One nesting level of stencil clipping, kept on the stack of the node that
// clips for the length of one drawing pass. Each level owns one of the eight
// stencil bits: what is drawn between `beginBeforeDrawMask` and
// `processBeforeDrawChild` marks this level's bit, and what is drawn after
// `processBeforeDrawChild` appears only where this bit and the bits of every
// enclosing level are set. `end` puts back the stencil and depth state found
// at the start. A level that finds no bit left fails, and its node then draws
// nothing of its content. Engine-thread only; without a GL context the calls
// only keep the level count.
class GavoStencil {
public:
    static constexpr int kLevelCount = 8;
    static constexpr int kNoLevel = -1;

    GavoStencil() = default;
    GavoStencil(const GavoStencil&) = delete;
    GavoStencil& operator=(const GavoStencil&) = delete;
    // Ends a level that was begun and not ended.
    ~GavoStencil();

    // Takes the next level, saves the state, clears this level's bit over the
    // whole target and makes what is drawn next write the bit. False when every
    // level is in use.
    [[nodiscard]] bool beginBeforeDrawMask();
    // Restores depth writes and limits drawing to where every enclosing level
    // and this one are marked.
    void processBeforeDrawChild();
    // Reinstates the saved state and gives the level back.
    void end();

    [[nodiscard]] bool isActive() const { return m_isActive; }

    // The level of the innermost active stencil, kNoLevel when none.
    [[nodiscard]] static int getCurrentLevel();
    // Forgets every level (a drawing pass that was abandoned, tests).
    static void resetCurrentLevel();

    // A white quad over the whole target, drawn with identity projection and
    // model-view.
    static void drawFullScreenQuadClearStencil();

    // While it lives, drawing goes to an offscreen target of its own: the
    // window's stencil levels, stencil test and scissor box do not apply there
    // (they would cut the target by the window's marks and coordinates), and
    // clipping nodes drawn into the target start again at the first level.
    // Everything is put back when it ends. Make it before the target begins
    // and let it end after the target ends.
    class OffscreenPass {
    public:
        OffscreenPass();
        ~OffscreenPass();
        OffscreenPass(const OffscreenPass&) = delete;
        OffscreenPass& operator=(const OffscreenPass&) = delete;

    private:
        int m_savedLevel;
        bool m_wasStencilTestEnabled;
        bool m_wasScissorEnabled = false;
        engine::Rect m_savedScissor;
    };

private:
    unsigned int m_layerBit = 0;
    unsigned int m_lowerBits = 0;
    unsigned int m_layerAndLowerBits = 0;
    bool m_wasStencilTestEnabled = false;
    unsigned int m_savedWriteMask = 0;
    engine::GLDepthStencil::StencilFunc m_savedFunc;
    engine::GLDepthStencil::StencilOp m_savedOp;
    bool m_savedDepthWrite = true;
    bool m_isActive = false;
};
