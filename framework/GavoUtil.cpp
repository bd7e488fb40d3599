/*
 * Gathers helpers that keep no state of their own: searches through a node tree, switches for
 * touch and keypad input, small geometry, animation and layout loading, and plain forwards to the
 * language, random, clock and sprite classes. The searches rest on two templates, one that
 * collects matches down to a depth and one that stops at the first match; the public methods
 * supply the test. Found nodes are returned as plain pointers, so a caller that stores them must
 * make sure the nodes stay alive.
 */
#include "framework/GavoUtil.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/layout/AnimationManager.h"
#include "engine/layout/LayoutReader.h"
#include "engine/nodes/Keypadable.h"
#include "engine/nodes/Touchable.h"
#include "framework/GavoClock.h"
#include "framework/GavoLanguageCode.h"
#include "framework/GavoNodeLoaders.h"
#include "framework/GavoRandom.h"
#include "framework/GavoResizedSprite.h"

namespace {

constexpr const char* kLogTag = "GavoUtil";
constexpr float kHalf = 0.5f;

// Visits `node` (when `includeSelf`) and its subtree down to `depth` levels,
// calling `visit` on each node in pre-order.
template <typename Visit> void walk(engine::Node* node, int depth, bool includeSelf, const Visit& visit) {
    if (node == nullptr) {
        return;
    }
    if (includeSelf) {
        visit(node);
    }
    // Depth counts the levels below the node: 0 stops at the node itself, 1 adds its children, 2
    // its grandchildren.
    if (depth <= 0) {
        return;
    }
    // The child list is iterated in place, so a visitor must not add or remove children; the ones
    // in use here just append to a vector.
    for (engine::Node* child : node->getChildren()) {
        if (child == nullptr) {
            break;
        }
        // The start node alone can be left out: from here down, nodes are always included.
        walk(child, depth - 1, true, visit);
    }
}

// Depth-first and without a depth limit, so a deep match in an earlier branch beats a shallow one
// in a later branch. If a node has children A and B, and both B and A's child match, A's child is
// returned.
template <typename Matches>
engine::Node* findFirst(engine::Node* node, bool includeSelf, const Matches& matches) {
    if (node == nullptr) {
        return nullptr;
    }
    if (includeSelf && matches(node)) {
        return node;
    }
    for (engine::Node* child : node->getChildren()) {
        if (child == nullptr) {
            break;
        }
        if (engine::Node* found = findFirst(child, true, matches)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

// Null when nothing matches or the node is null. With includeSelf false the node itself is not
// tested, but its descendants are.
engine::Node* GavoUtil::findFirstChildByTag(engine::Node* node, const std::string& tag, bool includeSelf) {
    return findFirst(node, includeSelf,
                     [&tag](const engine::Node* candidate) { return candidate->hasTagStr(tag); });
}

engine::Node* GavoUtil::findFirstChildByTag(engine::Node* node, int tag, bool includeSelf) {
    return findFirst(node, includeSelf,
                     [tag](const engine::Node* candidate) { return candidate->getTag() == tag; });
}

// Matches are appended in pre-order and `out` is not cleared first, so results of several searches
// can be gathered in one vector.
void GavoUtil::findAllChildsByTag(engine::Node* node, const std::string& tag, std::vector<engine::Node*>& out,
                                  int depth, bool includeSelf) {
    walk(node, depth, includeSelf, [&](engine::Node* candidate) {
        if (candidate->hasTagStr(tag)) {
            out.push_back(candidate);
        }
    });
}

// The short form searches the whole subtree and tests the start node too.
void GavoUtil::findAllChildsByTag(engine::Node* node, const std::string& tag,
                                  std::vector<engine::Node*>& out) {
    findAllChildsByTag(node, tag, out, kUnlimitedDepth, true);
}

void GavoUtil::findAllChildsByTag(engine::Node* node, int tag, std::vector<engine::Node*>& out, int depth,
                                  bool includeSelf) {
    walk(node, depth, includeSelf, [&](engine::Node* candidate) {
        if (candidate->getTag() == tag) {
            out.push_back(candidate);
        }
    });
}

void GavoUtil::findAllChildsByTag(engine::Node* node, int tag, std::vector<engine::Node*>& out) {
    findAllChildsByTag(node, tag, out, kUnlimitedDepth, true);
}

// Touchable is reached by a dynamic cast, so nodes of other types are passed over. Those with
// touch already off are left out as well: handing the list to setAllTouchEnable with false and
// later with true therefore does not switch on a node that was off before.
void GavoUtil::findAllTouchEnable(engine::Node* node, bool includeSelf,
                                  std::vector<engine::Touchable*>& out) {
    walk(node, kUnlimitedDepth, includeSelf, [&out](engine::Node* candidate) {
        auto* touchable = dynamic_cast<engine::Touchable*>(candidate);
        if (touchable != nullptr && touchable->isTouchEnabled()) {
            out.push_back(touchable);
        }
    });
}

// Starts from an empty vector, so a null node gives an empty result.
std::vector<engine::Touchable*> GavoUtil::findAllTouchEnable(engine::Node* node, bool includeSelf) {
    std::vector<engine::Touchable*> out;
    findAllTouchEnable(node, includeSelf, out);
    return out;
}

// Works as the touch search does, but for keypad input, and its result suits setAllKeyPadEnable in
// the same way.
void GavoUtil::findAllKeyPadEnable(engine::Node* node, bool includeSelf,
                                   std::vector<engine::Keypadable*>& out) {
    walk(node, kUnlimitedDepth, includeSelf, [&out](engine::Node* candidate) {
        auto* keypadable = dynamic_cast<engine::Keypadable*>(candidate);
        if (keypadable != nullptr && keypadable->isKeypadEnabled()) {
            out.push_back(keypadable);
        }
    });
}

std::vector<engine::Keypadable*> GavoUtil::findAllKeyPadEnable(engine::Node* node, bool includeSelf) {
    std::vector<engine::Keypadable*> out;
    findAllKeyPadEnable(node, includeSelf, out);
    return out;
}

// Null entries are skipped. The list holds plain pointers, so the nodes must still exist when it
// is used again later.
void GavoUtil::setAllTouchEnable(const std::vector<engine::Touchable*>& list, bool isEnabled) {
    for (engine::Touchable* touchable : list) {
        if (touchable != nullptr) {
            touchable->setTouchEnabled(isEnabled);
        }
    }
}

void GavoUtil::setAllKeyPadEnable(const std::vector<engine::Keypadable*>& list, bool isEnabled) {
    for (engine::Keypadable* keypadable : list) {
        if (keypadable != nullptr) {
            keypadable->setKeypadEnabled(isEnabled);
        }
    }
}

// The point has to be in the node's own coordinates, because the rectangle starts at (0, 0) and
// ignores the node's position and scale. For a 100 x 50 node, (40, 20) is inside and (120, 20) is
// outside.
bool GavoUtil::isPositionInsideNode(const engine::Node* node, const engine::Vec2& point) {
    if (node == nullptr) {
        return false;
    }
    const engine::Size& size = node->getContentSize();
    return engine::Rect(0.f, 0.f, size.width, size.height).containsPoint(point);
}

// In the node's own coordinates as well: a 100 x 50 node gives (50, 25). A null node gives a
// default Vec2.
engine::Vec2 GavoUtil::getCenterOfContentSize(const engine::Node* node) {
    if (node == nullptr) {
        return engine::Vec2();
    }
    const engine::Size& size = node->getContentSize();
    return engine::Vec2(size.width * kHalf, size.height * kHalf);
}

bool GavoUtil::runAnimationForSequenceName(engine::Node* node, const std::string& name, bool flag) {
    if (node == nullptr) {
        return false;
    }
    // The animation manager is expected as the node's user object. When that is missing or of
    // another type, or the sequence is unknown, the result is false and nothing is started.
    auto* manager = dynamic_cast<engine::AnimationManager*>(node->getUserObject());
    if (manager == nullptr || !manager->hasSequence(name)) {
        return false;
    }
    manager->runTimelineByName(name, 0.f, flag);
    return true;
}

engine::Node* GavoUtil::loadCCB(const std::string& file, engine::Ref* owner, const engine::Size& parentSize) {
    // Registering on each call, ahead of the reading, spares callers a setup step.
    GavoNodeLoaders::registerWithSharedLibrary();
    // The reader is held just for this call. The root goes back as a plain pointer, so a caller
    // that wants to keep it must retain it or add it to a parent.
    engine::RefPtr<engine::LayoutReader> reader(engine::LayoutReader::create());
    if (reader == nullptr) {
        engine::log(engine::LogPriority::Error, kLogTag, "loadCCB(%s): no layout reader", file.c_str());
        return nullptr;
    }
    engine::Node* root = reader->readNodeGraphFromFile(file, owner, parentSize);
    // A failed read is logged and null is passed on, so callers have to check the result.
    if (root == nullptr) {
        engine::log(engine::LogPriority::Warn, kLogTag, "loadCCB(%s): the layout could not be read",
                    file.c_str());
    }
    return root;
}

// Lays the root out against the window size, for layouts that fill the screen.
engine::Node* GavoUtil::loadCCB(const std::string& file, engine::Ref* owner) {
    return loadCCB(file, owner, engine::Director::getInstance().getWinSize());
}

std::string GavoUtil::getCurrentLanguageCode() {
    return GavoLanguageCode::getCurrentLanguageCode();
}

// Language calls go straight through, so a code set here is the same one that direct users of
// GavoLanguageCode set.
void GavoUtil::setCurrentLanguageCode(const std::string& code) {
    GavoLanguageCode::setCurrentLanguageCode(code);
}

std::vector<std::string> GavoUtil::getPreferredLanguageAndRegions() {
    return GavoLanguageCode::getPreferredLanguageAndRegions();
}

bool GavoUtil::isTranditionalChinese(const std::string& language, const std::string& region) {
    return GavoLanguageCode::isTranditionalChinese(language, region);
}

// The random helpers add no range checks; limits and edge cases are those of GavoRandom.
double GavoUtil::random_raw(double max) {
    return GavoRandom::random_raw(max);
}

float GavoUtil::random(float max) {
    return GavoRandom::random(max);
}

float GavoUtil::random(float min, float max) {
    return GavoRandom::random(min, max);
}

int GavoUtil::random_int(int n) {
    return GavoRandom::random_int(n);
}

int GavoUtil::random_int_from_time(int n) {
    return GavoRandom::random_int_from_time(n);
}

std::int64_t GavoUtil::getMillisecondNow() {
    return GavoClock::getMillisecondNow();
}

// Arguments and result pass through unchanged, so ownership of the returned sprite follows
// GavoResizedSprite.
engine::Sprite* GavoUtil::newResizedSprite(engine::Sprite* sprite, int width, int height) {
    return GavoResizedSprite::newResizedSprite(sprite, width, height);
}
