#pragma once

#include "engine/core/Application.h"
#include "host/KdGamePatcher.h"

// The application object: the engine creates it once per process (the renderer
// entry's factory, installed when the library loads, makes it on the host's
// first drawing surface) and calls it when launching has finished and when the
// app goes to the background and comes back.
//
// Launching sets up the display (design size = frame size, one unit per pixel),
// the device language as the current language code, the language's resource
// folders, the string table and the effects volume. Going to the background
// stops the frame loop and the music and posts "come_to_background"; coming back
// resumes both, starts a new content patch run when the app was away for more
// than 60 seconds (read on engine::Clock) and posts "come_to_foreground".
//
// It drives the host's content patcher: it starts runs, answers which files to
// fetch and loads the new list configuration into the catalogue when a run
// completes. Lives for the process (tests may make and destroy their own).
// Engine thread only; the patcher calls back on it too.
class AppLifecycle : public engine::Application, public KdGamePatcherHandler {
public:
    // True when the device frame is at least 1536 pixels wide; set at launch.
    static bool g_IsHighResolution;

    AppLifecycle() = default;
    ~AppLifecycle() override;

    bool onLaunchFinished() override;
    void onEnteredBackground() override;
    void onEnteringForeground() override;

    // Registers this object as the patcher's handler and starts a patch run that
    // keeps its files below the full path of "localdata".
    virtual void startPatch();
    // The JSON array of files to fetch for a list configuration; "[]" for null.
    // The text stays valid until the next call.
    const char* onKdPatcherCheckToBeUpdatedFile(const char* listConfig) override;
    // Marks the first completed run, loads the host's list configuration into
    // the catalogue and, when the home scene runs, lets it refresh its tiles.
    void onKdPatcherPatchComplete() override;

    // False until the first patch run has completed; never reset.
    [[nodiscard]] bool isPatchComplete() const { return m_isPatchComplete; }
    // Seconds since 1970 of the last change to the background or back; 0 before any.
    [[nodiscard]] double getLastBackgroundTime() const { return m_lastBackgroundTime; }

private:
    static void setUpDisplay();
    static void setUpResourceLookUp(const std::string& language);
    [[nodiscard]] static double nowInSeconds();

    double m_lastBackgroundTime = 0.0;
    bool m_isPatchComplete = false;
};
