/*
 * Answers time queries by forwarding each one to the static host method of the same name through a
 * short-lived host::StaticCall. The class and method are looked up anew for every query, and an
 * empty optional becomes that query's fallback value.
 */
#include "host/KdGameUtils.h"

#include "host/StaticCall.h"

namespace {
constexpr const char* kTag = "KdGameUtils";
constexpr const char* kClassPath = "io/dinoland/app/KdGameUtils";
} // namespace

KdGameUtils* KdGameUtils::sharedInstance() {
    static KdGameUtils* gs_instance = new KdGameUtils();
    return gs_instance;
}

int KdGameUtils::getTimeZoneOffsetInSec() {
    host::StaticCall call(kTag, kClassPath, "getTimeZoneOffsetInSec", "()I");
    // A fallback of 0 looks the same as a real offset of 0 seconds, so callers cannot detect a
    // failed bridge here.
    return call.callInt().value_or(0);
}

double KdGameUtils::timeFrom1970() {
    host::StaticCall call(kTag, kClassPath, "timeFrom1970", "()D");
    return call.callDouble().value_or(0.0);
}

std::string KdGameUtils::getLocalTimeWithDelta(int delta) {
    host::StaticCall call(kTag, kClassPath, "getLocalTimeWithDelta", "(I)Ljava/lang/String;");
    return call.callString(delta).value_or(std::string());
}

std::string KdGameUtils::convertTimeFrom1970Time(double time) {
    host::StaticCall call(kTag, kClassPath, "convertTimeFrom1970Time", "(D)Ljava/lang/String;");
    return call.callString(time).value_or(std::string());
}

std::string KdGameUtils::getTimeWithDelta(const std::string& time, int delta) {
    host::StaticCall call(kTag, kClassPath, "getTimeWithDelta", "(Ljava/lang/String;I)Ljava/lang/String;");
    return call.callString(time, delta).value_or(std::string());
}
