#pragma once

#include <set>

// Receives the host's named text messages. A scene that wants them derives from
// this and registers with HostClientProxy while it is on the stage.
class HostClientProxyHandler {
public:
    virtual ~HostClientProxyHandler() = default;
    // `name` and `data` are UTF-8 and valid only during the call; unknown names must be tolerated.
    virtual void onHostClientProxy_OnMessageFromHost(const char* name, const char* data) = 0;
};

// The two-way message channel with the host's class io.dinoland.app.proxy.HostClientProxy.
//
// Native to host: sendMessageToHost calls the host's static onMessageFromClient(name, data).
// Host to native: the host's static native nativeSendMessageToClient(name, data) hands the
// message to every registered handler, in ascending pointer order, synchronously.
//
// Process-wide singleton, created on first sharedInstance() and never destroyed. Handlers
// are not owned: a handler must remove itself before it is destroyed. Not locked: register,
// send and deliver on the engine thread only.
class HostClientProxy {
public:
    static HostClientProxy* sharedInstance();
    virtual ~HostClientProxy() = default;

    HostClientProxy(const HostClientProxy&) = delete;
    HostClientProxy& operator=(const HostClientProxy&) = delete;

    // Sends one message; a failed bridge is logged and the message is lost. Null reads as "".
    void sendMessageToHost(const char* name, const char* data);

    // Adding a handler already present, or removing an absent one, changes nothing.
    void addHandler(HostClientProxyHandler* handler);
    void removeHandler(HostClientProxyHandler* handler);
    [[nodiscard]] bool hasHandler(HostClientProxyHandler* handler) const;

    // Hands a message from the host to every handler registered when delivery starts
    // that is still registered when its turn comes.
    void deliverMessageFromHost(const char* name, const char* data);

private:
    HostClientProxy() = default;

    std::set<HostClientProxyHandler*> m_handlers; // not owned
};

// Sends one message to the host: what HostClientProxy::sendMessageToHost does.
extern "C" void STATICCALL_sendMessageToHost(const char* name, const char* data);
