#include "host/KdGameProperty.h"

#include "host/StaticCall.h"

namespace {
constexpr const char* kTag = "KdGameProperty";
constexpr const char* kClassPath = "io/dinoland/app/KdGameProperty";

constexpr bool kBoolFailure = false;
constexpr int kIntFailure = -1;
constexpr double kDoubleFailure = -1.0;

const char* orEmpty(const char* text) {
    return text != nullptr ? text : "";
}
} // namespace

KdGameProperty* KdGameProperty::sharedInstance() {
    static KdGameProperty* gs_instance = new KdGameProperty();
    return gs_instance;
}

void KdGameProperty::setBool(const char* key, bool value) {
    host::StaticCall call(kTag, kClassPath, "setBool", "(Ljava/lang/String;Z)V");
    call.callVoid(key, value);
}

void KdGameProperty::setString(const char* key, const std::string& value) {
    host::StaticCall call(kTag, kClassPath, "setString", "(Ljava/lang/String;Ljava/lang/String;)V");
    call.callVoid(key, value);
}

void KdGameProperty::setInt(const char* key, int value) {
    host::StaticCall call(kTag, kClassPath, "setInt", "(Ljava/lang/String;I)V");
    call.callVoid(key, value);
}

void KdGameProperty::setDouble(const char* key, double value) {
    host::StaticCall call(kTag, kClassPath, "setDouble", "(Ljava/lang/String;D)V");
    call.callVoid(key, value);
}

bool KdGameProperty::getBool(const char* key, bool defaultValue) {
    host::StaticCall call(kTag, kClassPath, "getBool", "(Ljava/lang/String;Z)Z");
    return call.callBoolean(key, defaultValue).value_or(kBoolFailure);
}

std::string KdGameProperty::getString(const char* key, const std::string& defaultValue) {
    host::StaticCall call(kTag, kClassPath, "getString", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;");
    return call.callString(key, defaultValue).value_or(std::string());
}

int KdGameProperty::getInt(const char* key, int defaultValue) {
    host::StaticCall call(kTag, kClassPath, "getInt", "(Ljava/lang/String;I)I");
    return call.callInt(key, defaultValue).value_or(kIntFailure);
}

double KdGameProperty::getDouble(const char* key, double defaultValue) {
    host::StaticCall call(kTag, kClassPath, "getDouble", "(Ljava/lang/String;D)D");
    return call.callDouble(key, defaultValue).value_or(kDoubleFailure);
}

void KdGameProperty::setPrivateKey(const char* prefix) {
    m_privateKey = orEmpty(prefix);
}

std::string KdGameProperty::applyPrivateKey(const char* key) const {
    return m_privateKey + orEmpty(key);
}
