/*
 * Drives a stone-breaking game through simulated taps and ticked time, and checks what a player
 * would see and hear. Each test returns early without assets, starts a game for a given album
 * index, taps stones at spots that reach them, and reads the result back from tags, text stored on
 * the nodes, the game's getters and the recorded sounds. The helpers hold no state of their own:
 * what carries over between games is the director, the window size, the texture cache and the
 * audio record. So a table test leaves the running scene before the next game starts, and sounds
 * are cleared just before the step whose sounds are counted.
 */
#include "GameTestFixture.h"

#include "engine/base/String.h"
#include "engine/layout/AnimationManager.h"
#include "engine/nodes/Sprite.h"
#include "games/GameBoneDigBrake.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>

namespace game_test {
namespace {

// At the fixture's 1024 x 768 window the site's points are screen points, its
// root at the window's middle.
const engine::Vec2 kRootAt(512.f, 384.f);

// A missing key and an object of another type both give an empty string. Callers that hand the
// result to std::stof or std::stoi depend on the text being there, because those throw on empty
// input.
std::string textOf(const engine::Node* node, const char* key) {
    const auto* text = dynamic_cast<const engine::String*>(node->getUserObject(key));
    return text != nullptr ? text->getText() : std::string();
}

class GameBoneDigBrakeTest : public GameTest {
protected:
    // Rows of a table each start a game of their own: the one before leaves
    // the stage first.
    static void leaveRunningScene() {
        // The first start of a test has no scene to leave, so the director is left as it is.
        if (runningScene() == nullptr) {
            return;
        }
        // Read before the director is reset and put back afterwards, so the next game starts in a
        // window of the same size.
        const engine::Size window = winSize();
        // The empty scene takes the game's place and gets two ticks before the reset, so the old
        // game is left by the normal route and not dropped in mid-frame.
        engine::Director::getInstance().replaceScene(engine::Scene::create());
        tick();
        tick();
        engine::Director::getInstance().resetForTests();
        engine::Director::getInstance().setOpenGLView(&engine::GLView::getInstance());
        setWindowSize(window.width, window.height);
    }
    // Returns null, with a failure already recorded, when the game cannot be created; callers
    // assert on that before using it. The game returned is the running scene and has been through
    // one tick.
    GameBoneDigBrake* startHammer(int index = 0) {
        leaveRunningScene();
        GameBoneDigBrake* game = GameBoneDigBrake::create(index);
        EXPECT_NE(game, nullptr);
        if (game != nullptr) {
            runScene(game);
            tick();
        }
        return game;
    }
    // Whether `at` (world) falls on a button of the game menu.
    static bool onMenuButton(const engine::Vec2& at) {
        // With no scene, menu or button found, the point counts as free, so a tap there is
        // allowed.
        engine::Node* menu =
            runningScene() != nullptr ? findTagged(runningScene(), GameBaseScene::kGameMenuTag) : nullptr;
        for (const char* tag :
             {GameBaseScene::kHomeButtonTag, GameBaseScene::kPrevButtonTag, GameBaseScene::kNextButtonTag}) {
            engine::Node* button = menu != nullptr ? findTagged(menu, tag) : nullptr;
            // A bounding box is given in the parent's coordinates, so the world point is converted
            // into the parent's space and not into the button's own.
            if (button != nullptr && button->getParent() != nullptr &&
                button->boundingBox().containsPoint(button->getParent()->convertToNodeSpace(at))) {
                return true;
            }
        }
        return false;
    }
    // Where a tap reaches `stone`: the first spot of its picture from
    // `attempt` on that lies inside the window and off the menu's buttons.
    static engine::Vec2 tapPointOf(const engine::Node* stone, int attempt = 0) {
        // Offsets from the stone's position in its parent's space. The middle comes first; the
        // others serve when a button covers it or a tap there has no effect.
        static const engine::Vec2 kSpots[] = {{0.f, 0.f},    {40.f, -30.f}, {-40.f, -30.f}, {40.f, 30.f},
                                              {-40.f, 30.f}, {60.f, 0.f},   {-60.f, 0.f}};
        constexpr int kSpotCount = static_cast<int>(std::size(kSpots));
        for (int i = 0; i < kSpotCount; ++i) {
            // The search wraps round the table: attempt 5 tries (60, 0), then (-60, 0), then the
            // middle again. Any attempt from zero up is therefore valid, even one far larger than
            // the table.
            const engine::Vec2 spot = kSpots[static_cast<std::size_t>((attempt + i) % kSpotCount)];
            const engine::Vec2 world = stone->getParent()->convertToWorldSpace(stone->getPosition() + spot);
            // Keeps the point five units inside a 1024 x 768 window, so x = 1030 becomes 1019. The
            // limits are fixed numbers, which ties this helper to that window size. Clamping may
            // shift the point away from the chosen spot; breakStone notices a tap without effect
            // and moves on.
            const engine::Vec2 at(std::clamp(world.x, 5.f, 1019.f), std::clamp(world.y, 5.f, 763.f));
            if (!onMenuButton(at)) {
                return at;
            }
        }
        // Reached only when each of the seven spots falls on a menu button; the plain middle is
        // returned, unclamped.
        return stone->getParent()->convertToWorldSpace(stone->getPosition());
    }
    static void tapStone(const engine::Node* stone) { tap(tapPointOf(stone)); }
    // Taps until the stone breaks, moving to another spot when a tap does not
    // reach it; false when no spot reaches it within a bounded number of taps.
    static bool breakStone(engine::Node* stone) {
        int attempt = 0;
        // A stone needs at most six taps and there are seven spots. Six misses followed by six
        // hits make twelve taps, so thirty leave ample room while still ending the loop if nothing
        // reaches the stone.
        for (int taps = 0; taps < 30 && stone->hasTagStr("stone"); ++taps) {
            const int before = GameBoneDigBrake::tapsLeft(stone);
            tap(tapPointOf(stone, attempt));
            tick();
            // An unchanged count means the tap missed. Only then does the spot change, so one that
            // works is kept until the stone breaks.
            if (GameBoneDigBrake::tapsLeft(stone) == before) {
                ++attempt;
            }
        }
        // The failure is recorded here, which lets callers ignore the return value.
        EXPECT_FALSE(stone->hasTagStr("stone")) << "no tap reached stone " << textOf(stone, "stoneidx");
        return !stone->hasTagStr("stone");
    }
    static std::vector<engine::Node*> stonesWhere(GameBoneDigBrake* game, bool withBone) {
        std::vector<engine::Node*> out;
        for (engine::Node* stone : game->getStones()) {
            // Comparing the two booleans lets one loop serve both groups: true picks stones with a
            // bone, false the bug stones. The order of getStones is kept.
            if ((GameBoneDigBrake::boneUnder(stone) != nullptr) == withBone) {
                out.push_back(stone);
            }
        }
        return out;
    }
    // Matches the whole path, and counts from the last clearing of the audio record.
    [[nodiscard]] long timesPlayed(const std::string& path) const {
        const std::vector<std::string> played = playedEffects();
        return std::count(played.begin(), played.end(), path);
    }
    // Matches on part of the path, so a cheer is found whatever its locale suffix, in the order
    // played.
    [[nodiscard]] std::vector<std::string> cheers() const {
        std::vector<std::string> voices;
        for (const std::string& path : playedEffects()) {
            if (path.find("almostdone") != std::string::npos ||
                path.find("doinggreat") != std::string::npos) {
                voices.push_back(path);
            }
        }
        return voices;
    }
};

TEST_F(GameBoneDigBrakeTest, EveryStoneNeedsFourToSixTapsChosenAnewOnEachVisit) {
    if (!requireAssets()) {
        return;
    }
    // One ten-character string per visit, holding the tap count of each stone at the position of
    // its index. Two visits with the same counts collapse into one entry.
    std::set<std::string> visits;
    std::set<int> counts;
    for (int visit = 0; visit < 6; ++visit) {
        SCOPED_TRACE(visit);
        GameBoneDigBrake* game = startHammer(4);
        ASSERT_NE(game, nullptr);
        ASSERT_EQ(game->getStones().size(), 10u);
        // A question mark stays wherever no stone claims the index.
        std::string byStone(10, '?');
        std::set<std::string> indices;
        for (engine::Node* stone : game->getStones()) {
            const int taps = GameBoneDigBrake::tapsLeft(stone);
            EXPECT_GE(taps, 4);
            EXPECT_LE(taps, 6);
            counts.insert(taps);
            const std::string index = textOf(stone, "stoneidx");
            indices.insert(index);
            EXPECT_TRUE(stone->hasTagStr("stone" + index)) << "stoneidx names the layout's stone";
            EXPECT_FLOAT_EQ(std::stof(textOf(stone, "positionx")), stone->getPositionX());
            // Stone 3 with five taps writes '5' at position 3. The index has to lie between 0 and
            // 9, since the string is not grown.
            byStone[static_cast<std::size_t>(std::stoi(index))] = static_cast<char>('0' + taps);
        }
        // Ten different indices among ten stones: a repeated one would shrink the set.
        EXPECT_EQ(indices.size(), 10u);
        visits.insert(byStone);
    }
    EXPECT_GT(visits.size(), 1u) << "the counts are chosen again on every visit";
    // Six visits of ten stones give sixty counts, which together must show all three values and
    // nothing else.
    EXPECT_EQ(counts, (std::set<int>{4, 5, 6}));
}

TEST_F(GameBoneDigBrakeTest, BonesLieUnderShuffledStonesWithOneOrTwoBugStones) {
    if (!requireAssets()) {
        return;
    }
    struct Row {
        const char* name;
        int index;
        int bones;
    };
    const Row rows[] = {
        {"album 0", 0, 8}, {"album 2", 2, 9}, {"album 4", 4, 8},
        {"album 6", 6, 9}, {"album 8", 8, 8}, {"album 10", 10, 8},
    };
    std::set<std::string> bugStoneSets;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The designed places of the bones, from a copy of the site.
        char file[64];
        // File numbers start at one, so album index 4 reads bones_dino_05.ccbi.
        std::snprintf(file, sizeof file, "game_bones/01/bones_dino_%02d.ccbi", row.index + 1);
        // This copy never joins a scene, so the RefPtr is what keeps it alive while the row
        // compares against it.
        const engine::RefPtr<engine::Node> designed = GavoUtil::loadCCB(file, nullptr);
        ASSERT_NE(designed, nullptr);

        GameBoneDigBrake* game = startHammer(row.index);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->getBoneCount(), row.bones);
        EXPECT_EQ(game->getBonesLeft(), row.bones);
        // With ten stones, eight bones leave two bug stones and nine leave one.
        EXPECT_EQ(stonesWhere(game, true).size(), static_cast<std::size_t>(row.bones));
        std::string bugStones;
        for (engine::Node* stone : stonesWhere(game, false)) {
            bugStones += textOf(stone, "stoneidx");
        }
        bugStoneSets.insert(bugStones);
        // A set, so that two stones sharing one bone would make the final count too small.
        std::set<engine::Node*> bones;
        for (engine::Node* stone : stonesWhere(game, true)) {
            engine::Node* bone = GameBoneDigBrake::boneUnder(stone);
            bones.insert(bone);
            EXPECT_FALSE(bone->isVisible());
            EXPECT_FLOAT_EQ(bone->getPositionX(), stone->getPositionX()) << "the bone waits under its stone";
            EXPECT_FLOAT_EQ(bone->getPositionY(), stone->getPositionY());
            EXPECT_FLOAT_EQ(bone->getScale(), 1.f) << "a 90 x 40 bone fits a 150 x 130 stone unshrunk";
            const std::string index = textOf(bone, "boneidx");
            // The live bone has been moved under its stone, so its designed place can only be
            // checked through the text stored on it, against the untouched layout.
            engine::Node* original = findTagged(designed.get(), "bone" + index);
            ASSERT_NE(original, nullptr);
            EXPECT_FLOAT_EQ(std::stof(textOf(bone, "positionx")), original->getPositionX());
            EXPECT_FLOAT_EQ(std::stof(textOf(bone, "positiony")), original->getPositionY());
        }
        EXPECT_EQ(bones.size(), static_cast<std::size_t>(row.bones));
    }
    EXPECT_GT(bugStoneSets.size(), 1u) << "the bug stones are chosen again on every visit";
}

