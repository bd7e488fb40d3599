#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/layout/LayoutDocument.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

class Action;
class AnimationManager;
class Node;
class NodeLoader;
class NodeLoaderLibrary;
class SpriteFrame;
class String;
class Texture2D;

using LayoutMenuCallback = std::function<void(Ref* sender)>;
using LayoutControlCallback = std::function<void(Ref* sender, unsigned int controlEvents)>;

// Resolves the selector names of a layout file for a target: the owner handed
// to the reader, or the document root when it implements this interface.
// Every hook may resolve nothing.
class LayoutSelectorResolver {
public:
    virtual ~LayoutSelectorResolver() = default;
    // What a menu item calls when it is activated.
    [[nodiscard]] virtual LayoutMenuCallback onResolveMenuItemSelector(Ref* target,
                                                                       const std::string& selectorName);
    // What a control calls for the events of its control-event mask.
    [[nodiscard]] virtual LayoutControlCallback onResolveControlSelector(Ref* target,
                                                                         const std::string& selectorName);
    // The action a timeline callback keyframe stands for (autoreleased), or null.
    // `target` is the callback's target: the layout root or the owner. The
    // manager keeps the action and runs a copy each time the keyframe is reached.
    [[nodiscard]] virtual Action* onResolveTimelineCallback(Ref* target, const std::string& callbackName);
};

// Receives the member-variable assignments and custom properties of a layout.
class LayoutMemberAssigner {
public:
    virtual ~LayoutMemberAssigner() = default;
    // `target` is the owner, or the document root for document-root assignments
    // when it implements this interface. Returns whether the name was taken.
    virtual bool onAssignMember(Ref* target, const std::string& memberName, Node* node) = 0;
    // An extra property other than "extTags", given as text; it is kept in the
    // node's custom-property store whatever this returns.
    virtual bool onAssignCustomProperty(Ref* target, Node* node, const std::string& name,
                                        const std::string& value);
};

// Reads a binary layout file into a node tree, with an animation manager (the
// layout's named timelines) as the plain user object of its root and of the
// root of every embedded layout.
//
// Nodes are made by the loaders of a NodeLoaderLibrary (the shared table unless
// another is given). With no separate assigner or resolver, the owner receives
// those calls when it implements the interfaces. Member-variable assignments are
// delivered once the whole file, embedded layouts included, is built, its
// managers attached and their auto-play timelines started, in document order.
//
// A broken file, a missing or broken embedded layout, or a file that embeds
// itself fails the whole read with a log line and gives no root; a missing
// picture or sound gives a warning and an empty sprite or a silent keyframe.
// Everything the read creates outlives the reader. Engine-thread only.
class LayoutReader : public Ref {
public:
    // Embedded layouts nested deeper than this fail the read.
    static constexpr int kMaximumEmbeddingDepth = 16;
    // A read that would open more layout files than this fails (files that
    // embed others several times each multiply quickly).
    static constexpr std::size_t kMaximumLayoutFiles = 512;
    // The key prefix under which a node's custom properties are kept as keyed
    // user objects holding text.
    static constexpr const char* kCustomPropertyPrefix = "@@PROP:";

    // `library`, `assigner` and `resolver` are not owned and must outlive the reader.
    [[nodiscard]] static LayoutReader* create(NodeLoaderLibrary* library = nullptr,
                                              LayoutMemberAssigner* assigner = nullptr,
                                              LayoutSelectorResolver* resolver = nullptr);
    ~LayoutReader() override;

    // Reads a published layout found through the file look-up (a ".ccb" name is
    // read as its ".ccbi"). `parentSize` is what the root's relative positions
    // and sizes refer to. Returns the root, autoreleased and unattached, or null.
    [[nodiscard]] Node* readNodeGraphFromFile(const std::string& file, Ref* owner, const Size& parentSize);
    [[nodiscard]] Node* readNodeGraphFromData(const std::vector<unsigned char>& bytes,
                                              const std::string& name, Ref* owner, const Size& parentSize);

