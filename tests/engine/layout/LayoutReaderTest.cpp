/*
 * Loads layouts through LayoutReader and checks the node tree, the animation managers, the log and
 * the calls made to the owner. Layouts come either from compiled fixture files or from
 * LayoutDocument values built in a test, encoded and read back. A RecordingOwner notes selectors,
 * callbacks, custom properties and member assignments as strings, so order can be compared as well
 * as content. collect and nodesOf walk a finished tree for the counts and lookups. File lookups go
 * through the shared FileUtils, so the resource root and pictures must be in place before a load
 * starts.
 */
#include "engine/layout/LayoutReader.h"

#include "engine/base/String.h"
#include "engine/layout/LayoutPlaceholder.h"
#include "engine/layout/NodeLoader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/nodes/ControlButton.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/LayerGradient.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/NodeRGBA.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Image.h"

#include "LayoutFixtures.h"
#include "LayoutTestSupport.h"
#include "support/LogCapture.h"

#include <functional>
#include <map>

namespace {

using engine::LayoutPropertyType;
using engine::LayoutReader;
using engine::Node;
using engine::RefPtr;
using layout_support::node;
using layout_support::property;
using layout_support::RecordingOwner;

// What loading one layout file has to give.
struct LoadRow {
    const char* file;
    const char* root; // resource root below the fixtures, empty: the fixtures folder
    // Counted by collect, so the root, the placeholders and the nodes of embedded layouts are
    // included, while a control button counts as one node whatever it holds.
    std::size_t nodes;
    // Names in the order of the root's own manager. Timelines of embedded layouts are not listed,
    // because those layouts have managers of their own.
    std::vector<std::string> timelines;
    // Sprites that are not labels; expectLoads takes the labels out of the count.
    std::size_t sprites;
    // Label and LabelBMFont nodes added together.
    std::size_t labels;
    std::size_t placeholders;
    std::size_t buttons;
    std::vector<std::string> ownerEvents; // in order, the first ones
};

// The nodes a layout made; a control button's own parts are not among them.
void collect(Node* node, const std::function<void(Node*)>& visit) {
    // The node is visited before its children, so results come parents first and siblings in child
    // order. The button check comes after the visit, so a control button is still counted itself
    // and just its inside is left out.
    visit(node);
    if (dynamic_cast<engine::ControlButton*>(node) != nullptr) {
        return;
    }
    for (Node* child : node->getChildren()) {
        collect(child, visit);
    }
}

// Matches by dynamic_cast, so subclasses of T are found too and the root itself can be among the
// results. The order is that of collect, which lets tests index the result, as with
// placeholders[0] and placeholders[1]. The pointers are plain ones and stay valid just as long as
// the tree does.
template <typename T> std::vector<T*> nodesOf(Node* root) {
    std::vector<T*> found;
    collect(root, [&found](Node* n) {
        if (auto* typed = dynamic_cast<T*>(n)) {
            found.push_back(typed);
        }
    });
    return found;
}

// Adds file loading and the table check to the shared LayoutTest base, from which the tests also
// take load, writeLayout, writeFile, managerOf and m_folder.
class LayoutReaderTest : public layout_support::LayoutTest {
protected:
    // Loads `file` of `folder`, with pictures and embedded layouts looked up below
    // `root` (default: `folder`).
    Node* loadFrom(const std::string& folder, const std::string& file, engine::Ref* owner,
                   const std::string& root = {}) {
        // The root has to be set before the load, since pictures and embedded layouts are looked
        // up during it. FileUtils is shared, so the setting outlasts this call. The layout itself
        // is named by its full path and does not depend on the root.
        engine::FileUtils::getInstance().setResourceRoot(root.empty() ? folder : root);
        // 1024 x 768 is the size of the parent that the root's percentages are taken from: a root
        // of 50 % becomes 512 x 384.
        return LayoutReader::loadLayout(folder + file, owner, engine::Size(1024.f, 768.f));
    }

