#pragma once

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/nodes/Node.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Keypadable;
class Ref;
class Sprite;
class Touchable;
} // namespace engine

// Look-ups over the scene graph and small node helpers; static functions only,
// no state. Searches are depth first in pre-order with children in child-list
// order. Nothing found is returned retained: the scene graph owns the nodes.
// Engine-thread only.
class GavoUtil {
public:
    // The depth the short forms search to: in effect no limit.
    static constexpr int kUnlimitedDepth = 999999;

    GavoUtil() = delete;

    // --- Finding nodes by tag -------------------------------------------------

    // `node` itself when `includeSelf` and it carries the string tag, else the
    // first match below it; null when there is none or `node` is null.
    [[nodiscard]] static engine::Node* findFirstChildByTag(engine::Node* node, const std::string& tag,
                                                           bool includeSelf);
    // The same with the integer tag.
    [[nodiscard]] static engine::Node* findFirstChildByTag(engine::Node* node, int tag, bool includeSelf);

    // Appends to `out` every node carrying the tag: `node` when `includeSelf`,
    // and, while `depth` is above 0, its children with one level less (each of
    // them counting itself). The short forms search every level, `node` included.
    static void findAllChildsByTag(engine::Node* node, const std::string& tag,
                                   std::vector<engine::Node*>& out, int depth, bool includeSelf);
    static void findAllChildsByTag(engine::Node* node, const std::string& tag,
                                   std::vector<engine::Node*>& out);
    static void findAllChildsByTag(engine::Node* node, int tag, std::vector<engine::Node*>& out, int depth,
                                   bool includeSelf);
    static void findAllChildsByTag(engine::Node* node, int tag, std::vector<engine::Node*>& out);

    // Appends every node that is a `NodeClass` (by its run-time type), with the
    // same depth rules.
    template <typename NodeClass>
    static void findAllChildsByClass(engine::Node* node, std::vector<NodeClass*>& out, int depth,
                                     bool includeSelf);

    // --- Switching input of whole subtrees ----------------------------------

    // Appends every node below `node` (and `node` itself when `includeSelf`)
    // that is a `Touchable` with touch on, at any depth.
    static void findAllTouchEnable(engine::Node* node, bool includeSelf,
                                   std::vector<engine::Touchable*>& out);
    [[nodiscard]] static std::vector<engine::Touchable*> findAllTouchEnable(engine::Node* node,
                                                                            bool includeSelf);
    // The same for `Keypadable` with keys on.
    static void findAllKeyPadEnable(engine::Node* node, bool includeSelf,
                                    std::vector<engine::Keypadable*>& out);
    [[nodiscard]] static std::vector<engine::Keypadable*> findAllKeyPadEnable(engine::Node* node,
                                                                              bool includeSelf);
    // Switches every element, in order.
    static void setAllTouchEnable(const std::vector<engine::Touchable*>& list, bool isEnabled);
    static void setAllKeyPadEnable(const std::vector<engine::Keypadable*>& list, bool isEnabled);

    // --- Geometry ---------------------------------------------------------------

    // Whether `point` (in the node's space) lies in (0, 0, width, height),
    // edges included. False for a null node.
    [[nodiscard]] static bool isPositionInsideNode(const engine::Node* node, const engine::Vec2& point);
    [[nodiscard]] static engine::Vec2 getCenterOfContentSize(const engine::Node* node);

    // --- Layouts and timelines --------------------------------------------------

    // Runs the timeline `name` of the layout whose root is `node` (the root's
    // plain user object is its animation manager) with no tween. `flag` is
    // handed on and changes nothing. False when `node` is no layout root or has
    // no such timeline.
    static bool runAnimationForSequenceName(engine::Node* node, const std::string& name, bool flag);

    // Reads a layout file with the shared loader table (the framework's node
    // classes registered) and `owner` receiving the member assignments and
    // selector resolutions. The root comes back autoreleased and unattached,
    // or null with a log line. Without a size the director's window size is
    // what the root's relative positions and sizes refer to.
    [[nodiscard]] static engine::Node* loadCCB(const std::string& file, engine::Ref* owner,
                                               const engine::Size& parentSize);
    [[nodiscard]] static engine::Node* loadCCB(const std::string& file, engine::Ref* owner);

    // --- Language codes, random numbers, clock, resized sprites ---------------
    // The same operations as GavoLanguageCode, GavoRandom, GavoClock and
    // GavoResizedSprite, which hold their state and say what they do; offered
    // here too because scenes reach every framework helper through GavoUtil.

    [[nodiscard]] static std::string getCurrentLanguageCode();
    static void setCurrentLanguageCode(const std::string& code);
    [[nodiscard]] static std::vector<std::string> getPreferredLanguageAndRegions();
    [[nodiscard]] static bool isTranditionalChinese(const std::string& language, const std::string& region);

    [[nodiscard]] static double random_raw(double max);
    [[nodiscard]] static float random(float max);
    [[nodiscard]] static float random(float min, float max);
    [[nodiscard]] static int random_int(int n);
    [[nodiscard]] static int random_int_from_time(int n);
    [[nodiscard]] static std::int64_t getMillisecondNow();
    // The caller owns the returned sprite (not autoreleased).
    [[nodiscard]] static engine::Sprite* newResizedSprite(engine::Sprite* sprite, int width, int height);
};

template <typename NodeClass>
void GavoUtil::findAllChildsByClass(engine::Node* node, std::vector<NodeClass*>& out, int depth,
                                    bool includeSelf) {
    if (node == nullptr) {
        return;
    }
    if (includeSelf) {
        if (auto* match = dynamic_cast<NodeClass*>(node)) {
            out.push_back(match);
        }
    }
    if (depth <= 0) {
        return;
    }
    for (engine::Node* child : node->getChildren()) {
        if (child == nullptr) {
            break;
        }
        findAllChildsByClass(child, out, depth - 1, true);
    }
}
