#pragma once

#include "engine/base/BlendFunc.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"
#include "engine/render/Texture2D.h"

#include <cstddef>
#include <string>

namespace engine {

class Sprite;

// A node whose child sprites share one texture and are drawn together with the
// batch's blend function (their own blend functions are ignored); their
// positions, colours and opacities are honoured. Children must be sprites of
// the same texture: anything else is refused with a log line. The capacity is
// only a hint; the batch grows as needed. Retains its texture.
// Engine-thread only.
class SpriteBatchNode : public Node {
public:
    static constexpr std::size_t kDefaultCapacity = 29;

    [[nodiscard]] static SpriteBatchNode* createWithTexture(Texture2D* texture,
                                                            std::size_t capacity = kDefaultCapacity);
    [[nodiscard]] static SpriteBatchNode* create(const std::string& filename,
                                                 std::size_t capacity = kDefaultCapacity);

    [[nodiscard]] Texture2D* getTexture() const { return m_texture.get(); }
    void setTexture(Texture2D* texture);
    void setBlendFunc(const BlendFunc& blendFunc) { m_blendFunc = blendFunc; }
    [[nodiscard]] const BlendFunc& getBlendFunc() const { return m_blendFunc; }
    [[nodiscard]] std::size_t getCapacity() const { return m_capacity; }

    void addChild(Node* child) override;
    void addChild(Node* child, int zOrder) override;
    void addChild(Node* child, int zOrder, int tag) override;
    void removeChild(Node* child, bool cleanup) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

protected:
    SpriteBatchNode() = default;
    virtual bool initWithTexture(Texture2D* texture, std::size_t capacity);

private:
    [[nodiscard]] bool acceptsChild(Node* child) const;

    RefPtr<Texture2D> m_texture;
    BlendFunc m_blendFunc;
    std::size_t m_capacity = kDefaultCapacity;
};

} // namespace engine