TEST_F(GameBoneDigBrakeTest, TapsCountDownAndTheLastBreaksTheStoneAndSendsItsBoneHome) {
    if (!requireAssets()) {
        return;
    }
    GameBoneDigBrake* game = startHammer(0);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(playedMusic(), std::vector<std::string>{"sound/bone/bgmdig.mp3"});
    // The bone stone nearest the middle, well inside the window.
    std::vector<engine::Node*> boneStones = stonesWhere(game, true);
    // Positions are relative to the root at the window's middle, so the smallest absolute x is the
    // stone nearest the centre line. Taking the element needs a non-empty list; album 0 has eight
    // such stones.
    engine::Node* stone = *std::min_element(boneStones.begin(), boneStones.end(), [](auto* a, auto* b) {
        return std::abs(a->getPositionX()) < std::abs(b->getPositionX());
    });
    engine::Node* bone = GameBoneDigBrake::boneUnder(stone);
    const int taps = GameBoneDigBrake::tapsLeft(stone);
    const std::string index = textOf(stone, "stoneidx");
    engine::Node* particle = findTagged(game->getRootNode(), "stoneparticle_" + index);
    ASSERT_NE(particle, nullptr);
    EXPECT_FALSE(particle->isVisible());

    audio().clearCalls();
    // Slightly off the stone's middle, so the hammer checks below can tell a hammer that follows
    // the tap from one that follows the stone.
    const engine::Vec2 at = tapPointOf(stone) + engine::Vec2(10.f, 5.f);
    // Stops one tap short of breaking: a stone of five gets taps 1 to 4 and has one left.
    for (int tapNumber = 1; tapNumber < taps; ++tapNumber) {
        SCOPED_TRACE(tapNumber);
        tap(at);
        EXPECT_EQ(GameBoneDigBrake::tapsLeft(stone), taps - tapNumber);
        EXPECT_TRUE(stone->hasTagStr("stone"));
        EXPECT_TRUE(particle->isVisible());
        const engine::Vec2 hammer = game->getHammer()->getPosition();
        // The hammer's position is the tap in root coordinates plus (80, -30). A tap at (600, 400)
        // gives x = 600 - 512 + 80 = 168 and y = 400 - 384 - 30 = -14.
        EXPECT_FLOAT_EQ(hammer.x, at.x - kRootAt.x + 80.f);
        EXPECT_FLOAT_EQ(hammer.y, at.y - kRootAt.y - 30.f);
        // Half a second lets the shake end before the next tap; taps that interrupt a shake have a
        // test of their own.
        tickFor(0.5f);
    }
    // Either of two sounds may answer an ordinary tap, so only their sum is fixed.
    EXPECT_EQ(timesPlayed("sound/bone/dig_stone1.mp3") + timesPlayed("sound/bone/dig_stone2.mp3"), taps - 1);
    EXPECT_EQ(timesPlayed("sound/bone/dig_stone_last.mp3"), 0);
    EXPECT_FALSE(bone->isVisible());

    tap(at);
    EXPECT_FALSE(stone->hasTagStr("stone"));
    // The count drops from eight as soon as the stone breaks, before the bone has reached its
    // place.
    EXPECT_EQ(game->getBonesLeft(), 7);
    EXPECT_TRUE(bone->isVisible());
    EXPECT_EQ(timesPlayed("sound/bone/dig_stone_last.mp3"), 1);
    // Sent while the broken stone is still on screen, as it is hidden only later; the count must
    // stay at zero and not go negative.
    tap(at);
    EXPECT_EQ(GameBoneDigBrake::tapsLeft(stone), 0) << "a broken stone takes no more taps";
    tickFor(0.35f);
    EXPECT_FALSE(stone->isVisible());

    // Cleared in mid-flight, so the one bone sound counted below comes from the landing.
    audio().clearCalls();
    tickFor(1.2f);
    // A bone lands on whole points, cut toward zero: a designed 12.7 becomes 12, and -12.7 becomes
    // -12.
    const float placeX = std::trunc(std::stof(textOf(bone, "positionx")));
    const float placeY = std::trunc(std::stof(textOf(bone, "positiony")));
    EXPECT_FLOAT_EQ(bone->getPositionX(), placeX);
    EXPECT_FLOAT_EQ(bone->getPositionY(), placeY);
    EXPECT_FLOAT_EQ(bone->getScale(), 1.f);
    EXPECT_EQ(timesPlayed("sound/bone/bone.mp3"), 1);
    EXPECT_TRUE(game->getBoneEffect()->isVisible());
    EXPECT_FLOAT_EQ(game->getBoneEffect()->getPositionX(), placeX);
    EXPECT_TRUE(game->getHammer()->isVisible()) << "bones are still hidden";
}

