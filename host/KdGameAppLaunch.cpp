#include "host/KdGameAppLaunch.h"

#include "host/StaticCall.h"

namespace {
constexpr const char* kTag = "KdGameAppLaunch";
constexpr const char* kClassPath = "io/dinoland/app/KdGameAppLaunch";
constexpr const char* kPackageAndSchemeSignature = "(Ljava/lang/String;Ljava/lang/String;)Z";
} // namespace

KdGameAppLaunch* KdGameAppLaunch::sharedInstance() {
    static KdGameAppLaunch* gs_instance = new KdGameAppLaunch();
    return gs_instance;
}

bool KdGameAppLaunch::isInstalled(const AppLaunchInfo& info) {
    host::StaticCall call(kTag, kClassPath, "isInstalled", kPackageAndSchemeSignature);
    return call.callBoolean(info.packageName, info.urlScheme).value_or(false);
}

bool KdGameAppLaunch::runApp(const AppLaunchInfo& info) {
    host::StaticCall call(kTag, kClassPath, "runApp", kPackageAndSchemeSignature);
    return call.callBoolean(info.packageName, info.urlScheme).value_or(false);
}

bool KdGameAppLaunch::installApp(const AppLaunchInfo& info) {
    host::StaticCall call(kTag, kClassPath, "installApp",
                          "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z");
    return call.callBoolean(info.market, info.appId, info.installExtra1, info.installExtra2).value_or(false);
}

std::string KdGameAppLaunch::getProperPkgName(const AppLaunchInfo& info) {
    host::StaticCall call(kTag, kClassPath, "getProperPkgName",
                          "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;");
    return call.callString(info.packageName, info.urlScheme).value_or(std::string());
}