    // A failed ASSERT leaves this helper at once, so the rows after it are not checked; a failed
    // EXPECT lets the row and the rest of the table go on.
    void expectLoads(const std::string& folder, const std::vector<LoadRow>& rows) {
        for (const LoadRow& row : rows) {
            SCOPED_TRACE(row.file);
            RefPtr<RecordingOwner> owner(RecordingOwner::create());
            // An empty root stays an empty string, which makes loadFrom fall back to the folder.
            // Otherwise the row's root is appended, as "callbacks" is to the fixtures folder.
            const std::string root = *row.root != '\0' ? folder + row.root : std::string();
            RefPtr<Node> loaded(loadFrom(folder, row.file, owner.get(), root));
            // The walk below reads through this pointer, so a failed load has to stop here.
            ASSERT_NE(loaded, nullptr);
            std::size_t count = 0;
            collect(loaded.get(), [&count](Node*) { ++count; });
            EXPECT_EQ(count, row.nodes);
            engine::AnimationManager* manager = managerOf(loaded.get());
            ASSERT_NE(manager, nullptr);
            std::vector<std::string> names;
            for (const engine::LayoutSequence& sequence : manager->getSequences()) {
                names.push_back(sequence.name);
            }
            EXPECT_EQ(names, row.timelines);
            // A Label is also found as a Sprite, so labels are subtracted. For title-bar.ccbi, one
            // label is found under both types and 1 - 1 gives the 0 sprites of its row.
            const std::size_t sprites =
                nodesOf<engine::Sprite>(loaded.get()).size() - nodesOf<engine::Label>(loaded.get()).size();
            EXPECT_EQ(sprites, row.sprites);
            EXPECT_EQ(nodesOf<engine::Label>(loaded.get()).size() +
                          nodesOf<engine::LabelBMFont>(loaded.get()).size(),
                      row.labels);
            EXPECT_EQ(nodesOf<engine::ControlButton>(loaded.get()).size(), row.buttons);
            EXPECT_EQ(nodesOf<engine::LayoutPlaceholder>(loaded.get()).size(), row.placeholders);
            // Guards the indexing below. The owner may have more events than the row names: just
            // the beginning is compared, and a row with an empty list says nothing about events.
            ASSERT_GE(owner->events.size(), row.ownerEvents.size());
            for (std::size_t i = 0; i < row.ownerEvents.size(); ++i) {
                EXPECT_EQ(owner->events[i], row.ownerEvents[i]);
            }
            loaded->cleanup();
        }
    }
};

TEST_F(LayoutReaderTest, EveryPublishedLayoutLoadsWithItsKindsTimelinesAndCallbacks) {
    // The skip comes before any load, because without the files each row would fail instead of not
    // applying.
    if (!layout_fixtures::hasPublishedLayouts()) {
        GTEST_SKIP() << layout_fixtures::publishedLayoutsMissing();
    }
    const std::vector<LoadRow> rows = {
        {"TestScrollViewsContentA.ccbi", "", 2, {"Default Timeline"}, 1, 0, 0, 0, {}},
        {"TestAnimationsSub.ccbi", "", 2, {"Intro", "Loop"}, 1, 0, 0, 0, {}},
        {"TestHeader.ccbi",
         "",
         5,
         {"Default Timeline"},
         0,
         1,
         0,
         0,
         {"menu pressedBack: root", "member lblTestTitle owner"}},
        {"TestAnimations.ccbi", "", 24, {"Intro", "Idle", "Wave", "Jump", "Funky"}, 8, 1, 2, 4, {}},
        {"TestScrollViews.ccbi", "", 14, {"Default Timeline"}, 2, 1, 1, 0, {}},
        {"TestParticleSystems.ccbi", "", 12, {"Default Timeline"}, 0, 3, 1, 0, {}},
        {"TestButtons.ccbi", "", 13, {"Default Timeline"}, 0, 4, 1, 1, {}},
        {"TestMenus.ccbi", "", 16, {"Default Timeline"}, 0, 5, 1, 0, {}},
        {"jstests/ccb/ccb/TestTimelineCallback.ccbi",
         "jstests",
         11,
         {"Default Timeline"},
         1,
         2,
         1,
         0,
         {"menu onBackClicked root", "callback onCallback1 root", "callback onCallback2 root"}},
        {"js-controlled/About.ccbi", "js-controlled", 7, {"Default Timeline"}, 0, 5, 0, 0, {}},
        {"worked-example.ccbi",
         "",
         1,
         {"Go"},
         0,
         0,
         0,
         0,
         {"custom speed=3", "callback onDone root", "member btnGo owner"}},
    };
    expectLoads(layout_fixtures::folder(), rows);
}

TEST_F(LayoutReaderTest, EveryOwnFixtureLoadsWithItsKindsTimelinesAndCallbacks) {
    // stage.ccbi contains two embedded layouts whose events are those of the title-bar and
    // animations rows. Its 16 nodes are their 5 + 4, two placeholders and five of its own. Its
    // timeline list is empty although the animated layout inside it has three. Its selectors and
    // callbacks come before its members, because members are assigned after the tree is built.
    const std::vector<LoadRow> rows = {
        {"title-bar.ccbi",
         "",
         5,
         {"Default Timeline"},
         0,
         1,
         0,
         0,
         {"menu onBack: root", "member titleLabel owner"}},
        {"animations.ccbi",
         "",
         4,
         {"Intro", "Idle", "Hop"},
         1,
         1,
         0,
         0,
         {"callback onLanded owner", "member dino owner"}},
        {"callbacks/scenes/callbacks.ccbi",
         "callbacks",
         5,
         {"Default Timeline"},
         1,
         1,
         1,
         0,
         {"callback onFirst root", "callback onSecond root"}},
        {"stage.ccbi",
         "",
         16,
         {},
         2,
         2,
         2,
         0,
         {"menu onBack: root", "callback onLanded owner", "member titleLabel owner", "member dino owner"}},
    };
    expectLoads(layout_fixtures::ownFolder(), rows);
}

TEST_F(LayoutReaderTest, PropertiesTakeTheirMeaningAgainstTheParentSize) {
    const std::string folder = layout_fixtures::ownFolder();
    // The owner may be null: title-bar.ccbi names a member and a menu selector, and it still has
    // to load with nobody to receive them.
    RefPtr<Node> bar(loadFrom(folder, "title-bar.ccbi", nullptr));
    ASSERT_NE(bar, nullptr);
    // Width 100 % of the parent, height 12 points.
    EXPECT_EQ(bar->getContentSize(), engine::Size(1024.f, 12.f));
    EXPECT_NE(dynamic_cast<engine::Layer*>(bar.get()), nullptr);
    ASSERT_EQ(nodesOf<engine::LayerColor>(bar.get()).size(), 1u);
    ASSERT_EQ(nodesOf<engine::MenuItemImage>(bar.get()).size(), 1u);
    EXPECT_EQ(nodesOf<engine::Menu>(bar.get()).size(), 1u);

    RefPtr<Node> stage(loadFrom(folder, "stage.ccbi", nullptr));
    ASSERT_NE(stage, nullptr);
    // 50 % of 1024 x 768.
    EXPECT_EQ(stage->getContentSize(), engine::Size(512.f, 384.f));
    // The list also holds labels and the sprites of the embedded layouts. The stage's own ground
    // sprite is told apart by having the stage root as its direct parent.
    const auto sprites = nodesOf<engine::Sprite>(stage.get());
    engine::Sprite* ground = nullptr;
    for (engine::Sprite* sprite : sprites) {
        if (sprite->getParent() == stage.get()) {
            ground = sprite;
        }
    }
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->getAnchorPoint(), engine::Vec2(0.f, 0.f));
    EXPECT_EQ(ground->getBlendFunc(), (engine::BlendFunc{1, 771}));
    EXPECT_EQ(nodesOf<engine::ParticleSystemQuad>(stage.get()).size(), 2u);
    EXPECT_EQ(nodesOf<engine::LayerGradient>(stage.get()).size(), 1u);
    bar->cleanup();
    stage->cleanup();
}

