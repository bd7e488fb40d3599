/*
 * Checks how a command text is split at semicolons into a GavoCommandSet, which pieces end up in
 * the error list, and when there is no set at all. Parsing goes on after a bad piece, so one text
 * can yield both commands and errors. The results come from the autorelease pool, which the
 * fixture drains after each test.
 */
#include "framework/GavoCommandSet.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/Node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class GavoCommandSetTest : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::getInstance().drain(); }
};

// "name:p1,p2" for each command of the set.
std::vector<std::string> describe(const GavoCommandSet* set) {
    // A command without parameters reads "name:", so the colon is there in either case.
    std::vector<std::string> out;
    for (const auto& command : set->getCommands()) {
        std::string text = command->getName() + ":";
        for (std::size_t i = 0; i < command->getParams().size(); ++i) {
            text += (i == 0 ? "" : ",") + command->getParams()[i];
        }
        out.push_back(text);
    }
    return out;
}

TEST_F(GavoCommandSetTest, CommandSetTextsSplitIntoCommandsAndReportTheBadPieces) {
    struct Row {
        const char* name;
        std::string text;
        std::vector<std::string> commands;
        std::vector<std::string> errors;
    };
    // An empty piece, as between ";;", is dropped silently, while a blank one is reported as it
    // stands. Trimming comes before the look for the leading @: "\t @tag(a); \n" becomes
    // "@tag(a);", whose last piece is empty. Untrimmed, it would not start with @ and would end in
    // a blank piece. In "@tag(a;tag(b)" the semicolon splits even within an open parenthesis, so
    // only the first piece is lost.
    const Row rows[] = {
        {"one command", "@onClick(home)", {"onClick:home"}, {}},
        {"empty pieces dropped", "@ play ( a , b ) ;; TAG(x)", {"play:a,b", "TAG:x"}, {}},
        {"blank piece is an error", "@play(a); ;tag(x)", {"play:a", "tag:x"}, {" "}},
        {"middle piece without parentheses", "@tag(a);oops;tag(b)", {"tag:a", "tag:b"}, {"oops"}},
        {"surrounding white space is trimmed first", "\t @tag(a); \n", {"tag:a"}, {}},
        {"each command may repeat the @", "@tag(a);@tag(b)", {"tag:a", "tag:b"}, {}},
        {"unbalanced parenthesis", "@tag(a;tag(b)", {"tag:b"}, {"tag(a"}},
    };
    engine::Node* node = engine::Node::create();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> errors;
        GavoCommandSet* set = GavoCommandSet::createFromGavoCommandText(row.text, &errors, node);
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(describe(set), row.commands);
        EXPECT_EQ(errors, row.errors);
        for (const auto& command : set->getCommands()) {
            EXPECT_EQ(command->getNode(), node);
        }
    }
}

TEST_F(GavoCommandSetTest, TextsThatAreNoCommandSetGiveNoSet) {
    struct Row {
        const char* name;
        std::string text;
        std::vector<std::string> errors;
    };
    // The error list tells two kinds of null apart: it stays empty when the text is no command
    // text or holds only empty pieces, and it names the pieces when all of them are broken.
    const Row rows[] = {
        {"a plain member name is no command text", "btnHome", {}},
        {"empty", "", {}},
        {"@ later in the text", "x@tag(a)", {}},
        {"only an @", "@", {}},
        {"only separators", "@;;;", {}},
        {"every piece broken", "@tag;play(", {"tag", "play("}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> errors;
        EXPECT_EQ(GavoCommandSet::createFromGavoCommandText(row.text, &errors, nullptr), nullptr);
        EXPECT_EQ(errors, row.errors);
        // Without an error list the same text parses the same way.
        EXPECT_EQ(GavoCommandSet::createFromGavoCommandText(row.text, nullptr, nullptr), nullptr);
    }
}

TEST_F(GavoCommandSetTest, TheSetHoldsItsCommands) {
    GavoCommandSet* set = GavoCommandSet::create();
    GavoCommand* command = GavoCommand::create("tag", nullptr);
    command->retain();
    set->add(command);
    // A null command is ignored, so the count stays at one.
    set->add(nullptr);
    EXPECT_EQ(set->count(), 1u);
    EXPECT_EQ(command->getReferenceCount(), 3u); // ours, the pool's and the set's
    // The set comes from the pool too; without this retain the drain would destroy it together
    // with its hold on the command.
    set->retain();
    engine::AutoreleasePool::getInstance().drain();
    EXPECT_EQ(command->getReferenceCount(), 2u);
    set->release();
    EXPECT_EQ(command->getReferenceCount(), 1u);
    command->release();
}

} // namespace
