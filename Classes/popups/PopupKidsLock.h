#pragma once

#include "framework/GavoPopupScene.h"

#include <array>
#include <string>

namespace engine {
class LayerColor;
class Node;
class Ref;
} // namespace engine

class PopupKidsLockResultListener;

// The parental lock in front of anything that leaves the app. It shows three
// numbers written out as words in the app's language; an adult types the same
// three digits on its keypad. A wrong code shakes the panel and clears the
// entry; the third wrong attempt fails. The close button and the Back key
// cancel. The listener hears exactly one result per showing, after the pop-up
// has closed; a lock shown again keeps its code and starts a new entry.
//
// The listener is not owned and must outlive the pop-up's showing. The scene
// graph owns the nodes; members pointing at them are not owned. Engine-thread only.
class PopupKidsLock : public GavoPopupScene {
public:
    static constexpr int kDigitCount = 3;
    static constexpr int kMaxFailedAttempts = 2;

    // A lock for `key` that answers `listener` (may be null: the result is
    // then only logged). Draws the code. Autoreleased; null on failure.
    [[nodiscard]] static PopupKidsLock* create(const std::string& key, PopupKidsLockResultListener* listener);

    void closePopup() override;
    virtual bool initWithListener(const std::string& key, PopupKidsLockResultListener* listener);
    // The close button; a null sender (the Back key) plays no sound of its own.
    virtual void onClickCloseBtn(engine::Ref* sender);
    // A digit button; its integer tag is the digit.
    virtual void onClickNum(engine::Ref* sender);
    // Clears the entry and shows the code's words again (the code stays).
    virtual void refreshLayout();
    virtual void onCancel();
    virtual void onFailed();
    virtual void onSuccess();

    // Back: one button sound, then cancels.
    void keyBackClicked() override;
    void onEnter() override;

    [[nodiscard]] engine::LayoutMenuCallback
    onResolveMenuItemSelector(engine::Ref* target, const std::string& selectorName) override;

    [[nodiscard]] const std::string& getKey() const { return m_key; }
    [[nodiscard]] const std::array<int, kDigitCount>& getNumbers() const { return m_numbers; }
    [[nodiscard]] int getEnteredCount() const { return m_enteredCount; }
    [[nodiscard]] int getFailedAttempts() const { return m_failedAttempts; }
    [[nodiscard]] bool hasAnswered() const { return m_hasAnswered; }
    // The loaded layout, or null before the pop-up entered the stage.
    [[nodiscard]] engine::Node* getPanel() const { return m_panel; }

protected:
    PopupKidsLock() = default;

private:
    void loadPanel();
    void placePanel();
    void showWords();
    void checkEntry();
    void shakePanel();
    void onShakeFinished();
    void answer(bool success, bool cancelled);

    PopupKidsLockResultListener* m_listener = nullptr; // not owned
    std::string m_key;
    std::array<int, kDigitCount> m_numbers{};
    int m_enteredCount = 0;
    bool m_isAllCorrect = true;
    int m_failedAttempts = 0;
    bool m_hasAnswered = false;
    engine::LayerColor* m_dimLayer = nullptr;              // not owned
    engine::Node* m_holder = nullptr;                      // not owned
    engine::Node* m_panel = nullptr;                       // not owned
    std::array<engine::Node*, kDigitCount> m_inputSlots{}; // not owned
    engine::Node* m_wordsSlot = nullptr;                   // not owned
};
