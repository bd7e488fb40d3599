#pragma once

#include <string>

namespace engine {

// The languages the engine can report, as identifiers 0 to 12.
enum class LanguageType : int {
    English = 0,
    Chinese = 1,
    French = 2,
    Italian = 3,
    German = 4,
    Spanish = 5,
    Dutch = 6,
    Russian = 7,
    Korean = 8,
    Japanese = 9,
    Hungarian = 10,
    Portuguese = 11,
    Arabic = 12,
};

// The base of the program's application object. Constructing one makes it the
// shared application (the program creates exactly one and keeps it for the
// life of the process); destroying it clears the shared pointer. The host
// calls `run` once when the first surface is ready, then the background and
// foreground entry points from its pause and resume. Engine-thread only.
class Application {
public:
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The shared application, or nullptr before one is constructed.
    [[nodiscard]] static Application* getInstance();

    // Called once by `run`; returns whether launching succeeded.
    virtual bool onLaunchFinished() = 0;
    virtual void onEnteredBackground() = 0;
    virtual void onEnteringForeground() = 0;

    // Calls the launch hook the first time and returns its result; later
    // calls do nothing and return false. Frames are then driven by the host.
    bool run();
    [[nodiscard]] bool hasLaunched() const { return m_hasLaunched; }

    // Host entry points for pause and resume; before launching they do nothing.
    void enterBackground();
    void enterForeground();

    // The device's language as one of the supported identifiers.
    [[nodiscard]] LanguageType getCurrentLanguage() const;
    // Maps a language code or tag ("ko", "zh-Hant-TW", "pt_BR") to an
    // identifier: every Chinese variant is Chinese, anything unlisted English.
    [[nodiscard]] static LanguageType languageFromCode(const std::string& code);

protected:
    Application();

private:
    bool m_hasLaunched = false;
};

} // namespace engine
