/*
 * Checks the list of album and banner tiles on the home screen: how many tiles there are, where
 * they stand, how the list comes to rest, and what a tap on a tile opens. The catalogue must be
 * set before the list or the home scene is created, since the tests expect the list to reflect it
 * from the start. Expected positions are multiples of the tile pitch, which is worked out for a
 * 1024 x 768 window. Opening is read from the button sound and from the scene waiting in the
 * Director, so those checks need no finished scene change.
 */
#include "HomeSceneFixture.h"

#include "engine/nodes/Sprite.h"
#include "framework/GavoClipLayer.h"
#include "framework/GavoScrollView.h"
#include "framework/GavoUtil.h"
#include "popups/PopupKidsLock.h"

#include <cmath>
#include <set>

namespace app_test {
namespace {

using Strings = std::vector<std::string>;

// 1024 x 768: tile scale 0.8, pitch 380.16 points, margin 512.
constexpr float kPitch = 380.16f;

class MainMenuListTest : public HomeSceneFixture {
protected:
    static float offsetX(MainMenuList* list) { return list->getScrollView()->getContentOffset().x; }
    // Walks on from the first tile after the albums until getItem returns null, so it needs no
    // banner count, and its result keeps the order of the tiles.
    static Strings bannerPrefixesOnTiles(MainMenuList* list) {
        Strings prefixes;
        for (int index = MainMenuList::kAlbumTileCount; MainMenuItem* item = list->getItem(index); ++index) {
            prefixes.push_back(item->getPrefix());
        }
        return prefixes;
    }
    static void setInstalled(const std::string& urlScheme, bool installed) {
        jvm().setAnswer("KdGameAppLaunch.isInstalled:" + urlScheme, installed ? "true" : "false");
    }
    // Tile `index`'s picture of `kind`, at its middle.
    static engine::Vec2 pictureOf(MainMenuList* list, int index, const std::string& kind) {
        return worldPointOf(buttonOf(list->getItem(index), kind), engine::Vec2(0.5f, 0.5f));
    }
    static engine::Node* gaugeOf(MainMenuItem* item) {
        return GavoUtil::findFirstChildByTag(item, "slider", false);
    }
};

TEST_F(MainMenuListTest, BannerTilesFollowTheTwelveAlbumsOnlyWhenTheConfigurationShowsThem) {
    struct Row {
        const char* name;
        std::vector<ConfigEntry> config;
        int tileCount;
        float minimumOffset;
    };
    // Two tiles are in view at a time, so the list stops two pitches short of its tile count: 14
    // tiles give -12 pitches, 12 tiles give -10.
    const Row rows[] = {
        {"by default", {}, 14, -12.f * kPitch},
        {"switched on in capitals", {{"show_banner", "TRUE"}}, 14, -12.f * kPitch},
        {"switched off", {{"show_banner", "false"}}, 12, -10.f * kPitch},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        setCatalogue(listConfiguration(allAlbumIds(), "en", row.config));
        MainMenuList* list = MainMenuList::create(0);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->getItem(row.tileCount - 1) != nullptr, true);
        EXPECT_EQ(list->getItem(row.tileCount), nullptr);
        EXPECT_EQ(list->getBannerCount(), row.tileCount - 12);
        EXPECT_NEAR(list->getScrollView()->minContainerOffset().x, row.minimumOffset, 0.05f);
        for (int index = 0; index < row.tileCount; ++index) {
            EXPECT_EQ(list->getItem(index)->isBanner(), index >= 12);
        }
    }
}

TEST_F(MainMenuListTest, TilesStandAPitchApartAndTheOffsetShowsTwoOfThemAroundTheMiddle) {
    for (int start : {0, 3, 10}) {
        SCOPED_TRACE(start);
        resetEngine();
        setWindow(1024.f, 768.f);
        MainMenuScene* home = runHome(start);
        MainMenuList* list = home->getMainMenuList();
        EXPECT_NEAR(offsetX(list), -kPitch * static_cast<float>(start), 0.05f);
        EXPECT_EQ(list->getIndex(), start);
        // The content offset for a start tile n is -n pitches, so tile n lies half a pitch left of
        // the middle and tile n + 1 half a pitch right: 512 - 190.08 = 321.92 and 512 + 190.08 =
        // 702.08, whatever the start.
        const engine::Vec2 left = worldPointOf(list->getItem(start), engine::Vec2(0.5f, 0.5f));
        const engine::Vec2 right = worldPointOf(list->getItem(start + 1), engine::Vec2(0.5f, 0.5f));
        EXPECT_NEAR(left.x, 512.f - kPitch / 2.f, 0.05f);
        EXPECT_NEAR(right.x, 512.f + kPitch / 2.f, 0.05f);
        // The list is 0.65 of the window high, lifted a little above the middle.
        EXPECT_NEAR(left.y, 147.84f + 249.6f, 0.05f);
        // Both tiles share one height: 0.65 x 768 is 499.2, half of it 249.6; with the lower edge
        // at 147.84 the middle lies at 397.44, which is 13.44 above the window's middle of 384.
        EXPECT_NEAR(right.y, left.y, 0.01f);
    }
}

TEST_F(MainMenuListTest, AStartBeyondTheLastPairShowsTheLastPair) {
    setCatalogue(listConfiguration(allAlbumIds(), "en", {{"show_banner", "false"}}));
    // Without banners the tiles are 0 to 11 and the last pair is 10 and 11, so a start at 11 is
    // drawn back to 10.
    MainMenuList* list = MainMenuList::create(11);
    EXPECT_NEAR(offsetX(list), -10.f * kPitch, 0.05f);
    EXPECT_EQ(list->getIndex(), 10);
}

TEST_F(MainMenuListTest, AReleasedListSnapsToTheNearestWholeTileInAFifthOfASecond) {
    struct Row {
        const char* name;
        float pitches;
        int index;
    };
    // The sign turns around between offset and index: an offset of -2.6 pitches is 0.4 from tile 3
    // and 0.6 from tile 2, so the list goes on to 3, while -2.4 returns to 2.
    const Row rows[] = {
        {"past the middle of a tile", -2.6f, 3},
        {"before the middle of a tile", -2.4f, 2},
        {"the last pair", -11.7f, 12},
        {"already on a tile", -5.f, 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        resetEngine();
        setWindow(1024.f, 768.f);
        MainMenuList* list = runHome(0)->getMainMenuList();
        GavoScrollView* view = list->getScrollView();
        view->setContentOffset(engine::Vec2(row.pitches * kPitch, 0.f), false);

        list->onScrollViewXScrollFinished(view);
        tickFor(0.1f);
        // After half of the 0.2 s the list must still be on its way, more than a point from its
        // goal. The row that starts on its tile has nowhere to go and is left out.
        if (std::fabs(row.pitches - static_cast<float>(-row.index)) > 0.01f) {
            const float halfway = offsetX(list);
            EXPECT_GT(std::fabs(halfway + static_cast<float>(row.index) * kPitch), 1.f);
        }
        tickFor(0.15f);

        EXPECT_NEAR(offsetX(list), -static_cast<float>(row.index) * kPitch, 0.05f);
        EXPECT_EQ(list->getIndex(), row.index);
    }
}

TEST_F(MainMenuListTest, AFlungListComesToRestOnAWholeTile) {
    MainMenuList* list = runHome(0)->getMainMenuList();
    const engine::Vec2 start(700.f, 300.f);
    touchDown(1, start);
    // Ten frames of 37 points each move the finger 370 points to the left, a little less than one
    // pitch of 380.16; what the list covers after the release comes from its speed and the snap.
    for (int step = 1; step <= 10; ++step) {
        tick();
        touchMove(1, start - engine::Vec2(37.f * static_cast<float>(step), 0.f));
    }
    touchUp(1, start - engine::Vec2(370.f, 0.f));
    tickFor(4.f);

    const float pitches = -offsetX(list) / kPitch;
    // Rules out a list that has not moved, which would lie on whole tile 0 and pass the next
    // check.
    EXPECT_GT(pitches, 0.5f);
    EXPECT_NEAR(pitches, std::round(pitches), 0.001f);
}

TEST_F(MainMenuListTest, BannerPrefixesAreFilledUpShuffledAndOrderedWithAppsToInstallFirst) {
    struct Row {
        const char* name;
        std::vector<ConfigEntry> config;
        Strings installedSchemes;
        Strings prefixes;
    };
    // The shuffle has to be off for the order to be known; the odd capital also shows that the
    // value is read without regard to case.
    const std::vector<ConfigEntry> fixedOrder = {{"banner_order_random", "False"}};
    auto with = [&fixedOrder](std::vector<ConfigEntry> extra) {
        extra.insert(extra.end(), fixedOrder.begin(), fixedOrder.end());
        return extra;
    };
    // With one or no configured app the five defaults are added behind it; the rows with three and
    // four apps get none. Spaces after the commas are dropped. In the last row, swapping a with c
    // gives c, b, a, d, and swapping b with d then gives c, d, a, b.
    const Row rows[] = {
        {"one configured app is followed by the five defaults",
         with({{"banner_app_prefix_list", "solo"}}),
         {},
         {"solo", "otherapp1", "otherapp2", "otherapp3", "otherapp4", "otherapp5"}},
        {"none configured", with({}), {}, {"otherapp1", "otherapp2", "otherapp3", "otherapp4", "otherapp5"}},
        {"installed apps go after the ones to install",
         with({{"banner_app_prefix_list", "a, b, c"}, {"a_urlscheme", "a://"}, {"c_urlscheme", "c://"}}),
         {"a://", "c://"},
         {"b", "a", "c"}},
        {"the swap walk keeps the order of the apps to install",
         with({{"banner_app_prefix_list", "a,b,c,d"}, {"a_urlscheme", "a://"}, {"b_urlscheme", "b://"}}),
         {"a://", "b://"},
         {"c", "d", "a", "b"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        jvm().reset();
        storeString("selectedlocale", "en");
        for (const std::string& scheme : row.installedSchemes) {
            setInstalled(scheme, true);
        }
        setCatalogue(listConfiguration(allAlbumIds(), "en", row.config));
        MainMenuList* list = MainMenuList::create(0);
        EXPECT_EQ(list->getBannerPrefixes(), row.prefixes);
        EXPECT_EQ(bannerPrefixesOnTiles(list), Strings(row.prefixes.begin(), row.prefixes.begin() + 2));
    }
}

TEST_F(MainMenuListTest, ShuffledBannersKeepEveryPrefixAndVaryTheirOrder) {
    setCatalogue(listConfiguration(allAlbumIds(), "en", {{"banner_app_prefix_list", "p1,p2,p3,p4,p5,p6"}}));
    const Strings sorted = {"p1", "p2", "p3", "p4", "p5", "p6"};
    std::set<Strings> orders;
    for (int build = 0; build < 20; ++build) {
        MainMenuList* list = MainMenuList::create(0);
        Strings prefixes = list->getBannerPrefixes();
        orders.insert(prefixes);
        // Sorting a copy, after the order has been recorded, shows that no prefix is lost or
        // doubled. Six prefixes have 720 orders, so 20 builds giving more than five different ones
        // is a mild demand.
        std::sort(prefixes.begin(), prefixes.end());
        EXPECT_EQ(prefixes, sorted);
    }
    EXPECT_GT(orders.size(), 5u);
}

TEST_F(MainMenuListTest, AnAlbumThatIsNotReadyIsGreyWithItsGaugeAndOpensNothing) {
    struct Row {
        const char* name;
        bool inCatalogue;
        bool ready;
        float progress;
        engine::Color3B colour;
        bool gaugeShown;
        float gaugeWidth;
    };
    // The gauge grows in step with the progress: 0.25 gives 95.75 points, so a full one would be
    // 383. A missing album looks the same as one with nothing downloaded.
    const Row rows[] = {
        {"ready", true, true, 1.f, engine::Color3B(255, 255, 255), false, 0.f},
        {"a quarter downloaded", true, false, 0.25f, engine::Color3B(128, 128, 128), true, 95.75f},
        {"nothing downloaded", true, false, 0.f, engine::Color3B(128, 128, 128), true, 0.f},
        {"missing from the catalogue", false, false, 0.f, engine::Color3B(128, 128, 128), true, 0.f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        resetEngine();
        setWindow(1024.f, 768.f);
        // Tile 1 belongs to the second album, with id 2; a catalogue holding just id 1 leaves the
        // tile without data.
        setCatalogue(listConfiguration(row.inCatalogue ? allAlbumIds() : std::vector<int>{1}, "en", {}));
        if (row.inCatalogue) {
            AlbumData* album = DataManager::shareInstance()->getAlbumDataFromZeroIdx(1);
            album->ready = row.ready;
            album->progress = row.progress;
        }
        MainMenuList* list = runHome(0)->getMainMenuList();
        MainMenuItem* tile = list->getItem(1);
        EXPECT_EQ(tile->getColor(), row.colour);
        // The tint reaches the pictures of the tile.
        auto* picture = dynamic_cast<engine::Sprite*>(buttonOf(tile, "video"));
        EXPECT_EQ(picture->getDisplayedColor(), row.colour);
        EXPECT_EQ(gaugeOf(tile)->isVisible(), row.gaugeShown);
        if (row.gaugeShown) {
            engine::Node* clip = GavoUtil::findFirstChildByTag(tile, "sliderGauge", false);
            EXPECT_NEAR(clip->getContentSize().width, row.gaugeWidth, 0.01f);
            EXPECT_FLOAT_EQ(clip->getContentSize().height, 31.f);
            EXPECT_FALSE(GavoUtil::findFirstChildByTag(tile, "indiDownload", false)->isVisible());
        }
        tickFor(0.1f);
        clearSounds();
        tap(1, pictureOf(list, 1, "video"));
        EXPECT_EQ(effectsPlayed(), Strings{"button"});
        EXPECT_EQ(engine::Director::getInstance().getNextScene() != nullptr, row.ready);
    }
}

TEST_F(MainMenuListTest, ATapOpensThePictureUnderTheFingerUnlessTheFingerTravelledMoreThanEightPoints) {
    struct Row {
        const char* name;
        const char* kind;
        std::vector<engine::Vec2> path; // from the picture's middle, the last is the release
        bool opens;
    };
    // The greatest distance decides, not the last one: the last bone-dig row is released 6 points
    // from its start but had been 30 away. The row with nine points has no move in between, so the
    // release itself is measured too.
    const Row rows[] = {
        {"still video", "video", {{0.f, 0.f}}, true},
        {"still bone-dig game", "bonedig", {{0.f, 0.f}}, true},
        {"still touch game", "game", {{0.f, 0.f}}, true},
        {"seven points off", "video", {{7.f, 0.f}}, true},
        {"nine points off", "game", {{0.f, 9.f}}, false},
        {"back near the start after a long way", "bonedig", {{30.f, 0.f}, {20.f, 0.f}, {6.f, 0.f}}, false},
    };
    int id = 1;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        resetEngine();
        setWindow(1024.f, 768.f);
        MainMenuList* list = runHome(0)->getMainMenuList();
        tickFor(0.2f);
        const engine::Vec2 start = pictureOf(list, 0, row.kind);
        clearSounds();
        touchDown(id, start);
        for (std::size_t i = 0; i + 1 < row.path.size(); ++i) {
            touchMove(id, start + row.path[i]);
        }
        touchUp(id, start + row.path.back());
        ++id;
        EXPECT_EQ(effectsPlayed(), row.opens ? Strings{"button"} : Strings{});
        // A bone-dig or touch game that is not built yet opens nothing either.
        if (std::string(row.kind) == "video") {
            EXPECT_EQ(engine::Director::getInstance().getNextScene() != nullptr, row.opens);
        }
    }
}

TEST_F(MainMenuListTest, ABannerTileAsksForTheLockForItsAppAndNothingBeneathTheLockTakesTaps) {
    setCatalogue(listConfiguration(
        allAlbumIds(), "en",
        {{"banner_app_prefix_list", "otherapp1,otherapp2"}, {"banner_order_random", "false"}}));
    MainMenuScene* home = runHome(12);
    MainMenuList* list = home->getMainMenuList();
    tickFor(0.2f);
    markCalls();

    tap(1, pictureOf(list, 12, "banner"));
    tickFor(0.5f);
    // Tile 13 is beside tile 12 and still in view, but the lock now lies over it. One button sound
    // and one lock show that this tap went nowhere.
    tap(2, pictureOf(list, 13, "banner"));
    tickFor(0.5f);

    std::vector<PopupKidsLock*> locks;
    GavoUtil::findAllChildsByClass(home, locks, 1, false);
    ASSERT_EQ(locks.size(), 1u);
    EXPECT_EQ(locks.front()->getKey(), "banner_otherapp1");
    EXPECT_EQ(locks.front()->getZOrder(), 500);
    EXPECT_EQ(launchCalls(), Strings{});
    EXPECT_EQ(effectsPlayed(), Strings{"button"});
}

TEST_F(MainMenuListTest, TilesBeneathAPopupTakeNoTaps) {
    MainMenuScene* home = runHome(0);
    MainMenuList* list = home->getMainMenuList();
    engine::Node* content = engine::Node::create();
    // The content is just 10 x 10 points, so it is the popup as a whole, not its content, that
    // keeps two taps in different places from the tiles.
    content->setContentSize(engine::Size(10.f, 10.f));
    LocalUtil::showPopup(home, content, false);
    tickFor(0.5f);
    clearSounds();

    tap(1, pictureOf(list, 0, "video"));
    tap(2, pictureOf(list, 1, "game"));

    EXPECT_EQ(effectsPlayed(), Strings{});
    EXPECT_EQ(engine::Director::getInstance().getNextScene(), nullptr);
}

} // namespace
} // namespace app_test