TEST_F(GameBoneDigBrakeTest, ATapDuringAShakeStartsItAgainFromTheDesignedPlace) {
    if (!requireAssets()) {
        return;
    }
    GameBoneDigBrake* game = startHammer(2);
    ASSERT_NE(game, nullptr);
    engine::Node* stone = game->getStones().front();
    // Replaces the random count with six. The five taps below then leave exactly one, whereas a
    // stone that drew four would break on the fourth tap and end the shaking.
    stone->setUserObject("touchidx", engine::String::create("6"));
    const float designed = std::stof(textOf(stone, "positionx"));
    // Worked out once, while the stone is at rest, so the taps do not wander with the shaking.
    const engine::Vec2 at = tapPointOf(stone);
    tap(at);
    tickFor(0.05f);
    EXPECT_NE(stone->getPositionX(), designed) << "the stone is shaking";
    for (int i = 0; i < 4; ++i) {
        tap(at);
        // Read straight after the tap with no tick between: the stone must already be back at its
        // designed x, cut to a whole number. Without that step each new shake would start from
        // wherever the last one was interrupted.
        EXPECT_FLOAT_EQ(stone->getPositionX(), std::trunc(designed));
        tickFor(0.1f);
    }
    tickFor(0.5f);
    // Once the last shake has run out, the stone rests at the full designed x, fraction included.
    EXPECT_FLOAT_EQ(stone->getPositionX(), designed) << "repeated taps never walk the stone away";
    EXPECT_EQ(GameBoneDigBrake::tapsLeft(stone), 1);
}

