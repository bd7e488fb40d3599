/*
 * Extends the base node loader with the properties of a particle emitter, one override for each
 * kind of value. An override returns true once it has consumed a property and otherwise passes on
 * the base loader's answer. The class adds no fields, so what a layout sets is kept in the node.
 */
#pragma once

#include "engine/layout/NodeLoader.h"

namespace engine {

// Loads "CCParticleSystemQuad": an emitter in gravity or radius mode.
class ParticleSystemQuadLoader : public NodeLoader {
public:
    [[nodiscard]] Node* createNode(Node* parent, LayoutReader& reader) override;

protected:
    // Takes the emitter mode and the particle limit, with negative limits raised to zero.
    bool applyPropertyInteger(Node* node, Node* parent, const std::string& name, int value,
                                 LayoutReader& reader) override;
    bool applyPropertyPoint(Node* node, Node* parent, const std::string& name, const Vec2& point,
                               LayoutReader& reader) override;
    bool applyPropertyFloat(Node* node, Node* parent, const std::string& name, float value,
                               LayoutReader& reader) override;
    // Serves the float properties whose value and variance arrive together, such as life and
    // speed.
    bool applyPropertyFloatVar(Node* node, Node* parent, const std::string& name, float value,
                                  float variance, LayoutReader& reader) override;
    bool applyPropertyColor4FVar(Node* node, Node* parent, const std::string& name, const Color4F& color,
                                    const Color4F& variance, LayoutReader& reader) override;
    bool applyPropertyBlendFunc(Node* node, Node* parent, const std::string& name,
                                   const BlendFunc& blendFunc, LayoutReader& reader) override;
    bool applyPropertyTexture(Node* node, Node* parent, const std::string& name, Texture2D* texture,
                                 LayoutReader& reader) override;
};

} // namespace engine
