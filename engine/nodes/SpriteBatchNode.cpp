/*
 * Groups sprites of one texture under a node that supplies the texture and blend function they
 * draw with. It has no draw of its own: each child's Sprite::draw() finds the batch through its
 * batch pointer and reads both from it. The three addChild() overloads meet in the last one, which
 * checks the child, lets Node attach it and then sets that pointer. Both removal functions clear
 * the pointer before Node detaches the child.
 */
#include "engine/nodes/SpriteBatchNode.h"

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"

#include <new>

namespace engine {

namespace {
constexpr const char* kTag = "SpriteBatchNode";
} // namespace

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, std::size_t capacity) {
    auto* batch = new (std::nothrow) SpriteBatchNode();
    if (batch != nullptr && batch->initWithTexture(texture, capacity)) {
        batch->autorelease();
        return batch;
    }
    delete batch;
    return nullptr;
}

SpriteBatchNode* SpriteBatchNode::create(const std::string& filename, std::size_t capacity) {
    Texture2D* texture = TextureCache::getInstance().addImage(filename);
    if (texture == nullptr) {
        log(LogPriority::Error, kTag, "cannot make a sprite batch from \"%s\"", filename.c_str());
        return nullptr;
    }
    return createWithTexture(texture, capacity);
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, std::size_t capacity) {
    if (texture == nullptr) {
        log(LogPriority::Error, kTag, "a sprite batch needs a texture");
        return false;
    }
    if (!Node::init()) {
        return false;
    }
    m_texture = texture;
    // A capacity of zero means the default. The blend function below is picked once from the
    // texture's alpha convention and can be replaced with setBlendFunc().
    m_capacity = capacity > 0 ? capacity : kDefaultCapacity;
    m_blendFunc = texture->hasPremultipliedAlpha() ? BlendFunc::alphaPremultiplied()
                                                   : BlendFunc::alphaNonPremultiplied();
    return true;
}

void SpriteBatchNode::setTexture(Texture2D* texture) {
    // Together with the check in initWithTexture() this keeps m_texture non-null for the life of
    // an initialised batch.
    if (texture == nullptr) {
        log(LogPriority::Warn, kTag, "setTexture() with null ignored");
        return;
    }
    m_texture = texture;
}

bool SpriteBatchNode::acceptsChild(Node* child) const {
    // The cast also yields null for a null child, so that is refused here before addChild() reads
    // its parent.
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (sprite == nullptr) {
        log(LogPriority::Error, kTag, "only sprites can be added to a sprite batch");
        return false;
    }
    // Compares texture objects, not their contents. A sprite without a texture is refused too.
    if (sprite->getTexture() != m_texture.get()) {
        log(LogPriority::Error, kTag, "a sprite with another texture cannot join this batch");
        return false;
    }
    return true;
}

// The short overloads fill in the child's own z-order and tag and pass on to the full one, so the
// checks live in one place. Here null is ignored without a log line.
void SpriteBatchNode::addChild(Node* child) {
    if (child != nullptr) {
        addChild(child, child->getZOrder(), child->getTag());
    }
}

void SpriteBatchNode::addChild(Node* child, int zOrder) {
    if (child != nullptr) {
        addChild(child, zOrder, child->getTag());
    }
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag) {
    if (!acceptsChild(child)) {
        return;
    }
    // The base refuses (and logs) a child that already has a parent.
    const bool isFree = child->getParent() == nullptr;
    Node::addChild(child, zOrder, tag);
    if (isFree) {
        static_cast<Sprite*>(child)->setBatchNode(this);
    }
    // Doubles the current count: with a capacity of 29, the 30th child raises it to 60. It never
    // shrinks on removal.
    if (getChildrenCount() > m_capacity) {
        m_capacity = getChildrenCount() * 2;
    }
}

void SpriteBatchNode::removeChild(Node* child, bool cleanup) {
    // Cleared only if the sprite belongs to this batch, so passing a sprite held by another batch
    // does not cut its link there. It happens before the base call, after which the child may no
    // longer exist.
    if (auto* sprite = dynamic_cast<Sprite*>(child); sprite != nullptr && sprite->getBatchNode() == this) {
        sprite->setBatchNode(nullptr);
    }
    Node::removeChild(child, cleanup);
}

void SpriteBatchNode::removeAllChildrenWithCleanup(bool cleanup) {
    // Done while the child list is still intact; the base call empties it and may release the last
    // reference to a sprite.
    for (Node* child : getChildren()) {
        if (auto* sprite = dynamic_cast<Sprite*>(child); sprite != nullptr && sprite->getBatchNode() == this) {
            sprite->setBatchNode(nullptr);
        }
    }
    Node::removeAllChildrenWithCleanup(cleanup);
}

} // namespace engine
