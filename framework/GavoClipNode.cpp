/*
 * Draws a node's children in three stages: those below zero unclipped, the first one from zero up
 * into the stencil as a mask, then the rest against that mask. While the mask is drawn, its
 * subtree borrows an alpha-test program; the earlier programs are back in place before the clipped
 * children are visited.
 */
#include "framework/GavoClipNode.h"

#include "engine/render/GLProgram.h"
#include "engine/render/ShaderCache.h"
#include "framework/GavoStencil.h"

#include <utility>
#include <vector>

namespace {

using ProgramSwap = std::pair<engine::Node*, engine::GLProgram*>;

// Gives every node of the subtree that draws with the plain textured program
// the alpha-test program instead, remembering what to put back.
void switchToAlphaTest(engine::Node* node, int depth, engine::GLProgram* plain, engine::GLProgram* alphaTest,
                       std::vector<ProgramSwap>& swapped) {
    if (node->getShaderProgram() == plain) {
        swapped.emplace_back(node, plain);
        node->setShaderProgram(alphaTest);
    }
    // The node itself is switched before this check, so depth 0 still covers it but not its
    // children.
    if (depth <= 0) {
        return;
    }
    for (engine::Node* child : node->getChildren()) {
        if (child == nullptr) {
            break;
        }
        switchToAlphaTest(child, depth - 1, plain, alphaTest, swapped);
    }
}

engine::Node* firstChildFromZero(const engine::Node& node) {
    for (engine::Node* child : node.getChildren()) {
        if (child->getZOrder() >= 0) {
            return child;
        }
    }
    return nullptr;
}

} // namespace

GavoClipNode* GavoClipNode::create() {
    auto* node = new GavoClipNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

void GavoClipNode::visit() {
    if (!isVisible()) {
        return;
    }
    beginVisit();
    // Has to come first: the choice of mask and the loop after it both rely on drawing order.
    sortAllChildren();
    visitChildrenBelowZero();
    GavoStencil stencil;
    if (stencil.beginBeforeDrawMask()) {
        engine::Node* mask = firstChildFromZero(*this);
        if (mask != nullptr) {
            drawMask(mask);
        }
        stencil.processBeforeDrawChild();
        bool isPastMask = false;
        // With z-orders -1, 0, 0 and 2, the first 0 is the mask, and the second 0 and the 2 are
        // drawn clipped. The -1 child was already drawn above and is passed over.
        for (engine::Node* child : getChildren()) {
            if (child == mask) {
                isPastMask = true;
            } else if (isPastMask) {
                child->visit();
            }
        }
        stencil.end();
    }
    endVisit();
}

void GavoClipNode::drawMask(engine::Node* mask) {
    engine::ShaderCache& shaders = engine::ShaderCache::getInstance();
    engine::GLProgram* plain = shaders.getProgram(engine::ShaderCache::kPositionTextureColor);
    engine::GLProgram* alphaTest = shaders.getProgram(engine::ShaderCache::kPositionTextureColorAlphaTest);
    if (plain == nullptr || alphaTest == nullptr) {
        mask->visit();
        return;
    }
    // Set before each mask is drawn, since the program comes from the shared cache and clip nodes
    // can have different thresholds.
    alphaTest->setUniformFloat(engine::ShaderCache::kAlphaValueUniform, m_alphaThreshold);
    std::vector<ProgramSwap> swapped;
    switchToAlphaTest(mask, kMaskSearchDepth, plain, alphaTest, swapped);
    mask->visit();
    for (auto it = swapped.rbegin(); it != swapped.rend(); ++it) {
        it->first->setShaderProgram(it->second);
    }
}
