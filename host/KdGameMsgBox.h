#pragma once

#include <map>
#include <string>
#include <vector>

// Receives the answer to a box shown through KdGameMsgBox.
class KdGameMsgBoxHandler {
public:
    virtual ~KdGameMsgBoxHandler() = default;
    virtual void onKdGameMsgBoxResult(int msgId, int result) = 0;
    // `text` is what the user typed into an input box.
    virtual void onKdGameMsgInputBoxResult(int msgId, int result, std::string text);
};

// The platform's native message and input boxes, through the host's io.dinoland.app.KdGameMsgBox.
//
// Showing a box resets the host's button list, adds each button text, registers the
// handler under the next sequence id (the first is 1) and asks the host to show the
// box. The host answers through its static natives onKdGameMsgBoxResult(seqId, result)
// and onKdGameMsgInputBoxResult(seqId, result, text): the entry of that id is taken out
// and its handler, when not null, receives the caller's message id. An unknown id, or
// a second answer to the same id, is ignored. A failed host call is logged and skipped;
// the entry stays registered and is simply never answered.
//
// Process-wide singleton, created on first sharedInstance() and never destroyed.
// Handlers are not owned and must outlive their pending boxes. Not locked: show and
// answer on the engine thread only.
class KdGameMsgBox {
public:
    // The entry kept for one shown box.
    struct Info {
        KdGameMsgBoxHandler* handler; // not owned
        int msgId;
    };

    static KdGameMsgBox* sharedInstance();
    virtual ~KdGameMsgBox() = default;

    KdGameMsgBox(const KdGameMsgBox&) = delete;
    KdGameMsgBox& operator=(const KdGameMsgBox&) = delete;

    // The button texts follow `message` as `const char*` arguments ended by a null pointer.
    void show(KdGameMsgBoxHandler* handler, int msgId, const char* title, const char* message, ...);
    void showInputBox(KdGameMsgBoxHandler* handler, int msgId, const char* title, const char* message, ...);

    // Stores {handler, msgId} under the next sequence id and returns that id.
    int registerHandler(KdGameMsgBoxHandler* handler, int msgId);
    // The entry of `seqId` ({null, -1} when unknown), taken out of the map when `erase` is true.
    Info getSeqId2Info(int seqId, bool erase);

    // Delivery of the host's answers.
    void deliverResult(int seqId, int result);
    void deliverInputResult(int seqId, int result, const std::string& text);

private:
    enum class BoxKind { Message = 0, Input = 1 };

    KdGameMsgBox() = default;

    void showBox(BoxKind kind, KdGameMsgBoxHandler* handler, int msgId, const char* title, const char* message,
                 const std::vector<const char*>& buttons);

    static int g_iCurrentSeqId;
    std::map<int, Info> m_pending;
};
