#include "host/HostClientProxy.h"

#include "host/StaticCall.h"
#include "host/JavaString.h"

#include <jni.h>

#include <string>
#include <vector>

namespace {
constexpr const char* kTag = "HostClientProxy";
constexpr const char* kClassPath = "io/dinoland/app/proxy/HostClientProxy";
} // namespace

HostClientProxy* HostClientProxy::sharedInstance() {
    static HostClientProxy* gs_instance = new HostClientProxy();
    return gs_instance;
}

void HostClientProxy::sendMessageToHost(const char* name, const char* data) {
    STATICCALL_sendMessageToHost(name, data);
}

void HostClientProxy::addHandler(HostClientProxyHandler* handler) {
    if (handler != nullptr) {
        m_handlers.insert(handler);
    }
}

void HostClientProxy::removeHandler(HostClientProxyHandler* handler) {
    m_handlers.erase(handler);
}

bool HostClientProxy::hasHandler(HostClientProxyHandler* handler) const {
    return m_handlers.count(handler) != 0;
}

void HostClientProxy::deliverMessageFromHost(const char* name, const char* data) {
    // A handler may add or remove handlers while it runs: walk a copy, and skip a
    // handler that an earlier one removed (it may already be gone).
    const std::vector<HostClientProxyHandler*> handlers(m_handlers.begin(), m_handlers.end());
    for (HostClientProxyHandler* handler : handlers) {
        if (hasHandler(handler)) {
            handler->onHostClientProxy_OnMessageFromHost(name != nullptr ? name : "", data != nullptr ? data : "");
        }
    }
}

extern "C" void STATICCALL_sendMessageToHost(const char* name, const char* data) {
    host::StaticCall call(kTag, kClassPath, "onMessageFromClient", "(Ljava/lang/String;Ljava/lang/String;)V");
    call.callVoid(name, data);
}

extern "C" JNIEXPORT void JNICALL Java_io_dinoland_app_proxy_HostClientProxy_nativeSendMessageToClient(JNIEnv* env,
                                                                                                      jclass,
                                                                                                      jstring name,
                                                                                                      jstring data) {
    const std::string nameText = host::JavaString::toUtf8(env, name);
    const std::string dataText = host::JavaString::toUtf8(env, data);
    HostClientProxy::sharedInstance()->deliverMessageFromHost(nameText.c_str(), dataText.c_str());
}