TEST_F(LayoutReaderTest, EmbeddedLayoutsSitInAPlaceholderWithTheirOwnManagerAndTheEntrysOverrides) {
    RefPtr<Node> root(loadFrom(layout_fixtures::ownFolder(), "stage.ccbi", nullptr));
    ASSERT_NE(root, nullptr);
    // The walk goes in child order, so index 0 is the stage's first embedded layout and index 1
    // the animated one. The checks further down rely on that order.
    const auto placeholders = nodesOf<engine::LayoutPlaceholder>(root.get());
    ASSERT_EQ(placeholders.size(), 2u);
    for (engine::LayoutPlaceholder* placeholder : placeholders) {
        ASSERT_NE(placeholder->getParent(), nullptr);
        // The placeholder keeps a neutral position, anchor and scale, because the entry's values
        // go to the embedded root. If both took them, the content would be moved twice. Its size
        // is that of its parent, so the embedded layout can measure itself against the same area.
        EXPECT_EQ(placeholder->getPosition(), engine::Vec2(0.f, 0.f));
        EXPECT_EQ(placeholder->getAnchorPoint(), engine::Vec2(0.f, 0.f));
        EXPECT_EQ(placeholder->getScaleX(), 1.f);
        EXPECT_EQ(placeholder->getContentSize(), placeholder->getParent()->getContentSize());
        ASSERT_EQ(placeholder->getChildrenCount(), 1u);
        Node* embedded = placeholder->getEmbeddedRoot();
        ASSERT_NE(managerOf(embedded), nullptr);
        // Separate managers let the inner layout run its timelines apart from those of the outer
        // one, even where names are equal.
        EXPECT_NE(managerOf(embedded), managerOf(root.get()));
    }
    // The entry's position, resolved against the outer parent (512 x 384), moves the embedded root.
    EXPECT_EQ(placeholders[0]->getEmbeddedRoot()->getPosition(), engine::Vec2(0.f, 384.f));
    // The second entry gives the same result as plain points, without any part of the parent's
    // size in it.
    EXPECT_EQ(placeholders[1]->getEmbeddedRoot()->getPosition(), engine::Vec2(10.f, 10.f));
    // The animated sub-layout auto-plays its own "Intro" timeline.
    Node* sub = placeholders[1]->getEmbeddedRoot();
    ASSERT_TRUE(managerOf(sub)->hasSequence("Hop"));
    EXPECT_EQ(managerOf(sub)->getRunningTimelineName(), "Intro");
    root->cleanup();
}

TEST_F(LayoutReaderTest, MembersArriveAfterTheWholeTreeIsBuiltInDocumentOrder) {
    engine::LayoutDocument inner;
    // The tag is set in the inner file alone. The entry in the outer file gives no tag, so the 5
    // has to survive the entry's overrides, which is checked at the end.
    inner.root = node("CCNode", {property(LayoutPropertyType::Integer, "tag", {}, {5})});
    // Type 2 sends the assignment to the owner, type 1 to the root of the document. A plain root
    // does not take assignments itself, so here both types end at the recording owner.
    inner.root.memberType = 2;
    inner.root.memberName = "innerRoot";
    inner.root.children.push_back(node("CCSprite"));
    inner.root.children.back().memberType = 2;
    inner.root.children.back().memberName = "innerChild";
    // Written as "inner.ccbi" while the entry below refers to "inner.ccb": the reader turns the
    // name of the source into that of the compiled file. The file must exist before the outer
    // layout is loaded.
    writeLayout("inner.ccbi", inner);

    engine::LayoutDocument outer;
    outer.root = node("CCLayer");
    outer.root.memberType = 1;
    outer.root.memberName = "outerRoot";
    engine::LayoutNode entry =
        node("CCBFile", {property(LayoutPropertyType::Position, "position", {10.f, 20.f}, {0}),
                         property(LayoutPropertyType::CCBFile, "ccbFile", {}, {}, {"inner.ccb"}),
                         property(LayoutPropertyType::String, "extTags", {}, {}, {"a, b"})});
    entry.memberType = 2;
    entry.memberName = "entry";
    outer.root.children.push_back(entry);
    outer.root.children.push_back(node("CCNode"));
    outer.root.children.back().memberType = 2;
    outer.root.children.back().memberName = "last";

    RefPtr<RecordingOwner> owner(RecordingOwner::create());
    RefPtr<Node> root(load(outer, owner.get()));
    ASSERT_NE(root, nullptr);
    // Parents come before children, and the entry's own assignment before those inside the file it
    // embeds. "last" follows the whole embedded layout because it is the next sibling of the
    // entry.
    EXPECT_EQ(owner->events, (std::vector<std::string>{"member outerRoot owner", "member entry owner",
                                                       "member innerRoot owner", "member innerChild owner",
                                                       "member last owner"}));
    for (std::size_t i = 0; i < owner->treeWasBuilt.size(); ++i) {
        EXPECT_TRUE(owner->treeWasBuilt[i]) << owner->events[i];
    }
    // The entry's name, tags and position are the embedded root's.
    Node* embedded = owner->assignedNodes[1];
    // Index 1 is the assignment of "entry" and index 2 that of "innerRoot". Both must hand over
    // the same node: whoever asks for the entry gets the embedded root and not the placeholder
    // around it.
    EXPECT_EQ(embedded, owner->assignedNodes[2]);
    EXPECT_NE(dynamic_cast<engine::LayoutPlaceholder*>(embedded->getParent()), nullptr);
    EXPECT_EQ(embedded->getPosition(), engine::Vec2(10.f, 20.f));
    EXPECT_TRUE(embedded->hasTagStr("a"));
    EXPECT_TRUE(embedded->hasTagStr("b"));
    EXPECT_EQ(embedded->getTag(), 5);
    root->cleanup();
}