    // One-shot read with a new reader on the shared loader table, the owner
    // receiving every hook; without a size the director's window size is used.
    [[nodiscard]] static Node* loadLayout(const std::string& file, Ref* owner, const Size& parentSize);
    [[nodiscard]] static Node* loadLayout(const std::string& file, Ref* owner);

    // A node's custom property (an extra property of the file), or null.
    [[nodiscard]] static const String* getCustomProperty(const Node* node, const std::string& name);
    static void setCustomProperty(Node* node, const std::string& name, const std::string& value);

    // For loaders, while a read is in progress.
    [[nodiscard]] float getResolutionScale() const { return 1.f; }
    [[nodiscard]] Ref* getOwner() const { return m_owner; }
    [[nodiscard]] Node* getDocumentRoot() const;
    [[nodiscard]] AnimationManager* getAnimationManager() const;
    // The size relative positions and sizes of the node being read refer to.
    [[nodiscard]] const Size& getContainerSize() const { return m_containerSize; }
    [[nodiscard]] Vec2 absolutePosition(const LayoutValue& position) const;
    [[nodiscard]] Size absoluteSize(const LayoutValue& size) const;
    // A frame from a sprite sheet (sheet given) or a whole picture; null with a
    // warning when it cannot be found, null silently when both names are empty.
    [[nodiscard]] RefPtr<SpriteFrame> loadSpriteFrame(const std::string& sheet,
                                                      const std::string& frameOrFile);
    [[nodiscard]] Texture2D* loadTexture(const std::string& path);
    [[nodiscard]] LayoutMenuCallback resolveMenuSelector(const std::string& selectorName, int target);
    [[nodiscard]] LayoutControlCallback resolveControlSelector(const std::string& selectorName, int target);
    // Reads the embedded layout `path` with `holder`'s content size as its
    // parent size; its root is returned unattached, with its own manager. Null
    // for an empty path; a failure also fails the whole read.
    [[nodiscard]] Node* readEmbeddedLayout(const std::string& path, Node* holder);
    // Marks the whole read as failed with a log line.
    void fail(const std::string& message);

protected:
    LayoutReader(NodeLoaderLibrary* library, LayoutMemberAssigner* assigner,
                 LayoutSelectorResolver* resolver);

private:
    struct DocumentState;
    struct PendingMember {
        std::uint32_t targetType;
        std::string name;
        RefPtr<Node> node;
        RefPtr<Node> documentRoot; // held: an earlier assignment may remove it from the tree
    };

    Node* readDocument(LayoutDocument&& document, const std::string& path, const Size& parentSize);
    Node* readNode(const LayoutNode& data, Node* parent);
    Node* readPlaceholder(const LayoutNode& data, Node* parent);
    void applyProperties(NodeLoader& loader, Node* node, Node* parent, const LayoutNode& data,
                         const LayoutProperty* skipped);
    void applyExtTags(Node* node, const std::string& value);
    void applyExtraProperties(Node* node, const LayoutNode& data);
    void addTimelines(Node* node, const LayoutNode& data);
    void readChildren(Node* node, const LayoutNode& data);
    void recordMember(const LayoutNode& data, Node* node);
    void resolveTimelineCallbacks(DocumentState& state, const LayoutDocument& document);
    void finishRead();
    [[nodiscard]] Ref* targetObject(int target) const;
    [[nodiscard]] LayoutSelectorResolver* resolverFor(Ref* target) const;
    [[nodiscard]] LayoutMemberAssigner* assignerFor(Ref* target) const;
    void reset();

    NodeLoaderLibrary* m_library;       // not owned
    LayoutMemberAssigner* m_assigner;   // not owned
    LayoutSelectorResolver* m_resolver; // not owned
    Ref* m_owner = nullptr;             // not owned
    std::vector<std::unique_ptr<DocumentState>> m_documents;
    std::vector<DocumentState*> m_documentStack;
    std::vector<RefPtr<AnimationManager>> m_managers;
    std::vector<PendingMember> m_pendingMembers;
    std::set<std::string> m_missingFiles; // pictures and sheets already found missing in this read
    Size m_containerSize;
    bool m_hasFailed = false;
};

} // namespace engine
