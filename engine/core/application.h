#pragma once
// The running application: its settings, its data folder, quitting,
// opening links, and the platform's life cycle (focus, low memory).

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"

namespace engine {

enum class UrlOpening {
    Record,        // only recorded (headless runs, tests)
    SystemOpener,  // recorded and handed to the desktop's opener program
};

struct ApplicationSettings {
    std::string identifier = "com.kestrova.game";  // the platform's package name
    std::string productName = "Kestrova";
    std::string version = "0.1.0";
    // Store pages: the prefix is followed by the identifier.
    std::string storeWebPagePrefix = "https://play.google.com/store/apps/details?id=";
    std::string storeAppPagePrefix = "market://details?id=";
    UrlOpening urlOpening = UrlOpening::Record;
    std::string systemOpener = "xdg-open";  // looked up on PATH
};

class Application {
public:
    // Quit callbacks of every live component run at the end of this frame,
    // then the run ends (Engine::quitRequested()).
    static void Quit();
    static bool isQuitting();  // Quit was called
    static const ApplicationSettings& settings();
    static const std::string& identifier();
    static const std::string& persistentDataPath();  // "" until the app sets it
    static void SetPersistentDataPath(std::string path);
    // Every call is recorded. A link must start with a scheme ("https:",
    // "market:", ...); anything else is refused with an error line. With
    // UrlOpening::SystemOpener the opener program is started with the link as
    // its one argument (no shell), and not waited for.
    static void OpenURL(std::string_view url);
    static const std::vector<std::string>& openedURLs();
    // The text a player may paste elsewhere. Kept by the run; a windowed
    // platform back end hands it on to the desktop's clipboard.
    static void SetClipboardText(std::string text);
    static const std::string& clipboardText();
    // Starts program (PATH lookup) with url as its only argument. Returns the
    // child's process id, or -1 after an error line. The caller reaps the child.
    static int LaunchOpener(const std::string& program, const std::string& url);

    // The platform's life cycle. The window losing focus or being hidden (on a phone: the app
    // going to the background, where it may be stopped at any moment) takes the focus away
    // until the window has it again. A run starts focused; focusChanged is raised once per
    // change, with the new state, by the platform's events (device_input.h).
    static bool isFocused();
    static void SetFocused(bool focused);
    static Event<bool>& focusChanged();
    // The platform's warning that memory runs low: every module's LowMemory hook, then
    // lowMemory's handlers, drop what they can build again when it is next needed.
    static void WarnLowMemory();
    static Event<>& lowMemory();
};

}  // namespace engine