TEST_F(LayoutReaderTest, ExtTagsAreSplitAtCommasAndTrimmed) {
    struct Row {
        const char* name;
        const char* value;
        LayoutPropertyType type;
        bool isExtra;
        std::vector<std::string> tags;
    };
    // Pieces are dropped for being empty before they are trimmed, not after. ",,a,,,b," therefore
    // gives just a and b, while in "x,   ,y" the middle piece holds blanks, is kept, and becomes
    // the empty tag once trimmed. Blanks inside a tag stay, as in "solo tag".
    const std::vector<Row> rows = {
        {"blanks around commas",
         " one ,\ttwo\n, three ",
         LayoutPropertyType::String,
         false,
         {"one", "two", "three"}},
        {"runs of commas", ",,a,,,b,", LayoutPropertyType::Text, false, {"a", "b"}},
        {"one tag", "solo tag", LayoutPropertyType::String, true, {"solo tag"}},
        {"blank piece adds the empty tag", "x,   ,y", LayoutPropertyType::String, true, {"x", "", "y"}},
    };
    // The tag list may arrive as an ordinary or an extra property and as String or Text, and each
    // form has to give the same kind of result.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::LayoutDocument document;
        document.root = node("CCNode");
        const engine::LayoutProperty tags = property(row.type, "extTags", {}, {}, {row.value});
        (row.isExtra ? document.root.extraProperties : document.root.properties).push_back(tags);
        RefPtr<Node> root(load(document));
        ASSERT_NE(root, nullptr);
        std::vector<std::string> found = root->getTagStrs();
        // Both sides are sorted, so the test does not depend on the order in which the node
        // returns its tags.
        std::sort(found.begin(), found.end());
        std::vector<std::string> expected = row.tags;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected);
        // extTags is used up as tags even when it came as an extra property, so it must not turn
        // up in the custom property store as well.
        EXPECT_EQ(LayoutReader::getCustomProperty(root.get(), "extTags"), nullptr);
    }
}

TEST_F(LayoutReaderTest, OtherExtraPropertiesGoToTheCustomPropertyStore) {
    engine::LayoutDocument document;
    document.root = node("MyNode");
    document.root.extraProperties = {property(LayoutPropertyType::Integer, "speed", {}, {3}),
                                     property(LayoutPropertyType::Float, "weight", {2.5f}),
                                     property(LayoutPropertyType::Check, "isHeavy", {}, {1}),
                                     property(LayoutPropertyType::String, "label", {}, {}, {"hello"})};
    RefPtr<RecordingOwner> owner(RecordingOwner::create());
    RefPtr<Node> root(load(document, owner.get()));
    ASSERT_NE(root, nullptr);
    // Values are stored as text whatever their type: the integer 3 as "3", the float 2.5 as "2.5"
    // and a set check as "true".
    const std::map<std::string, std::string> expected = {
        {"speed", "3"}, {"weight", "2.5"}, {"isHeavy", "true"}, {"label", "hello"}};
    for (const auto& [name, value] : expected) {
        const engine::String* stored = LayoutReader::getCustomProperty(root.get(), name);
        ASSERT_NE(stored, nullptr) << name;
        EXPECT_EQ(stored->getText(), value);
    }
    // The owner hears of each custom property too, in the order of the document. The map above is
    // sorted by name, so it could not show this order.
    EXPECT_EQ(owner->events, (std::vector<std::string>{"custom speed=3", "custom weight=2.5",
                                                       "custom isHeavy=true", "custom label=hello"}));
}

TEST_F(LayoutReaderTest, UnknownClassesLoadAsLayersAndUnknownPropertiesAreSkippedWithWarnings) {
    engine::LayoutDocument document;
    document.root = node("GameThing", {property(LayoutPropertyType::Check, "wobbly", {}, {1}),
                                       property(LayoutPropertyType::Position, "position", {3.f, 4.f}, {0}),
                                       property(LayoutPropertyType::Check, "mouseEnabled", {}, {1})});
    // The last property, mouseEnabled, is marked for desktop. It is passed over before its name is
    // looked at, so an unknown name on another platform gives no warning.
    document.root.properties.back().platform = 2;
    // Capturing has to begin before the load, since the warnings are logged while the nodes are
    // read.
    testing_support::LogCapture capture;
    RefPtr<Node> root(load(document));
    ASSERT_NE(root, nullptr);
    EXPECT_NE(dynamic_cast<engine::Layer*>(root.get()), nullptr);
    // The position comes after the unknown property in the file, so this shows that the reader
    // skips the unknown value and carries on with the next one.
    EXPECT_EQ(root->getPosition(), engine::Vec2(3.f, 4.f));
    EXPECT_TRUE(capture.contains("unknown node class \"GameThing\" loads as a plain layer"));
    EXPECT_TRUE(capture.contains("unknown property \"wobbly\""));
    EXPECT_FALSE(capture.contains("mouseEnabled"));
}

