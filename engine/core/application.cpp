#include "engine/core/application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstring>
#include <thread>

#include "engine/core/application_local.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/module_table_local.h"

extern char** environ;

namespace engine {
namespace {

// "scheme:" as in RFC 3986: a letter, then letters, digits, "+", "-" or ".".
// Requiring it also keeps a link from being read as an option by the opener.
bool HasScheme(std::string_view url) {
    const auto colon = url.find(':');
    // The colon test comes first so that url[0] is not read from an empty view. The casts to
    // unsigned char matter because the cctype functions are undefined for negative char values.
    if (colon == std::string_view::npos || colon == 0 ||
        !std::isalpha(static_cast<unsigned char>(url[0]))) {
        return false;
    }
    // For "https:" the colon is at 5, so indices 1 to 4 are checked here; index 0 has already
    // passed the stricter letter test.
    for (std::size_t i = 1; i < colon; ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') {
            return false;
        }
    }
    return true;
}

}  // namespace

void Application::Quit() {
    detail::CurrentApplication().quitCalled = true;
}

bool Application::isQuitting() {
    return detail::CurrentApplication().quitCalled;
}

const ApplicationSettings& Application::settings() {
    return Engine::Current().settings().application;
}

const std::string& Application::identifier() {
    return settings().identifier;
}

const std::string& Application::persistentDataPath() {
    return detail::CurrentApplication().persistentDataPath;
}

void Application::SetPersistentDataPath(std::string path) {
    detail::CurrentApplication().persistentDataPath = std::move(path);
}

bool Application::isFocused() {
    return detail::CurrentApplication().focused;
}

void Application::SetFocused(bool focused) {
    detail::ApplicationState& app = detail::CurrentApplication();
    if (app.focused == focused) {
        return;
    }
    app.focused = focused;
    Debug::Log(focused ? "The game has the focus again" : "The game lost the focus");
    app.focusChanged.Invoke(focused);
}

Event<bool>& Application::focusChanged() {
    return detail::CurrentApplication().focusChanged;
}

void Application::WarnLowMemory() {
    Debug::LogWarning("Memory runs low: dropping what can be made again");
    detail::CurrentModules().ForEach([](Module& module) { module.LowMemory(); });
    detail::CurrentApplication().lowMemory.Invoke();
}

Event<>& Application::lowMemory() {
    return detail::CurrentApplication().lowMemory;
}

void Application::OpenURL(std::string_view url) {
    auto& s = detail::CurrentApplication();
    const ApplicationSettings& settings = Application::settings();
    if (!HasScheme(url)) {
        Debug::LogError("OpenURL refused a link without a scheme: " + std::string(url));
        return;
    }
    // Recorded before the mode is looked at, so a link stays in the list under either setting, and
    // also when the opener fails to start.
    s.openedUrls.emplace_back(url);
    if (settings.urlOpening != UrlOpening::SystemOpener) {
        return;
    }
    const int pid = LaunchOpener(settings.systemOpener, std::string(url));
    // LaunchOpener gives -1 on failure, and waitpid(-1) would wait for any child of the process.
    // The lambda copies pid because the thread can outlive this call.
    if (pid > 0) {
        // The opener is not waited for on the main thread; this reaps it.
        std::thread([pid] {
            int status = 0;
            waitpid(pid, &status, 0);
        }).detach();
    }
}

const std::vector<std::string>& Application::openedURLs() {
    return detail::CurrentApplication().openedUrls;
}

void Application::SetClipboardText(std::string text) {
    detail::CurrentApplication().clipboardText = std::move(text);
}

const std::string& Application::clipboardText() {
    return detail::CurrentApplication().clipboardText;
}

int Application::LaunchOpener(const std::string& program, const std::string& url) {
    // The list must end with a null pointer. The casts only satisfy the parameter type of
    // posix_spawnp, which leaves the strings unchanged.
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(url.c_str()),
                            nullptr};
    pid_t pid = 0;
    // The error number is the return value, not errno, so it goes straight to strerror.
    const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        Debug::LogError("OpenURL could not start " + program + ": " + std::strerror(error));
        return -1;
    }
    return static_cast<int>(pid);
}

}  // namespace engine
