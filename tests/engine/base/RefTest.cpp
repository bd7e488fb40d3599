/*
 * Follows reference counts from creation to destruction through retain, release, the autorelease
 * pool and RefPtr. Tracked objects write to a journal when they die, so a test can tell whether an
 * object went at a release, at a drain or not yet. The pool is shared by the tests, and each test
 * that autoreleases an object drains it before ending.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records its destruction so tests can see exactly when an object dies.
class Tracked : public engine::Ref {
public:
    Tracked(std::vector<std::string>& journal, std::string name) : m_journal(journal), m_name(std::move(name)) {}
    ~Tracked() override { m_journal.push_back("destroyed " + m_name); }

private:
    // Held by reference, so the journal must outlive the object, even one that dies in a later
    // drain.
    std::vector<std::string>& m_journal;
    std::string m_name;
};

// Autoreleases a new object from its destructor, as a node releasing a child might.
class AutoreleasesOnDestruction : public engine::Ref {
public:
    AutoreleasesOnDestruction(std::vector<std::string>& journal) : m_journal(journal) {}
    // Runs while the pool is draining, so the new object joins the pool in the middle of that
    // drain.
    ~AutoreleasesOnDestruction() override { (new Tracked(m_journal, "late"))->autorelease(); }

private:
    std::vector<std::string>& m_journal;
};

TEST(RefTest, ObjectDiesWhenItsLastReferenceIsReleased) {
    std::vector<std::string> journal;
    auto* object = new Tracked(journal, "a");
    object->retain();
    // A new object starts with one reference, which belongs to its creator; retain adds the
    // second.
    EXPECT_EQ(object->getReferenceCount(), 2u);
    object->release();
    EXPECT_TRUE(journal.empty());
    object->release();
    EXPECT_EQ(journal, std::vector<std::string>{"destroyed a"});
}

TEST(AutoreleasePoolTest, AutoreleasedObjectLivesUntilTheDrainAndCountsAsHeld) {
    std::vector<std::string> journal;
    auto* object = new Tracked(journal, "a");
    object->autorelease();
    EXPECT_TRUE(engine::AutoreleasePool::getInstance().contains(object));
    // Autorelease hands the creator's reference to the pool and leaves the count as it was.
    EXPECT_EQ(object->getReferenceCount(), 1u);
    EXPECT_TRUE(journal.empty());
    engine::AutoreleasePool::getInstance().drain();
    EXPECT_EQ(journal, std::vector<std::string>{"destroyed a"});
}

TEST(AutoreleasePoolTest, RetainedObjectSurvivesTheDrain) {
    std::vector<std::string> journal;
    engine::RefPtr<Tracked> kept;
    {
        auto* object = new Tracked(journal, "kept");
        object->autorelease();
        // The assignment retains, so the count is 2 until the drain takes the pool's share.
        kept = object;
    }
    engine::AutoreleasePool::getInstance().drain();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept.reset();
    EXPECT_EQ(journal, std::vector<std::string>{"destroyed kept"});
}

TEST(AutoreleasePoolTest, ObjectsAutoreleasedDuringADrainWaitForTheNextDrain) {
    std::vector<std::string> journal;
    (new AutoreleasesOnDestruction(journal))->autorelease();
    engine::AutoreleasePool::getInstance().drain();
    EXPECT_TRUE(journal.empty());
    // The drain destroyed the first object but left the one added on the way, so a single drain
    // need not empty the pool.
    EXPECT_EQ(engine::AutoreleasePool::getInstance().size(), 1u);
    engine::AutoreleasePool::getInstance().drain();
    EXPECT_EQ(journal, std::vector<std::string>{"destroyed late"});
}

TEST(AutoreleasePoolTest, EachAutoreleaseIsOneReleaseAtTheDrain) {
    std::vector<std::string> journal;
    auto* object = new Tracked(journal, "twice");
    // The count is now 2, matching the two autoreleases below; without this retain the drain would
    // release once too often.
    object->retain();
    object->autorelease();
    object->autorelease();
    EXPECT_EQ(engine::AutoreleasePool::getInstance().countOf(object), 2u);
    engine::AutoreleasePool::getInstance().drain();
    EXPECT_EQ(journal, std::vector<std::string>{"destroyed twice"});
}

TEST(RefPtrTest, AssigningTheSameObjectAgainKeepsItAlive) {
    std::vector<std::string> journal;
    auto* object = new Tracked(journal, "a");
    engine::RefPtr<Tracked> pointer(object);
    // Gives up the creator's reference, so the pointer holds the last one.
    object->release();
    // Self-assignment must not let the count touch 0 on the way: releasing the old object before
    // retaining the new one would destroy it here.
    pointer = pointer.get();
    pointer = pointer;
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(object->getReferenceCount(), 1u);
    // A move passes the reference on, so the count stays 1 and the source becomes null.
    engine::RefPtr<Tracked> moved(std::move(pointer));
    EXPECT_EQ(pointer, nullptr);
    EXPECT_EQ(object->getReferenceCount(), 1u);
    moved.reset();
    EXPECT_EQ(journal, std::vector<std::string>{"destroyed a"});
}

} // namespace
