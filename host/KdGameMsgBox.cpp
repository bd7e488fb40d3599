#include "host/KdGameMsgBox.h"

#include "host/StaticCall.h"
#include "host/JavaString.h"

#include <jni.h>

#include <cstdarg>

namespace {
constexpr const char* kTag = "KdGameMsgBox";
constexpr const char* kClassPath = "io/dinoland/app/KdGameMsgBox";
constexpr const char* kShowSignature = "(Ljava/lang/String;Ljava/lang/String;II)V";

std::vector<const char*> collectButtons(va_list buttons) {
    std::vector<const char*> texts;
    while (const char* text = va_arg(buttons, const char*)) {
        texts.push_back(text);
    }
    return texts;
}
} // namespace

void KdGameMsgBoxHandler::onKdGameMsgInputBoxResult(int, int, std::string) {}

int KdGameMsgBox::g_iCurrentSeqId = 0;

KdGameMsgBox* KdGameMsgBox::sharedInstance() {
    static KdGameMsgBox* gs_instance = new KdGameMsgBox();
    return gs_instance;
}

void KdGameMsgBox::show(KdGameMsgBoxHandler* handler, int msgId, const char* title, const char* message, ...) {
    va_list buttons;
    va_start(buttons, message);
    const std::vector<const char*> texts = collectButtons(buttons);
    va_end(buttons);
    showBox(BoxKind::Message, handler, msgId, title, message, texts);
}

void KdGameMsgBox::showInputBox(KdGameMsgBoxHandler* handler, int msgId, const char* title, const char* message,
                                ...) {
    va_list buttons;
    va_start(buttons, message);
    const std::vector<const char*> texts = collectButtons(buttons);
    va_end(buttons);
    showBox(BoxKind::Input, handler, msgId, title, message, texts);
}

void KdGameMsgBox::showBox(BoxKind kind, KdGameMsgBoxHandler* handler, int msgId, const char* title,
                           const char* message, const std::vector<const char*>& buttons) {
    {
        host::StaticCall reset(kTag, kClassPath, "reset", "()V");
        reset.callVoid();
    }
    for (const char* text : buttons) {
        host::StaticCall addButton(kTag, kClassPath, "addBtn", "(Ljava/lang/String;)V");
        addButton.callVoid(text);
    }
    const int seqId = registerHandler(handler, msgId);
    const char* method = kind == BoxKind::Input ? "showMsgInputBox" : "showMsgBox";
    host::StaticCall showCall(kTag, kClassPath, method, kShowSignature);
    showCall.callVoid(title, message, seqId, msgId);
}

int KdGameMsgBox::registerHandler(KdGameMsgBoxHandler* handler, int msgId) {
    const int seqId = ++g_iCurrentSeqId;
    m_pending[seqId] = Info{handler, msgId};
    return seqId;
}

KdGameMsgBox::Info KdGameMsgBox::getSeqId2Info(int seqId, bool erase) {
    const auto found = m_pending.find(seqId);
    if (found == m_pending.end()) {
        return Info{nullptr, -1};
    }
    const Info info = found->second;
    if (erase) {
        m_pending.erase(found);
    }
    return info;
}

void KdGameMsgBox::deliverResult(int seqId, int result) {
    const Info info = getSeqId2Info(seqId, true);
    if (info.handler != nullptr) {
        info.handler->onKdGameMsgBoxResult(info.msgId, result);
    }
}

void KdGameMsgBox::deliverInputResult(int seqId, int result, const std::string& text) {
    const Info info = getSeqId2Info(seqId, true);
    if (info.handler != nullptr) {
        info.handler->onKdGameMsgInputBoxResult(info.msgId, result, text);
    }
}

extern "C" JNIEXPORT void JNICALL Java_io_dinoland_app_KdGameMsgBox_onKdGameMsgBoxResult(JNIEnv*, jclass, jint seqId,
                                                                                        jint result) {
    KdGameMsgBox::sharedInstance()->deliverResult(seqId, result);
}

extern "C" JNIEXPORT void JNICALL Java_io_dinoland_app_KdGameMsgBox_onKdGameMsgInputBoxResult(JNIEnv* env, jclass,
                                                                                             jint seqId, jint result,
                                                                                             jstring text) {
    KdGameMsgBox::sharedInstance()->deliverInputResult(seqId, result, host::JavaString::toUtf8(env, text));
}
