/*
 * Runs the shared TextureCache against real PNG files that the fixture writes into a temporary
 * folder for each test. The cache, FileUtils, Director and autorelease pool are singletons, so
 * SetUp and TearDown reset what one test could leave for the next. Synchronous tests call addImage
 * and then drain the pool, because a new texture counts as held until then. Asynchronous tests go
 * through three steps: a request, a wait for the worker's decode, and a Director tick that runs
 * the callbacks on the calling thread.
 */
#include "engine/render/TextureCache.h"
#include "support/TempPath.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrame.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::Texture2D;
using engine::TextureCache;

// A Ref that tells when it is destroyed.
class Watched : public engine::Ref {
public:
    explicit Watched(bool* destroyed) : m_destroyed(destroyed) {}
    // Writes through the pointer given at construction, so that bool must outlive the object.
    ~Watched() override { *m_destroyed = true; }

private:
    bool* m_destroyed;
};

// Writes an opaque white picture. A failed ASSERT here leaves only this helper; the caller goes on
// with its next line.
void writePng(const std::string& path, int width, int height) {
    // Four bytes per pixel: the 8 x 4 picture takes 128 bytes.
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width * height * 4), 255);
    engine::Image image;
    ASSERT_TRUE(image.initWithRawData(rgba.data(), width, height, true));
    ASSERT_TRUE(image.saveToPNG(path));
}

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = std::filesystem::path(testing_support::uniqueTempPath("texture-cache"));
        // Creates m_root as well, since missing parent folders are made along the way.
        std::filesystem::create_directories(m_root / "hd");
        writePng((m_root / "a.png").string(), 8, 4);
        writePng((m_root / "b.png").string(), 2, 2);
        writePng((m_root / "hd" / "c.png").string(), 16, 16);
        // The content begins with the PNG signature and then stops, so the file is found and looks
        // like a PNG but cannot be decoded. That is a different failure from a missing file.
        std::FILE* broken = std::fopen((m_root / "broken.png").c_str(), "wb");
        ASSERT_NE(broken, nullptr);
        std::fputs("\x89PNG\r\n\x1a\ncut short", broken);
        std::fclose(broken);

        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.resetForTests();
        files.setResourceRoot(m_root.string());
        // Pictures found in "hd" have two pixels per point. Those directly in the root, such as
        // a.png, count one to one.
        files.setSearchResolutionsOrder({{"hd", 2.f}});
        engine::Director::getInstance().resetForTests();
        // The tests compare exact texture counts, so each must start with an empty cache.
        cache().removeAllTextures();
    }

    void TearDown() override {
        // Finishes and delivers loads that are still under way before the cache is emptied. In the
        // opposite order a late result could put a texture back for the next test.
        cache().waitForPendingDecodes();
        tick();
        cache().removeAllTextures();
        engine::Director::getInstance().resetForTests();
        engine::FileUtils::getInstance().resetForTests();
    }

    static TextureCache& cache() { return TextureCache::getInstance(); }
    static void tick() { engine::Director::getInstance().tick(1.f / 60.f); }
    static void drain() { engine::AutoreleasePool::getInstance().drain(); }
    // Lets the worker finish and the engine thread take the results.
    static void deliverAll() {
        // The wait has to come first: a tick that runs before the decode is done would have
        // nothing to deliver.
        cache().waitForPendingDecodes();
        tick();
    }

    std::filesystem::path m_root;
};

