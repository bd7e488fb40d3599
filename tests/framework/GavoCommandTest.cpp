/*
 * Checks how one command text becomes a GavoCommand: the name before the first parenthesis, the
 * parameters between it and the closing one, both trimmed. It also covers the texts that are
 * refused with null, direct creation, and the command's non-owning link to its node.
 */
#include "framework/GavoCommand.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/Node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class GavoCommandTest : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::getInstance().drain(); }
};

TEST_F(GavoCommandTest, CommandTextsParseIntoNameAndTrimmedParameters) {
    struct Row {
        const char* name;
        std::string text;
        std::string expectedName;
        std::vector<std::string> expectedParams;
    };
    // Commas in a row leave no parameter, so "tag(,a,,b,)" gives a and b, but a piece of blanks
    // counts: "tag(a, ,b)" gives a, an empty string and b. The first closing parenthesis ends the
    // list, and whatever follows it is dropped. An empty name is accepted here, so the parser does
    // not vouch for a usable name.
    const Row rows[] = {
        {"one parameter", "onClick(home)", "onClick", {"home"}},
        {"leading @ and blanks", " @ play ( a , b ) ", "play", {"a", "b"}},
        {"empty parentheses", "removeself()", "removeself", {}},
        {"runs of commas", "tag(,a,,b,)", "tag", {"a", "b"}},
        {"blank parameter is kept empty", "tag(a, ,b)", "tag", {"a", "", "b"}},
        {"text after the parentheses is ignored", "play(door) and more", "play", {"door"}},
        {"a second closing parenthesis is ignored", "play(door))", "play", {"door"}},
        {"inner blanks stay", "tag(big door)", "tag", {"big door"}},
        {"empty name", "(x)", "", {"x"}},
        {"motion file with timeline", "motion(jump.ccbi#up, dino)", "motion", {"jump.ccbi#up", "dino"}},
    };
    engine::Node* node = engine::Node::create();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GavoCommand* command = GavoCommand::createFromCommandText(row.text, node);
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->getName(), row.expectedName);
        EXPECT_EQ(command->getParams(), row.expectedParams);
        EXPECT_EQ(command->getNode(), node);
    }
}

TEST_F(GavoCommandTest, MalformedCommandTextsGiveNoCommand) {
    // "onClick)home(" has both parentheses, so their order has to be checked and not just their
    // presence.
    const char* const texts[] = {
        "onClick",       // no parentheses
        "onClick(home",  // never closed
        "onClick)home(", // closed before opened
        "play((a))",     // parentheses do not nest
        " ",             // a blank piece
        "",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(GavoCommand::createFromCommandText(text, nullptr), nullptr);
    }
}

TEST_F(GavoCommandTest, CreatedCommandsLoseOneLeadingAt) {
    // Only one @ is taken off, so the second becomes part of the name.
    GavoCommand* command = GavoCommand::create("@@tag", {"x"}, nullptr);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->getName(), "@tag");
    EXPECT_EQ(command->getParam(0), "x");
    // An index past the end gives an empty string, so a missing parameter cannot be told from a
    // blank one this way.
    EXPECT_EQ(command->getParam(1), "");
    GavoCommand* bare = GavoCommand::create("play", nullptr);
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(bare->getParams().empty());
}

TEST_F(GavoCommandTest, TheCommandDoesNotKeepItsNodeAlive) {
    engine::Node* node = engine::Node::create();
    node->retain();
    GavoCommand* command = GavoCommand::createFromCommandText("onClick(x)", node);
    node->setUserObject("#onClick", command);
    // The pool's and ours; the command adds none. If it retained the node that stores it as a user
    // object, the two could keep each other alive.
    EXPECT_EQ(node->getReferenceCount(), 2u);
    node->release();
}

} // namespace