// A loader the app could register: a colour layer with one extra switch.
class SwitchLayerLoader : public engine::NodeLoader {
public:
    std::vector<std::string> seen;

protected:
    // Returning true tells the reader that the property was handled. Other names go to the base
    // class, which knows the common ones such as "visible"; without that call they would be lost
    // for this loader.
    bool applyPropertyCheck(Node* node, Node* parent, const std::string& name, bool value,
                            LayoutReader& reader) override {
        if (name == "useBackgroundColor") {
            seen.push_back(std::string("useBackgroundColor=") + (value ? "true" : "false"));
            return true;
        }
        return NodeLoader::applyPropertyCheck(node, parent, name, value, reader);
    }
};

TEST_F(LayoutReaderTest, RegisteredLoadersHandleTheirOwnPropertiesAndPassTheRestOn) {
    // Declared before the reader, which is given its address, so it is destroyed after the reader.
    // A library of its own also keeps this registration out of the other tests.
    engine::NodeLoaderLibrary library;
    // The test keeps its own share of the loader so that it can read `seen` after the load.
    auto loader = std::make_shared<SwitchLayerLoader>();
    library.registerNodeLoader("GavoClipLayer", loader);
    engine::LayoutDocument document;
    document.root = node("GavoClipLayer", {property(LayoutPropertyType::Check, "useBackgroundColor", {}, {1}),
                                           property(LayoutPropertyType::Check, "visible", {}, {0})});
    // Encoding and reading back takes the document through the real file format without writing a
    // file. The result is optional and has to be checked before it is dereferenced.
    const auto bytes = engine::LayoutEncoder::encode(document, "custom");
    ASSERT_TRUE(bytes.has_value());
    RefPtr<LayoutReader> reader(LayoutReader::create(&library));
    RefPtr<Node> root(reader->readNodeGraphFromData(*bytes, "custom", nullptr, {100.f, 100.f}));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(loader->seen, (std::vector<std::string>{"useBackgroundColor=true"}));
    EXPECT_FALSE(root->isVisible());
}

TEST_F(LayoutReaderTest, MenuItemsCallTheSelectorTheirTargetResolved) {
    engine::LayoutDocument document;
    document.root = node("CCLayer", {}, {node("CCMenu", {}, {node("CCMenuItemImage")})});
    // The 2 names the owner as target and the string is the selector. The owner is asked for it
    // once during the load, which gives "menu onPlay: owner"; pressing the item later calls what
    // was found and adds "pressed onPlay:".
    document.root.children[0].children[0].properties = {
        property(LayoutPropertyType::Block, "block", {}, {2}, {"onPlay:"})};
    RefPtr<RecordingOwner> owner(RecordingOwner::create());
    RefPtr<Node> root(load(document, owner.get()));
    ASSERT_NE(root, nullptr);
    const auto items = nodesOf<engine::MenuItemImage>(root.get());
    ASSERT_EQ(items.size(), 1u);
    items[0]->activate();
    EXPECT_EQ(owner->events, (std::vector<std::string>{"menu onPlay: owner", "pressed onPlay:"}));
}

