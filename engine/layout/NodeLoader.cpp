/*
 * Turns one decoded layout property into a call on a node. applyProperty picks a case by the
 * property's type, converts the stored slots, with the reader's help where sizes, pictures,
 * selectors or embedded layouts are involved, and passes the result to a virtual handler. The
 * handlers here match the name and set the plain-node property, or return false. That result
 * travels back unchanged through applyProperty, so an override that neither handles a name nor
 * calls its base class makes the property look unknown.
 */
#include "engine/layout/NodeLoader.h"

#include "engine/base/Log.h"
#include "engine/nodes/NodeRGBA.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"

#include <algorithm>

namespace engine {

namespace {

float clampUnit(float value) {
    return std::clamp(value, 0.f, 1.f);
}

// Takes four consecutive floats starting at `first`, which must be at most 4 because a value holds
// eight.
Color4F clampedColor(const LayoutValue& value, std::size_t first) {
    return {clampUnit(value.floats[first]), clampUnit(value.floats[first + 1]),
            clampUnit(value.floats[first + 2]), clampUnit(value.floats[first + 3])};
}

// Clamps before narrowing: 300 becomes 255 and -5 becomes 0, whereas a bare cast would wrap 300 to
// 44.
std::uint8_t byteOf(std::int64_t value) {
    return static_cast<std::uint8_t>(std::clamp<std::int64_t>(value, 0, 255));
}

} // namespace

Node* NodeLoader::createNode(Node*, LayoutReader&) {
    return NodeRGBA::create();
}

void NodeLoader::onPropertiesApplied(Node*, LayoutReader&) {}

// The value is converted before any handler sees the name, so a property that ends up unknown has
// still loaded its picture, resolved its selector or read its embedded layout. The slots read in
// each case must match the type's shape in the LayoutValue table: letters of one kind are numbered
// from 0 in their own array, whatever stands between them.
bool NodeLoader::applyProperty(Node* node, Node* parent, const LayoutProperty& property,
                               LayoutReader& reader) {
    const LayoutValue& value = property.value;
    const std::string& name = property.name;
    switch (property.type) {
    case LayoutPropertyType::Position:
        return applyPropertyPosition(node, parent, name, reader.absolutePosition(value), reader);
    case LayoutPropertyType::Size:
        return applyPropertySize(node, parent, name, reader.absoluteSize(value), reader);
    case LayoutPropertyType::Point:
    case LayoutPropertyType::PointLock:
        return applyPropertyPoint(node, parent, name, {value.floats[0], value.floats[1]}, reader);
    case LayoutPropertyType::FloatXY:
        return applyPropertyFloatXY(node, parent, name, {value.floats[0], value.floats[1]}, reader);
    // The shape is "FFU", so the scale type is integers[0] although it is the third stored field.
    // Type 1 multiplies both factors by the resolution scale: 0.5 with a scale of 2 would give 1.
    // The reader's getResolutionScale returns 1, so at present both types give the stored numbers.
    case LayoutPropertyType::ScaleLock: {
        const float factor = value.integers[0] == 1 ? reader.getResolutionScale() : 1.f;
        return applyPropertyScaleLock(node, parent, name, value.floats[0] * factor,
                                         value.floats[1] * factor, reader);
    }
    case LayoutPropertyType::Degrees:
        return applyPropertyDegrees(node, parent, name, value.floats[0], reader);
    case LayoutPropertyType::Float:
        return applyPropertyFloat(node, parent, name, value.floats[0], reader);
    // Shares the handler of Float, so a loader overriding applyPropertyFloat receives both types
    // and can't tell them apart.
    case LayoutPropertyType::FloatScale: {
        const float factor = value.integers[0] == 1 ? reader.getResolutionScale() : 1.f;
        return applyPropertyFloat(node, parent, name, value.floats[0] * factor, reader);
    }
    case LayoutPropertyType::FloatVar:
        return applyPropertyFloatVar(node, parent, name, value.floats[0], value.floats[1], reader);
    case LayoutPropertyType::Integer:
    case LayoutPropertyType::IntegerLabeled:
        return applyPropertyInteger(node, parent, name, static_cast<int>(value.integers[0]), reader);
    // Any nonzero stored value counts as true.
    case LayoutPropertyType::Check:
        return applyPropertyCheck(node, parent, name, value.integers[0] != 0, reader);
    case LayoutPropertyType::SpriteFrame: {
        // The local reference keeps the frame alive during the handler call and is dropped on
        // return, so a handler that wants to keep the frame must take its own reference.
        RefPtr<SpriteFrame> frame = reader.loadSpriteFrame(value.strings[0], value.strings[1]);
        return applyPropertySpriteFrame(node, parent, name, frame.get(), reader);
    }
    case LayoutPropertyType::Texture:
        return applyPropertyTexture(node, parent, name, reader.loadTexture(value.strings[0]), reader);
    case LayoutPropertyType::Byte:
        return applyPropertyByte(node, parent, name, byteOf(value.integers[0]), reader);
    case LayoutPropertyType::Color3:
        return applyPropertyColor3(
            node, parent, name,
            {byteOf(value.integers[0]), byteOf(value.integers[1]), byteOf(value.integers[2])}, reader);
    // Floats 0 to 3 are the color and 4 to 7 its variance, each clamped separately.
    case LayoutPropertyType::Color4FVar:
        return applyPropertyColor4FVar(node, parent, name, clampedColor(value, 0), clampedColor(value, 4),
                                          reader);
    case LayoutPropertyType::Flip:
        return applyPropertyFlip(node, parent, name, value.integers[0] != 0, value.integers[1] != 0,
                                    reader);
    case LayoutPropertyType::Blendmode:
        return applyPropertyBlendFunc(
            node, parent, name,
            {static_cast<unsigned int>(value.integers[0]), static_cast<unsigned int>(value.integers[1])},
            reader);
    case LayoutPropertyType::FntFile:
    case LayoutPropertyType::Text:
    case LayoutPropertyType::FontTTF:
    case LayoutPropertyType::String:
        return applyPropertyText(node, parent, name, value.strings[0], reader);
    // The string is the selector name and integers[0] says which target resolves it.
    case LayoutPropertyType::Block:
        return applyPropertyBlock(
            node, parent, name,
            reader.resolveMenuSelector(value.strings[0], static_cast<int>(value.integers[0])), reader);
    // The shape "CUU" puts the target in integers[0] and the control-event mask in integers[1].
    case LayoutPropertyType::BlockCCControl:
        return applyPropertyBlockControl(
            node, parent, name,
            reader.resolveControlSelector(value.strings[0], static_cast<int>(value.integers[0])),
            static_cast<unsigned int>(value.integers[1]), reader);
    // The embedded layout takes the node's content size as its parent size at this moment, so a
    // contentSize property counts only if it comes earlier in the file. The root arrives
    // unattached; a handler that takes it has to place it in the tree.
    case LayoutPropertyType::CCBFile:
        return applyPropertyCCBFile(node, parent, name, reader.readEmbeddedLayout(value.strings[0], node),
                                       reader);
    case LayoutPropertyType::Animation:
        return applyPropertyAnimation(node, parent, name, value.strings[0], value.strings[1], reader);
    }
    // Every enumerator has a returning case, so only a type value outside the enum gets here.
    // Leaving out a default lets compilers warn when a new type is not handled.
    return false;
}

bool NodeLoader::applyPropertyPosition(Node* node, Node*, const std::string& name, const Vec2& position,
                                          LayoutReader&) {
    if (name == "position") {
        node->setPosition(position);
        return true;
    }
    return false;
}

bool NodeLoader::applyPropertySize(Node* node, Node*, const std::string& name, const Size& size,
                                      LayoutReader&) {
    if (name == "contentSize") {
        node->setContentSize(size);
        return true;
    }
    return false;
}

bool NodeLoader::applyPropertyPoint(Node* node, Node*, const std::string& name, const Vec2& point,
                                       LayoutReader&) {
    if (name == "anchorPoint") {
        node->setAnchorPoint(point);
        return true;
    }
    return false;
}

// One stored pair drives two separate setters, x first.
bool NodeLoader::applyPropertyFloatXY(Node* node, Node*, const std::string& name, const Vec2& value,
                                         LayoutReader&) {
    if (name == "skew") {
        node->setSkewX(value.x);
        node->setSkewY(value.y);
        return true;
    }
    return false;
}

bool NodeLoader::applyPropertyScaleLock(Node* node, Node*, const std::string& name, float scaleX,
                                           float scaleY, LayoutReader&) {
    if (name == "scale") {
        node->setScaleX(scaleX);
        node->setScaleY(scaleY);
        return true;
    }
    return false;
}

// "rotation" goes through the node's combined setter, while the other two names set one axis each;
// as properties are applied in file order, a later one can override an earlier one.
bool NodeLoader::applyPropertyDegrees(Node* node, Node*, const std::string& name, float degrees,
                                         LayoutReader&) {
    if (name == "rotation") {
        node->setRotation(degrees);
        return true;
    }
    if (name == "rotationX") {
        node->setRotationX(degrees);
        return true;
    }
    if (name == "rotationY") {
        node->setRotationY(degrees);
        return true;
    }
    return false;
}

// A plain node has no property of this type, so every name is refused; loaders of other classes
// override this. The other handlers below that just return false work the same way.
bool NodeLoader::applyPropertyFloat(Node*, Node*, const std::string&, float, LayoutReader&) {
    return false;
}

bool NodeLoader::applyPropertyFloatVar(Node*, Node*, const std::string&, float, float, LayoutReader&) {
    return false;
}

bool NodeLoader::applyPropertyInteger(Node* node, Node*, const std::string& name, int value,
                                         LayoutReader&) {
    if (name == "tag") {
        node->setTag(value);
        return true;
    }
    return false;
}

bool NodeLoader::applyPropertyCheck(Node* node, Node*, const std::string& name, bool value,
                                       LayoutReader&) {
    if (name == "visible") {
        node->setVisible(value);
        return true;
    }
    if (name == "ignoreAnchorPointForPosition") {
        node->ignoreAnchorPointForPosition(value);
        return true;
    }
    return false;
}

bool NodeLoader::applyPropertySpriteFrame(Node*, Node*, const std::string&, SpriteFrame*, LayoutReader&) {
    return false;
}

bool NodeLoader::applyPropertyTexture(Node*, Node*, const std::string&, Texture2D*, LayoutReader&) {
    return false;
}

bool NodeLoader::applyPropertyByte(Node* node, Node*, const std::string& name, std::uint8_t value,
                                      LayoutReader&) {
    // Opacity needs a NodeRGBA. A derived loader may create a node of another class, and the cast
    // then gives null and the property is refused instead of applied.
    auto* rgba = dynamic_cast<NodeRGBA*>(node);
    if (name == "opacity" && rgba != nullptr) {
        rgba->setOpacity(value);
        return true;
    }
    return false;
}

bool NodeLoader::applyPropertyColor3(Node* node, Node*, const std::string& name, const Color3B& color,
                                        LayoutReader&) {
    // Same rule as for opacity: the name alone is not enough, the node must also be a NodeRGBA.
    auto* rgba = dynamic_cast<NodeRGBA*>(node);
    if (name == "color" && rgba != nullptr) {
        rgba->setColor(color);
        return true;
    }
    return false;
}

bool NodeLoader::applyPropertyColor4FVar(Node*, Node*, const std::string&, const Color4F&, const Color4F&,
                                            LayoutReader&) {
    return false;
}

bool NodeLoader::applyPropertyFlip(Node*, Node*, const std::string&, bool, bool, LayoutReader&) {
    return false;
}

bool NodeLoader::applyPropertyBlendFunc(Node*, Node*, const std::string&, const BlendFunc&,
                                           LayoutReader&) {
    return false;
}

bool NodeLoader::applyPropertyText(Node*, Node*, const std::string&, const std::string&, LayoutReader&) {
    return false;
}

bool NodeLoader::applyPropertyBlock(Node*, Node*, const std::string&, const LayoutMenuCallback&,
                                       LayoutReader&) {
    return false;
}

bool NodeLoader::applyPropertyBlockControl(Node*, Node*, const std::string&, const LayoutControlCallback&,
                                              unsigned int, LayoutReader&) {
    return false;
}

// Refusing here leaves the embedded root without a parent, even though it has been read in full.
bool NodeLoader::applyPropertyCCBFile(Node*, Node*, const std::string&, Node*, LayoutReader&) {
    return false;
}

bool NodeLoader::applyPropertyAnimation(Node*, Node*, const std::string&, const std::string&,
                                           const std::string&, LayoutReader&) {
    return false;
}

} // namespace engine
