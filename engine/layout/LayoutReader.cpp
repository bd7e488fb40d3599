/*
 * Turns decoded layout documents into a live node tree. The reading is recursive: readDocument
 * pushes a state on the document stack, readNode builds a node with its properties, timelines and
 * member name and then descends into its children, and a "CCBFile" entry starts another
 * readDocument. The stack top, the container size and the failure flag are shared by these steps,
 * so each step that changes the first two puts them back. Once the flag is set, the whole read
 * yields null. Auto-play timelines and member names wait in lists until the full tree stands, and
 * reset empties the per-read state around each read.
 */
#include "engine/layout/LayoutReader.h"

#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/core/Director.h"
#include "engine/layout/AnimationManager.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutDecoder.h"
#include "engine/layout/LayoutPlaceholder.h"
#include "engine/layout/LayoutUnits.h"
#include "engine/layout/NodeLoader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/nodes/Node.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

#include <cstdio>

namespace engine {

namespace {

constexpr const char* kLogTag = "LayoutReader";
constexpr const char* kExtTagsName = "extTags";
constexpr const char* kTagBlanks = " \t\n\v\f\r";

bool isTextType(LayoutPropertyType type) {
    return type == LayoutPropertyType::String || type == LayoutPropertyType::Text;
}

bool endsWith(const std::string& text, const std::string& suffix) {
    // The size test comes first because the subtraction below is unsigned and would wrap for a
    // text shorter than the suffix.
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A custom property's value as text, the way code reads it back.
std::string textOf(const LayoutProperty& property) {
    // Types without a case of their own fall through to the first string of the value.
    const LayoutValue& value = property.value;
    switch (property.type) {
    case LayoutPropertyType::Check:
        return value.integers[0] != 0 ? "true" : "false";
    case LayoutPropertyType::Integer:
    case LayoutPropertyType::IntegerLabeled:
    case LayoutPropertyType::Byte:
        return std::to_string(value.integers[0]);
    case LayoutPropertyType::Float:
    case LayoutPropertyType::Degrees:
    case LayoutPropertyType::FloatScale: {
        char text[32];
        // "%g" keeps six significant digits and drops trailing zeros: 0.5 gives "0.5", 1234567
        // gives "1.23457e+06". Even the longest result fits well within 32 bytes.
        std::snprintf(text, sizeof text, "%g", static_cast<double>(value.floats[0]));
        return text;
    }
    default:
        return value.strings[0];
    }
}

// Applies the properties of an embedded-layout entry, whose target can be a node of whatever class
// the embedded root has. Built on first use and shared by all readers.
NodeLoader& plainNodeLoader() {
    static NodeLoader gs_loader;
    return gs_loader;
}

NodeLoader& fallbackLayerLoader() {
    static LayerLoader gs_loader;
    return gs_loader;
}

} // namespace

// The default resolvers find nothing, so a subclass overrides just the kinds of selector it
// handles.
LayoutMenuCallback LayoutSelectorResolver::onResolveMenuItemSelector(Ref*, const std::string&) {
    return {};
}

LayoutControlCallback LayoutSelectorResolver::onResolveControlSelector(Ref*, const std::string&) {
    return {};
}

Action* LayoutSelectorResolver::onResolveTimelineCallback(Ref*, const std::string&) {
    return nullptr;
}

// The reader ignores this result; the value is already stored on the node when the hook runs.
bool LayoutMemberAssigner::onAssignCustomProperty(Ref*, Node*, const std::string&, const std::string&) {
    return false;
}

// What the reader keeps for one file while its nodes are read. The nodes are built from references
// into `document`, so the state must stay put until the file is finished. `root` is set by the
// first node created.
struct LayoutReader::DocumentState {
    LayoutDocument document;
    std::string path;
    RefPtr<AnimationManager> manager;
    Node* root = nullptr; // not owned
};

LayoutReader* LayoutReader::create(NodeLoaderLibrary* library, LayoutMemberAssigner* assigner,
                                   LayoutSelectorResolver* resolver) {
    auto* reader = new LayoutReader(library, assigner, resolver);
    reader->autorelease();
    return reader;
}

// A null library means the shared one; a null assigner or resolver sends the lookups to the
// document root or the owner instead.
LayoutReader::LayoutReader(NodeLoaderLibrary* library, LayoutMemberAssigner* assigner,
                           LayoutSelectorResolver* resolver)
    : m_library(library != nullptr ? library : &NodeLoaderLibrary::getInstance()), m_assigner(assigner),
      m_resolver(resolver) {}

// Defined here, where DocumentState is complete, because destroying the owned states needs the
// full type.
LayoutReader::~LayoutReader() = default;

Node* LayoutReader::loadLayout(const std::string& file, Ref* owner, const Size& parentSize) {
    auto* reader = new LayoutReader(nullptr, nullptr, nullptr);
    Node* root = reader->readNodeGraphFromFile(file, owner, parentSize);
    // Drops the reference from `new` at once instead of leaving the reader to the autorelease
    // pool.
    reader->release();
    return root;
}

Node* LayoutReader::loadLayout(const std::string& file, Ref* owner) {
    return loadLayout(file, owner, Director::getInstance().getWinSize());
}

const String* LayoutReader::getCustomProperty(const Node* node, const std::string& name) {
    // The cast gives null both when nothing is stored under the name and when the stored object is
    // not a String.
    return node != nullptr ? dynamic_cast<const String*>(node->getUserObject(kCustomPropertyPrefix + name))
                           : nullptr;
}

void LayoutReader::setCustomProperty(Node* node, const std::string& name, const std::string& value) {
    if (node != nullptr) {
        // The prefix keeps custom names apart from other user objects on the node;
        // getCustomProperty must use the same one.
        node->setUserObject(kCustomPropertyPrefix + name, String::create(value));
    }
}

// Library, assigner and resolver are left alone, so the same reader can read again.
void LayoutReader::reset() {
    m_owner = nullptr;
    m_documentStack.clear();
    m_documents.clear();
    m_managers.clear();
    m_pendingMembers.clear();
    m_missingFiles.clear();
    m_containerSize = Size();
    m_hasFailed = false;
}

// Logs just the first failure of a read, since later ones tend to follow from it. The file named
// is the one on top of the stack, so when an embedded file cannot be opened the message names the
// layout that embeds it.
void LayoutReader::fail(const std::string& message) {
    if (!m_hasFailed) {
        const std::string file = m_documentStack.empty() ? std::string() : m_documentStack.back()->path;
        log(LogPriority::Error, kLogTag, "%s: %s", file.c_str(), message.c_str());
    }
    m_hasFailed = true;
}

Node* LayoutReader::readNodeGraphFromFile(const std::string& file, Ref* owner, const Size& parentSize) {
    // "menu.ccb" becomes "menu.ccbi", while "menu.ccbi" passes unchanged.
    const std::string published = endsWith(file, ".ccb") ? file + "i" : file;
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(published);
    std::vector<unsigned char> bytes = FileUtils::getInstance().getFileData(fullPath);
    if (bytes.empty()) {
        log(LogPriority::Error, kLogTag, "%s: layout file missing or empty", file.c_str());
        return nullptr;
    }
    // The resolved path becomes the document's name, because embedded files are compared with it
    // by resolved path to detect a cycle.
    return readNodeGraphFromData(bytes, fullPath, owner, parentSize);
}

Node* LayoutReader::readNodeGraphFromData(const std::vector<unsigned char>& bytes, const std::string& name,
                                          Ref* owner, const Size& parentSize) {
    // Loaders and hooks run during the read and may drop the last outside reference to the reader;
    // this one keeps it alive to the end.
    const RefPtr<LayoutReader> self(this);
    reset();
    m_owner = owner;
    std::optional<LayoutDocument> document = LayoutDecoder::decode(bytes, name);
    if (!document) {
        return nullptr;
    }
    // Holds the tree while finishRead runs hooks and reset lets go of the lists that also refer to
    // its nodes.
    const RefPtr<Node> root(readDocument(std::move(*document), name, parentSize));
    if (m_hasFailed || root == nullptr) {
        reset();
        return nullptr;
    }
    // Must come before the reset, which empties the lists of managers and members that finishRead
    // works from.
    finishRead();
    reset();
    return root.get();
}

Node* LayoutReader::readDocument(LayoutDocument&& document, const std::string& path, const Size& parentSize) {
    // The outer layout counts as one level, as it is on the stack while its embedded files are
    // read.
    if (static_cast<int>(m_documentStack.size()) >= kMaximumEmbeddingDepth) {
        fail("embedded layouts nested deeper than " + std::to_string(kMaximumEmbeddingDepth));
        return nullptr;
    }
    // Looks at open documents only: a file may be embedded twice side by side, but not inside
    // itself.
    for (const DocumentState* open : m_documentStack) {
        if (open->path == path) {
            fail("the layout embeds itself (" + path + ")");
            return nullptr;
        }
    }
    // Counts each document opened in this read, the outer one included. A file embedded three
    // times counts three times, as states stay in m_documents until the reset.
    if (m_documents.size() >= kMaximumLayoutFiles) {
        fail("more than " + std::to_string(kMaximumLayoutFiles) + " embedded layouts");
        return nullptr;
    }
    auto state = std::make_unique<DocumentState>();
    state->document = std::move(document);
    state->path = path;
    state->manager = AnimationManager::create();
    state->manager->setSequences(state->document.sequences, state->document.autoPlaySequenceId);
    // The stack keeps plain pointers. They stay valid when m_documents grows, since the vector
    // moves the owning pointers and not the states.
    DocumentState* current = state.get();
    m_documents.push_back(std::move(state));
    m_managers.push_back(current->manager);
    m_documentStack.push_back(current);
    const Size savedContainer = m_containerSize;
    // Positions and sizes in this file are relative to the given size; the embedding file's own
    // container returns below, after a failure too.
    m_containerSize = parentSize;

    // The root gets no parent here, even for an embedded file: readPlaceholder attaches it
    // afterwards.
    Node* root = readNode(current->document.root, nullptr);
    if (root != nullptr && !m_hasFailed) {
        // Each document's root carries its own manager, so an embedded layout keeps its timelines
        // separate from the outer one's.
        root->setUserObject(current->manager.get());
        resolveTimelineCallbacks(*current, current->document);
    }

    m_containerSize = savedContainer;
    m_documentStack.pop_back();
    return m_hasFailed ? nullptr : root;
}

Node* LayoutReader::readNode(const LayoutNode& data, Node* parent) {
    if (m_hasFailed) {
        return nullptr;
    }
    if (data.className == "CCBFile") {
        return readPlaceholder(data, parent);
    }
    NodeLoader* loader = m_library->getNodeLoader(data.className);
    if (loader == nullptr) {
        // An unknown class costs a warning, not the read: its children and the properties a layer
        // understands still load.
        log(LogPriority::Warn, kLogTag, "unknown node class \"%s\" loads as a plain layer",
            data.className.c_str());
        loader = &fallbackLayerLoader();
    }
    // This reference ends with the method, so the returned node lives on through the autorelease
    // pool, as one from LayoutPlaceholder::create does, until the caller adds it to a parent.
    const RefPtr<Node> node(loader->createNode(parent, *this));
    if (node == nullptr) {
        fail("cannot create a node of class \"" + data.className + "\"");
        return nullptr;
    }
    DocumentState& state = *m_documentStack.back();
    // The first node created is the document root. It is recorded before its properties are
    // applied, because a selector among them may already target the root.
    if (state.root == nullptr) {
        state.root = node.get();
        state.manager->setRootNode(node.get());
    }
    applyProperties(*loader, node.get(), parent, data, nullptr);
    applyExtraProperties(node.get(), data);
    loader->onPropertiesApplied(node.get(), *this);
    addTimelines(node.get(), data);
    recordMember(data, node.get());
    // Children come last: their container is this node's content size, which the properties above
    // may set, and the node's own member name has to precede theirs.
    readChildren(node.get(), data);
    return m_hasFailed ? nullptr : node.get();
}

Node* LayoutReader::readPlaceholder(const LayoutNode& data, Node* parent) {
    const RefPtr<LayoutPlaceholder> placeholder(LayoutPlaceholder::create());
    if (placeholder == nullptr) {
        fail("cannot create an embedded-layout placeholder");
        return nullptr;
    }
    DocumentState& state = *m_documentStack.back();
    // An entry can itself be the root of its file; then the placeholder, not the embedded root, is
    // the document root.
    if (state.root == nullptr) {
        state.root = placeholder.get();
        state.manager->setRootNode(placeholder.get());
    }
    // Must precede readEmbeddedLayout, which takes the holder's content size as the embedded
    // file's container.
    placeholder->setContentSize(m_containerSize);
    // The entry's member name belongs to the embedded root but comes before the
    // embedded file's own members in document order.
    const std::size_t memberSlot = m_pendingMembers.size();
    const LayoutProperty* file = data.findProperty("ccbFile");
    Node* embedded = nullptr;
    // The type is checked because only a value of this type is taken to hold a path in its first
    // string.
    if (file != nullptr && file->type == LayoutPropertyType::CCBFile) {
        embedded = readEmbeddedLayout(file->value.strings[0], placeholder.get());
        if (m_hasFailed) {
            return nullptr;
        }
    }
    // Null without a failure means the entry had no path; the placeholder then stays without an
    // embedded root and takes the entry's properties itself.
    if (embedded != nullptr) {
        placeholder->addChild(embedded);
    }
    Node* target = embedded != nullptr ? embedded : placeholder.get();
    // By now readDocument has restored the outer container and popped the embedded file. Relative
    // values of the entry thus resolve against the outer parent, and its timelines go to the outer
    // document's manager.
    applyProperties(plainNodeLoader(), target, parent, data, file);
    applyExtraProperties(target, data);
    addTimelines(target, data);
    if (data.memberType != 0) {
        // With 3 names pending before the embedded file and 2 added by it, the entry's name goes
        // in at index 3 and those two move to 4 and 5. Its document root is the outer one, where
        // the name was given.
        m_pendingMembers.insert(m_pendingMembers.begin() + static_cast<std::ptrdiff_t>(memberSlot),
                                PendingMember{data.memberType, data.memberName, target, state.root});
    }
    // Children listed on the entry itself go into the placeholder, added after the embedded root.
    readChildren(placeholder.get(), data);
    return m_hasFailed ? nullptr : placeholder.get();
}

void LayoutReader::applyProperties(NodeLoader& loader, Node* node, Node* parent, const LayoutNode& data,
                                   const LayoutProperty* skipped) {
    for (const LayoutProperty& property : data.properties) {
        // Compared by address, so just the one property already used for the path is left out.
        if (&property == skipped) {
            continue;
        }
        // Desktop-only properties do not apply on a touch device.
        if (property.platform == 2) {
            continue;
        }
        // Tags are handled ahead of the loader, so no loader has to know the name.
        if (property.name == kExtTagsName && isTextType(property.type)) {
            applyExtTags(node, property.value.strings[0]);
            continue;
        }
        // A property the loader does not know is skipped with a warning and the read goes on.
        if (!loader.applyProperty(node, parent, property, *this)) {
            log(LogPriority::Warn, kLogTag, "unknown property \"%s\" (%s) of class \"%s\" skipped",
                property.name.c_str(), layoutPropertyTypeName(property.type), data.className.c_str());
        }
        // The loader has the reader in hand and can make the read fail through it.
        if (m_hasFailed) {
            return;
        }
    }
}

// Splits at commas and trims each piece: "a, b c" gives "a" and "b c". Empty pieces are dropped,
// so "a,,b" gives two tags, but a piece of blanks alone is added as an empty tag.
void LayoutReader::applyExtTags(Node* node, const std::string& value) {
    std::size_t start = 0;
    // The start may equal the size, after a trailing comma or for an empty value; substr then
    // gives an empty piece and the loop ends.
    while (start <= value.size()) {
        const std::size_t comma = value.find(',', start);
        const std::size_t end = comma == std::string::npos ? value.size() : comma;
        const std::string piece = value.substr(start, end - start);
        if (!piece.empty()) {
            const std::size_t first = piece.find_first_not_of(kTagBlanks);
            const std::size_t last = piece.find_last_not_of(kTagBlanks);
            node->addTagStr(first == std::string::npos ? std::string()
                                                       : piece.substr(first, last - first + 1));
        }
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
}

void LayoutReader::applyExtraProperties(Node* node, const LayoutNode& data) {
    for (const LayoutProperty& property : data.extraProperties) {
        if (property.name == kExtTagsName && isTextType(property.type)) {
            applyExtTags(node, property.value.strings[0]);
            continue;
        }
        const std::string text = textOf(property);
        setCustomProperty(node, property.name, text);
        // The text is on the node already, so code can read it back even when neither a separate
        // assigner nor the owner takes it.
        if (LayoutMemberAssigner* assigner = assignerFor(m_owner)) {
            assigner->onAssignCustomProperty(m_owner, node, property.name, text);
        }
    }
}

void LayoutReader::addTimelines(Node* node, const LayoutNode& data) {
    if (data.sequences.empty()) {
        return;
    }
    AnimationManager::NodeInfo info;
    // Keyframes of position and scale need the unit type of the static property to be converted;
    // without a property of the expected type the defaults of NodeInfo stand.
    const LayoutProperty* position = data.findProperty("position");
    if (position != nullptr && position->type == LayoutPropertyType::Position) {
        info.positionType = position->value.integers[0];
    }
    const LayoutProperty* scale = data.findProperty("scale");
    if (scale != nullptr && scale->type == LayoutPropertyType::ScaleLock) {
        info.scaleType = scale->value.integers[0];
    }
    // Still the parent's size, as readChildren has not yet switched to this node's own.
    info.containerSize = m_containerSize;
    info.resolutionScale = getResolutionScale();
    // Indexed by sequence, property and keyframe, in step with data.sequences. Tracks of other
    // types keep an empty list, and a frame that cannot be loaded is stored as null, so the
    // indexes still match.
    std::vector<std::vector<std::vector<RefPtr<SpriteFrame>>>> frames(data.sequences.size());
    for (std::size_t s = 0; s < data.sequences.size(); ++s) {
        const LayoutNodeSequence& sequence = data.sequences[s];
        frames[s].resize(sequence.properties.size());
        for (std::size_t p = 0; p < sequence.properties.size(); ++p) {
            const LayoutAnimatedProperty& track = sequence.properties[p];
            if (track.type != LayoutPropertyType::SpriteFrame) {
                continue;
            }
            for (const LayoutKeyframe& keyframe : track.keyframes) {
                frames[s][p].push_back(loadSpriteFrame(keyframe.value.strings[0], keyframe.value.strings[1]));
            }
        }
    }
    m_documentStack.back()->manager->addNode(node, data.sequences, info, std::move(frames));
}

void LayoutReader::readChildren(Node* node, const LayoutNode& data) {
    const Size savedContainer = m_containerSize;
    // Children measure against this node. The old size is restored after the loop, on failure as
    // well, so the node's siblings again see their common parent.
    m_containerSize = node->getContentSize();
    for (const LayoutNode& childData : data.children) {
        Node* child = readNode(childData, node);
        if (m_hasFailed) {
            break;
        }
        if (child != nullptr) {
            node->addChild(child);
        }
    }
    m_containerSize = savedContainer;
}

void LayoutReader::recordMember(const LayoutNode& data, Node* node) {
    if (data.memberType == 0) {
        return;
    }
    // The root is stored with the name because the document stack is empty by the time finishRead
    // hands the names out.
    m_pendingMembers.push_back({data.memberType, data.memberName, node, m_documentStack.back()->root});
}

// Runs once the document's tree is built. Target 1 is the document root and 2 the owner; callbacks
// with another target, or with no resolver, get no action.
void LayoutReader::resolveTimelineCallbacks(DocumentState& state, const LayoutDocument& document) {
    for (const LayoutSequence& sequence : document.sequences) {
        for (std::size_t i = 0; i < sequence.callbacks.size(); ++i) {
            const LayoutCallbackKeyframe& callback = sequence.callbacks[i];
            Ref* target = callback.target == 1   ? static_cast<Ref*>(state.root)
                          : callback.target == 2 ? m_owner
                                                 : nullptr;
            LayoutSelectorResolver* resolver = target != nullptr ? resolverFor(target) : nullptr;
            if (resolver == nullptr) {
                continue;
            }
            state.manager->setCallbackAction(sequence.id, i,
                                             resolver->onResolveTimelineCallback(target, callback.selector));
        }
        for (std::size_t i = 0; i < sequence.sounds.size(); ++i) {
            // A missing sound silences its own keyframe and does not fail the read.
            const std::string& file = sequence.sounds[i].file;
            if (!FileUtils::getInstance().isFileExist(file)) {
                log(LogPriority::Warn, kLogTag, "%s: sound \"%s\" not found; its keyframe stays silent",
                    state.path.c_str(), file.c_str());
                state.manager->setSoundPlayable(sequence.id, i, false);
            }
        }
    }
}

void LayoutReader::finishRead() {
    // Every tree is built and every manager attached: start the auto-play
    // timelines, then hand out the member names in document order.
    const std::vector<RefPtr<AnimationManager>> managers = m_managers;
    for (const RefPtr<AnimationManager>& manager : managers) {
        // A negative id means the document has no auto-play timeline. Outer documents come before
        // those they embed, as a manager is listed before its nodes are read.
        if (manager->getAutoPlaySequenceId() >= 0) {
            manager->runTimelineById(
                static_cast<int>(manager->getAutoPlaySequenceId()), 0.f);
        }
    }
    // A hook may read another layout with this reader; keep what this read needs.
    const std::vector<PendingMember> members = m_pendingMembers;
    Ref* const owner = m_owner;
    LayoutMemberAssigner* const separateAssigner = m_assigner;
    // Target type 1 goes to the document root if that can take members; otherwise the owner is the
    // target. A separate assigner is preferred for making the call, then the root, then the owner.
    // With neither root nor separate assigner and an owner that is no assigner, the name is
    // dropped.
    for (const PendingMember& member : members) {
        Ref* target = owner;
        LayoutMemberAssigner* assigner = separateAssigner;
        auto* rootAssigner = dynamic_cast<LayoutMemberAssigner*>(member.documentRoot.get());
        if (member.targetType == 1 && rootAssigner != nullptr) {
            target = member.documentRoot.get();
            assigner = assigner != nullptr ? assigner : rootAssigner;
        }
        if (assigner == nullptr) {
            assigner = dynamic_cast<LayoutMemberAssigner*>(owner);
        }
        if (assigner != nullptr) {
            assigner->onAssignMember(target, member.name, member.node.get());
        }
    }
}

// Target 1 depends on the innermost open document, so inside an embedded file it means that file's
// root.
Ref* LayoutReader::targetObject(int target) const {
    if (target == 1) {
        return getDocumentRoot();
    }
    return target == 2 ? m_owner : nullptr;
}

// A separate resolver wins over the target object, and the owner is the last resort, so an owner
// can also answer for selectors aimed at a plain root node.
LayoutSelectorResolver* LayoutReader::resolverFor(Ref* target) const {
    if (m_resolver != nullptr) {
        return m_resolver;
    }
    if (auto* resolver = dynamic_cast<LayoutSelectorResolver*>(target)) {
        return resolver;
    }
    return dynamic_cast<LayoutSelectorResolver*>(m_owner);
}

// Unlike resolverFor, this does not fall back on the owner; applyExtraProperties passes the owner
// itself.
LayoutMemberAssigner* LayoutReader::assignerFor(Ref* target) const {
    if (m_assigner != nullptr) {
        return m_assigner;
    }
    return dynamic_cast<LayoutMemberAssigner*>(target);
}

Node* LayoutReader::getDocumentRoot() const {
    return m_documentStack.empty() ? nullptr : m_documentStack.back()->root;
}

AnimationManager* LayoutReader::getAnimationManager() const {
    return m_documentStack.empty() ? nullptr : m_documentStack.back()->manager.get();
}

// Meaningful only while a node is being read, when m_containerSize is the size of its parent.
Vec2 LayoutReader::absolutePosition(const LayoutValue& position) const {
    return layoutAbsolutePosition(position.floats[0], position.floats[1], position.integers[0],
                                  m_containerSize, getResolutionScale());
}

Size LayoutReader::absoluteSize(const LayoutValue& size) const {
    return layoutAbsoluteSize(size.floats[0], size.floats[1], size.integers[0], m_containerSize,
                              getResolutionScale());
}

// With a sheet the second name is a frame in it; without one it is the path of a picture. Null,
// after at most a warning, leaves the picture empty and the read goes on.
RefPtr<SpriteFrame> LayoutReader::loadSpriteFrame(const std::string& sheet, const std::string& frameOrFile) {
    if (frameOrFile.empty()) {
        return nullptr;
    }
    if (!sheet.empty()) {
        // A sheet or picture found missing once in a read is not looked for again.
        if (m_missingFiles.count(sheet) != 0) {
            return nullptr;
        }
        SpriteFrameCache& cache = SpriteFrameCache::getInstance();
        if (!cache.isSheetLoaded(sheet) && !cache.addSpriteFramesWithFile(sheet)) {
            log(LogPriority::Warn, kLogTag, "sprite sheet \"%s\" not loaded; its frames stay empty",
                sheet.c_str());
            m_missingFiles.insert(sheet);
            return nullptr;
        }
        // The cache is asked by frame name alone; the sheet name serves to get the sheet loaded
        // first.
        SpriteFrame* frame = cache.spriteFrameByName(frameOrFile);
        if (frame == nullptr) {
            log(LogPriority::Warn, kLogTag, "no frame \"%s\" in sprite sheet \"%s\"", frameOrFile.c_str(),
                sheet.c_str());
        }
        return frame;
    }
    Texture2D* texture = loadTexture(frameOrFile);
    if (texture == nullptr) {
        return nullptr;
    }
    const Size size = texture->getContentSize();
    // The frame covers the whole picture: a 64 by 32 texture gives the rectangle 0, 0, 64, 32.
    return SpriteFrame::createWithTexture(texture, Rect(0.f, 0.f, size.width, size.height));
}

Texture2D* LayoutReader::loadTexture(const std::string& path) {
    // Shares the set of missing files with the sheets. The reset empties it, so the next read
    // tries each file again.
    if (path.empty() || m_missingFiles.count(path) != 0) {
        return nullptr;
    }
    Texture2D* texture = TextureCache::getInstance().addImage(path);
    if (texture == nullptr) {
        log(LogPriority::Warn, kLogTag, "picture \"%s\" not found; it stays empty", path.c_str());
        m_missingFiles.insert(path);
    }
    return texture;
}

LayoutMenuCallback LayoutReader::resolveMenuSelector(const std::string& selectorName, int target) {
    Ref* object = targetObject(target);
    // No target or no name gives an empty callback, silently.
    if (object == nullptr || selectorName.empty()) {
        return {};
    }
    LayoutSelectorResolver* resolver = resolverFor(object);
    return resolver != nullptr ? resolver->onResolveMenuItemSelector(object, selectorName)
                               : LayoutMenuCallback{};
}

// Follows the same steps as resolveMenuSelector, asking the resolver for a control callback.
LayoutControlCallback LayoutReader::resolveControlSelector(const std::string& selectorName, int target) {
    Ref* object = targetObject(target);
    if (object == nullptr || selectorName.empty()) {
        return {};
    }
    LayoutSelectorResolver* resolver = resolverFor(object);
    return resolver != nullptr ? resolver->onResolveControlSelector(object, selectorName)
                               : LayoutControlCallback{};
}

Node* LayoutReader::readEmbeddedLayout(const std::string& path, Node* holder) {
    if (path.empty() || m_hasFailed) {
        return nullptr;
    }
    // Files name the source of an embedded layout; the published file is read.
    const std::string published = endsWith(path, ".ccb") ? path + "i" : path;
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(published);
    // readDocument tests this too; testing here stops a cycle before the file is loaded and
    // decoded, and names the path as the entry wrote it.
    for (const DocumentState* open : m_documentStack) {
        if (open->path == fullPath) {
            fail("the layout embeds itself through \"" + path + "\"");
            return nullptr;
        }
    }
    const std::vector<unsigned char> bytes = FileUtils::getInstance().getFileData(fullPath);
    if (bytes.empty()) {
        // Unlike a missing picture, a missing embedded layout fails the whole read.
        fail("embedded layout \"" + path + "\" missing or empty");
        return nullptr;
    }
    std::optional<LayoutDocument> document = LayoutDecoder::decode(bytes, fullPath);
    if (!document) {
        fail("embedded layout \"" + path + "\" is broken");
        return nullptr;
    }
    // Without a holder the current container serves, so relative values of the embedded root
    // resolve as they would in the embedding file.
    const Size parentSize = holder != nullptr ? holder->getContentSize() : m_containerSize;
    return readDocument(std::move(*document), fullPath, parentSize);
}

} // namespace engine
