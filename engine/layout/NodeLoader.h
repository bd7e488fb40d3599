#pragma once

#include "engine/base/BlendFunc.h"
#include "engine/base/Color3B.h"
#include "engine/base/Color4F.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/layout/LayoutDocument.h"
#include "engine/layout/LayoutReader.h"

#include <cstdint>
#include <string>

namespace engine {

class Node;
class SpriteFrame;
class Texture2D;

// Builds the nodes of one class of layout files. The reader asks the loader for
// a node, then hands it every regular property of the file in file order: the
// stored value is converted (positions and sizes against the parent's size,
// sprite frames and textures loaded, selectors resolved) and passed to the
// handler of its type. A handler returns true when it knows the property's name;
// unknown names are skipped by the reader with a warning.
//
// The plain-node loader handles the properties every node has; a loader for
// another class overrides the handlers it needs and passes the rest on to its
// base class, so the app can register loaders of its own without touching the
// reader. Loaders hold no state of a read and may be shared by several readers.
// Engine-thread only.
class NodeLoader {
public:
    NodeLoader() = default;
    NodeLoader(const NodeLoader&) = delete;
    NodeLoader& operator=(const NodeLoader&) = delete;
    virtual ~NodeLoader() = default;

    // A new autoreleased node of the loader's class, or null when it cannot be made.
    [[nodiscard]] virtual Node* createNode(Node* parent, LayoutReader& reader);

    // Converts `property` and dispatches it to the handler of its type.
    bool applyProperty(Node* node, Node* parent, const LayoutProperty& property, LayoutReader& reader);

    // Runs once the node's regular properties are applied, before its children
    // are read; the default does nothing.
    virtual void onPropertiesApplied(Node* node, LayoutReader& reader);

protected:
    virtual bool applyPropertyPosition(Node* node, Node* parent, const std::string& name,
                                          const Vec2& position, LayoutReader& reader);
    virtual bool applyPropertySize(Node* node, Node* parent, const std::string& name, const Size& size,
                                      LayoutReader& reader);
    // Point and PointLock.
    virtual bool applyPropertyPoint(Node* node, Node* parent, const std::string& name, const Vec2& point,
                                       LayoutReader& reader);
    virtual bool applyPropertyFloatXY(Node* node, Node* parent, const std::string& name, const Vec2& value,
                                         LayoutReader& reader);
    // The scale type is already applied.
    virtual bool applyPropertyScaleLock(Node* node, Node* parent, const std::string& name, float scaleX,
                                           float scaleY, LayoutReader& reader);
    virtual bool applyPropertyDegrees(Node* node, Node* parent, const std::string& name, float degrees,
                                         LayoutReader& reader);
    // Float, and FloatScale with its scale type applied.
    virtual bool applyPropertyFloat(Node* node, Node* parent, const std::string& name, float value,
                                       LayoutReader& reader);
    virtual bool applyPropertyFloatVar(Node* node, Node* parent, const std::string& name, float value,
                                          float variance, LayoutReader& reader);
    // Integer and IntegerLabeled.
    virtual bool applyPropertyInteger(Node* node, Node* parent, const std::string& name, int value,
                                         LayoutReader& reader);
    virtual bool applyPropertyCheck(Node* node, Node* parent, const std::string& name, bool value,
                                       LayoutReader& reader);
    // `frame` is null when the file names no frame or the picture is missing.
    virtual bool applyPropertySpriteFrame(Node* node, Node* parent, const std::string& name,
                                             SpriteFrame* frame, LayoutReader& reader);
    // `texture` is null when the picture is missing.
    virtual bool applyPropertyTexture(Node* node, Node* parent, const std::string& name,
                                         Texture2D* texture, LayoutReader& reader);
    virtual bool applyPropertyByte(Node* node, Node* parent, const std::string& name, std::uint8_t value,
                                      LayoutReader& reader);
    virtual bool applyPropertyColor3(Node* node, Node* parent, const std::string& name,
                                        const Color3B& color, LayoutReader& reader);
    // Components clamped to 0...1.
    virtual bool applyPropertyColor4FVar(Node* node, Node* parent, const std::string& name,
                                            const Color4F& color, const Color4F& variance,
                                            LayoutReader& reader);
    virtual bool applyPropertyFlip(Node* node, Node* parent, const std::string& name, bool flipX,
                                      bool flipY, LayoutReader& reader);
    virtual bool applyPropertyBlendFunc(Node* node, Node* parent, const std::string& name,
                                           const BlendFunc& blendFunc, LayoutReader& reader);
    // Text, String, FontTTF and FntFile.
    virtual bool applyPropertyText(Node* node, Node* parent, const std::string& name,
                                      const std::string& text, LayoutReader& reader);
    // The menu-item selector as the target resolved it; empty when unresolved.
    virtual bool applyPropertyBlock(Node* node, Node* parent, const std::string& name,
                                       const LayoutMenuCallback& callback, LayoutReader& reader);
    virtual bool applyPropertyBlockControl(Node* node, Node* parent, const std::string& name,
                                              const LayoutControlCallback& callback,
                                              unsigned int controlEvents, LayoutReader& reader);
    // The root of the embedded layout, already read; null when the value is empty.
    virtual bool applyPropertyCCBFile(Node* node, Node* parent, const std::string& name,
                                         Node* embeddedRoot, LayoutReader& reader);
    virtual bool applyPropertyAnimation(Node* node, Node* parent, const std::string& name,
                                           const std::string& animationFile, const std::string& animationName,
                                           LayoutReader& reader);
};

} // namespace engine