TEST_F(LayoutReaderTest, BrokenAndHostileLayoutsGiveALogLineAndNoRoot) {
    engine::LayoutDocument self;
    self.root =
        node("CCNode", {},
             {node("CCBFile", {property(LayoutPropertyType::CCBFile, "ccbFile", {}, {}, {"self.ccb"})})});
    writeLayout("self.ccbi", self);
    engine::LayoutDocument first;
    first.root =
        node("CCNode", {},
             {node("CCBFile", {property(LayoutPropertyType::CCBFile, "ccbFile", {}, {}, {"second.ccb"})})});
    writeLayout("first.ccbi", first);
    engine::LayoutDocument second;
    second.root =
        node("CCNode", {},
             {node("CCBFile", {property(LayoutPropertyType::CCBFile, "ccbFile", {}, {}, {"first.ccb"})})});
    writeLayout("second.ccbi", second);
    // gone.ccbi is deliberately never written, while junk.ccbi below exists but cannot be read as
    // a layout. The two cases have different messages.
    engine::LayoutDocument missing;
    missing.root =
        node("CCNode", {},
             {node("CCBFile", {property(LayoutPropertyType::CCBFile, "ccbFile", {}, {}, {"gone.ccb"})})});
    writeLayout("missing.ccbi", missing);
    engine::LayoutDocument brokenInner;
    brokenInner.root =
        node("CCNode", {},
             {node("CCBFile", {property(LayoutPropertyType::CCBFile, "ccbFile", {}, {}, {"junk.ccb"})})});
    writeLayout("brokenInner.ccbi", brokenInner);
    writeFile("junk.ccbi", "ibcc\x0c\x00 not a layout");
    // Ten levels that each embed the next one twice: over a thousand files.
    for (int level = 0; level < 10; ++level) {
        // Level n embeds level n + 1 twice and level 9 embeds nothing, which would make 2 + 4 +
        // ... + 512 = 1022 embedded layouts. No file embeds itself and the nesting is only ten
        // deep, so what stops the load is the limit on the total.
        engine::LayoutDocument fan;
        fan.root = node("CCNode");
        if (level < 9) {
            const std::string next = "fan" + std::to_string(level + 1) + ".ccb";
            for (int copy = 0; copy < 2; ++copy) {
                fan.root.children.push_back(
                    node("CCBFile", {property(LayoutPropertyType::CCBFile, "ccbFile", {}, {}, {next})}));
            }
        }
        writeLayout("fan" + std::to_string(level) + ".ccbi", fan);
    }
    const std::vector<unsigned char> header = layout_fixtures::readOwnFixture("title-bar.ccbi");
    // Keeps begin() + 300 within the file, and being strictly greater makes sure that the cut
    // really removes something.
    ASSERT_GT(header.size(), 300u);
    writeFile("truncated.ccbi", std::string(header.begin(), header.begin() + 300));

    struct Row {
        const char* name;
        const char* file;
        const char* logged;
    };
    // Each text is just a part of the expected log line. In the second row, first.ccbi embeds
    // second.ccbi, which embeds first.ccbi again, so the loop is noticed one level down.
    const std::vector<Row> rows = {
        {"embeds itself", "self.ccbi", "embeds itself"},
        {"embeds itself through another file", "first.ccbi", "embeds itself"},
        {"embedded file missing", "missing.ccbi", "embedded layout \"gone.ccb\" missing"},
        {"embedded file broken", "brokenInner.ccbi", "embedded layout \"junk.ccb\" is broken"},
        {"truncated", "truncated.ccbi", "corrupt layout file"},
        {"too many embedded layouts", "fan0.ccbi", "more than 512 embedded layouts"},
        {"no such file", "nothing.ccbi", "layout file missing"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        testing_support::LogCapture capture;
        RefPtr<RecordingOwner> owner(RecordingOwner::create());
        EXPECT_EQ(LayoutReader::loadLayout(row.file, owner.get(), {100.f, 100.f}), nullptr);
        EXPECT_TRUE(capture.contains(row.logged)) << (capture.count() ? capture.lines()[0].text : "no log");
        // A failed load must not have told the owner anything. The cut title bar would otherwise
        // have a menu selector and a member to report.
        EXPECT_TRUE(owner->events.empty());
        // Nodes left in the pool by the failed load are released here, while the owner and the log
        // capture of this row still exist, and do not carry over into the next row.
        engine::AutoreleasePool::getInstance().drain();
    }
}

TEST_F(LayoutReaderTest, AMissingPictureLeavesAnEmptySpriteWithAWarning) {
    engine::LayoutDocument document;
    document.root = node("CCNode", {},
                         {node("CCSprite", {property(LayoutPropertyType::SpriteFrame, "displayFrame", {}, {},
                                                     {"", "nowhere.png"})})});
    testing_support::LogCapture capture;
    RefPtr<Node> root(load(document));
    // A missing picture does not fail the load, unlike a missing embedded layout: the sprite keeps
    // its place in the tree and just has no texture.
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getChildrenCount(), 1u);
    auto* sprite = dynamic_cast<engine::Sprite*>(root->getChildren()[0]);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_TRUE(capture.contains("picture \"nowhere.png\" not found"));
}

} // namespace

namespace {

// A root node class that takes document-root assignments itself.
class AssigningLayer : public engine::Layer, public engine::LayoutMemberAssigner {
public:
    // The layer is handed to the autorelease pool, so a caller that wants to keep it must take a
    // reference of its own, as the tests do with RefPtr.
    static AssigningLayer* create() {
        auto* layer = new AssigningLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }
    bool onAssignMember(engine::Ref* target, const std::string& memberName, Node*) override {
        // The note records whether the target passed in is this very layer, which shows that the
        // reader names the document root as target and does not merely call it. Returning true
        // reports the assignment as taken.
        names.push_back(memberName + (target == this ? " on me" : " elsewhere"));
        return true;
    }
    std::vector<std::string> names;
};

class AssigningLayerLoader : public engine::NodeLoader {
public:
    Node* createNode(Node*, LayoutReader&) override { return AssigningLayer::create(); }
};

TEST_F(LayoutReaderTest, DocumentRootAssignmentsGoToARootThatTakesThemAndOtherwiseToTheOwner) {
    engine::NodeLoaderLibrary library;
    library.registerNodeLoader("AssigningLayer", std::make_shared<AssigningLayerLoader>());
    struct Row {
        const char* name;
        const char* rootClass;
        std::vector<std::string> rootNames;
        std::vector<std::string> ownerEvents;
    };
    // Both rows load the same two children, one addressed to the root and one to the owner. With
    // AssigningLayer the root takes the first and the owner sees just the second; with CCLayer the
    // owner gets both, in document order.
    const std::vector<Row> rows = {
        {"root takes them", "AssigningLayer", {"toRoot on me"}, {"member toOwner owner"}},
        {"plain root", "CCLayer", {}, {"member toRoot owner", "member toOwner owner"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::LayoutDocument document;
        document.root = node(row.rootClass, {}, {node("CCNode"), node("CCNode")});
        document.root.children[0].memberType = 1;
        document.root.children[0].memberName = "toRoot";
        document.root.children[1].memberType = 2;
        document.root.children[1].memberName = "toOwner";
        const auto bytes = engine::LayoutEncoder::encode(document, row.name);
        ASSERT_TRUE(bytes.has_value());
        RefPtr<RecordingOwner> owner(RecordingOwner::create());
        RefPtr<LayoutReader> reader(LayoutReader::create(&library));
        RefPtr<Node> root(reader->readNodeGraphFromData(*bytes, row.name, owner.get(), {100.f, 100.f}));
        ASSERT_NE(root, nullptr);
        auto* assigning = dynamic_cast<AssigningLayer*>(root.get());
        // With a plain root the cast gives null, so an empty list stands in for its names.
        EXPECT_EQ(assigning != nullptr ? assigning->names : std::vector<std::string>{}, row.rootNames);
        EXPECT_EQ(owner->events, row.ownerEvents);
    }
}

} // namespace

namespace {

TEST_F(LayoutReaderTest, ControlButtonsTakeTheirSelectorStatesAndSizes) {
    engine::LayoutDocument document;
    document.root =
        node("CCLayer", {property(LayoutPropertyType::Size, "contentSize", {100.f, 100.f}, {1})},
             {node("CCControlButton",
                   {
                       property(LayoutPropertyType::BlockCCControl, "ccControl", {}, {2, 32}, {"onTap:"}),
                       property(LayoutPropertyType::Check, "enabled", {}, {0}),
                       property(LayoutPropertyType::String, "title|1", {}, {}, {"Go"}),
                       property(LayoutPropertyType::String, "title|2", {}, {}, {"Going"}),
                       property(LayoutPropertyType::Size, "preferedSize", {40.f, 50.f}, {1}),
                   })});
    RefPtr<RecordingOwner> owner(RecordingOwner::create());
    RefPtr<Node> root(load(document, owner.get(), {200.f, 100.f}));
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getChildrenCount(), 1u);
    auto* button = dynamic_cast<engine::ControlButton*>(root->getChildren()[0]);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(owner->events, (std::vector<std::string>{"control onTap: owner"}));
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->getTitleForState(engine::ControlButton::State::Normal), "Go");
    EXPECT_EQ(button->getTitleForState(engine::ControlButton::State::Highlighted), "Going");
    // Percent of the root, which fills its 200 x 100 parent.
    EXPECT_EQ(button->getPreferredSize(), engine::Size(80.f, 50.f));
}

} // namespace

