#pragma once

#include <string>

// Persisted key-value properties kept by the host's io.dinoland.app.KdGameProperty.
//
// Each operation is one static call of the host. The getters pass the caller's
// default, which the host answers when the key is absent; when the bridge itself
// fails (no VM, no environment, class or method missing, the host raised) they
// return the failure value instead: false, "", -1 and -1.0. A failed setter stores
// nothing. Keys are passed as they are: the key prefix is applied only through
// applyPrivateKey. Null keys and strings read as "".
//
// Process-wide singleton, created on first sharedInstance() and never destroyed.
// Use on the engine thread.
class KdGameProperty {
public:
    static KdGameProperty* sharedInstance();
    virtual ~KdGameProperty() = default;

    KdGameProperty(const KdGameProperty&) = delete;
    KdGameProperty& operator=(const KdGameProperty&) = delete;

    void setBool(const char* key, bool value);
    void setString(const char* key, const std::string& value);
    void setInt(const char* key, int value);
    void setDouble(const char* key, double value);

    [[nodiscard]] bool getBool(const char* key, bool defaultValue);
    [[nodiscard]] std::string getString(const char* key, const std::string& defaultValue);
    [[nodiscard]] int getInt(const char* key, int defaultValue);
    [[nodiscard]] double getDouble(const char* key, double defaultValue);

    // Replaces the key prefix (empty at creation).
    void setPrivateKey(const char* prefix);
    // The prefix followed by `key`.
    [[nodiscard]] std::string applyPrivateKey(const char* key) const;

private:
    KdGameProperty() = default;

    std::string m_privateKey;
};
