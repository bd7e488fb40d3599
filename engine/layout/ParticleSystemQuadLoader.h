#pragma once

#include "engine/layout/NodeLoader.h"

namespace engine {

// Loads "CCParticleSystemQuad": an emitter in gravity or radius mode.
class ParticleSystemQuadLoader : public NodeLoader {
public:
    [[nodiscard]] Node* createNode(Node* parent, LayoutReader& reader) override;

protected:
    bool onHandlePropTypeInteger(Node* node, Node* parent, const std::string& name, int value,
                                 LayoutReader& reader) override;
    bool onHandlePropTypePoint(Node* node, Node* parent, const std::string& name, const Vec2& point,
                               LayoutReader& reader) override;
    bool onHandlePropTypeFloat(Node* node, Node* parent, const std::string& name, float value,
                               LayoutReader& reader) override;
    bool onHandlePropTypeFloatVar(Node* node, Node* parent, const std::string& name, float value,
                                  float variance, LayoutReader& reader) override;
    bool onHandlePropTypeColor4FVar(Node* node, Node* parent, const std::string& name, const Color4F& color,
                                    const Color4F& variance, LayoutReader& reader) override;
    bool onHandlePropTypeBlendFunc(Node* node, Node* parent, const std::string& name,
                                   const BlendFunc& blendFunc, LayoutReader& reader) override;
    bool onHandlePropTypeTexture(Node* node, Node* parent, const std::string& name, Texture2D* texture,
                                 LayoutReader& reader) override;
};

} // namespace engine