namespace {

// Takes its member names as a designer's commands might: "drop" removes the
// embedded layout holding the node from the tree at once.
class DroppingOwner : public engine::Ref, public engine::LayoutMemberAssigner {
public:
    static DroppingOwner* create() {
        auto* owner = new DroppingOwner();
        owner->autorelease();
        return owner;
    }
    bool onAssignMember(engine::Ref*, const std::string& memberName, Node* node) override {
        names.push_back(memberName);
        if (memberName == "drop" && node->getParent() != nullptr) {
            // The parent of the embedded root is its placeholder, so this takes the whole embedded
            // layout out of the outer tree while assignments are still being handed out.
            node->getParent()->removeFromParentAndCleanup(true);
        }
        // Noted for "drop" itself as well as for the names after it. Removing the placeholder
        // detaches it from the outer tree but leaves the embedded root under it, so the parent is
        // still expected to be there.
        parentsOfLater.push_back(node->getParent() != nullptr);
        return true;
    }
    std::vector<std::string> names;
    std::vector<bool> parentsOfLater;
};

TEST_F(LayoutReaderTest, AnAssignmentThatRemovesAnEmbeddedLayoutLeavesTheLaterOnesSafe) {
    engine::LayoutDocument inner;
    inner.root = node("CCNode", {}, {node("CCNode")});
    inner.root.memberType = 1;
    // The embedded root is assigned before its child. "drop" therefore removes the layout while
    // "after", which belongs to a node inside it, is still waiting for its turn.
    inner.root.memberName = "drop";
    inner.root.children[0].memberType = 1;
    inner.root.children[0].memberName = "after";
    writeLayout("dropped.ccbi", inner);
    engine::LayoutDocument outer;
    outer.root =
        node("CCNode", {},
             {node("CCBFile", {property(LayoutPropertyType::CCBFile, "ccbFile", {}, {}, {"dropped.ccb"})})});
    RefPtr<DroppingOwner> owner(DroppingOwner::create());
    RefPtr<Node> root(load(outer, owner.get()));
    ASSERT_NE(root, nullptr);
    // "after" must still arrive although its layout has already left the tree, so its node has to
    // stay alive until then. The empty root below proves that the removal did take place.
    EXPECT_EQ(owner->names, (std::vector<std::string>{"drop", "after"}));
    EXPECT_EQ(owner->parentsOfLater, (std::vector<bool>{true, true}));
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

} // namespace

namespace {

// Writes an opaque picture of `width` x `height` named `name` below `folder`.
void writePicture(const std::filesystem::path& folder, const std::string& name, int width, int height) {
    // Four bytes for each pixel, all at 255, so a picture of 10 x 8 takes 320 bytes.
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width * height * 4), 255);
    engine::Image image;
    image.initWithRawData(rgba.data(), width, height, true);
    // A failure here leaves just this helper; the calling test goes on and fails later, where it
    // looks for the picture.
    ASSERT_TRUE(image.saveToPNG((folder / name).string()));
}