TEST_F(TextureCacheTest, AddingTheSameFileTwiceGivesTheSameTextureKeyedByItsFullPath) {
    Texture2D* first = cache().addImage("a.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache().addImage("a.png"), first);
    // The short name and the full path resolve to the same key, so the cache holds one entry, as
    // the listing below confirms.
    EXPECT_EQ(cache().addImage((m_root / "a.png").string()), first);
    EXPECT_EQ(cache().textureForKey("a.png"), first);
    const std::vector<engine::CachedTextureInfo> listing = cache().getCachedTextureInfo();
    ASSERT_EQ(listing.size(), 1u);
    EXPECT_EQ(listing[0].path, (m_root / "a.png").string());
    EXPECT_EQ(listing[0].pixelsWide, 8);
    EXPECT_EQ(listing[0].pixelsHigh, 4);
    EXPECT_EQ(listing[0].holders, 1u) << "the autorelease pool still holds the new texture";
    drain();
    // The count leaves out the cache's own reference: it falls to 0 while the texture is still
    // listed.
    EXPECT_EQ(cache().getCachedTextureInfo()[0].holders, 0u);
}

TEST_F(TextureCacheTest, PointSizesAreDividedByTheFactorOfTheFolderThePictureCameFrom) {
    Texture2D* hd = cache().addImage("c.png");
    ASSERT_NE(hd, nullptr);
    // c.png is 16 pixels wide and comes from "hd", so it measures 16 / 2 = 8 points.
    EXPECT_EQ(hd->getContentSizeInPixels(), engine::Size(16.f, 16.f));
    EXPECT_EQ(hd->getContentSize(), engine::Size(8.f, 8.f));
    engine::Sprite* sprite = engine::Sprite::create("c.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), engine::Size(8.f, 8.f));
    Texture2D* plain = cache().addImage("a.png");
    EXPECT_EQ(plain->getContentSize(), engine::Size(8.f, 4.f));
}

TEST_F(TextureCacheTest, MissingAndBrokenFilesGiveNullALogLineAndNoEntry) {
    for (const char* name : {"missing.png", "broken.png"}) {
        SCOPED_TRACE(name);
        // A new capture for each name, so a line logged for the first file cannot satisfy the
        // check for the second.
        testing_support::LogCapture logs;
        EXPECT_EQ(cache().addImage(name), nullptr);
        EXPECT_TRUE(logs.contains(name));
    }
    EXPECT_EQ(cache().getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, RemovingUnusedTexturesKeepsEveryTextureSomethingElseHolds) {
    struct Row {
        const char* name;
        // Sets up holders of the texture; returns whatever must live until the check.
        std::function<engine::RefPtr<engine::Ref>(Texture2D*)> hold;
        bool drainFirst;
        // Concerns a.png, the texture passed to hold; the next field concerns b.png.
        bool isKept;
        bool isBystanderRemoved; // an untouched texture goes once the pool was drained
    };
    const std::vector<Row> rows = {
        {"held only by the cache", [](Texture2D*) { return engine::RefPtr<engine::Ref>(); }, true, false,
         true},
        {"waiting in the autorelease pool", [](Texture2D*) { return engine::RefPtr<engine::Ref>(); }, false,
         true, false},
        {"held by a sprite",
         [](Texture2D* t) { return engine::RefPtr<engine::Ref>(engine::Sprite::createWithTexture(t)); }, true,
         true, true},
        {"held by a sprite frame",
         [](Texture2D* t) {
             return engine::RefPtr<engine::Ref>(
                 engine::SpriteFrame::createWithTexture(t, engine::Rect(0, 0, 2, 2)));
         },
         true, true, true},
        {"held by a sprite that only the pool holds",
         [](Texture2D* t) {
             drain(); // the texture's own wait in the pool is over
             (void)engine::Sprite::createWithTexture(t);
             // Returns no holder on purpose: the sprite in the pool is the only thing that keeps
             // a.png. The drain above already freed b.png from the pool, so b.png is removed
             // although drainFirst is false.
             return engine::RefPtr<engine::Ref>();
         },
         false, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Texture2D* texture = cache().addImage("a.png");
        ASSERT_NE(texture, nullptr);
        // Must be added before hold runs, so that a drain inside hold covers it too.
        cache().addImage("b.png"); // a bystander that nothing holds once drained
        // Has to stay in scope until both checks are made, as it may be the only reference that
        // keeps the texture in use.
        engine::RefPtr<engine::Ref> holder = row.hold(texture);
        if (row.drainFirst) {
            drain();
        }
        cache().removeUnusedTextures();
        EXPECT_EQ(cache().textureForKey("a.png") != nullptr, row.isKept);
        EXPECT_EQ(cache().textureForKey("b.png") == nullptr, row.isBystanderRemoved);
        // Drops the row's holder, then what the pool still holds, and only then purges. This also
        // empties the cache for the next row.
        holder.reset();
        drain();
        cache().removeUnusedTextures();
        EXPECT_EQ(cache().getTextureCount(), 0u) << "once the holders are gone, everything goes";
    }
}

TEST_F(TextureCacheTest, AnAsyncLoadCompletesOnceOnTheEngineThreadDuringALaterUpdate) {
    std::vector<Texture2D*> delivered;
    std::vector<std::thread::id> threads;
    cache().addImageAsync("a.png", nullptr, [&](Texture2D* texture) {
        delivered.push_back(texture);
        threads.push_back(std::this_thread::get_id());
    });
    cache().waitForPendingDecodes();
    EXPECT_TRUE(delivered.empty()) << "nothing is delivered outside an update";
    // A finished decode still counts as pending until its callback has run.
    EXPECT_EQ(cache().getPendingAsyncCount(), 1u);
    tick();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_NE(delivered[0], nullptr);
    EXPECT_EQ(delivered[0], cache().textureForKey("a.png"));
    // The test's own thread called tick, so it stands for the engine thread here.
    EXPECT_EQ(threads[0], std::this_thread::get_id());
    EXPECT_EQ(cache().getPendingAsyncCount(), 0u);
    tick();
    tick();
    EXPECT_EQ(delivered.size(), 1u);
}

TEST_F(TextureCacheTest, AsyncCompletionsComeOnceEachInRequestOrderAlsoForCachedAndFailedFiles) {
    // Cached beforehand, so the later request for b.png completes at once, ahead of the a.png and
    // missing.png requests made before it.
    cache().addImage("b.png");
    std::vector<std::string> events;
    auto record = [&](const std::string& name) {
        // The name is captured by value because the parameter may be gone by the time the callback
        // runs.
        return [&events, name](Texture2D* texture) {
            events.push_back(name + (texture ? ":texture" : ":null"));
        };
    };
    cache().addImageAsync("a.png", nullptr, record("a"));
    cache().addImageAsync("missing.png", nullptr, record("missing"));
    cache().addImageAsync("broken.png", nullptr, record("broken"));
    cache().addImageAsync("b.png", nullptr, record("cached b"));
    cache().addImageAsync("c.png", nullptr, record("c"));
    // Asks again while the first a.png request is undelivered. It still gets a completion of its
    // own, in its own place in the order.
    cache().addImageAsync("a.png", nullptr, record("a again"));
    EXPECT_EQ(events, std::vector<std::string>{"cached b:texture"})
        << "a cached file completes inside the request";
    deliverAll();
    // A second round would add events if a completion were repeated.
    deliverAll();
    EXPECT_EQ(events, (std::vector<std::string>{"cached b:texture", "a:texture", "missing:null",
                                                "broken:null", "c:texture", "a again:texture"}));
    // a.png, b.png and c.png: the two requests for a.png share one entry and the failed files add
    // none.
    EXPECT_EQ(cache().getTextureCount(), 3u);
}

TEST_F(TextureCacheTest, AnAsyncRequestKeepsItsTargetAliveUntilDelivered) {
    bool isDestroyed = false;
    auto* target = new Watched(&isDestroyed);
    bool wasTargetAliveInCallback = false;
    cache().addImageAsync("a.png", target, [&](Texture2D*) { wasTargetAliveInCallback = !isDestroyed; });
    // Gives up the test's own reference. With the pool drained as well, only the pending request
    // can keep the target alive.
    target->release();
    drain();
    EXPECT_FALSE(isDestroyed);
    deliverAll();
    EXPECT_TRUE(wasTargetAliveInCallback);
    EXPECT_TRUE(isDestroyed) << "released after delivery";
}

TEST_F(TextureCacheTest, AnAsyncLoadWithoutCallbackStillFillsTheCache) {
    // Leaves out both the target and the callback; the cache entry is the only sign that the load
    // completed.
    cache().addImageAsync("c.png");
    deliverAll();
    Texture2D* texture = cache().textureForKey("c.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSize(), engine::Size(8.f, 8.f));
}

} // namespace
