#pragma once

#include <string>

// Receives the host content patcher's callbacks (the application object implements it).
class KdGamePatcherHandler {
public:
    virtual ~KdGamePatcherHandler() = default;
    // Given the list configuration text, answers the JSON text naming the files to
    // download. The answer is copied at once; it need only stay valid until the call returns.
    virtual const char* onKdPatcherCheckToBeUpdatedFile(const char* listConfig) = 0;
    virtual void onKdPatcherPatchComplete() = 0;
};

// Starts the host's content patcher (io.dinoland.app.KdGamePatcher) and reads its list
// configuration. The host calls back through its static natives onCheckToBeUpdatedFile
// (answered by the handler, or with "" when there is none) and onPatchComplete (ignored
// without a handler).
//
// Process-wide singleton, created on first sharedInstance() and never destroyed. The
// handler is not owned. Not locked: call and be called back on the engine thread only.
class KdGamePatcher {
public:
    static KdGamePatcher* sharedInstance();
    virtual ~KdGamePatcher() = default;

    KdGamePatcher(const KdGamePatcher&) = delete;
    KdGamePatcher& operator=(const KdGamePatcher&) = delete;

    // Starts a patch run keeping its files below `localDataPath`.
    void initPatcher(const char* localDataPath);
    // The list configuration text; "" when the bridge fails.
    [[nodiscard]] std::string getListConfig();

    void setHandlerImpl(KdGamePatcherHandler* handler) { m_handler = handler; }
    [[nodiscard]] KdGamePatcherHandler* getHandlerImpl() const { return m_handler; }

    // Delivery of the host's callbacks.
    void deliverPatchComplete();
    [[nodiscard]] std::string answerFilesToUpdate(const char* listConfig);

private:
    KdGamePatcher() = default;

    KdGamePatcherHandler* m_handler = nullptr; // not owned
};
