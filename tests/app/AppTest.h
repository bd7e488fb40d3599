#pragma once

#include "HostBridgeTest.h"

#include "core/DataManager.h"
#include "engine/platform/FileUtils.h"
#include "framework/GavoLanguageCode.h"
#include "support/TempPath.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace app_test {

// Base of the application core's tests: the shared VM with a freshly reset
// recording host, an empty catalogue, no current language code, and the file
// look-up back at its start-up state. Resource trees are written below the
// test process's temporary folder.
class AppTest : public host_test::HostBridgeTest {
protected:
    void SetUp() override {
        HostBridgeTest::SetUp();
        resetCoreState();
        // Downloaded content of the machine's user must not be found by the look-up.
        engine::FileUtils::getInstance().setWritablePath(testing_support::uniqueTempPath("writable/"));
        m_callMark = 0;
    }
    void TearDown() override {
        resetCoreState();
        HostBridgeTest::TearDown();
    }

    // The device's preferred language tags as the host's Java helper reports them ("ko-KR,en-US").
    static void setPreferredLanguages(const std::string& tags) {
        jvm().setAnswer("EngineHelper.getPreferredLanguages", tags);
    }

    // The host calls of one host class ("KdGameProperty.") recorded since the
    // last markCalls (or the start of the test), in order.
    [[nodiscard]] std::vector<std::string> callsOf(const std::string& classPrefix) const {
        const std::vector<std::string> all = calls();
        std::vector<std::string> selected;
        for (std::size_t i = m_callMark; i < all.size(); ++i) {
            if (all[i].rfind(classPrefix, 0) == 0) {
                selected.push_back(all[i]);
            }
        }
        return selected;
    }
    // Calls recorded so far no longer count for callsOf.
    void markCalls() { m_callMark = calls().size(); }

    // Stores a text in the host's store directly, as an earlier launch would have.
    void storeString(const char* key, const char* value) {
        host::LocalRef<jstring> keyText = jvm().newString(key);
        host::LocalRef<jstring> valueText = jvm().newString(value);
        jvm().callStaticVoid("io/dinoland/app/KdGameProperty", "setString",
                             "(Ljava/lang/String;Ljava/lang/String;)V", keyText.get(), valueText.get());
        markCalls();
    }

    // A fresh resource root holding the given files (relative paths, each with
    // a little content), made the file look-up's root. Returns the root, with "/".
    static std::string makeResourceTree(const std::string& name, const std::vector<std::string>& files) {
        const std::string root = testing_support::uniqueTempPath(name) + "/";
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
        for (const std::string& file : files) {
            writeFile(root + file, file);
        }
        engine::FileUtils::getInstance().setResourceRoot(root);
        return root;
    }

    static void writeFile(const std::string& path, const std::string& content) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

private:
    std::size_t m_callMark = 0;

    static void resetCoreState() {
        engine::FileUtils::getInstance().resetForTests();
        GavoLanguageCode::setCurrentLanguageCode("");
        DataManager::shareInstance()->clearDatas();
    }
};

} // namespace app_test