TEST_F(GameBoneDigBrakeTest, BugStonesLetABugRunAndLeaveTheBonesAlone) {
    if (!requireAssets()) {
        return;
    }
    GameBoneDigBrake* game = startHammer(4);
    ASSERT_NE(game, nullptr);
    // Taken before any stone is broken, so the loop works on a fixed list.
    const std::vector<engine::Node*> bugStones = stonesWhere(game, false);
    ASSERT_EQ(bugStones.size(), 2u);
    for (engine::Node* stone : bugStones) {
        SCOPED_TRACE(textOf(stone, "stoneidx"));
        audio().clearCalls();
        breakStone(stone);
        // Breaking a bug stone leaves the bone count at album 4's full eight.
        EXPECT_EQ(game->getBonesLeft(), 8);
        EXPECT_EQ(timesPlayed("sound/bone/giggle.mp3"), 1);
        engine::Node* bug = findTagged(game->getRootNode(), "bugmov");
        ASSERT_NE(bug, nullptr);
        EXPECT_FLOAT_EQ(bug->getPositionX(), stone->getPositionX());
        // The animation manager sits in the node's user object without a key, unlike the texts
        // read by textOf.
        auto* timelines = dynamic_cast<engine::AnimationManager*>(bug->getUserObject());
        ASSERT_NE(timelines, nullptr);
        EXPECT_EQ(timelines->getRunningTimelineName(), "bugmov");
        // The bug runs off to the side it is on.
        const float startX = bug->convertToWorldSpace(bug->getChildren().front()->getPosition()).x;
        tickFor(1.f);
        const float laterX = bug->convertToWorldSpace(bug->getChildren().front()->getPosition()).x;
        // Compares two truths: a stone right of the middle needs a bug moving right, and any other
        // stone needs one that does not.
        EXPECT_EQ(laterX > startX, stone->getPositionX() > 0.f);
        tickFor(1.1f);
        // The search by tag returns a single node, so the first bug has to be gone before the
        // second stone's bug is looked up.
        EXPECT_EQ(findTagged(game->getRootNode(), "bugmov"), nullptr) << "the bug is gone after its run";
    }
}

