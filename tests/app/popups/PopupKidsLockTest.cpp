/*
 * Drives the parental lock over the home scene with real taps and clock ticks, and checks the
 * answers it gives its listener. The fixture's openLock seeds the random generator so that the
 * code is known and waits until the entrance is over; typeDigits then presses the digit buttons.
 * After the third digit the lock either waits about a third of a second and reports success, or
 * shakes, clears the entry and counts a failed attempt. The answers gather in m_listener.results
 * for a whole test, so tables that check them clear the list for each row. The last test leaves
 * scripted input behind and sends thousands of random events at a series of locks.
 */
#include "PopupFixture.h"

#include "core/AppLifecycle.h"
#include "core/UserDataManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <limits>
#include <random>

namespace app_test {
namespace {

using Strings = std::vector<std::string>;

// The helpers read what the panel shows from its nodes, found by their string tags, and not from
// the state of the lock.
class PopupKidsLockTest : public PopupFixture {
protected:
    // The pictures the word row shows, in order.
    static std::vector<engine::Node*> wordRow(PopupKidsLock* lock) {
        engine::Node* slot = GavoUtil::findFirstChildByTag(lock->getPanel(), "wordnum_placeholder", false);
        // The slot must hold exactly one node, the row, whose children are the pictures. Anything
        // else gives an empty list, which the callers' check for five pictures then reports.
        if (slot == nullptr || slot->getChildren().size() != 1) {
            return {};
        }
        return slot->getChildren().front()->getChildren();
    }
    // How many typed digits each input slot shows.
    static std::vector<std::size_t> typedPictures(PopupKidsLock* lock) {
        std::vector<std::size_t> counts;
        for (const char* tag : {"inp_1", "inp_2", "inp_3"}) {
            engine::Node* slot = GavoUtil::findFirstChildByTag(lock->getPanel(), tag, false);
            // A missing slot counts as 99, a number no test expects, so it cannot pass for a slot
            // that is merely empty.
            counts.push_back(slot != nullptr ? slot->getChildren().size() : 99);
        }
        return counts;
    }
    // Reads the lock itself, so a caller that asks after the lock has closed must hold a reference
    // to it.
    static bool isShown(PopupKidsLock* lock) { return lock->getParent() != nullptr; }
    // Whether the input slots show exactly these typed digits.
    static bool slotsShow(PopupKidsLock* lock, const Digits& digits) {
        for (int slot = 0; slot < PopupKidsLock::kDigitCount; ++slot) {
            // The tags count from 1 and the digits from 0: digits[0] belongs in "inp_1".
            engine::Node* node =
                GavoUtil::findFirstChildByTag(lock->getPanel(), strutil::format("inp_%d", slot + 1), false);
            if (node == nullptr || node->getChildren().size() != 1 ||
                !showsPicture(node->getChildren().front(),
                              strutil::format("kidslock/kidslock_num_%d.png", digits[slot]))) {
                return false;
            }
        }
        return true;
    }
};

TEST_F(PopupKidsLockTest, ThePanelSpringsUpAtTheWindowCentreOverADimmedScreen) {
    struct Row {
        const char* name;
        float width;
        float height;
    };
    const Row rows[] = {{"4:3", 2048.f, 1536.f}, {"wide", 2960.f, 1440.f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The engine starts anew for each window size, so the home scene made in SetUp cannot be
        // used any more and m_home is set again below.
        resetEngine();
        setWindow(row.width, row.height);
        m_home = runHome();
        ASSERT_NE(m_home, nullptr);
        // Made by hand, because openLock would tick past the entrance this test is about to watch.
        PopupKidsLock* lock = PopupKidsLock::create("banner_test", &m_listener);
        ASSERT_NE(lock, nullptr);
        lock->showPopup(m_home, 500);
        // A tick of no length, so the nodes are looked at before the entrance has moved on.
        tick(0.f);
        ASSERT_NE(lock->getPanel(), nullptr);
        engine::Node* holder = lock->getPanel()->getParent();
        auto* dim = dynamic_cast<engine::LayerColor*>(holder->getParent());
        ASSERT_NE(dim, nullptr);
        EXPECT_EQ(dim->getOpacity(), 128);
        EXPECT_TRUE(dim->hasTagStr("#touchable#"));
        EXPECT_EQ(holder->getPosition().x, row.width / 2.f);
        EXPECT_EQ(holder->getPosition().y, row.height / 2.f);
        // The panel carries the scale for the screen, 1536 / 768 = 2 in the first row and 1440 /
        // 768 = 1.875 in the second. Its holder carries the position and the scale of the
        // entrance, so the two do not disturb each other.
        EXPECT_FLOAT_EQ(lock->getPanel()->getScale(), row.height / 768.f);
        // The screen dims first; then the panel grows past its size and settles.
        tickFor(0.08f);
        EXPECT_FLOAT_EQ(holder->getScale(), 0.f);
        float largest = 0.f;
        for (int frame = 0; frame < 24; ++frame) {
            tick();
            // The peak lies somewhere between start and end, so it is gathered tick by tick. A
            // panel that grew straight to its size would leave 1 here and fail the check for an
            // overshoot.
            largest = std::max(largest, holder->getScale());
        }
        EXPECT_GT(largest, 1.02f);
        EXPECT_FLOAT_EQ(holder->getScale(), 1.f);
        pressBack();
        tick();
    }
}

TEST_F(PopupKidsLockTest, TheRightDigitsSucceedAThirdOfASecondAfterTheLastTap) {
    struct Row {
        const char* name;
        Digits code;
    };
    // The codes with repeated digits would catch a lock that compares digits without their order
    // or ignores a second press of the same button.
    const Row rows[] = {
        {"three different digits", {3, 0, 7}},
        {"a digit twice", {4, 9, 4}},
        {"one digit three times", {8, 8, 8}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_listener.results.clear();
        PopupKidsLock* lock = openLock(row.code);
        ASSERT_NE(lock, nullptr);
        // The scene lets go of the lock when it closes, and isShown is asked after that.
        engine::RefPtr<PopupKidsLock> held(lock);
        EXPECT_FALSE(m_home->isTouchEnabled());
        clearSounds();

        typeDigits(lock, {row.code[0], row.code[1], row.code[2]});
        EXPECT_TRUE(slotsShow(lock, row.code));
        EXPECT_EQ(buttonSounds(), 3u);
        // The two waits bracket the delay: no answer after 0.25 s, the answer by 0.35 s, apart
        // from the single tick typeDigits adds after the last digit.
        tickFor(0.25f);
        EXPECT_TRUE(m_listener.results.empty());
        EXPECT_TRUE(isShown(lock));
        tickFor(0.1f);
        EXPECT_EQ(m_listener.results, Strings{"banner_test success"});
        EXPECT_FALSE(isShown(lock));
        EXPECT_TRUE(m_home->isTouchEnabled());
        // Long enough for a second answer to show up, had one been left pending.
        tickFor(2.f);
        EXPECT_EQ(m_listener.results, Strings{"banner_test success"});
    }
}

TEST_F(PopupKidsLockTest, AWrongCodeShakesThePanelAndClearsTheEntryUnderTheSameWords) {
    PopupKidsLock* lock = openLock({3, 0, 7});
    ASSERT_NE(lock, nullptr);
    const std::vector<engine::Node*> wordsBefore = wordRow(lock);
    // Three digits in words with a comma between neighbours make five pictures.
    ASSERT_EQ(wordsBefore.size(), 5u);
    const float restingX = lock->getPanel()->getPosition().x;

    // A wrong first digit does not stop the entry: the answer comes with the third.
    typeDigits(lock, {1, 0});
    // Two slots are filled and the panel is still at rest, so the lock does not give away that the
    // first digit was wrong.
    EXPECT_EQ(typedPictures(lock), (std::vector<std::size_t>{1, 1, 0}));
    EXPECT_NEAR(lock->getPanel()->getPosition().x, restingX, 0.01f);
    typeDigits(lock, {7});
    EXPECT_EQ(typedPictures(lock), (std::vector<std::size_t>{1, 1, 1}));

    // The shake swings 10 points to either side and ends where it began;
    // digits typed during it are not taken.
    float leftMost = restingX;
    float rightMost = restingX;
    auto shakeFor = [&](float seconds) {
        // Steps of 5 ms follow the swing closely enough to catch its extremes; the tolerance of
        // 1.5 below covers a peak that falls between two samples. The small margin absorbs
        // rounding in the sum, which could otherwise add one more step.
        for (float done = 0.f; done < seconds - 1e-4f; done += 0.005f) {
            tick(0.005f);
            leftMost = std::min(leftMost, lock->getPanel()->getPosition().x);
            rightMost = std::max(rightMost, lock->getPanel()->getPosition().x);
        }
    };
    shakeFor(0.2f);
    clearSounds();
    // This is the right code, so a digit taken now could open the lock. No sound, and an unchanged
    // entry afterwards, show that the presses were dropped.
    typeDigits(lock, {3, 0, 7});
    EXPECT_EQ(buttonSounds(), 0u);
    shakeFor(0.2f);
    EXPECT_EQ(typedPictures(lock), (std::vector<std::size_t>{1, 1, 1}));
    // The attempt is counted when the shake ends, not when the third digit is typed, so the count
    // is still 0 here and 1 after the next wait.
    EXPECT_EQ(lock->getFailedAttempts(), 0);
    EXPECT_NEAR(leftMost, restingX - 10.f, 1.5f);
    EXPECT_NEAR(rightMost, restingX + 10.f, 1.5f);

    tickFor(0.1f);
    EXPECT_NEAR(lock->getPanel()->getPosition().x, restingX, 0.01f);
    EXPECT_EQ(typedPictures(lock), (std::vector<std::size_t>{0, 0, 0}));
    EXPECT_EQ(lock->getFailedAttempts(), 1);
    EXPECT_TRUE(m_listener.results.empty());
    EXPECT_TRUE(isShown(lock));

    // Fetched again, since nodes taken before the shake need not outlive the reset. They are
    // compared by picture for the same reason.
    const std::vector<engine::Node*> wordsAfter = wordRow(lock);
    const char* expected[] = {"kidslock/kidslock_wordnum_3.png", "kidslock/kidslock_wordnum_comma.png",
                              "kidslock/kidslock_wordnum_0.png", "kidslock/kidslock_wordnum_comma.png",
                              "kidslock/kidslock_wordnum_7.png"};
    ASSERT_EQ(wordsAfter.size(), 5u);
    for (std::size_t i = 0; i < wordsAfter.size(); ++i) {
        SCOPED_TRACE(expected[i]);
        EXPECT_TRUE(showsPicture(wordsAfter[i], expected[i]));
    }

    // The same code still opens after the reset.
    typeDigits(lock, {3, 0, 7});
    tickFor(0.35f);
    EXPECT_EQ(m_listener.results, Strings{"banner_test success"});
}

TEST_F(PopupKidsLockTest, ThreeAttemptsAtTheSameCodeThenOneFailure) {
    struct Row {
        const char* name;
        std::vector<std::vector<int>> attempts;
        Strings results;
    };
    // The wrong codes include near misses: {3, 0, 6} differs in the last digit, and {0, 3, 7} has
    // the right digits in the wrong order.
    const Row rows[] = {
        {"three wrong attempts", {{1, 1, 1}, {3, 0, 6}, {0, 3, 7}}, {"banner_test failure"}},
        {"right at the third attempt", {{1, 1, 1}, {2, 2, 2}, {3, 0, 7}}, {"banner_test success"}},
        {"right at the second attempt", {{9, 0, 7}, {3, 0, 7}}, {"banner_test success"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_listener.results.clear();
        PopupKidsLock* lock = openLock({3, 0, 7});
        ASSERT_NE(lock, nullptr);
        engine::RefPtr<PopupKidsLock> held(lock);
        for (const std::vector<int>& attempt : row.attempts) {
            // Holds before each attempt, so the first two wrong codes must pass without any answer
            // to the listener.
            EXPECT_TRUE(m_listener.results.empty());
            typeDigits(lock, attempt);
            // Past the shake, or past the wait before success.
            tickFor(0.6f);
        }
        EXPECT_EQ(m_listener.results, row.results);
        EXPECT_FALSE(isShown(lock));
        tickFor(2.f);
        EXPECT_EQ(m_listener.results, row.results);
    }
}

TEST_F(PopupKidsLockTest, CloseAndBackCancelInEveryStateWithOneButtonSound) {
    struct Row {
        const char* name;
        std::vector<int> typed;
        float waitAfterTyping;
        bool byBack;
        std::size_t soundsOfCancel;
    };
    // The last two rows type the right code and cancel 0.2 s later, before the success is due. The
    // cancel must win and the waiting success must be dropped. The rows with a shake ask the same
    // of the reset that is still to come.
    const Row rows[] = {
        {"close before typing", {}, 0.f, false, 1},
        {"Back while typing", {3, 0}, 0.f, true, 1},
        {"Back during the shake", {3, 1, 7}, 0.1f, true, 1},
        {"close during a shake", {1, 1, 1}, 0.1f, false, 1},
        {"Back during the wait before success", {3, 0, 7}, 0.2f, true, 1},
        {"close during the wait before success", {3, 0, 7}, 0.2f, false, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_listener.results.clear();
        PopupKidsLock* lock = openLock({3, 0, 7});
        ASSERT_NE(lock, nullptr);
        engine::RefPtr<PopupKidsLock> held(lock);
        typeDigits(lock, row.typed);
        tickFor(row.waitAfterTyping);
        EXPECT_TRUE(m_listener.results.empty());
        // Drops the sounds of typing, so that the count below belongs to the cancel alone.
        clearSounds();
        if (row.byBack) {
            pressBack();
        } else {
            tapNode(closeButton(lock->getPanel()));
        }
        tick();
        EXPECT_EQ(m_listener.results, Strings{"banner_test cancel"});
        EXPECT_EQ(buttonSounds(), row.soundsOfCancel);
        EXPECT_FALSE(isShown(lock));
        // Outlasts both the shake and the wait before success, so a leftover of either would add a
        // second answer here.
        tickFor(1.f);
        EXPECT_EQ(m_listener.results, Strings{"banner_test cancel"});
        EXPECT_TRUE(m_home->isTouchEnabled());
    }
}

TEST_F(PopupKidsLockTest, ShownAgainALockKeepsItsCodeAndGivesOneMoreAnswer) {
    PopupKidsLock* lock = openLock({5, 2, 9});
    ASSERT_NE(lock, nullptr);
    engine::RefPtr<PopupKidsLock> held(lock);
    // One failed attempt and, below, one digit of a new entry give the second showing something to
    // clear.
    typeDigits(lock, {1, 1, 1});
    tickFor(0.6f);
    typeDigits(lock, {5});
    pressBack();
    tick();
    ASSERT_EQ(m_listener.results, Strings{"banner_test cancel"});

    // The reference in held has kept the lock alive since the cancel, so the same object can be
    // shown a second time.
    lock->showPopup(m_home, 500);
    tickFor(0.5f);
    EXPECT_EQ(lock->getNumbers(), (Digits{5, 2, 9}));
    EXPECT_EQ(lock->getFailedAttempts(), 0);
    EXPECT_EQ(typedPictures(lock), (std::vector<std::size_t>{0, 0, 0}));
    typeDigits(lock, {5, 2, 9});
    tickFor(0.35f);
    // The list is not cleared between the showings, so it proves one answer for each of them, in
    // order.
    EXPECT_EQ(m_listener.results, (Strings{"banner_test cancel", "banner_test success"}));
    EXPECT_FALSE(isShown(lock));
    EXPECT_TRUE(m_home->isTouchEnabled());
}

TEST_F(PopupKidsLockTest, TheWordsAreSpelledInTheSelectedLanguageAndCentredOnTheirPlace) {
    struct Row {
        const char* name;
        const char* locale;
        std::vector<engine::ResolutionFolder> deviceFolders; // the look-up of the device language
        bool isHighResolution;
        const char* folder;      // below the resource root, of the picture shown
        const char* plainFolder; // of the same picture at plain resolution
    };
    // The selected language decides, not that of the device: with "res-ko" in the look-up, English
    // must still come from the root, whose folder is written as an empty text. On a large screen
    // the picture comes from the "-ipadhd" folder of the selected language.
    const Row rows[] = {
        {"English", "en", {}, false, "", ""},
        {"Korean", "ko", {}, false, "res-ko/", "res-ko/"},
        {"Japanese", "ja", {}, false, "res-ja/", "res-ja/"},
        {"Chinese", "zh", {}, false, "res-zh/", "res-zh/"},
        {"English on a Korean device", "en", {{"res-ko", 1.f}}, false, "", ""},
        {"Japanese on a Korean device", "ja", {{"res-ko", 1.f}}, false, "res-ja/", "res-ja/"},
        {"Korean on a large screen", "ko", {{"res-ipadhd", 2.f}}, true, "res-ko-ipadhd/", "res-ko/"},
        {"English on a large Korean screen",
         "en",
         {{"res-ko-ipadhd", 2.f}, {"res-ko", 1.f}, {"res-ipadhd", 2.f}},
         true,
         "res-ipadhd/",
         ""},
    };
    const std::string root = engine::FileUtils::getInstance().getResourceRoot();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::FileUtils::getInstance().setSearchResolutionsOrder(row.deviceFolders);
        AppLifecycle::g_IsHighResolution = row.isHighResolution;
        storeString("selectedlocale", row.locale);
        PopupKidsLock* lock = openLock({3, 0, 7});
        // Both settings are shared by the whole program and matter while the lock is built. They
        // are put back before the first ASSERT, which would leave the test at once with them still
        // in force.
        AppLifecycle::g_IsHighResolution = false;
        engine::FileUtils::getInstance().setSearchResolutionsOrder({});
        ASSERT_NE(lock, nullptr);
        engine::RefPtr<PopupKidsLock> held(lock);
        const std::vector<engine::Node*> words = wordRow(lock);
        ASSERT_EQ(words.size(), 5u);
        // The digits stand at places 0, 2 and 4, with the commas between them.
        EXPECT_TRUE(showsPicture(words[0], root + row.folder + "kidslock/kidslock_wordnum_3.png"));
        EXPECT_TRUE(showsPicture(words[2], root + row.folder + "kidslock/kidslock_wordnum_0.png"));
        EXPECT_TRUE(showsPicture(words[4], root + row.folder + "kidslock/kidslock_wordnum_7.png"));
        // A high-resolution picture takes the room of its plain twin.
        engine::Texture2D* plain = engine::TextureCache::getInstance().addImage(
            root + row.plainFolder + "kidslock/kidslock_wordnum_3.png");
        ASSERT_NE(plain, nullptr);
        // The width on the panel is measured against the pixels of the plain picture. In rows
        // where both folders are the same this checks the natural size; in the last two it checks
        // that the larger picture is shrunk to match.
        EXPECT_NEAR(words[0]->boundingBox().size.width, static_cast<float>(plain->getPixelsWide()), 0.5f);

        // Each word starts where the one before ends; the row is centred on its place.
        float left = std::numeric_limits<float>::max();
        // The starting values lie outside any real position, so the first word replaces both. For
        // float, min() would be the smallest positive number, hence lowest().
        float right = std::numeric_limits<float>::lowest();
        for (std::size_t i = 0; i < words.size(); ++i) {
            const engine::Rect box = words[i]->boundingBox();
            if (i > 0) {
                // Both boxes are in the coordinates of the row, so their edges can be compared
                // directly, and a gap or an overlap fails alike.
                EXPECT_NEAR(box.getMinX(), words[i - 1]->boundingBox().getMaxX(), 0.01f);
            }
            // The ends are taken in world coordinates, because the row and the place it is centred
            // on are different nodes.
            left = std::min(left, words[i]->convertToWorldSpace(engine::Vec2(0.f, 0.f)).x);
            right = std::max(
                right, words[i]->convertToWorldSpace(engine::Vec2(words[i]->getContentSize().width, 0.f)).x);
        }
        engine::Node* place = GavoUtil::findFirstChildByTag(lock->getPanel(), "wordnum_placeholder", false);
        EXPECT_NEAR((left + right) / 2.f, place->convertToWorldSpace(engine::Vec2(0.f, 0.f)).x, 0.5f);
        // An empty or collapsed row would pass the check of the centre, so the width is checked
        // too.
        EXPECT_GT(right - left, 100.f);
        pressBack();
        tick();
    }
}

// A lock that notes every digit button that reaches it, whether it takes it or not.
class WatchedLock : public PopupKidsLock {
public:
    // The inherited create would make a plain PopupKidsLock, so the two steps are repeated here. A
    // lock that fails to initialise is deleted by hand because it has not been handed to the
    // autorelease pool yet; a good one is in the pool, and the caller must hold a reference to
    // keep it.
    static WatchedLock* create(const std::string& key, PopupKidsLockResultListener* listener,
                               std::vector<int>& pressed) {
        auto* lock = new WatchedLock(pressed);
        if (!lock->initWithListener(key, listener)) {
            delete lock;
            return nullptr;
        }
        lock->autorelease();
        return lock;
    }
    void onClickNum(engine::Ref* sender) override {
        if (auto* node = dynamic_cast<engine::Node*>(sender)) {
            // Noted before the lock handles the press, so the digit that completes a code is
            // already in the list when the answer is checked.
            m_pressed.push_back(node->getTag());
        }
        PopupKidsLock::onClickNum(sender);
    }

private:
    explicit WatchedLock(std::vector<int>& pressed) : m_pressed(pressed) {}
    // Refers to the list of the test, which must outlive the lock.
    std::vector<int>& m_pressed;
};

// Random touches, drags, Back presses and trips to the background over the
// open lock. A success may only follow the code pressed as three digits in a
// row on that lock, and every lock answers exactly once.
TEST_F(PopupKidsLockTest, NoStormOfEventsOpensTheLockWithoutTheCode) {
    // A fixed seed makes the events repeat from run to run, so a failure reported at some event
    // can be reached again. The codes do not come from this generator but from the lock itself.
    std::mt19937 random(20261230);
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    AppLifecycle application;
    const engine::Size window = engine::Director::getInstance().getWinSize();

    int opened = 0;
    // Declared before the lock that refers to it, and so destroyed after it.
    std::vector<int> pressed;
    engine::RefPtr<WatchedLock> lock;
    // Starts a new lock with an empty list, so presses on an earlier lock cannot count for this
    // one. The key takes the number before it is raised: the first lock is "storm_0" while opened
    // becomes 1, which is why the check of an answer uses opened - 1.
    auto openNext = [&]() {
        pressed.clear();
        lock = WatchedLock::create("storm_" + std::to_string(opened), &m_listener, pressed);
        ASSERT_NE(lock.get(), nullptr);
        lock->showPopup(m_home, 500);
        ++opened;
    };
    auto pressedTheCode = [&]() {
        const Digits code = lock->getNumbers();
        // Looks for the code at any place in the presses: 5, 3, 0, 7 contains 3, 0, 7 from i = 1.
        // Writing the bound as a sum keeps it right for fewer than three presses, where size() - 3
        // would wrap around. The list also holds presses the lock ignored, so a match is needed
        // for a success but does not prove one; the slots are checked as well.
        for (std::size_t i = 0; i + 3 <= pressed.size(); ++i) {
            if (pressed[i] == code[0] && pressed[i + 1] == code[1] && pressed[i + 2] == code[2]) {
                return true;
            }
        }
        return false;
    };
    auto randomPoint = [&]() {
        return engine::Vec2(unit(random) * window.width, unit(random) * window.height);
    };

    openNext();
    std::size_t answered = 0;
    bool isInBackground = false;
    for (int event = 0; event < 20000; ++event) {
        // One draw picks the event: 2 % type the code, 43 % aim at a digit button, 30 % tap
        // anywhere, 15 % drag, 3 % press Back, 2 % switch between background and foreground, and
        // the remaining 5 % let time pass.
        const float kind = unit(random);
        if (kind < 0.02f) {
            // Now and then an adult who knows the code.
            for (int digit : lock->getNumbers()) {
                tapNode(buttonTagged(lock->getPanel(), digit));
                tick();
            }
        } else if (kind < 0.45f) {
            // A digit button, or near one.
            engine::MenuItem* button = buttonTagged(lock->getPanel(), static_cast<int>(unit(random) * 10.f));
            if (button != nullptr) {
                // The factors run from -0.2 to 1.2 of the button's size, so some taps land just
                // outside its edge.
                const engine::Vec2 at = worldPointOf(
                    button, engine::Vec2(unit(random) * 1.4f - 0.2f, unit(random) * 1.4f - 0.2f));
                // Touch ids 0 to 2, so taps come from different fingers.
                tap(static_cast<int>(unit(random) * 3.f), at);
            }
        } else if (kind < 0.75f) {
            tap(0, randomPoint());
        } else if (kind < 0.9f) {
            const int id = static_cast<int>(unit(random) * 3.f);
            touchDown(id, randomPoint());
            touchMove(id, randomPoint());
            tick();
            touchMove(id, randomPoint());
            touchUp(id, randomPoint());
        } else if (kind < 0.93f) {
            pressBack();
        } else if (kind < 0.95f) {
            if (isInBackground) {
                application.onEnteringForeground();
            } else {
                application.onEnteredBackground();
            }
            // Flipped with every switch, so entering the background and returning from it take
            // turns.
            isInBackground = !isInBackground;
        } else {
            tickFor(unit(random) * 0.6f);
        }
        tick();
        // There is one open lock at a time, so an event may add one answer at most, and it must
        // carry the key of that lock.
        if (m_listener.results.size() > answered) {
            ASSERT_EQ(m_listener.results.size(), answered + 1) << "one answer per lock";
            const std::string& result = m_listener.results.back();
            ASSERT_EQ(result.rfind("storm_" + std::to_string(opened - 1) + " ", 0), 0u) << result;
            if (result.find(" success") != std::string::npos) {
                ASSERT_TRUE(pressedTheCode()) << "opened without the code at event " << event;
                // Read after the lock has closed, which works because the reference in lock still
                // holds it.
                ASSERT_TRUE(slotsShow(lock.get(), lock->getNumbers()))
                    << "opened over other digits at event " << event;
            }
            EXPECT_FALSE(isShown(lock.get()));
            answered = m_listener.results.size();
            // Comes last, because it replaces the lock and clears the presses that the checks
            // above need.
            openNext();
        }
    }
    // An odd number of switches leaves the application in the background, so it is brought back
    // before the last lock is closed.
    if (isInBackground) {
        application.onEnteringForeground();
    }
    // The loop ends with a lock still open. Back gets its answer, so that the answers equal the
    // locks opened.
    pressBack();
    tickFor(1.f);
    EXPECT_EQ(m_listener.results.size(), static_cast<std::size_t>(opened));
    // The storm went through every kind of answer.
    for (const char* kind : {" success", " failure", " cancel"}) {
        // Without a success among the answers, the checks on the code inside the loop would never
        // have run.
        EXPECT_TRUE(
            std::any_of(m_listener.results.begin(), m_listener.results.end(),
                        [kind](const std::string& result) { return result.find(kind) != std::string::npos; }))
            << kind << " among " << m_listener.results.size() << " answers";
    }
    EXPECT_TRUE(m_home->isTouchEnabled());
    // None of the Back presses may have got past a lock and left the home scene.
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), m_home);
}

} // namespace
} // namespace app_test
