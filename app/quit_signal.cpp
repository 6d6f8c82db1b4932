#include "app/quit_signal.h"

#include <csignal>

namespace app::QuitSignal {
namespace {

// A signal handler can only talk to the program through a lock-free flag like this one.
volatile std::sig_atomic_t g_raised = 0;

extern "C" void OnQuitSignal(int) {
    g_raised = 1;
}

}  // namespace

void Install() {
    struct sigaction quit {};
    quit.sa_handler = OnQuitSignal;
    sigemptyset(&quit.sa_mask);
    sigaction(SIGINT, &quit, nullptr);
    sigaction(SIGTERM, &quit, nullptr);
    sigaction(SIGHUP, &quit, nullptr);  // the terminal that started the game was closed

    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);

    // A blocked signal mask is inherited from whoever started the game; a quit signal sent
    // before now, or while the mask holds, is delivered here.
    sigset_t quitSignals;
    sigemptyset(&quitSignals);
    sigaddset(&quitSignals, SIGINT);
    sigaddset(&quitSignals, SIGTERM);
    sigaddset(&quitSignals, SIGHUP);
    sigprocmask(SIG_UNBLOCK, &quitSignals, nullptr);
}

bool Raised() {
    return g_raised != 0;
}

}  // namespace app::QuitSignal