TEST_F(GameBoneDigBrakeTest, ACheerFollowsEachBreakThatLeavesAnEvenNumberOfBones) {
    if (!requireAssets()) {
        return;
    }
    struct Row {
        const char* name;
        const char* locale;
        int index;
    };
    const Row rows[] = {
        {"English, eight bones", "en", 0},
        {"English, nine bones", "en", 2},
        {"Korean, eight bones", "ko", 8},
        {"Chinese, nine bones", "zh", 6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Set before the game is created, so the whole game runs in the row's language.
        setSelectedLocale(row.locale);
        GameBoneDigBrake* game = startHammer(row.index);
        ASSERT_NE(game, nullptr);
        // Breaks bug stones too. They leave the count unchanged, so one broken while eight bones
        // remain must bring a cheer as well.
        for (engine::Node* stone : game->getStones()) {
            audio().clearCalls();
            breakStone(stone);
            const int left = game->getBonesLeft();
            const std::vector<std::string> voices = cheers();
            // Zero is even, so the break that frees the last bone also cheers, and so does any bug
            // stone broken after it.
            ASSERT_EQ(voices.size(), left % 2 == 0 ? 1u : 0u) << left << " bones left";
            if (voices.empty()) {
                continue;
            }
            const std::string suffix = std::string("_") + row.locale + ".mp3";
            // Compares the end of the path, for example "_en.mp3". The subtraction cannot go below
            // zero, because each path kept by cheers contains a word longer than the suffix.
            EXPECT_EQ(voices[0].compare(voices[0].size() - suffix.size(), suffix.size(), suffix), 0)
                << voices[0];
            // Integer division puts the limit at four for both eight and nine bones, so the rule
            // covers cheers given with four or more bones left.
            if (std::string(row.locale) == "en" && left >= game->getBoneCount() / 2) {
                EXPECT_EQ(voices[0].find("almostdone"), std::string::npos)
                    << "English hears only doing-great in the first half";
            }
        }
        EXPECT_EQ(game->getBonesLeft(), 0);
    }
}

TEST_F(GameBoneDigBrakeTest, EveryBoneInPlaceBringsTheLivingDinosaurAndItsCard) {
    if (!requireAssets()) {
        return;
    }
    struct Row {
        const char* name;
        int index;
        bool placed;
        engine::Vec2 position;
    };
    // Rows marked false skip the position check, so their empty vector is never compared.
    const Row rows[] = {
        {"album 0 keeps the layout's place", 0, false, {}},
        {"album 6", 6, true, {-65.f, -198.f}},
        {"album 8", 8, true, {0.f, -180.f}},
        {"album 10", 10, true, {-42.f, -166.f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GameBoneDigBrake* game = startHammer(row.index);
        ASSERT_NE(game, nullptr);
        for (engine::Node* stone : game->getStones()) {
            breakStone(stone);
        }
        EXPECT_EQ(game->getBonesLeft(), 0);
        tickFor(1.6f); // the last bone lands
        EXPECT_FALSE(game->getHammer()->isVisible());
        // All bones are in place and the hammer is gone, yet the game counts as finished only
        // after the pause that follows.
        EXPECT_FALSE(game->isFinished());
        tickFor(2.55f); // two seconds, then the bones fade for half a second
        ASSERT_TRUE(game->isFinished());
        for (engine::Node* stone : game->getStones()) {
            EXPECT_FALSE(stone->isVisible());
        }
        engine::Node* body = findTagged(game->getRootNode(), "spBody");
        ASSERT_NE(body, nullptr);
        tickFor(0.85f);
        // The body ends at the root's origin, the middle of the window.
        EXPECT_FLOAT_EQ(body->getPositionX(), 0.f);
        EXPECT_FLOAT_EQ(body->getPositionY(), 0.f);
        EXPECT_EQ(dynamic_cast<engine::NodeRGBA*>(findTagged(game->getRootNode(), "spFrame"))->getOpacity(),
                  0);
        EXPECT_EQ(dynamic_cast<engine::NodeRGBA*>(findTagged(game, "finishbg"))->getOpacity(), 255);
        EXPECT_EQ(dynamic_cast<engine::NodeRGBA*>(findTagged(game->getRootNode(), "bone0"))->getOpacity(), 0);
        // Cleared just before the movie appears, so the dinosaur's call must be the only effect in
        // this stretch.
        audio().clearCalls();
        tickFor(1.55f);
        engine::Node* movie = game->getFinishMov();
        ASSERT_NE(movie, nullptr);
        // The movie shares the body's parent, so the positions in the table are in the same
        // coordinates the body used.
        EXPECT_EQ(movie->getParent(), body->getParent());
        EXPECT_FALSE(body->isVisible());
        if (row.placed) {
            EXPECT_FLOAT_EQ(movie->getPositionX(), row.position.x);
            EXPECT_FLOAT_EQ(movie->getPositionY(), row.position.y);
        }
        char call[64];
        // Sound numbers start at one as well: index 6 plays 07_effect.mp3.
        std::snprintf(call, sizeof call, "sound/bone/%02d_effect.mp3", row.index + 1);
        EXPECT_EQ(playedEffects(), std::vector<std::string>{call});

        // A reference into the game, valid only while this row's game is alive.
        const BoneDigFinishShow& show = game->getFinishShow();
        audio().clearCalls();
        tickFor(1.9f);
        EXPECT_TRUE(show.getCard()->isVisible());
        char name[64];
        std::snprintf(name, sizeof name, "sound/bone/%02d_en.mp3", row.index + 1);
        EXPECT_EQ(playedEffects(), std::vector<std::string>{name});
        tickFor(1.1f);
        EXPECT_EQ(show.getCardState(), "open");

        audio().clearCalls();
        tap(engine::Vec2(300.f, 700.f)); // the site's background
        EXPECT_EQ(playedEffects(), std::vector<std::string>{call})
            << "a tap on the site replays the dinosaur";
        // During the replay the dinosaur takes no further taps, so plays cannot overlap.
        EXPECT_FALSE(show.isDinoTappable());
        tickFor(1.9f);
        EXPECT_EQ(show.getMovPlays(), 2);
    }
}

TEST_F(GameBoneDigBrakeTest, TheFinishBackgroundCoversTheWholeWindowOnEveryScreen) {
    if (!requireAssets()) {
        return;
    }
    struct Row {
        const char* name;
        float width;
        float height;
        const char* sitePicture;
        const char* finishPicture;
    };
    // On the widest screen the wide finish picture, fitted to the width, would
    // leave bands above and below: it is fitted to the height there.
    const Row rows[] = {
        {"4:3", 2048.f, 1536.f, "game_bones/01/bg.png", "bones_last.jpg"},
        {"16:9", 1920.f, 1080.f, "game_bones/01/bg.png", "bones_last.jpg"},
        {"19.5:9", 2960.f, 1440.f, "bones_01_bg_x.png", "bones_last_x.png"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        leaveRunningScene();
        // The size must be set before the game is created, because the choice and scale of both
        // background pictures depend on it.
        setWindowSize(row.width, row.height);
        GameBoneDigBrake* game = GameBoneDigBrake::create(8);
        ASSERT_NE(game, nullptr);
        runScene(game);
        auto* site = dynamic_cast<engine::Sprite*>(findTagged(game->getRootNode(), "spBG"));
        ASSERT_NE(site, nullptr);
        // Looks for part of the path, as the folder in front may differ.
        EXPECT_NE(site->getTexture()->getFilePath().find(row.sitePicture), std::string::npos);
        // The site picture hangs under the scaled root, so the layout scale counts too; the finish
        // picture below is measured by its own scale alone. Half a unit allows for rounding.
        EXPECT_GE(site->getContentSize().width * site->getScaleX() * game->getLayoutScale() + 0.5f,
                  row.width);
        auto* finish = dynamic_cast<engine::Sprite*>(findTagged(game, "finishbg"));
        ASSERT_NE(finish, nullptr);
        EXPECT_NE(finish->getTexture()->getFilePath().find(row.finishPicture), std::string::npos);
        EXPECT_GE(finish->getContentSize().width * finish->getScaleX() + 0.5f, row.width);
        EXPECT_GE(finish->getContentSize().height * finish->getScaleY() + 0.5f, row.height);
        // The finish picture is already there from the start, but fully transparent.
        EXPECT_EQ(finish->getOpacity(), 0);
    }
    // The other tests and tapPointOf count on the 1024 x 768 window.
    setWindowSize(1024.f, 768.f);
}

TEST_F(GameBoneDigBrakeTest, LeavingAtAnyMomentLeavesNoTimersActionsSoundsOrTexturesBehind) {
    if (!requireAssets()) {
        return;
    }
    struct Row {
        const char* name;
        std::function<void(GameBoneDigBrakeTest&, GameBoneDigBrake*)> play;
    };
    const Row rows[] = {
        {"while the hammer waits", [](GameBoneDigBrakeTest&, GameBoneDigBrake*) { tickFor(0.3f); }},
        {"while a stone shakes",
         [](GameBoneDigBrakeTest&, GameBoneDigBrake* game) {
             tapStone(game->getStones().front());
             tickFor(0.05f);
         }},
        {"while a bone flies and a bug runs",
         [](GameBoneDigBrakeTest&, GameBoneDigBrake* game) {
             breakStone(stonesWhere(game, true).front());
             breakStone(stonesWhere(game, false).front());
             tickFor(1.2f);
         }},
        {"while the dinosaur comes",
         [](GameBoneDigBrakeTest&, GameBoneDigBrake* game) {
             // Starts the finish directly, with no stone broken, to get to the dinosaur quickly.
             game->finishAction();
             tickFor(3.f);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        leaveRunningScene();
        // The previous row's scene has to be gone before unused textures are dropped and counted;
        // otherwise its textures would raise the starting number and hide a leak.
        engine::TextureCache::getInstance().removeUnusedTextures();
        const std::size_t texturesBefore = engine::TextureCache::getInstance().getTextureCount();
        GameBoneDigBrake* game = startHammer(6);
        ASSERT_NE(game, nullptr);
        row.play(*this, game);
        {
            // Gathered while the game is still running, so its nodes can be examined after the
            // scene is replaced. The enclosing block ends the list's life before textures are
            // counted.
            const auto nodes = collectNodes(game);
            // Shows that something was really running; without it the two zero checks below could
            // pass on an idle scene.
            ASSERT_GT(leftoverActions(nodes) + leftoverTimers(nodes), 0u);
            engine::Director::getInstance().replaceScene(engine::Scene::create());
            tick();
            tick();
            // Releases what waits in the pool, so objects due to go at the end of a frame are not
            // taken for leftovers.
            engine::AutoreleasePool::getInstance().drain();
            EXPECT_EQ(leftoverActions(nodes), 0u);
            EXPECT_EQ(leftoverTimers(nodes), 0u);
        }
        audio().clearCalls();
        // Long enough for a delayed sound to reveal itself if its timer had outlived the scene.
        tickFor(5.f);
        EXPECT_TRUE(playedEffects().empty());
        // Textures still loading when the scene was left arrive now, before the clean-up, so a
        // late one that nobody uses is dropped and one that is still held shows in the count.
        deliverAsyncTextures();
        engine::TextureCache::getInstance().removeUnusedTextures();
        EXPECT_EQ(engine::TextureCache::getInstance().getTextureCount(), texturesBefore);
    }
}

TEST_F(GameBoneDigBrakeTest, AStormOfTapsNeverBreaksTheGame) {
    if (!requireAssets()) {
        return;
    }
    GameBoneDigBrake* game = startHammer(10);
    ASSERT_NE(game, nullptr);
    // A fixed seed, so a failing storm can be repeated with the same draws.
    std::mt19937 random(11);
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_real_distribution<float> x(0.f, 1024.f);
    std::uniform_real_distribution<float> y(0.f, 768.f);
    const std::vector<engine::Node*> stones = game->getStones();
    bool down = false;
    for (int event = 0; event < 5000; ++event) {
        const int k = kind(random);
        // Values 0 to 4 aim at stones 0, 2, 4, 6 and 8, with the event number shifting the spot;
        // the other half of the events land anywhere in the window.
        const engine::Vec2 at = k < 5 ? tapPointOf(stones[static_cast<std::size_t>(k * 2 % 10)], event)
                                      : engine::Vec2(x(random), y(random));
        // Only the start of a touch is filtered; a finger already down may be dragged across a
        // button. A skipped event also skips the tick below.
        if (!down && onMenuButton(at)) {
            continue; // the storm stays in the game
        }
        // While the finger is up, each event presses, whatever its kind. While it is down, kinds 0
        // to 6 move, 7 and 8 release, and 9 cancels, so presses and releases stay paired.
        if (!down) {
            touchDown(1, at);
            down = true;
        } else if (k < 7) {
            touchMove(1, at);
        } else if (k < 9) {
            touchUp(1, at);
            down = false;
        } else {
            touchCancel(1, at);
            down = false;
        }
        // Several events share one frame, so touches also arrive between updates.
        if (event % 5 == 0) {
            tick();
        }
    }
    // Ends a touch the storm may have left open. If none is open, it is one more stray release for
    // the game to bear.
    touchUp(1, kRootAt);
    // Covers the last bone's landing, the pause and the fade, which take just over four seconds
    // together.
    tickFor(10.f);
    EXPECT_GE(game->getBonesLeft(), 0);
    EXPECT_EQ(runningScene(), game);
    // The storm need not break every bone stone, so the finish is required only when no bones are
    // left.
    if (game->getBonesLeft() == 0) {
        EXPECT_TRUE(game->isFinished());
    }
}

} // namespace
} // namespace game_test
