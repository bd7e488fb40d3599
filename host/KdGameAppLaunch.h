#pragma once

#include <string>

// Describes another app for KdGameAppLaunch. Every field starts empty.
struct AppLaunchInfo {
    std::string market;
    std::string packageName;
    std::string urlScheme;
    std::string appId;
    std::string installExtra1;
    std::string installExtra2;
};

// Asks the host's io.dinoland.app.KdGameAppLaunch about other apps: whether one is
// installed, starting it, opening its store page, and resolving its package name.
// Every answer comes from the host; when the bridge fails the booleans are false and
// the string is empty. Empty fields reach the host as empty strings.
//
// Process-wide singleton, created on first sharedInstance() and never destroyed.
// Use on the engine thread.
class KdGameAppLaunch {
public:
    static KdGameAppLaunch* sharedInstance();
    virtual ~KdGameAppLaunch() = default;

    KdGameAppLaunch(const KdGameAppLaunch&) = delete;
    KdGameAppLaunch& operator=(const KdGameAppLaunch&) = delete;

    [[nodiscard]] bool isInstalled(const AppLaunchInfo& info);
    bool runApp(const AppLaunchInfo& info);
    bool installApp(const AppLaunchInfo& info);
    [[nodiscard]] std::string getProperPkgName(const AppLaunchInfo& info);

private:
    KdGameAppLaunch() = default;
};