TEST_F(LayoutReaderTest, LoadedNodesTakeTheFramesInsetsFlipsColoursOpacitiesAndBlendsOfTheirFile) {
    // Each picture has its own size, so each slot shows which file it holds.
    writePicture(m_folder, "item-up.png", 10, 8);
    writePicture(m_folder, "item-down.png", 12, 6);
    writePicture(m_folder, "item-off.png", 14, 4);
    writePicture(m_folder, "panel.png", 30, 20);
    // Cached lookups are dropped once the pictures exist, so that a result remembered from before
    // cannot hide them.
    engine::FileUtils::getInstance().purgeCachedEntries();
    RefPtr<RecordingOwner> owner(RecordingOwner::create());
    // loadLayout is called directly because loadFrom would move the resource root to the fixtures
    // folder. The layout comes from there by its full path, while its pictures are the ones just
    // written to m_folder.
    RefPtr<Node> root(LayoutReader::loadLayout(layout_fixtures::ownFolder() + "looks.ccbi", owner.get(),
                                               engine::Size(1024.f, 768.f)));
    ASSERT_NE(root, nullptr);
    std::map<std::string, Node*> members;
    std::size_t next = 0;
    // Pairs each member name with its node. Events of other kinds are passed over and do not
    // advance `next`, since assignedNodes has entries for members alone. From "member playItem
    // owner" the text between position 7 and the last blank at 15 is cut, which gives "playItem".
    for (const std::string& event : owner->events) {
        const std::string prefix = "member ";
        if (event.rfind(prefix, 0) == 0 && next < owner->assignedNodes.size()) {
            members[event.substr(prefix.size(), event.rfind(' ') - prefix.size())] =
                owner->assignedNodes[next++];
        }
    }
    // A name that was never assigned gives null, which the casts below pass on as null, so the
    // ASSERT after each one reports it.
    auto member = [&members](const std::string& name) -> Node* {
        const auto found = members.find(name);
        return found != members.end() ? found->second : nullptr;
    };

    auto* item = dynamic_cast<engine::MenuItemImage*>(member("playItem"));
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->getNormalImage(), nullptr);
    ASSERT_NE(item->getSelectedImage(), nullptr);
    ASSERT_NE(item->getDisabledImage(), nullptr);
    EXPECT_EQ(item->getNormalImage()->getContentSize(), engine::Size(10.f, 8.f));
    EXPECT_EQ(item->getSelectedImage()->getContentSize(), engine::Size(12.f, 6.f));
    EXPECT_EQ(item->getDisabledImage()->getContentSize(), engine::Size(14.f, 4.f));

    auto* panel = dynamic_cast<engine::Scale9Sprite*>(member("panel"));
    ASSERT_NE(panel, nullptr);
    // The four insets all differ, so two swapped sides would be noticed.
    EXPECT_EQ(panel->getInsetLeft(), 3.f);
    EXPECT_EQ(panel->getInsetTop(), 5.f);
    EXPECT_EQ(panel->getInsetRight(), 7.f);
    EXPECT_EQ(panel->getInsetBottom(), 9.f);
    EXPECT_EQ(panel->getContentSize(), engine::Size(90.f, 50.f));

    auto* mirrored = dynamic_cast<engine::Sprite*>(member("mirrored"));
    auto* upsideDown = dynamic_cast<engine::Sprite*>(member("upsideDown"));
    ASSERT_NE(mirrored, nullptr);
    ASSERT_NE(upsideDown, nullptr);
    // Each flip is checked together with its opposite, so a loader that mixed up the axes or set
    // both would fail.
    EXPECT_TRUE(mirrored->isFlipX());
    EXPECT_FALSE(mirrored->isFlipY());
    EXPECT_FALSE(upsideDown->isFlipX());
    EXPECT_TRUE(upsideDown->isFlipY());
    EXPECT_EQ(mirrored->getColor(), engine::Color3B(200, 100, 50));
    EXPECT_EQ(mirrored->getOpacity(), 128);
    EXPECT_EQ(upsideDown->getOpacity(), 255);

    auto* shade = dynamic_cast<engine::LayerColor*>(member("shade"));
    auto* glow = dynamic_cast<engine::LayerColor*>(member("glow"));
    ASSERT_NE(shade, nullptr);
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(shade->getColor(), engine::Color3B(10, 20, 30));
    EXPECT_EQ(shade->getOpacity(), 40);
    EXPECT_EQ(shade->getBlendFunc(), (engine::BlendFunc{770, 771}))
        << "a layer without a blend keeps the default";
    EXPECT_EQ(glow->getBlendFunc(), (engine::BlendFunc{1, 1}));
    EXPECT_EQ(glow->getColor(), engine::Color3B(250, 240, 0));

    auto* caption = dynamic_cast<engine::Label*>(member("caption"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getColor(), engine::Color3B(0, 128, 255));
    EXPECT_EQ(caption->getOpacity(), 77);
    EXPECT_EQ(caption->getString(), "Roar");
    root->cleanup();
}

TEST_F(LayoutReaderTest, PropertiesMarkedForOnePlatformApplyOnlyOnTouchDevices) {
    // Each row sets a property for every platform, then again for one only.
    struct Row {
        const char* name;
        std::uint8_t platform; // 1 touch devices, 2 desktop
        engine::Vec2 position;
        bool isVisible;
    };
    const std::vector<Row> rows = {
        {"touch devices only: applies here", 1, {10.f, 20.f}, false},
        {"desktop only: skipped here", 2, {5.f, 5.f}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The marked value must follow the general one, because the later property wins. In the
        // first row (5, 5) is replaced by (10, 20) and the node is hidden; in the second the
        // marked pair is skipped, so (5, 5) and visible remain. The other way round, the general
        // value would overwrite the marked one.
        engine::LayoutProperty position =
            property(LayoutPropertyType::Position, "position", {10.f, 20.f}, {0});
        position.platform = row.platform;
        engine::LayoutProperty hidden = property(LayoutPropertyType::Check, "visible", {}, {0});
        hidden.platform = row.platform;
        engine::LayoutDocument document;
        document.root =
            node("CCNode", {property(LayoutPropertyType::Position, "position", {5.f, 5.f}, {0}), position,
                            property(LayoutPropertyType::Check, "visible", {}, {1}), hidden});
        RefPtr<Node> root(load(document));
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->getPosition(), row.position);
        EXPECT_EQ(root->isVisible(), row.isVisible);
    }
}

} // namespace
